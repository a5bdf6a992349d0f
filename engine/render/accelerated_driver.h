#pragma once

namespace engine {

// The name of SDL's GPU renderer on this platform: OpenGL on the desktop, WebGL (SDL's OpenGL ES 2
// renderer) in the browser.
const char* acceleratedRenderDriver();

// Asks that the GPU renderer's surface keep what was shown between frames, before the renderer is
// made: then only the redrawn boxes need to reach it. True when the platform does (the browser's
// canvas with a preserved drawing buffer); on the desktop the driver decides (see SdlRenderer).
bool keepShownFrameBetweenFrames();

}  // namespace engine
