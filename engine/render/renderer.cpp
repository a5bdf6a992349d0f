#include "engine/render/renderer.h"

namespace engine {
namespace {
Renderer* currentRenderer = nullptr;
}

Renderer* Renderer::current() { return currentRenderer; }
void Renderer::setCurrent(Renderer* renderer) { currentRenderer = renderer; }
Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = nullptr;
}

}  // namespace engine
