/*
 * Copies the renderer's output, in pixels, into an opaque RGBA image, and returns an image without
 * pixels on failure.
 */
#include "platform/app/sdl_screen_reader.h"

#include "platform/core/log.h"

namespace wingle {

ScreenImage SdlScreenReader::read() {
    ScreenImage img;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    // Rows are packed, hence the w * 4 pitch below: 1280 by 720 takes 3,686,400 bytes.
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) !=
        0) {
        Log::warning(std::string("cannot read the screen: ") + SDL_GetError());
        return {};
    }
    // The screen has no transparency, whatever the read-back says.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace wingle
