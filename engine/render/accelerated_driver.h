#pragma once

namespace engine {

// The name of SDL's GPU renderer on this platform: OpenGL on the desktop, WebGL (SDL's OpenGL ES 2
// renderer) in the browser.
const char* acceleratedRenderDriver();

}  // namespace engine
