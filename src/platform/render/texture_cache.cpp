/*
 * Turns SVG files into textures at the pixel size asked for and keeps them for later frames. get()
 * looks among its entries first, then in the disk cache if there is one, and rasterises only when
 * both miss. A file that fails goes into broken_, after which sizes not yet held come back as a
 * checkered placeholder. Entries are stamped with the frame they were last used in, and
 * end_frame(), called once a frame, uses the stamps to drop the longest unused when the budget is
 * passed.
 */
#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/direct_draw.h"
#include "platform/render/raster_size.h"
#include "platform/render/svg_limits.h"

namespace wingle {
namespace {

// Width in pixels of the trial raster that aspect_of() measures when the file's head does not tell
// the shape.
constexpr int aspect_probe_width = 128;

// The art drawn stretched: its covering raster scaled once to exactly the box, so that every frame
// copies it one to one.
SDL_Surface* stretched(SDL_Surface* s, int w, int h) {
    // Takes over `s`: it is either freed here or handed back unscaled when scaling fails, so the
    // caller has exactly one surface to free.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out || SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
        if (out) SDL_FreeSurface(out);
        return s;
    }
    SDL_FreeSurface(s);
    return out;
}

// Part of a raster's key: another rasteriser may draw the same file differently.
uint64_t rasteriser_seed() {
    const SDL_version* v = IMG_Linked_Version();
    // One byte each for minor and patch: 2.6.3 becomes 0x020603.
    return (uint64_t{v->major} << 16) | (uint64_t{v->minor} << 8) | v->patch;
}

}  // namespace

namespace {

// Where the CPU draws, a streaming picture hands its pixels to our own copies without a copy.
SDL_Texture* readable_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Null is no error here: make_texture() then lets SDL choose the kind of texture.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || !draws_on_cpu(renderer))
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

}  // namespace

SDL_Texture* make_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = readable_texture(renderer, surface);
    if (!t) t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) {
        // Set for both kinds of texture, as one created empty does not blend by default. The
        // surface still belongs to the caller.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

namespace {

// The shape the art declares in its root tag, read from the file's head: far cheaper than
// rasterising it once only to learn its size.
std::optional<float> view_box_aspect(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early, so only the bytes that arrived are kept.
    // A file that cannot be opened leaves nothing, and the search below fails.
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t svg = head.find("<svg");
    if (svg == std::string::npos) return std::nullopt;
    const size_t end = head.find('>', svg);
    const size_t at = head.find("viewBox=\"", svg);
    // The viewBox has to stand before the first '>' after "<svg", or one from a nested element
    // could be taken for the root's.
    if (at == std::string::npos || end == std::string::npos || at > end) return std::nullopt;
    // 9 is the length of the searched text up to and with its opening quote. "0 0 200 100" gives
    // 2; numbers parted by commas do not parse here, and the caller measures a raster instead.
    std::istringstream box(head.substr(at + 9, head.find('"', at + 9) - (at + 9)));
    float x = 0, y = 0, w = 0, h = 0;
    if (!(box >> x >> y >> w >> h) || w <= 0 || h <= 0) return std::nullopt;
    return w / h;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string art_dir, RasterCache* disk,
                           size_t budget_bytes)
    : renderer_(renderer), art_dir_(std::move(art_dir)), budget_(budget_bytes), disk_(disk) {}

TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.tex.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

// Gives "a.svg@64x32" for a 64 by 32 raster. The result is the shared key_, so it holds only until
// the next call.
const std::string& TextureCache::key(const std::string& file, int w, int h) {
    char size[32];
    const int n = std::snprintf(size, sizeof size, "@%dx%d", w, h);
    key_.assign(file).append(size, static_cast<size_t>(n));
    return key_;
}

void TextureCache::fail(const std::string& file, const std::string& why) {
    // The insert succeeds only the first time, so a broken file is logged once however often it is
    // asked for.
    if (broken_.insert(file).second) Log::warning("art file " + file + " " + why);
}

std::optional<std::string> TextureCache::read_art(const std::string& file) {
    std::string problem;
    auto bytes = read_svg_within_limits(art_dir_ + "/" + file, problem);
    if (!bytes) fail(file, problem);
    return bytes;
}

SDL_Surface* TextureCache::rasterise(const std::string& file, const std::string& bytes, int w,
                                     int h) {
    // The stream reads straight from `bytes`, which must outlive it. The size fits an int because
    // read_art() refuses files over the limit.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw || raw->w <= 0 || raw->h <= 0) {
        fail(file, std::string("cannot be drawn: ") + (raw ? "it has no size" : SDL_GetError()));
        if (raw) SDL_FreeSurface(raw);
        return nullptr;
    }
    // One pixel format for all rasters: readable_texture() accepts no other.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

float TextureCache::aspect_of(const std::string& file) {
    if (auto it = aspects_.find(file); it != aspects_.end()) return it->second;
    float a = 1;
    if (auto from_view_box = view_box_aspect(art_dir_ + "/" + file)) {
        a = *from_view_box;
    } else if (!broken_.count(file)) {
        // Asked with a width only, the rasteriser keeps the art's own shape.
        const auto bytes = read_art(file);
        if (SDL_Surface* s = bytes ? rasterise(file, *bytes, aspect_probe_width, 0) : nullptr) {
            a = static_cast<float>(s->w) / static_cast<float>(s->h);
            SDL_FreeSurface(s);
        }
    }
    // The fallback of 1 is remembered too, so a file without a usable shape is not probed again.
    aspects_[file] = a;
    return a;
}

const TextureCache::Texture& TextureCache::placeholder() {
    if (!placeholder_.texture) {
        // Magenta and black checks, scaled without smoothing so they stay crisp.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<uint32_t*>(s->pixels);
        // Halving x and y makes each check 2 by 2 pixels: (0, 0) and (1, 1) sum to 0 and are
        // magenta, (2, 0) sums to 1 and is black.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                px[y * s->pitch / 4 + x] = ((x / 2 + y / 2) % 2) ? 0xff000000u : 0xffff00ffu;
        }
        placeholder_.texture = make_texture(renderer_, s);
        // Replaces the linear scaling make_texture() has just set.
        if (placeholder_.texture)
            SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
        placeholder_.w = placeholder_.h = 8;
        placeholder_.opaque = true;
        placeholder_.placeholder = true;
        SDL_FreeSurface(s);
    }
    return placeholder_;
}

const TextureCache::Texture& TextureCache::get(const std::string& file, int w, int h) {
    // Clamped before the key is made, so all requests beyond the limit share one entry.
    w = std::clamp(w, 1, max_raster_pixels);
    h = std::clamp(h, 1, max_raster_pixels);
    if (auto it = entries_.find(key(file, w, h)); it != entries_.end()) {
        it->second.last_used = frame_;
        return it->second.tex;
    }
    if (broken_.count(file)) return placeholder();
    const float a = aspect_of(file);
    // Asked again because aspect_of() may have just found the file broken.
    if (broken_.count(file)) return placeholder();
    // The rasteriser keeps the art's shape and fits it in the box asked for. When that falls
    // short of w x h by more than a pixel (art drawn stretched), ask for a box of the art's shape
    // that covers w x h, so the picture is not blurred along one side.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const bool close = std::min(fw, fh * a) >= fw - 1.5f && std::min(fh, fw / a) >= fh - 1.5f;
    // Art of aspect 2 asked for at 100 x 100 would come out 100 x 50, so it is not close: the box
    // becomes 200 x 100 and stretched() brings it to 100 x 100. Taking off 0.01 keeps a rounding
    // error such as 100.00001 from adding a pixel.
    const int rw = close ? w
                         : std::clamp(static_cast<int>(std::ceil(std::max(fw, fh * a) - 0.01f)), 1,
                                      max_raster_pixels);
    const int rh = close ? h
                         : std::clamp(static_cast<int>(std::ceil(std::max(fh, fw / a) - 0.01f)), 1,
                                      max_raster_pixels);
    // Read even when the disk holds the raster, since the disk key is the hash of the content:
    // edited art gets a new key and is drawn anew.
    const auto bytes = read_art(file);
    if (!bytes) return placeholder();
    const uint64_t content = content_hash(bytes->data(), bytes->size(), rasteriser_seed());
    // Loaded and stored under the size asked for, not rw x rh; the store comes after the
    // stretching, so a raster read back needs no more work.
    SDL_Surface* s = disk_ ? disk_->load(content, w, h) : nullptr;
    if (s) {
        ++rasters_read_;
    } else {
        s = rasterise(file, *bytes, rw, rh);
        if (!s) return placeholder();
        if (!close) s = stretched(s, w, h);
        ++rasters_made_;
        if (disk_) disk_->store(content, w, h, s);
    }
    entry e;
    // Taken from the surface's pixels, so it has to come before the surface is freed.
    TextureCoverage cover = coverage_of(s);
    e.tex.opaque = cover.opaque;
    e.tex.parts = std::move(cover.parts);
    e.tex.texture = make_texture(renderer_, s);
    e.tex.w = s->w;
    e.tex.h = s->h;
    e.last_used = frame_;
    SDL_FreeSurface(s);
    if (!e.tex.texture) {
        fail(file, std::string("cannot be made a texture: ") + SDL_GetError());
        return placeholder();
    }
    // Four bytes a pixel, from the texture's real size; end_frame() takes off the same product,
    // which keeps the total true.
    bytes_ += static_cast<size_t>(e.tex.w) * static_cast<size_t>(e.tex.h) * 4;
    return entries_.emplace(key(file, w, h), std::move(e)).first->second.tex;
}

void TextureCache::end_frame() {
    if (bytes_ > budget_) {
        std::vector<std::pair<uint64_t, std::string>> old;
        for (auto& [k, e] : entries_) {
            // What this frame used stays, even if that alone passes the budget.
            if (e.last_used < frame_) old.emplace_back(e.last_used, k);
        }
        // Oldest use first; the pairs hold copies of the keys, so erasing entries below does not
        // disturb the list.
        std::sort(old.begin(), old.end());
        for (auto& [used, k] : old) {
            if (bytes_ <= budget_) break;
            auto it = entries_.find(k);
            bytes_ -=
                static_cast<size_t>(it->second.tex.w) * static_cast<size_t>(it->second.tex.h) * 4;
            SDL_DestroyTexture(it->second.tex.texture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace wingle
