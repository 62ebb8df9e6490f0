#include "platform/render/scene_fade.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/paint.h"

namespace wingle {
namespace {

// Frames further apart than this are not a sequence a player watches (screenshots).
constexpr double longest_gap = 0.5;

}  // namespace

SceneFade::~SceneFade() {
    if (picture_) SDL_DestroyTexture(picture_);
}

bool SceneFade::keep_picture(const DrawList& list) {
    if (cannot_keep_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!picture_ || w != picture_w_ || h != picture_h_) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        picture_w_ = w;
        picture_h_ = h;
        if (!picture_) {
            // A renderer that cannot draw into textures fades in from the colour only.
            cannot_keep_ = true;
            return false;
        }
    }
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, picture_) != 0) {
        cannot_keep_ = true;
        return false;
    }
    list.issue(renderer_, 0, list.commands().size());
    SDL_SetRenderTarget(renderer_, before);
    return true;
}

void SceneFade::apply(Engine& engine, DrawList& list, const PixelRect& viewport) {
    const double now = engine.time().unscaled_now();
    const long built = engine.scenes_built();
    if (scenes_seen_ < 0 || now - last_drawn_ > longest_gap) {
        changed_at_ = -1;
        have_picture_ = false;
    } else if (built != scenes_seen_) {
        changed_at_ = now;
        // With the old scene's picture kept, it darkens first; without, the new one only
        // comes out of the colour.
        out_ = have_picture_ ? out_seconds : 0;
    }
    scenes_seen_ = built;
    last_drawn_ = now;

    const double t = changed_at_ < 0 ? 1e9 : now - changed_at_;
    const SDL_FRect all{viewport.x, viewport.y, viewport.w, viewport.h};
    const double out = out_;
    cover_ = 0;
    if (t < out) {
        // The old scene's last picture, darkening; the new one runs unseen under it.
        cover_ = static_cast<float>(t / out);
        list.reset();
        const SDL_FRect whole{0, 0, static_cast<float>(picture_w_), static_cast<float>(picture_h_)};
        list.copy(picture_, nullptr, whole, 0, SDL_FLIP_NONE, {255, 255, 255, 255},
                  SDL_BLENDMODE_NONE);
    } else if (t < out + in_seconds) {
        cover_ = 1 - static_cast<float>((t - out) / in_seconds);
        have_picture_ = false;
    } else {
        have_picture_ = false;
        if (picture_ && !engine.load_pending()) {
            // A whole screen's worth of memory, not kept between changes.
            SDL_DestroyTexture(picture_);
            picture_ = nullptr;
        }
    }
    if (engine.load_pending() && cover_ == 0) have_picture_ = keep_picture(list);
    if (cover_ > 0)
        list.fill(
            all, {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(cover_ * color.a)});
}

}  // namespace wingle
