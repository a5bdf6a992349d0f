#include "engine/render/accelerated_driver.h"

namespace engine {

const char* acceleratedRenderDriver() {
    return "opengles2";
}

}  // namespace engine
