/*
 * Gives an opaque white picture of the current size; without a positive size, no pixels.
 */
#include "platform/device/screen_reader.h"

namespace wingle {

ScreenImage BlankScreenReader::read() {
    const auto [w, h] = size_();
    ScreenImage image{w, h, {}};
    if (w > 0 && h > 0) image.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    return image;
}

}  // namespace wingle
