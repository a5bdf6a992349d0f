#pragma once

namespace shell {

// The design space every layout is made for, stretched onto the whole surface.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 480;
// Surfaces of at least 1024 x 768 pixels rasterise text at this content scale.
constexpr long long kLargeSurfacePixels = 786432;
constexpr float kLargeContentScale = 1.6f;

// The drawing surface was created (width and height in pixels). The first time in the process it
// records the size, sets the content scale and the design space, and creates and launches the game.
// Later times (the surface was re-created) reload the textures and post "event_come_to_foreground"
// on the engine's notification centre; the game, sizes and scale stay as they are.
void onSurfaceCreated(int width, int height);
// The surface was re-created at a new size (a resized window): the design space is stretched onto
// the new size and touches map to it, the textures are reloaded as after a re-creation. The
// content scale of the launch stays (text keeps its raster size, drawn to the new scale).
void onSurfaceResized(int width, int height);

}  // namespace shell
