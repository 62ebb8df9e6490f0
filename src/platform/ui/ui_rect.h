#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // canvas units, y up, (x, y) the lower left corner
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// Placement of a UI element inside its parent's rect: an anchor box given as fractions of the
// parent, a pivot as a fraction of the element, an offset of the pivot from the anchor box and a
// size added to the anchor box. Anchors (0.5, 0.5) with a size give a fixed-size element; anchors
// (0, 0)-(1, 1) with size 0 stretch over the parent.
class UiRect : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position;
    Vec2 size;

    Rect place_in(const Rect& parent, Vec2 object_scale) const {
        const float ax0 = parent.x + anchor_min.x * parent.w,
                    ay0 = parent.y + anchor_min.y * parent.h;
        const float ax1 = parent.x + anchor_max.x * parent.w,
                    ay1 = parent.y + anchor_max.y * parent.h;
        const float w = (ax1 - ax0 + size.x) * object_scale.x;
        const float h = (ay1 - ay0 + size.y) * object_scale.y;
        const float px = ax0 + (ax1 - ax0) * pivot.x + anchored_position.x;
        const float py = ay0 + (ay1 - ay0) * pivot.y + anchored_position.y;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }

    // Convenience set-ups for scene builders.
    UiRect& fixed(Vec2 anchor, Vec2 pos, Vec2 sz) {
        anchor_min = anchor_max = anchor;
        anchored_position = pos;
        size = sz;
        return *this;
    }
    UiRect& stretch(float inset = 0) {
        anchor_min = {0, 0};
        anchor_max = {1, 1};
        anchored_position = {};
        size = {-2 * inset, -2 * inset};
        return *this;
    }
};

}  // namespace wingle
