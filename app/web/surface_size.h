#pragma once
#include <string>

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
    // "WxH" with both sides in 1..kMaxSide; false (and `size` untouched) for anything else.
    static bool fromText(const std::string& text, SurfaceSize& size);
    // The longest side a surface may have: its frame picture is one texture.
    static constexpr int kMaxSide = 8192;
};

}  // namespace web
