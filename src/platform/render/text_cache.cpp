#include "platform/render/text_cache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/render/texture_cache.h"

namespace wingle {
namespace {

// A text not drawn for this many frames (about 2 s) is made again when it comes back.
constexpr uint64_t keep_frames = 120;
constexpr size_t max_fonts = 24;
constexpr int max_text_px = 1024;
// Larger than any font the game would ship; a larger file keeps its texts off the disk cache.
constexpr size_t max_font_bytes = size_t{64} << 20;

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

TextCache::TextCache(SDL_Renderer* renderer, std::string font_path, RasterCache* disk)
    : renderer_(renderer), font_path_(std::move(font_path)), disk_(disk) {
    ttf_ready_ = TTF_Init() == 0;  // counted: every cache quits what it started
    if (!ttf_ready_) Log::warning(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.text.texture);
    // Fonts have to be closed while the library is still running, so before TTF_Quit.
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
        // One failed open stops all later tries, so the warning is logged once and not every
        // frame.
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
    // "px/wrap/align/outline/text", into a string that keeps its room: asked for every text drawn.
    char sizes[64];
    const int n = std::snprintf(sizes, sizeof sizes, "%d/%d/%d/%d/", px, wrap_px,
                                static_cast<int>(align), outline_px);
    key_.assign(sizes, static_cast<size_t>(n)).append(text);
    const std::string& k = key_;
    if (auto it = entries_.find(k); it != entries_.end()) {
        it->second.last_used = frame_;
        return &it->second.text;
    }
    // The same text of the same font looks the same at every launch.
    const std::optional<uint64_t> font =
        use_disk_ && disk_ && disk_->enabled() ? font_hash() : std::nullopt;
    const uint64_t content = font ? content_hash(k.data(), k.size(), *font) : 0;
    SDL_Surface* s = font ? disk_->load(content, px, px) : nullptr;
    if (s) {
        ++texts_read_;
    } else {
        s = render(text, px, wrap_px, align, outline_px);
        if (!s) return nullptr;
        if (font) disk_->store(content, px, px, s);
        ++texts_made_;
    }
    entry e;
    e.text.texture = make_texture(renderer_, s);
    e.text.w = s->w;
    e.text.h = s->h;
    e.last_used = frame_;
    SDL_FreeSurface(s);
    if (!e.text.texture) return nullptr;
    return &entries_.emplace(k, e).first->second.text;
}

SDL_Surface* TextCache::render(const std::string& text, int px, int wrap_px, text_align align,
                               int outline_px) {
    TTF_Font* f = font(px, outline_px);
    if (!f) return nullptr;
    SDL_Surface* s = nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (wrap_px > 0) {
        TTF_SetFontWrappedAlign(f, wrapped_align(align));
        // The outline adds its width on both sides: a wrap of 200 with an outline of 2 is given
        // 204.
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                           static_cast<Uint32>(wrap_px + 2 * outline_px));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    // The disk cache holds ARGB8888 pixels, so other formats are converted before they can be
    // stored.
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// The font file's content with the text renderer's version: what a text's pixels depend on
// besides its own key.
std::optional<uint64_t> TextCache::font_hash() {
    if (!font_hash_) {
        // At once, not a character at a time: the font is read at every launch.
        std::string bytes, problem;
        if (regular_file::read(font_path_, max_font_bytes, bytes, problem) !=
            regular_file::read_result::ok)
            bytes.clear();
        const SDL_version* v = TTF_Linked_Version();
        const uint64_t seed = (uint64_t{v->major} << 16) | (uint64_t{v->minor} << 8) | v->patch;
        font_hash_ = bytes.empty()
                         ? std::nullopt
                         : std::optional<uint64_t>(content_hash(bytes.data(), bytes.size(), seed));
    }
    return *font_hash_;
}

void TextCache::end_frame() {
    // Checked every 30 frames, so a text goes 121 to 150 frames after its last use.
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
