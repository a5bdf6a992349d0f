#include "engine/render/accelerated_driver.h"

namespace engine {

const char* acceleratedRenderDriver() {
    return "opengl";
}

}  // namespace engine
