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
// The surface took a new size (width and height in pixels) after the game was launched: the frame
// size touches are mapped through, the sizes layouts read and the content scale text is drawn at
// follow it, as they would at a launch at that size; the game goes on. A host that made its
// renderer again for the new size calls onSurfaceCreated afterwards, which reloads the textures.
void onSurfaceResized(int width, int height);

}  // namespace shell
