/*
 * Desktop answers: SDL's "opengl" driver, and no promise of kept frames.
 */
#include "engine/render/accelerated_driver.h"

namespace engine {

const char* acceleratedRenderDriver() {
    return "opengl";
}

bool keepShownFrameBetweenFrames() {
    return false;
}

}  // namespace engine
