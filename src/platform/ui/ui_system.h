#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"

namespace wingle {

class Engine;
class Pointer;
class Controls;
class SceneObject;
class Button;
class ScrollView;
class Canvas;

// The UI toolkit's event side: lays out rects, finds what the pointer is over, keeps the
// currently selected element, turns a press and release on one button into a click, and scrolls.
class UiSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Told of every click a player makes, by pointer or key, before the button hears it.
    std::function<void(const SceneObject&)> click_observer;

    void set_canvas_size(Vec2 size) { canvas_size_ = size; }
    Vec2 canvas_size() const { return canvas_size_; }

    // The element's rect in canvas units; objects without a UiRect fill their parent.
    Rect rect_of(const SceneObject& obj) const;
    // Effective group alpha of an element (the product of the groups above it, capped at 1).
    float alpha_of(const SceneObject& obj) const;

    void handle_pointer(Pointer& pointer);
    // Keys and gamepads, before the pointer's frame: back presses the topmost button that answers
    // it (and is taken), the arrows move the focus, confirm presses the focused button, or taps
    // the play field when none is focused (as Space does), or else shows the focus.
    void handle_controls(Controls& controls, Pointer& pointer);

    // The button keys and gamepads act on, while a press could still reach it; null when none.
    SceneObject* focused() const;
    // Moves the focus to the nearest reachable button that way (`direction` in canvas units, y
    // up); with no focus yet, to the one nearest the middle of the screen.
    void move_focus(Vec2 direction);
    // A point on the play field where a press hits no element, near the middle first.
    std::optional<Vec2> free_play_point() const;

    SceneObject* selected() const { return selected_.get_or_null(); }
    void set_selected(SceneObject* obj) { selected_.reset(obj); }
    void reset_selection();
    // The button being held down, for the pressed look.
    SceneObject* pressed() const { return pressed_.get_or_null(); }

    // UI objects in draw order: canvases by sort order, each tree depth first.
    std::vector<SceneObject*> draw_order() const;
    // The same into `out`, reusing its memory.
    void fill_draw_order(std::vector<SceneObject*>& out) const;
    // The topmost button, blocking image or scroll view under the point, or null.
    SceneObject* hit(Vec2 point) const;
    // What a press at the point goes to: what `hit` finds, or else the topmost shown button
    // that catches free presses.
    SceneObject* press_target(Vec2 point) const;

  private:
    void press(Vec2 at);
    void drag(Vec2 to);
    void release(Vec2 at);
    void scroll(ScrollView& view, float delta);
    ScrollView* scroll_view_at(Vec2 point) const;
    bool reachable(SceneObject& obj) const;
    std::vector<SceneObject*> reachable_buttons() const;
    SceneObject* back_button() const;
    void click_by_key(SceneObject& obj);

    Engine& engine_;
    // Scratch space of the draw order and of `hit`.
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<SceneObject*> hit_order_;
    Vec2 canvas_size_{1920, 1080};
    Ref<SceneObject> selected_;
    Ref<SceneObject> pressed_;
    Ref<ScrollView> dragging_;
    Ref<SceneObject> focused_;
    Vec2 press_at_, last_at_;
    bool drag_moved_ = false;
};

}  // namespace wingle
