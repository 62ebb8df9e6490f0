#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/render/raster_cache.h"
#include "platform/ui/label.h"

namespace wingle {

// Text in the game's font as white textures (tinted when drawn), made when a text, size, wrap
// width or outline is first shown and kept while it keeps being drawn. A missing font is logged
// once and text is skipped.
class TextCache {
  public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    // `disk`: where rendered texts are kept across launches, if anywhere.
    TextCache(SDL_Renderer* renderer, std::string font_path, RasterCache* disk = nullptr);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `wrap_px` > 0 wraps the text into lines of that width, aligned by `align`; `outline_px` > 0
    // gives the glyphs' outline instead, `outline_px` wider on every side. Null for empty text or
    // when there is no font.
    const Text* get(const std::string& text, int px, int wrap_px, text_align align,
                    int outline_px = 0);

    // Whether the texts made from now on are looked for on the disk and kept there. A scene's
    // first frames make the texts it comes in with, which every start needs again; play makes
    // texts one by one (a score going up) that no start needs and that would fill the folder.
    void use_disk(bool on) { use_disk_ = on; }

    // Drops texts that were not drawn for a while.
    void end_frame();

    int texts_made() const { return texts_made_; }
    int texts_read() const { return texts_read_; }
    size_t size() const { return entries_.size(); }

  private:
    struct entry {
        Text text;
        uint64_t last_used = 0;
    };
    TTF_Font* font(int px, int outline_px);
    SDL_Surface* render(const std::string& text, int px, int wrap_px, text_align align,
                        int outline_px);
    std::optional<uint64_t> font_hash();

    SDL_Renderer* renderer_;
    std::string font_path_;
    bool font_missing_ = false;
    bool ttf_ready_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, entry> entries_;
    std::string key_;  // the key of the last text asked for
    uint64_t frame_ = 1;
    int texts_made_ = 0, texts_read_ = 0;
    RasterCache* disk_;
    bool use_disk_ = true;
    std::optional<std::optional<uint64_t>> font_hash_;  // worked out once
};

}  // namespace wingle
