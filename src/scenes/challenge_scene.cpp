#include "scenes/challenge_scene.h"

#include "flow/challenge_controller.h"
#include "flow/return_home.h"
#include "platform/app/app.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "run/ring_updown_movement.h"
#include "run/rotate_z.h"
#include "scenes/course_loader.h"
#include "scenes/hoop_template.h"
#include "scenes/run_course.h"
#include "scenes/run_scene_parts.h"
#include "scenes/scene_builders.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"
#include "state/challenges.h"

namespace wingle::scenes {
namespace {

using namespace ui_kit;

// Game over: child 0 the box (retry, home), children 1 and 2 the links to two other games.
SceneObject& over_panel(SceneObject& canvas) {
    SceneObject& over = panel(canvas, "Over_Panel");
    SceneObject& box = element(over, "Box", center, {0, 0}, {880, 560});
    image(box, "panel.svg");
    button(box, "Retry", "btn_retry.svg", bottom, {-120, 130}, {170, 170});
    button(box, "Home", "btn_home.svg", bottom, {120, 130}, {170, 170});
    // The panel art's header band is the top 90 of the box.
    SceneObject& title = element(box, "Title", top, {0, -52}, {800, 90});
    label(title, "Try again!", 64, ink).shadow = {};
    SceneObject& hint = element(box, "Hint", top, {0, -190}, {800, 90});
    label(hint, "Every hoop counts", 50, ink).shadow = {};
    button(over, "Tessmoor Link", "game_tessmoor.svg", bottom_left, {130, 130}, {150, 150});
    button(over, "Coilspin Link", "game_coilspin.svg", bottom_right, {-130, 130}, {150, 150});
    return over;
}

// Finished: child 0 the box (next, home, and in place of next after the last challenge "all
// cleared"), children 1 to 4 the heading, two stars and the challenge's title, child 5 a link.
SceneObject& done_panel(SceneObject& canvas, const ChallengeInfo& info) {
    SceneObject& done = panel(canvas, "Challenge_Done_Panel");
    SceneObject& box = element(done, "Box", center, {0, 0}, {880, 560});
    image(box, "panel.svg");
    button(box, "Next", "btn_next.svg", bottom, {-120, 130}, {170, 170});
    button(box, "Home", "btn_home.svg", bottom, {120, 130}, {170, 170});
    SceneObject& all = element(box, "All Done", bottom, {-120, 130}, {360, 120});
    label(all, "All cleared!", 48, ink).shadow = {};
    all.set_active(false);
    SceneObject& band = element(box, "Done Heading", top, {0, -52}, {800, 90});
    label(band, "Challenge " + std::to_string(info.number), 56, ink).shadow = {};
    SceneObject& heading = element(done, "Title", center, {0, 330}, {1100, 130});
    label(heading, "Challenge complete!", 90, {1, 0.85f, 0.3f, 1});
    image(element(done, "Star Left", center, {-620, 330}, {120, 120}), "icon_star.svg");
    image(element(done, "Star Right", center, {620, 330}, {120, 120}), "icon_star.svg");
    SceneObject& name = element(done, "Challenge Name", center, {0, 60}, {800, 100});
    label(name, info.title, 64, ink).shadow = {};
    button(done, "Coilspin Link", "game_coilspin.svg", bottom_right, {-130, 130}, {150, 150});
    return done;
}

// The start button, with the challenge's number and title above it; both go when the ball flies.
SceneObject& start_button(SceneObject& canvas, const ChallengeInfo& info) {
    SceneObject& start = button(canvas, "Start Button", "pill_green.svg", center, {0, -180},
                                {560, 175}, "TAP TO START", 60);
    // A tap anywhere on the play field presses it, as its text says.
    start.component<Button>().catches_free_presses = true;
    SceneObject& heading = element(start, "Challenge Number", top, {0, 470}, {900, 80});
    outlined(label(heading, "Challenge " + std::to_string(info.number), 56, cream), 4);
    SceneObject& title = element(start, "Challenge Title", top, {0, 350}, {1400, 140});
    outlined(label(title, info.title, 100, {1, 0.85f, 0.3f, 1}), 8);
    return start;
}

SceneObject& obstacle(Engine& e, const courses::Obstacle& o) {
    const std::string shape = courses::shape_name(o.shape);
    SceneObject& ob = e.create("Obstacle " + shape);
    ob.tag = "gameover";
    ob.position = {o.position.x, o.position.y, 0};
    ob.rotation = o.rotation;
    auto& r = ob.add<SpriteRenderer>();
    r.sprite = {"obstacle_" + shape + ".svg"};
    r.size = o.size;
    r.sorting_order = 3;
    // The colliders cover the body and half of the spikes, as the art draws them.
    switch (o.shape) {
        case courses::obstacle_shape::spikeball:
            ob.add<CircleCollider>().radius = std::min(o.size.x, o.size.y) * 100 / 256;
            break;
        case courses::obstacle_shape::block:
            ob.add<BoxCollider>().size = o.size * 0.75f;
            break;
        case courses::obstacle_shape::pillar:
            ob.add<BoxCollider>().size = {o.size.x * 0.72f, o.size.y * 0.95f};
            break;
    }
    return ob;
}

SceneObject& hoop(Engine& e, const courses::Hoop& h) {
    SceneObject& ring = e.instantiate(templates::hoop(), {h.position.x, h.position.y, 0});
    ring.rotation = h.rotation;
    if (h.up || h.down) {
        auto& mover = ring.add<Ring_updown_Movement>();
        mover.Up = h.up;
        mover.Down = h.down;
    }
    if (h.rotate) ring.add<Rotate_Z>();
    return ring;
}

void course_objects(Engine& e, const courses::Course& course) {
    for (const courses::Border& b : course.borders) {
        border_piece(e, b.top, (b.from_x + b.to_x) / 2, b.to_x - b.from_x);
    }
    for (const courses::Hoop& h : course.hoops) hoop(e, h);
    for (const courses::Obstacle& o : course.obstacles) obstacle(e, o);
    finish_line(e, course.finish_x);
}

void interface(Engine& e, const ChallengeInfo& info) {
    SceneObject& canvas = run_canvas(e);
    SceneObject& start = start_button(canvas, info);
    SceneObject& over = over_panel(canvas);
    SceneObject& done = done_panel(canvas, info);
    auto& controller = e.create("Challenge Controller").add<Challenge_Controller>();
    controller.Start_Button = start;
    controller.Over_Panel = over;
    controller.Challenge_Done_Panel = done;
}

// What stands in for a challenge whose course cannot be read.
void way_home(Engine& e) {
    run_camera(e);
    e.create("Return Home").add<Return_Home>();
}

}  // namespace

std::string course_file(int number) {
    const auto info = challenge(number);
    return App::asset_dir() + "/courses/" + (info ? info->scene : "") + ".tmj";
}

void build_challenge_from(Engine& e, int number, const std::string& course_path) {
    std::string problem;
    const auto info = challenge(number);
    const auto course = courses::load_course(course_path, problem);
    if (!info || !course) {
        if (!info) problem = "there is no challenge " + std::to_string(number);
        Log::error("cannot read the course " + course_path + ": " + problem +
                   "; going back to the home screen");
        way_home(e);
        return;
    }
    templates::sound_service(e);
    SceneObject& camera = run_camera(e);
    camera_script(camera);
    backdrop(e, camera);
    course_objects(e, *course);
    interface(e, *info);
}

void build_challenge(Engine& e, int number) {
    build_challenge_from(e, number, course_file(number));
}

}  // namespace wingle::scenes
