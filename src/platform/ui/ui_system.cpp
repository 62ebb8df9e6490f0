#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/scroll_view.h"

namespace wingle {
namespace {

constexpr float drag_threshold = 14;  // canvas units a press may wander and still click

void collect(SceneObject& obj, std::vector<SceneObject*>& out) {
    if (!obj.active_self() || obj.marked_for_removal()) return;
    out.push_back(&obj);
    for (auto* c : obj.children()) collect(*c, out);
}

}  // namespace

Rect UiSystem::rect_of(const SceneObject& obj) const {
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
            if (above <= 0) return 0;
            return a * std::max(above, pop->opacity(engine_.time().unscaled_now()));
        }
    }
    return a;
}

std::vector<SceneObject*> UiSystem::draw_order() const {
    auto canvases = engine_.find_all<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    std::vector<SceneObject*> out;
    for (auto* c : canvases) {
        if (c->object().active_in_hierarchy()) collect(c->object(), out);
    }
    return out;
}

SceneObject* UiSystem::hit(Vec2 point) const {
    auto order = draw_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        auto* button = o->find_component<Button>();
        auto* image = o->find_component<Image>();
        auto* view = o->find_component<ScrollView>();
        const bool interesting =
            (button && button->interactable) || (image && image->blocks_pointer) || view;
        if (!interesting) continue;
        if (!rect_of(*o).contains(point)) continue;
        // Clipped by a scroll viewport above it?
        bool clipped = false;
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
    auto order = draw_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* button = (*it)->find_component<Button>();
        if (button && button->interactable && button->catches_free_presses) return *it;
    }
    return nullptr;
}

ScrollView* UiSystem::scroll_view_at(Vec2 point) const {
    for (SceneObject* o = hit(point); o; o = o->parent()) {
        if (auto* v = o->find_component<ScrollView>()) return v;
    }
    return nullptr;
}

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
    if (pointer.went_down()) press(pointer.position());
    if (pointer.held()) drag(pointer.position());
    if (pointer.went_up()) release(pointer.position());
}

void UiSystem::press(Vec2 at) {
    SceneObject* target = press_target(at);
    auto* button = target ? target->find_component<Button>() : nullptr;
    if (button && button->interactable) {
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
        if ((to - press_at_).length() > drag_threshold) drag_moved_ = true;
        if (drag_moved_) scroll(*v, to.y - last_at_.y);
    }
    last_at_ = to;
}

void UiSystem::release(Vec2 at) {
    drag(at);
    SceneObject* target = pressed_.get_or_null();
    pressed_.reset();
    dragging_.reset();
    if (!target || !target->active_in_hierarchy()) return;
    auto* b = target->find_component<Button>();
    if (b) b->released_at = engine_.time().unscaled_now();
    if (drag_moved_ || press_target(at) != target) return;
    if (b && b->interactable) b->click();
}

void UiSystem::scroll(ScrollView& view, float delta) {
    SceneObject* content = view.content.get_or_null();
    if (!content) return;
    auto* rect = content->find_component<UiRect>();
    if (!rect) return;
    const float range = std::max(0.0f, rect_of(*content).h - rect_of(view.object()).h);
    rect->anchored_position.y = std::clamp(rect->anchored_position.y + delta, 0.0f, range);
}

}  // namespace wingle
