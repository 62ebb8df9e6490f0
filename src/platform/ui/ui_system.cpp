/*
 * Lays out UI objects, finds the one under a point and turns pointer and key input into clicks,
 * scrolling and focus moves. Rects and alphas are worked out anew on each call by walking up the
 * parents, so there is no cached layout to refresh. Hit testing flattens the canvases into draw
 * order and searches that list backwards, so what is drawn last wins. A pointer gesture runs
 * through press, drag and release, which share the pressed button, the dragged view and the moved
 * flag. Keys act on buttons that pass the same hit test, so a button covered at its centre cannot
 * be clicked by key either.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/controls.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/scroll_view.h"

namespace wingle {
namespace {

constexpr float drag_threshold = 14;  // canvas units a press may wander and still click

// Counts inactive objects too, so the result is never smaller than what collect adds for the same
// tree.
size_t count_tree(const SceneObject& obj) {
    size_t n = 1;
    for (const SceneObject* c : obj.children()) n += count_tree(*c);
    return n;
}

// An inactive or removed object takes its whole subtree with it. Parents go in before their
// children, which puts children on top when the list is searched backwards.
void collect(SceneObject& obj, std::vector<SceneObject*>& out) {
    if (!obj.active_self() || obj.marked_for_removal()) return;
    out.push_back(&obj);
    for (auto* c : obj.children()) collect(*c, out);
}

}  // namespace

Rect UiSystem::rect_of(const SceneObject& obj) const {
    // Ends the recursion. A canvas covers the full canvas size wherever it sits in the tree, and a
    // UiRect on it is not consulted.
    if (obj.find_component<Canvas>() || !obj.parent()) {
        return {0, 0, canvas_size_.x, canvas_size_.y};
    }
    const Rect parent = rect_of(*obj.parent());
    if (auto* r = obj.find_component<UiRect>())
        return r->place_in(parent, {obj.scale.x, obj.scale.y});
    return parent;
}

float UiSystem::alpha_of(const SceneObject& obj) const {
    float a = 1;
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        if (auto* g = o->find_component<CanvasGroup>()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
        if (auto* pop = o->find_component<PopIn>(); pop && o->parent()) {
            // A popping frame shows as soon as its own pop says, not as slowly as the fade of
            // the panel around it; a panel hidden by its fade keeps it hidden.
            const float above = alpha_of(*o->parent());
            // The recursive call has already covered the ancestors, so the loop ends at the first
            // pop. With a group of 0.5 inside the frame, a pop at 0.8 and a panel at 0.3, the
            // result is 0.5 * 0.8 = 0.4; with the panel at 0 it is 0.
            if (above <= 0) return 0;
            return a * std::max(above, pop->opacity(engine_.time().unscaled_now()));
        }
    }
    return a;
}

std::vector<SceneObject*> UiSystem::draw_order() const {
    std::vector<SceneObject*> out;
    fill_draw_order(out);
    return out;
}

void UiSystem::fill_draw_order(std::vector<SceneObject*>& out) const {
    canvases_.clear();
    engine_.each<Canvas>([&](Canvas* c) { canvases_.push_back(c); });
    // Stable, as equal orders keep their creation order, and without the buffer that
    // std::stable_sort asks for: there are only a few canvases.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // The strict comparison keeps equal orders in place: for 0, 5, 0 the last canvas moves
        // past the 5 and stops behind the first 0.
        for (; j > 0 && canvases_[j - 1]->sort_order > c->sort_order; --j)
            canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
    out.clear();
    for (auto* c : canvases_) {
        // collect checks active flags from the canvas downwards, so an inactive parent above the
        // canvas has to be caught here.
        if (c->object().active_in_hierarchy()) collect(c->object(), out);
    }
}

SceneObject* UiSystem::hit(Vec2 point) const {
    // Hit for every tap, so its list is kept from one call to the next, with room for every
    // element, shown or not: a panel shown later in play grows it no more.
    size_t elements = 0;
    engine_.each<Canvas>([&](Canvas* c) { elements += count_tree(c->object()); });
    hit_order_.reserve(elements);
    const std::vector<SceneObject*>& order = hit_order_;
    fill_draw_order(hit_order_);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        auto* button = o->find_component<Button>();
        auto* image = o->find_component<Image>();
        auto* view = o->find_component<ScrollView>();
        // A button that is not interactable does not stop the search by itself, so the point can
        // reach what lies beneath unless an image on the object blocks it.
        const bool interesting =
            (button && button->interactable) || (image && image->blocks_pointer) || view;
        if (!interesting) continue;
        if (!rect_of(*o).contains(point)) continue;
        // Clipped by a scroll viewport above it?
        bool clipped = false;
        // Starts at the parent, so a view is not clipped by itself. Each clipping view further up
        // must contain the point; an element that fails is passed over and the search goes on
        // below it.
        for (SceneObject* p = o->parent(); p; p = p->parent()) {
            if (auto* v = p->find_component<ScrollView>();
                v && v->clip && !rect_of(*p).contains(point)) {
                clipped = true;
                break;
            }
        }
        if (!clipped) return o;
    }
    return nullptr;
}

SceneObject* UiSystem::press_target(Vec2 point) const {
    if (SceneObject* o = hit(point)) return o;
    const std::vector<SceneObject*>& order = hit_order_;  // as `hit` has just laid it out
    // The point is not compared here: once nothing is hit, such a button takes the press wherever
    // it lands.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* button = (*it)->find_component<Button>();
        if (button && button->interactable && button->catches_free_presses) return *it;
    }
    return nullptr;
}

// Climbs from the topmost element, so a button inside a list still finds its list, while a
// blocking image outside the list keeps the wheel and drags from it.
ScrollView* UiSystem::scroll_view_at(Vec2 point) const {
    for (SceneObject* o = hit(point); o; o = o->parent()) {
        if (auto* v = o->find_component<ScrollView>()) return v;
    }
    return nullptr;
}

// Also abandons a press in progress: the release that follows finds no target and clicks nothing.
// The key focus is left alone.
void UiSystem::reset_selection() {
    selected_.reset();
    pressed_.reset();
    dragging_.reset();
}

void UiSystem::handle_pointer(Pointer& pointer) {
    if (pointer.wheel_steps() != 0) {
        if (auto* v = scroll_view_at(pointer.position()))
            scroll(*v, -pointer.wheel_steps() * v->wheel_step);
    }
    // This order lets a press and release seen in the same frame still make a click, because press
    // sets the target that release looks for.
    if (pointer.went_down()) press(pointer.position());
    if (pointer.held()) drag(pointer.position());
    if (pointer.went_up()) release(pointer.position());
}

void UiSystem::press(Vec2 at) {
    // A finger or a mouse takes over from the keys.
    focused_.reset();
    SceneObject* target = press_target(at);
    auto* button = target ? target->find_component<Button>() : nullptr;
    if (button && button->interactable) {
        // The selection outlasts the release, until the next press or a reset. Player_Script
        // ignores taps while something is selected, which keeps a press on a button from making
        // the ball jump.
        selected_.reset(target);
        pressed_.reset(target);
    } else {
        selected_.reset();
        pressed_.reset();
    }
    dragging_.reset(scroll_view_at(at));
    press_at_ = last_at_ = at;
    drag_moved_ = false;
}

void UiSystem::drag(Vec2 to) {
    if (auto* v = dragging_.get_or_null()) {
        // Once set, the flag holds until the next press, so moving back does not restore the
        // click. Movement before that is not made up: a drag to 10 and then to 16 scrolls by 6.
        // Without a view under the press the flag stays false.
        if ((to - press_at_).length() > drag_threshold) drag_moved_ = true;
        if (drag_moved_) scroll(*v, to.y - last_at_.y);
    }
    last_at_ = to;
}

void UiSystem::release(Vec2 at) {
    // Takes in the last stretch of movement first, while the dragged view is still known, as it
    // may be what turns the click into a scroll.
    drag(at);
    SceneObject* target = pressed_.get_or_null();
    pressed_.reset();
    dragging_.reset();
    if (!target || !target->active_in_hierarchy()) return;
    auto* b = target->find_component<Button>();
    if (b) b->released_at = engine_.time().unscaled_now();
    if (drag_moved_ || press_target(at) != target) return;
    if (b && b->interactable) {
        if (click_observer) click_observer(*target);
        b->click();
    }
}

void UiSystem::scroll(ScrollView& view, float delta) {
    SceneObject* content = view.content.get_or_null();
    if (!content) return;
    auto* rect = content->find_component<UiRect>();
    if (!rect) return;
    // Content 1000 high in a view 600 high can move from 0 to 400. Content shorter than its view
    // gives 0, which pins it in place and keeps the clamp's bounds in order.
    const float range = std::max(0.0f, rect_of(*content).h - rect_of(view.object()).h);
    rect->anchored_position.y = std::clamp(rect->anchored_position.y + delta, 0.0f, range);
}

// --- keys and gamepads ------------------------------------------------------------------------

bool UiSystem::reachable(SceneObject& obj) const {
    if (!obj.active_in_hierarchy() || obj.marked_for_removal()) return false;
    auto* b = obj.find_component<Button>();
    // hit does not look at alpha, so a faded-out button has to be refused here.
    if (!b || !b->interactable || alpha_of(obj) <= 0.01f) return false;
    return hit(rect_of(obj).center()) == &obj;
}

std::vector<SceneObject*> UiSystem::reachable_buttons() const {
    std::vector<SceneObject*> out;
    // Walks its own copy of the order, because reachable calls hit, which refills hit_order_ on
    // every call.
    for (SceneObject* o : draw_order()) {
        if (o->find_component<Button>() && reachable(*o)) out.push_back(o);
    }
    return out;
}

SceneObject* UiSystem::focused() const {
    SceneObject* f = focused_.get_or_null();
    // A focus that is out of reach is hidden but not forgotten: it counts again once the button
    // can be reached.
    return f && reachable(*f) ? f : nullptr;
}

void UiSystem::move_focus(Vec2 direction) {
    const std::vector<SceneObject*> buttons = reachable_buttons();
    SceneObject* from = focused();
    SceneObject* best = nullptr;
    float best_score = 0;
    const Vec2 middle{canvas_size_.x / 2, canvas_size_.y / 2};
    const float len = direction.length();
    const Vec2 dir = len > 0 ? direction * (1 / len) : Vec2{};
    for (SceneObject* b : buttons) {
        if (b == from) continue;
        const Vec2 c = rect_of(*b).center();
        float score = 0;
        if (!from) {
            score = (c - middle).length();
        } else {
            const Vec2 d = c - rect_of(*from).center();
            const float along = d.x * dir.x + d.y * dir.y;
            // Drops buttons behind or level with the focus. A zero direction drops them all, so an
            // existing focus then stays put.
            if (along <= 1) continue;
            // Going right, a button 300 straight ahead scores 300, while one 200 ahead and 100 up
            // scores 200 + 2 * 100 = 400 and loses.
            const float across = std::abs(d.x * dir.y - d.y * dir.x);
            // Straight ahead beats a little closer but off to the side.
            score = along + 2 * across;
        }
        if (!best || score < best_score) {
            best = b;
            best_score = score;
        }
    }
    if (best) focused_.reset(best);
}

std::optional<Vec2> UiSystem::free_play_point() const {
    // Near the middle first: where a player's thumb would tap the play field.
    static constexpr Vec2 preferred[] = {{0.5f, 0.5f}, {0.5f, 0.62f}, {0.5f, 0.38f},
                                         {0.3f, 0.5f}, {0.7f, 0.5f},  {0.3f, 0.7f},
                                         {0.7f, 0.7f}, {0.3f, 0.3f},  {0.7f, 0.3f}};
    const Vec2 canvas = canvas_size_;
    for (Vec2 f : preferred) {
        const Vec2 p{f.x * canvas.x, f.y * canvas.y};
        if (!hit(p)) return p;
    }
    // Tries the centres of 96 cells. On a 1920 by 1080 canvas they start at (80, 67.5) and lie 160
    // by 135 apart, so an empty result means that no sampled point was free.
    constexpr int cols = 12, rows = 8;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const Vec2 p{(static_cast<float>(i) + 0.5f) / cols * canvas.x,
                         (static_cast<float>(j) + 0.5f) / rows * canvas.y};
            if (!hit(p)) return p;
        }
    }
    return std::nullopt;
}

SceneObject* UiSystem::back_button() const {
    const std::vector<SceneObject*> buttons = reachable_buttons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->find_component<Button>()->answers_back) return *it;
    }
    return nullptr;
}

// The object must have a Button; the callers pass only objects that reachable has accepted.
void UiSystem::click_by_key(SceneObject& obj) {
    auto* b = obj.find_component<Button>();
    b->released_at = engine_.time().unscaled_now();
    if (click_observer) click_observer(obj);
    b->click();
}

void UiSystem::handle_controls(Controls& controls, Pointer& pointer) {
    if (controls.went_down(command::back)) {
        if (SceneObject* b = back_button()) {
            // Taken only when a button answers, so otherwise the command is still there for other
            // readers.
            controls.take(command::back);
            click_by_key(*b);
        }
    }
    const struct {
        command c;
        Vec2 dir;
    } moves[] = {{command::up, {0, 1}},
                 {command::down, {0, -1}},
                 {command::left, {-1, 0}},
                 {command::right, {1, 0}}};
    for (const auto& m : moves) {
        if (controls.went_down(m.c)) move_focus(m.dir);
    }
    // Read after the arrows, so an arrow and confirm in the same frame click the newly focused
    // button.
    if (!controls.went_down(command::confirm)) return;
    if (SceneObject* f = focused()) {
        click_by_key(*f);
        focused_.reset(f);
        return;
    }
    // A pointer that is already held is left to finish its own gesture; confirm then shows the
    // focus instead.
    if (auto at = free_play_point(); at && !pointer.held()) {
        pointer.press(*at);
        pointer.release(*at);
        return;
    }
    move_focus({});
}

}  // namespace wingle
