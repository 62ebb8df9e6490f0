#include "scenes/hoop_template.h"

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/flash.h"
#include "platform/render/sprite_renderer.h"
#include "run/layers.h"
#include "run/ring_script.h"
#include "scenes/skins.h"

namespace wingle::templates {
namespace {

// The ball draws at orders 4 to 6, so the hoop's halves wrap around it.
constexpr int back_order = 3;
constexpr int front_order = 7;
// Each half reaches this far over the join, so two halves placed on whole pixels each never
// leave a crack of sky between them; the band runs level across the join, so it does not show.
constexpr float join_overlap = 0.012f;

void half(Engine& e, SceneObject& hoop, const char* name, const Sprite& art, float x, int order) {
    SceneObject& o = e.create(name, &hoop);
    o.position = {x, 0, 0};
    auto& r = o.add<SpriteRenderer>();
    r.sprite = art;
    r.size = {hoop_width / 2, hoop_height};
    r.sorting_order = order;
}

void rim(Engine& e, SceneObject& hoop, const char* name, float y) {
    SceneObject& o = e.create(name, &hoop);
    o.position = {0, y, 0};
    o.add<CircleCollider>().radius = rim_radius;
}

SceneObject& build_hoop(Engine& e) {
    SceneObject& hoop = e.create("Ring");
    hoop.add<Body>().set_type(body_type::static_body);
    hoop.add<Ring_Script>();
    half(e, hoop, "Ring Back", skins::rings_back()[0], -hoop_width / 4 + join_overlap, back_order);
    half(e, hoop, "Ring Front", skins::rings_front()[0], hoop_width / 4 - join_overlap,
         front_order);
    rim(e, hoop, "Rim Top", rim_y);
    rim(e, hoop, "Rim Bottom", -rim_y);

    SceneObject& opening = e.create("Opening", &hoop);
    auto& trigger = opening.add<BoxCollider>();
    trigger.size = {0.2f, 2 * (rim_y - rim_radius)};
    trigger.is_trigger = true;
    trigger.layer = game_layers::opening;
    trigger.mask = game_layers::center;
    // Its blink when missed, there from the start so that a miss in play adds nothing.
    hoop.add<Flash>();
    return hoop;
}

}  // namespace

Template hoop() {
    return {"Ring", build_hoop};
}

}  // namespace wingle::templates
