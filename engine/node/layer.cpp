#include "engine/node/layer.h"

namespace engine {

Layer::Layer() { setContentSize(designSize()); }

LayerColor::LayerColor(const Color4B& color) : LayerColor(color, designSize().width, designSize().height) {}

LayerColor::LayerColor(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
}

}  // namespace engine
