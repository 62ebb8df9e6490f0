/*
 * Turns a drawn size in pixels into a whole raster size from 1 to max_raster_pixels; zero,
 * negative and NaN sizes give 1.
 */
#include "platform/render/raster_size.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace wingle {

int exact_raster(float pixels) {
    if (!(pixels > 0)) return 1;
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, max_raster_pixels);
}

int covering_raster(float pixels) {
    if (!(pixels > 0)) return 1;
    return std::clamp(static_cast<int>(std::ceil(pixels - 1e-3f)), 1, max_raster_pixels);
}

int stepped_raster(float pixels) {
    if (!(pixels > 0)) return 1;
    const int need = std::clamp(static_cast<int>(std::ceil(pixels - 1e-3f)), 1, max_raster_pixels);
    // 300 has bit_floor 256, so the step is 16 and the result 304.
    const int step =
        std::max(4, static_cast<int>(std::bit_floor(static_cast<unsigned>(need))) / 16);
    return std::min((need + step - 1) / step * step, max_raster_pixels);
}

}  // namespace wingle
