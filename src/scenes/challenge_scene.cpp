#include "scenes/challenge_scene.h"

#include <cctype>

#include "flow/challenge_controller.h"
#include "flow/cleared_note.h"
#include "flow/return_home.h"
#include "platform/app/app.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/pop_in.h"
#include "platform/ui/row_layout.h"
#include "run/ring_updown_movement.h"
#include "run/rotate_z.h"
#include "scenes/course_loader.h"
#include "scenes/hoop_template.h"
#include "scenes/pause_screen.h"
#include "scenes/run_course.h"
#include "scenes/run_scene_parts.h"
#include "scenes/scene_builders.h"
#include "scenes/templates.h"
#include "scenes/ui_kit.h"
#include "state/challenges.h"

namespace wingle::scenes {
namespace {

using namespace ui_kit;

constexpr Vec2 box_size{860, 560};

// The box's two buttons, kept centred as a pair, or alone when one of them is hidden.
void button_row(SceneObject& box, const char* first, const char* first_art) {
    SceneObject& a = button(box, first, first_art, bottom, {-120, 140}, {170, 170});
    SceneObject& b = button(box, "Home", "btn_home.svg", bottom, {120, 140}, {170, 170});
    auto& row = box.add<RowLayout>();
    row.items = {a, b};
}

// A link to another game, at mid height on one side, named under its icon.
void game_link(SceneObject& panel, const std::string& name, bool left) {
    std::string art = name;
    for (char& c : art) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    captioned(panel, name + " Link", "game_" + art + ".svg", {left ? 0.0f : 1.0f, 0.5f},
              {left ? 150.0f : -150.0f, 40}, 150, name);
}

// Game over: child 0 the box (retry, home), children 1 and 2 the links to two other games.
SceneObject& over_panel(SceneObject& canvas) {
    SceneObject& over = panel(canvas, "Over_Panel");
    SceneObject& box = frame(over, "Box", "panel.svg", {0, 0}, box_size);
    button_row(box, "Retry", "btn_retry.svg");
    heading(box, "Title", "Try again!");
    SceneObject& hint = element(box, "Hint", top, {0, -205}, {760, 90});
    label(hint, "Every hoop counts", 50, ink).shadow = {};
    game_link(over, "Tessmoor", true);
    game_link(over, "Coilspin", false);
    return over;
}

// Finished: child 0 the box (next, home, and after the last challenge how many are cleared over the
// lone home button), children 1 to 4 the title over the box, two stars and the challenge's name,
// child 5 a link.
SceneObject& done_panel(SceneObject& canvas, const ChallengeInfo& info) {
    SceneObject& done = panel(canvas, "Challenge_Done_Panel");
    SceneObject& box = frame(done, "Box", "panel.svg", {0, -40}, box_size);
    button_row(box, "Next", "btn_next.svg");
    SceneObject& all = element(box, "All Done", top, {0, -282}, {700, 64});
    label(all, "", 46, {0.85f, 0.45f, 0.1f, 1}).shadow = {};
    all.add<Cleared_Note>();
    all.set_active(false);
    heading(box, "Done Heading", "Challenge " + std::to_string(info.number));
    SceneObject& title = element(done, "Title", top, {0, -175}, {1100, 130});
    outlined(label(title, "Challenge complete!", 86, {1, 0.85f, 0.3f, 1}), 7);
    title.add<PopIn>().from = 0.5f;
    for (float x : {-610.0f, 610.0f}) {
        SceneObject& star =
            element(done, x < 0 ? "Star Left" : "Star Right", top, {x, -175}, {110, 110});
        image(star, "icon_star.svg");
        star.add<PopIn>().from = 0.3f;
    }
    // On the box's face, under its heading; it pops with the box.
    SceneObject& name = element(done, "Challenge Name", center, {0, 45}, {760, 100});
    label(name, info.title, 64, ink).shadow = {};
    name.add<PopIn>();
    game_link(done, "Coilspin", false);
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
    tap_hint(canvas);
    SceneObject& over = over_panel(canvas);
    SceneObject& done = done_panel(canvas, info);
    pause_screen(canvas, true, over, &done);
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
    run_feedback(e);
    interface(e, *info);
}

void build_challenge(Engine& e, int number) {
    build_challenge_from(e, number, course_file(number));
}

}  // namespace wingle::scenes
