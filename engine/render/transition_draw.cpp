#include "engine/render/transition_draw.h"

#include <algorithm>

#include "engine/node/node.h"
#include "engine/render/renderer.h"

namespace engine {

void drawTransition(Renderer* renderer, TransitionStyle style, Node* outgoing, Node* incoming, float progress,
                    const Color3B& color) {
    if (!renderer) return;
    Node* shown = progress < 0.5f ? outgoing : incoming;
    if (shown) shown->visit(renderer);
    if (style == TransitionStyle::FadeThroughColor) {
        float cover = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
        auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255);
        renderer->fillRect(Affine::identity(), designSize(), Color4B(color.r, color.g, color.b, alpha));
    }
}

}  // namespace engine
