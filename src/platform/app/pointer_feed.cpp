/*
 * Turns mouse, touch and space-key events into presses, moves and releases of one pointer in
 * canvas coordinates. set_view() supplies the layout and window size that to_canvas() uses, so it
 * has to be called again whenever either changes. One finger at a time drives the pointer, and
 * finger_ remembers which from its touch down to its lift. handle() returns false for events it
 * leaves alone.
 */
#include "platform/app/pointer_feed.h"

#include "platform/core/scene_object.h"
#include "platform/input/pointer.h"
#include "platform/ui/ui_system.h"

namespace wingle {

void PointerFeed::set_view(const ScreenLayout& layout, Vec2 window_points) {
    layout_ = layout;
    // to_canvas divides by this size, so a zero or negative side is replaced by 1.
    window_points_ = {window_points.x > 0 ? window_points.x : 1,
                      window_points.y > 0 ? window_points.y : 1};
}

Vec2 PointerFeed::to_canvas(Vec2 window_point) const {
    // Window points to pixels: the viewport's window spans the layout's whole output.
    const float out_w = layout_.viewport.w + 2 * layout_.viewport.x;
    const float out_h = layout_.viewport.h + 2 * layout_.viewport.y;
    const Vec2 px{window_point.x * out_w / window_points_.x,
                  window_point.y * out_h / window_points_.y};
    return window_to_canvas(layout_, px);
}

bool PointerFeed::handle(const SDL_Event& e, Pointer& pointer, const UiSystem& ui) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also send touches as mouse events with this special id; taking them here
            // would press twice, as the finger events are handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            const Vec2 at =
                to_canvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointer.press(at);
            else
                pointer.release(at);
            return true;
        }
        case SDL_MOUSEMOTION:
            // While a finger is down, the mouse must not drag the pointer away from it.
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return false;
            pointer.move(
                to_canvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            return true;
        case SDL_MOUSEWHEEL: {
            // preciseY keeps the fractions of a step that smooth wheels and touchpads send. A
            // flipped direction is negated so that the same sign means the same way on every
            // system.
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            pointer.wheel(steps);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions come as fractions of the window.
            const Vec2 at =
                to_canvas({e.tfinger.x * window_points_.x, e.tfinger.y * window_points_.y});
            if (e.type == SDL_FINGERDOWN) {
                // A second finger is ignored until the first lifts; its later motion and lift do
                // not match the stored id and are refused below as well.
                if (finger_) return false;
                finger_ = e.tfinger.fingerId;
                pointer.press(at);
            } else if (finger_ && *finger_ == e.tfinger.fingerId) {
                if (e.type == SDL_FINGERMOTION) {
                    pointer.move(at);
                } else {
                    // Forgetting the finger lets the next touch, or the mouse, take over the
                    // pointer.
                    finger_.reset();
                    pointer.release(at);
                }
            } else {
                return false;
            }
            return true;
        }
        case SDL_KEYDOWN: {
            // A held space key acts once, and not while the pointer is held, since its release
            // would end that other press.
            if (e.key.keysym.sym != SDLK_SPACE || e.key.repeat || pointer.held()) return false;
            const auto at = ui.free_play_point();
            if (!at) return false;
            // Press and release at the same point make a complete tap within one event, so the
            // key's own release needs no handling.
            pointer.press(*at);
            pointer.release(*at);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace wingle
