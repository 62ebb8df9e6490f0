/*
 * Positions are worked out from scratch on every pass, so a child shown, hidden or resized since
 * the last frame falls into place.
 */
#include "home/list_layout.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace wingle {

void List_Layout::Arrange() {
    float y = padding;
    bool any = false;
    for (SceneObject* child : object().children()) {
        if (!child->active_self()) continue;
        auto* rect = child->find_component<UiRect>();
        if (!rect) continue;
        rect->anchor_min = rect->anchor_max = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->anchored_position = {0, -y};
        y += rect->size.y * child->scale.y + spacing;
        any = true;
    }
    // Padding 10, spacing 5 and two children 100 high: 220 becomes 215, and the height 225.
    if (any) y -= spacing;
    if (auto* own = object().find_component<UiRect>()) own->size.y = y + padding;
}

}  // namespace wingle
