#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/texture_parts.h"

namespace wingle {

// One frame's drawing as a list of plain commands, so a frame can be compared with the last one
// and only what changed be drawn again.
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
        // A copy one to one of a picture split into its opaque and its blended parts.
        const std::vector<TexturePart>* parts = nullptr;
        friend bool operator==(const command& a, const command& b);
    };

    void clear(SDL_Color c);
    void fill(const SDL_FRect& r, SDL_Color c);
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
              SDL_RendererFlip flip, SDL_Color mod, SDL_BlendMode blend,
              const std::vector<TexturePart>* parts = nullptr);
    void set_clip(const std::optional<SDL_Rect>& r);

    const std::vector<command>& commands() const { return commands_; }
    void reset() { commands_.clear(); }
    // Draws commands [from, to) with the renderer's current target.
    void issue(SDL_Renderer* r, size_t from, size_t to) const;
    // One command; a clip command sets the clip it holds.
    void issue_one(SDL_Renderer* r, const command& c) const;

  private:
    std::vector<command> commands_;
};

// Draws a frame by drawing again only where it differs from the last one: the places of the
// commands that changed, old and new. Where the output keeps its pixels from one frame to the next
// (SDL's software renderer) that is drawn straight into it; elsewhere into a picture of the last
// frame that is then copied out. A frame that changed over most of its area is drawn whole.
class FrameCache {
  public:
    // `format`: the output's own pixel format, so copying the picture is a plain copy.
    FrameCache(SDL_Renderer* r, Uint32 format);
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    void submit(const DrawList& list);
    // Commands drawn in the last submit (once for each place drawn again), and how many were
    // left as they stood.
    size_t drawn() const { return drawn_; }
    size_t cached() const { return cached_count_; }

  private:
    // Where the list differs from the last one; false when that is all over or cannot be told.
    bool find_changes(const DrawList& list, int w, int h);
    size_t draw_within(const DrawList& list, const SDL_Rect& area) const;
    bool use_picture(int w, int h);
    void drop();

    SDL_Renderer* renderer_;
    Uint32 format_;
    bool retained_;  // the output still holds the last frame when the next one starts
    SDL_Texture* target_ = nullptr;
    bool target_holds_last_ = false;
    bool output_holds_last_ = false;
    int w_ = 0, h_ = 0;
    std::vector<DrawList::command> last_;
    std::vector<SDL_Rect> changed_;
    size_t cached_count_ = 0;
    size_t drawn_ = 0;
    bool unsupported_ = false;
};

}  // namespace wingle
