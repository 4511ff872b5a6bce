// The main window's sizes on a screen of any density: the design's pixels times its scale.
#pragma once

#include <cmath>

#include "window_model/window_description.h"

namespace window_scale {

// The screen's pixels per inch over the design's; 1 when the density is unknown (0 or less).
inline double scaleForDpi(double dpi) {
    return dpi > 0 ? dpi / window_description::kDesignPixelsPerInch : 1.0;
}

// A design size in pixels on a screen of that scale, rounded half away from zero.
inline int scaledPixels(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}

// The window font's pixel height on that screen; never below one pixel.
inline int fontPixelHeight(double scale) {
    const int pixels = scaledPixels(window_description::kFontPixelHeight, scale);
    return pixels < 1 ? 1 : pixels;
}

}  // namespace window_scale
