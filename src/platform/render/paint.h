#pragma once

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen_layout.h"
#include "platform/render/shape_cache.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"

namespace wingle {

class Engine;
class Label;

// What the drawing of one frame works with.
struct Paint {
    DrawList& list;
    TextureCache& textures;
    TextCache& texts;
    ShapeCache& shapes;
};

inline Uint8 to_byte(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : static_cast<int>(v * 255 + 0.5f));
}

// A rectangle whose edges fall on whole pixels, so neighbours meet without seams.
SDL_FRect snapped(float x0, float y0, float x1, float y1);

// Copies (part of) a texture into `dst`, turned by `degrees` clockwise on screen about its centre,
// tinted by `tint` (colour and alpha).
void copy_texture(DrawList& list, SDL_Texture* tex, bool opaque, const SDL_Rect* src,
                  const SDL_FRect& dst, double degrees, SDL_RendererFlip flip, Color tint,
                  const std::vector<TexturePart>* parts = nullptr);
// The same for a picture of the cache: copied one to one, unturned and unfaded, only its
// non-empty parts are drawn, and its opaque ones without blending.
void copy_texture(DrawList& list, const TextureCache::Texture& tex, const SDL_Rect* src,
                  const SDL_FRect& dst, double degrees, SDL_RendererFlip flip, Color tint);

// A filled rectangle with rounded corners, smooth-edged; plain when the radius is 0.
void fill_rounded(Paint& p, const PixelRect& r, float radius_px, Color c);

// A label's text in `box`, aligned and vertically centred, with its outline and shadow;
// `scale` is window pixels per canvas unit, `alpha` the group alpha, `shade` a brightness
// factor for pressed buttons and `zoom` the element's own scale (a pulsing button): the text is
// made at its plain size and drawn zoomed, so a pulse makes no new text.
void draw_label(Paint& p, const Label& label, const PixelRect& box, float scale, float alpha,
                float shade = 1, float zoom = 1);

// The world goes under the interface, but for effects that celebrate over a panel.
enum class world_layer { under_ui, over_ui };
void draw_world(Engine& engine, Paint& p, const WorldView& view,
                world_layer layer = world_layer::under_ui);
void draw_ui(Engine& engine, Paint& p, const ScreenLayout& layout);
// The device's short on-screen note, near the bottom.
void draw_toast(Engine& engine, Paint& p, const ScreenLayout& layout);

}  // namespace wingle
