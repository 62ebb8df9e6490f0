/*
 * Wraps the engine's interface components in small builders that take a parent, create a child and
 * return it or its component for further changes. Most of them rest on element() or stretched(),
 * which supply the UiRect, and on image() and label(). A dialog is put together from the outside
 * in: panel(), then frame() on it, then heading() and close_button() on the frame, since those two
 * read the frame's picture and height to find its header band.
 */
#include "scenes/ui_kit.h"

#include "platform/render/animator.h"
#include "platform/ui/pop_in.h"

namespace wingle::ui_kit {

SceneObject& canvas(Engine& e, const std::string& name, int sort_order) {
    SceneObject& c = e.create(name);
    c.add<Canvas>().sort_order = sort_order;
    return c;
}

SceneObject& element(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
    SceneObject& o = parent.engine().create(name, &parent);
    o.add<UiRect>().fixed(anchor, pos, size);
    return o;
}

SceneObject& stretched(SceneObject& parent, const std::string& name, float inset) {
    SceneObject& o = parent.engine().create(name, &parent);
    o.add<UiRect>().stretch(inset);
    return o;
}

Image& image(SceneObject& obj, const std::string& art, Color color) {
    Image& img = obj.add<Image>();
    // With empty art the image keeps no picture, only its colour; panel() uses this for its
    // dimmer.
    if (!art.empty()) img.sprite = Sprite{art};
    img.color = color;
    return img;
}

Label& label(SceneObject& obj, const std::string& text, float font_size, Color color) {
    Label& l = obj.add<Label>();
    l.text = text;
    l.font_size = font_size;
    l.color = color;
    l.shadow = shadow;
    return l;
}

SceneObject& button(SceneObject& parent, const std::string& name, const std::string& art,
                    Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text, float font_size) {
    SceneObject& b = element(parent, name, anchor, pos, size);
    image(b, art);
    b.add<Button>();
    if (!text.empty()) {
        SceneObject& t = stretched(b, name + " Text");
        // The art's lip sits under its face: the text goes on the face.
        t.component<UiRect>().anchored_position.y = size.y * 0.035f;
        // The rim grows with the text: size 52 gives a width of 3.64.
        outlined(label(t, text, font_size), font_size * 0.07f);
    }
    return b;
}

Label& outlined(Label& l, float width) {
    l.outline = ink;
    l.outline_width = width;
    // Replaces the shadow that label() set, so a caller wanting another shadow must assign it
    // after this call.
    l.shadow = {0, 0, 0, 0.3f};
    l.shadow_offset = {0, -width * 0.6f};
    return l;
}

void pulse(SceneObject& obj, float amount, float period) {
    AnimationState s;
    s.duration = period;
    s.loop = true;
    const float big = 1 + amount;
    // With the defaults the scale goes from 1 to 1.05 at 0.6 s and back to 1 at 1.2 s, where the
    // loop restarts at the same size.
    const std::vector<Keyframe> keys = {{0, 1}, {period / 2, big}, {period, 1}};
    // An empty path addresses the object that carries the Animator, not one of its children.
    s.tracks.push_back({{}, anim_property::scale_x, keys});
    s.tracks.push_back({{}, anim_property::scale_y, keys});
    auto& a = obj.add<Animator>();
    a.states["Pulse"] = s;
    a.default_state = "Pulse";
}

SceneObject& frame(SceneObject& panel, const std::string& name, const std::string& art, Vec2 pos,
                   Vec2 size) {
    SceneObject& f = element(panel, name, center, pos, size);
    image(f, art);
    f.add<PopIn>();
    return f;
}

// The ratios are the bands' midpoints, (12 + 122) / 2 = 67 and (12 + 142) / 2 = 77. A "panel.svg"
// frame 560 high gives 61.6. Art of any other name is treated like "panel.svg".
float band_middle(const std::string& art, float frame_height) {
    // The header bands of the two panel pictures: y 12 to 142 of 700, and 12 to 122 of 480.
    return art == "panel_popup.svg" ? frame_height * 67 / 480 : frame_height * 77 / 700;
}

SceneObject& heading(SceneObject& frame, const std::string& name, const std::string& text,
                     float font_size) {
    const float middle =
        band_middle(frame.component<Image>().sprite.file, frame.component<UiRect>().size.y);
    SceneObject& h = element(frame, name, top, {0, -middle}, {0, font_size * 1.3f});
    auto& rect = h.component<UiRect>();
    rect.anchor_min = {0, 1};
    rect.anchor_max = {1, 1};
    // The anchors span the frame's whole width, so size.x is a difference from it: a frame 880
    // wide leaves 880 - 260 = 620 for the title.
    rect.size.x = -2 * close_room;
    Label& l = label(h, text, font_size);
    l.shadow = {0.1f, 0.2f, 0.45f, 0.4f};
    l.outline = {0.16f, 0.33f, 0.66f, 1};
    l.outline_width = font_size / 14;
    return h;
}

SceneObject& close_button(SceneObject& frame, const std::string& name) {
    const float middle =
        band_middle(frame.component<Image>().sprite.file, frame.component<UiRect>().size.y);
    // The middle lies 130 / 2 + 10 = 75 in from the right edge, so the button covers 25 to 125 and
    // stays within the room heading() leaves.
    return button(frame, name, "btn_close.svg", top_right, {-close_room / 2 - 10, -middle},
                  {100, 100});
}

SceneObject& captioned(SceneObject& parent, const std::string& name, const std::string& art,
                       Vec2 anchor, Vec2 pos, float size, const std::string& caption,
                       float font_size) {
    SceneObject& b = button(parent, name, art, anchor, pos, {size, size});
    // At font size 32 the caption's middle is 25.6 below the button's bottom edge and its box is
    // 44.8 high, so it begins 3.2 below the button.
    SceneObject& c = element(b, name + " Caption", bottom, {0, -font_size * 0.8f},
                             {size + 140, font_size * 1.4f});
    outlined(label(c, caption, font_size), font_size / 8).shadow = {0.05f, 0.12f, 0.3f, 0.6f};
    return b;
}

SceneObject& panel(SceneObject& parent, const std::string& name, Color dim) {
    SceneObject& p = stretched(parent, name);
    Image& back = image(p, "", dim);
    // The dimmer takes the pointer, so buttons behind an open panel cannot be pressed through it.
    back.blocks_pointer = true;
    p.add<CanvasGroup>();
    // Callers fill the panel while it is inactive; it has to be activated before any of it shows.
    p.set_active(false);
    return p;
}

}  // namespace wingle::ui_kit
