/*
 * Works in two passes: total width of the shown items, then positions from the left edge.
 */
#include "platform/ui/row_layout.h"

#include "platform/core/scene_object.h"
#include "platform/ui/ui_rect.h"

namespace wingle {

void RowLayout::arrange() {
    std::vector<UiRect*> shown;
    float width = 0;
    for (const Ref<SceneObject>& item : items) {
        SceneObject* o = item.get_or_null();
        if (!o || !o->active_self()) continue;
        auto* r = o->find_component<UiRect>();
        if (!r) continue;
        width += (shown.empty() ? 0 : spacing) + r->size.x;
        shown.push_back(r);
    }
    float x = -width / 2;
    for (UiRect* r : shown) {
        // Widths 100 and 200 with spacing 70 make 370: x starts at -185, and centred pivots land
        // at -135 and 85.
        r->anchored_position.x = x + r->size.x * r->pivot.x;
        x += r->size.x + spacing;
    }
}

}  // namespace wingle
