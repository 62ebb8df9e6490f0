#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/math.h"
#include "platform/render/screen_layout.h"

namespace wingle {

class Pointer;
class UiSystem;

// Turns SDL's mouse, touch, wheel and Space key events into the engine's primary pointer, in
// canvas units. The left mouse button and the first finger down are the pointer; mouse events
// that SDL makes up from touches are left out, so a touch counts once.
class PointerFeed {
  public:
    // `window_points`: the window's size as SDL reports mouse positions in; the layout is in
    // pixels, which differ on high-density screens.
    void set_view(const ScreenLayout& layout, Vec2 window_points);
    // True when the event was pointer input.
    bool handle(const SDL_Event& e, Pointer& pointer, const UiSystem& ui);

    Vec2 to_canvas(Vec2 window_point) const;

  private:
    ScreenLayout layout_;
    Vec2 window_points_{1, 1};
    std::optional<SDL_FingerID> finger_;
};

}  // namespace wingle
