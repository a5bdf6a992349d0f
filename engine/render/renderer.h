#pragma once
#include "engine/math/affine.h"
#include "engine/math/color.h"

namespace engine {

// What nodes draw with. The director draws each frame through the current renderer; with none set
// (logic-only tests) nothing is drawn.
class Renderer {
public:
    static Renderer* current();
    static void setCurrent(Renderer* renderer);
    virtual ~Renderer();

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // A rectangle of `size` in the node space given by `worldTransform`, filled with `color`.
    virtual void fillRect(const Affine& worldTransform, const Size& size, const Color4B& color) = 0;
};

}  // namespace engine
