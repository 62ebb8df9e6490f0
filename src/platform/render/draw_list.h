#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace wingle {

// One frame's drawing as a list of plain commands, so a frame can be compared with the last one
// and the part that did not change be copied from a cache instead of drawn again.
class DrawList {
  public:
    struct command {
        enum kind_t : unsigned char { clear, fill, copy, clip } kind = clear;
        SDL_Texture* texture = nullptr;
        bool has_src = false, has_clip = false;
        SDL_Rect src{}, clip_rect{};
        SDL_FRect dst{};
        double degrees = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        friend bool operator==(const command& a, const command& b);
    };

    void clear(SDL_Color c);
    void fill(const SDL_FRect& r, SDL_Color c);
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
              SDL_RendererFlip flip, SDL_Color mod, SDL_BlendMode blend);
    void set_clip(const std::optional<SDL_Rect>& r);

    const std::vector<command>& commands() const { return commands_; }
    void reset() { commands_.clear(); }
    // Draws commands [from, to) with the renderer's current target.
    void issue(SDL_Renderer* r, size_t from, size_t to) const;

  private:
    std::vector<command> commands_;
};

// Keeps a picture of the first commands of a frame that stayed the same from one frame to the
// next (the backdrop of a screen that waits for a tap) and draws a frame by copying that picture
// and drawing only what follows. Needs a renderer that can draw into textures.
class FrameCache {
  public:
    // `format`: the output's own pixel format, so copying the cache is a plain copy.
    FrameCache(SDL_Renderer* r, Uint32 format) : renderer_(r), format_(format) {}
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    void submit(const DrawList& list);
    // Commands drawn in the last submit, and how many of them came from the cache.
    size_t drawn() const { return drawn_; }
    size_t cached() const { return cached_count_; }

  private:
    bool cache_matches(const DrawList& list) const;
    bool rebuild(const DrawList& list, size_t count, int w, int h);
    void drop();

    SDL_Renderer* renderer_;
    Uint32 format_;
    SDL_Texture* target_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<DrawList::command> cached_, last_;
    size_t cached_count_ = 0;
    size_t prev_stable_ = 0;
    size_t drawn_ = 0;
    bool unsupported_ = false;
};

}  // namespace wingle
