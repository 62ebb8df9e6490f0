/*
 * Encodes RGBA pixels as PNG in memory. The picture is wrapped in an SDL surface, and SDL_image
 * writes it to a custom stream whose callbacks append to the result vector.
 */
#include "platform/device/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace wingle {
namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* vector_writer(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // The stream holds a bare pointer, so the vector must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked of a writer; the PNG encoder never seeks back.
        if (whence != RW_SEEK_CUR) return SDL_SetError("seek not supported");
        // Bytes are only ever appended, so the position equals the size.
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* p, size_t size, size_t n) -> size_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(p);
        v->insert(v->end(), bytes, bytes + size * n);
        // SDL counts items, not bytes: 3 items of 4 bytes append 12 and return 3.
        return n;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const ScreenImage& image, std::string* problem) {
    std::vector<std::uint8_t> out;
    // Widened before multiplying, so a large picture does not overflow int; 2 by 3 pixels need 24
    // bytes.
    const size_t expected =
        static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        if (problem) *problem = "the picture has no pixels or the wrong number of them";
        return out;
    }
    // The surface borrows the pixels without copying, so the image must stay alive until encoding
    // ends.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                           image.width, image.height, 32, image.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_RWops* rw = surface ? vector_writer(out) : nullptr;
    // The final 1 makes SDL_image close the stream, which frees it.
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        if (problem) *problem = SDL_GetError();
        // Drops a partly written PNG, since empty means failure.
        out.clear();
    }
    return out;
}

}  // namespace wingle
