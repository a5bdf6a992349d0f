#include "app/web/surface_size.h"

#include <algorithm>
#include <cmath>

namespace web {

SurfaceSize SurfaceSize::forCanvas(double cssWidth, double cssHeight, double ratio) {
    SurfaceSize size;
    cssWidth = std::max(1.0, cssWidth);
    cssHeight = std::max(1.0, cssHeight);
    double scale = std::max(1.0, ratio);
    double pixels = cssWidth * cssHeight * scale * scale;
    if (pixels > kMaxPixels) scale = std::max(1.0, scale * std::sqrt(kMaxPixels / pixels));
    size.scale = scale;
    size.width = static_cast<int>(std::lround(cssWidth * scale));
    size.height = static_cast<int>(std::lround(cssHeight * scale));
    return size;
}

}  // namespace web
