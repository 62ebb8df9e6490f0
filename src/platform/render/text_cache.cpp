#include "platform/render/text_cache.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/texture_cache.h"

namespace wingle {
namespace {

// A text not drawn for this many frames (about 2 s) is made again when it comes back.
constexpr uint64_t keep_frames = 120;
constexpr size_t max_fonts = 24;
constexpr int max_text_px = 1024;

int wrapped_align(text_align a) {
    switch (a) {
        case text_align::left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case text_align::right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case text_align::center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), font_path_(std::move(font_path)) {
    ttf_ready_ = TTF_Init() == 0;  // counted: every cache quits what it started
    if (!ttf_ready_) Log::warning(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.text.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextCache::font(int px, int outline_px) {
    if (!ttf_ready_ || font_missing_) return nullptr;
    const auto k = std::make_pair(px, outline_px);
    if (auto it = fonts_.find(k); it != fonts_.end()) return it->second;
    if (fonts_.size() >= max_fonts) {
        // Sizes come and go as the window is resized; start afresh rather than grow.
        for (auto& [fk, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(font_path_.c_str(), px);
    if (!f) {
        font_missing_ = true;
        Log::warning("font " + font_path_ + " cannot be opened (" + TTF_GetError() +
                     "); text is not drawn");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline_px > 0) TTF_SetFontOutline(f, outline_px);
    fonts_[k] = f;
    return f;
}

const TextCache::Text* TextCache::get(const std::string& text, int px, int wrap_px,
                                      text_align align, int outline_px) {
    if (text.empty() || px <= 0) return nullptr;
    px = std::min(px, max_text_px);
    const std::string k = std::to_string(px) + '/' + std::to_string(wrap_px) + '/' +
                          std::to_string(static_cast<int>(align)) + '/' +
                          std::to_string(outline_px) + '/' + text;
    if (auto it = entries_.find(k); it != entries_.end()) {
        it->second.last_used = frame_;
        return &it->second.text;
    }
    TTF_Font* f = font(px, outline_px);
    if (!f) return nullptr;
    SDL_Surface* s = nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (wrap_px > 0) {
        TTF_SetFontWrappedAlign(f, wrapped_align(align));
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                           static_cast<Uint32>(wrap_px + 2 * outline_px));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) return nullptr;
    entry e;
    e.text.texture = make_texture(renderer_, s);
    e.text.w = s->w;
    e.text.h = s->h;
    e.last_used = frame_;
    SDL_FreeSurface(s);
    if (!e.text.texture) return nullptr;
    ++texts_made_;
    return &entries_.emplace(k, e).first->second.text;
}

void TextCache::end_frame() {
    if (frame_ % 30 == 0) {
        std::erase_if(entries_, [&](auto& kv) {
            if (frame_ - kv.second.last_used <= keep_frames) return false;
            SDL_DestroyTexture(kv.second.text.texture);
            return true;
        });
    }
    ++frame_;
}

}  // namespace wingle
