#pragma once

namespace web {

// The drawing surface for a canvas of `cssWidth` × `cssHeight` CSS pixels: the device pixel ratio
// honoured, but scaled down to stay within kMaxPixels, which a software-drawn frame (no GPU) can
// fill within the frame budget; never below one pixel per CSS pixel.
struct SurfaceSize {
    static constexpr double kMaxPixels = 1600.0 * 960.0;
    int width = 0;
    int height = 0;
    // Surface pixels per CSS pixel.
    double scale = 1;

    static SurfaceSize forCanvas(double cssWidth, double cssHeight, double ratio);
};

}  // namespace web
