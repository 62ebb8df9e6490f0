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
    // One command; a clip command sets the clip it holds. With `within`, the parts of a picture
    // drawn by parts that lie wholly outside it are left out (the clip leaves out the rest).
    void issue_one(SDL_Renderer* r, const command& c, const SDL_Rect* within = nullptr) const;

  private:
    std::vector<command> commands_;
};

// A copy of whole pixels at the picture's own size, unturned: cutting it with a clip leaves every
// pixel it draws as it was, which does not hold for SDL's scaled copies.
bool copies_one_to_one(const DrawList::command& c);

// What a command may touch on an output of w x h, within `clip`; none when nothing.
std::optional<SDL_Rect> command_bounds(const DrawList::command& c,
                                       const std::optional<SDL_Rect>& clip, int w, int h);

}  // namespace wingle
