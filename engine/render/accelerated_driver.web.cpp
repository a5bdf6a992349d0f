#include <emscripten.h>

#include "engine/render/accelerated_driver.h"

namespace engine {
namespace {

// The WebGL context SDL makes through emscripten's EGL takes its attributes from EGL's own table:
// a preserved drawing buffer keeps the canvas's pixels after the page has shown them. Every
// context made later (a restored one too) gets the same.
EM_JS(int, preserveDrawingBuffer, (), {
    if (typeof EGL === 'undefined' || !EGL.contextAttributes) return 0;
    EGL.contextAttributes.preserveDrawingBuffer = true;
    return 1;
});

}  // namespace

const char* acceleratedRenderDriver() {
    return "opengles2";
}

bool keepShownFrameBetweenFrames() {
    return preserveDrawingBuffer() != 0;
}

}  // namespace engine
