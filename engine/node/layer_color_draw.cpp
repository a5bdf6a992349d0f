/*
 * Fills the layer's content rectangle, placed by its world transform, with its colour and opacity.
 */
#include "engine/node/layer.h"
#include "engine/render/renderer.h"

namespace engine {

void LayerColor::draw(Renderer* renderer) {
    if (!renderer) return;
    renderer->fillRect(nodeToWorldTransform(), getContentSize(), Color4B(color_.r, color_.g, color_.b, opacity_));
}

}  // namespace engine
