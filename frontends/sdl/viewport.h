#pragma once
// The reference canvas fitted into the window's pixels: uniform scale, centred, with bars of the
// layout's background on the two sides that are left over.

#include <algorithm>
#include <cmath>

namespace kestrum::sdl {

struct Viewport {
    float scale = 1;                 // pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // pixel position of the canvas's top-left corner
    float width = 0, height = 0;     // pixel size of the canvas

    static Viewport fit(float canvasWidth, float canvasHeight, int pixelWidth, int pixelHeight) {
        Viewport v;
        if (canvasWidth <= 0 || canvasHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return v;
        v.scale = std::min(static_cast<float>(pixelWidth) / canvasWidth,
                           static_cast<float>(pixelHeight) / canvasHeight);
        v.width = canvasWidth * v.scale;
        v.height = canvasHeight * v.scale;
        // Whole-pixel offsets keep the letters on the pixel grid.
        v.offsetX = std::floor((static_cast<float>(pixelWidth) - v.width) * 0.5f);
        v.offsetY = std::floor((static_cast<float>(pixelHeight) - v.height) * 0.5f);
        return v;
    }

    float toPixelX(float x) const { return offsetX + x * scale; }
    float toPixelY(float y) const { return offsetY + y * scale; }
    float toCanvasX(float px) const { return (px - offsetX) / scale; }
    float toCanvasY(float py) const { return (py - offsetY) / scale; }
};

}  // namespace kestrum::sdl
