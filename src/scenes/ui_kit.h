#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"

namespace wingle::ui_kit {

// Small builders for the scenes' interface, so a scene reads as its layout.
inline constexpr Vec2 center{0.5f, 0.5f};
inline constexpr Vec2 top{0.5f, 1.0f};
inline constexpr Vec2 bottom{0.5f, 0.0f};
inline constexpr Vec2 top_left{0.0f, 1.0f};
inline constexpr Vec2 top_right{1.0f, 1.0f};
inline constexpr Vec2 bottom_left{0.0f, 0.0f};
inline constexpr Vec2 bottom_right{1.0f, 0.0f};

SceneObject& canvas(Engine& e, const std::string& name, int sort_order = 0);
// An element placed at `pos` from `anchor` of its parent, `size` canvas units large.
SceneObject& element(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                     Vec2 size);
SceneObject& stretched(SceneObject& parent, const std::string& name, float inset = 0);
Image& image(SceneObject& obj, const std::string& art, Color color = {});
Label& label(SceneObject& obj, const std::string& text, float font_size,
             Color color = {1, 1, 1, 1});
// A button with a picture; `text` (if any) is drawn over it as a child label.
SceneObject& button(SceneObject& parent, const std::string& name, const std::string& art,
                    Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text = "",
                    float font_size = 52);
// A cartoon rim of `width` canvas units and a soft drop shadow, for text over busy pictures.
Label& outlined(Label& l, float width = 8);
// A slow breathing of the element's size, for a button that asks to be pressed.
void pulse(SceneObject& obj, float amount = 0.05f, float period = 1.2f);
// A panel that fades as one: a full-screen dimmer with a group alpha, hidden at start.
SceneObject& panel(SceneObject& parent, const std::string& name,
                   Color dim = {0.05f, 0.05f, 0.15f, 0.55f});
// A panel's frame on the panel art ("panel.svg" or "panel_popup.svg"), `size` large at `pos` from
// the panel's centre; it pops in whenever its panel shows.
SceneObject& frame(SceneObject& panel, const std::string& name, const std::string& art, Vec2 pos,
                   Vec2 size);
// Where a frame's header band has its middle, from the frame's top; every panel's title goes there.
float band_middle(const std::string& art, float frame_height);
// The title on a frame's header band, in the one style of every panel; it leaves room at both
// ends for a close button.
SceneObject& heading(SceneObject& frame, const std::string& name, const std::string& text,
                     float font_size = 60);
// A round close button at the right end of a frame's header band.
SceneObject& close_button(SceneObject& frame, const std::string& name);
// A button with its caption under it, the caption a part of the button that moves with it.
SceneObject& captioned(SceneObject& parent, const std::string& name, const std::string& art,
                       Vec2 anchor, Vec2 pos, float size, const std::string& caption,
                       float font_size = 32);

// Room at each end of a header band for a close button.
inline constexpr float close_room = 130;

inline constexpr Color ink{0.14f, 0.14f, 0.23f, 1};
inline constexpr Color cream{1, 0.98f, 0.92f, 1};
inline constexpr Color shadow{0, 0, 0, 0.35f};

}  // namespace wingle::ui_kit
