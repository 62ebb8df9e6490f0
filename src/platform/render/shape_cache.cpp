/*
 * Makes rounded rectangles pixel by pixel on the CPU and keeps each as a texture under its width,
 * height and radius. Each request marks its entry with the current frame, and end_frame destroys
 * those left unmarked for long, so it must run once a frame.
 */
#include "platform/render/shape_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_cache.h"

namespace wingle {

float rounded_rect_coverage(float x, float y, float w, float h, float r) {
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    // Signed distance to the rounded rectangle; one pixel of falloff across the edge.
    const float qx = std::abs(x - w / 2) - (w / 2 - r);
    // qx and qy are both positive only near a corner, where the distance is measured from the
    // arc's centre.
    const float qy = std::abs(y - h / 2) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    const float d = outside + inside - r;
    // On the edge d is 0 and coverage 0.5; half a pixel inside it reaches 1, half a pixel outside
    // 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

ShapeCache::~ShapeCache() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* ShapeCache::rounded_rect(int w, int h, int radius) {
    if (w <= 0 || h <= 0) return nullptr;
    const auto k = std::make_tuple(w, h, radius);
    if (auto it = entries_.find(k); it != entries_.end()) {
        it->second.last_used = frame_;
        return it->second.texture;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            const float c = rounded_rect_coverage(
                static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(w),
                static_cast<float>(h), static_cast<float>(radius));
            const auto a = static_cast<uint32_t>(std::lround(c * 255));
            // The colour stays white even where alpha is 0, so blending and tinting bring no dark
            // fringe.
            row[x] = (a << 24) | 0x00ffffffu;
        }
    }
    SDL_Texture* t = make_texture(renderer_, s);
    SDL_FreeSurface(s);
    if (t) entries_[k] = {t, frame_};
    return t;
}

void ShapeCache::end_frame() {
    // Shapes of an old window size go after a few seconds unused.
    if (frame_ % 60 == 0) {
        // Checked every 60 frames, so an entry goes 301 to 360 frames after its last use.
        std::erase_if(entries_, [&](auto& kv) {
            if (frame_ - kv.second.last_used <= 300) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    }
    ++frame_;
}

}  // namespace wingle
