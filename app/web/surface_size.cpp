/*
 * Works out the drawing surface from a canvas's CSS size under a pixel limit, or from a "WxH" text
 * under a side limit.
 */
#include "app/web/surface_size.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace web {

SurfaceSize SurfaceSize::forCanvas(double cssWidth, double cssHeight, double ratio) {
    SurfaceSize size;
    cssWidth = std::max(1.0, cssWidth);
    cssHeight = std::max(1.0, cssHeight);
    double scale = std::max(1.0, ratio);
    double pixels = cssWidth * cssHeight * scale * scale;
    // Pixels grow with the square of the scale, hence the root: 800 × 480 at ratio 3 is 3,456,000
    // pixels, the factor is 2/3, and scale 2 gives 1600 × 960.
    if (pixels > kMaxPixels) scale = std::max(1.0, scale * std::sqrt(kMaxPixels / pixels));
    size.scale = scale;
    size.width = static_cast<int>(std::lround(cssWidth * scale));
    size.height = static_cast<int>(std::lround(cssHeight * scale));
    return size;
}

bool SurfaceSize::fromText(const std::string& text, SurfaceSize& size) {
    int width = 0, height = 0;
    char rest = 0;
    if (text.find_first_not_of("0123456789x") != std::string::npos) return false;
    // `rest` catches trailing text: "800x480x" fills three values and is refused.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) != 2) return false;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
    size.width = width;
    size.height = height;
    size.scale = 1;
    return true;
}

}  // namespace web
