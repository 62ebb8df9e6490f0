// The challenge scenes as the builder makes them from their course files.
#include "scenes/challenge_scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "flow/challenge_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "run/camera_script.h"
#include "run/player_script.h"
#include "run/ring_script.h"
#include "run/ring_updown_movement.h"
#include "run/rotate_z.h"
#include "scenes/course_loader.h"
#include "state/challenges.h"
#include "support/harness.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

// Builds challenge scenes in a headless harness and compares the objects found there with the
// course file parsed a second time, or with the names, tags and child positions the game relies
// on. The helper reads the file through the same loader as the game and throws the loader's own
// message, so an unreadable course fails the test with its reason. Most checks look at a scene
// right after loading; those that need the controller, the ball or the title run one frame first.
// The last test swaps in its own files to follow a failed load to the home screen.
courses::Course course_of(int n) {
    std::string problem;
    auto c =
        courses::load_course(asset_dir() + "/courses/" + challenge(n)->scene + ".tmj", problem);
    if (!c) throw std::runtime_error(problem);
    return *c;
}

// Every hoop of the file stands where it says, with the movers its properties ask for.
TEST(ChallengeScene, BuildsTheHoopsOfItsCourseWithTheirMovers) {
    for (int n : {1, 4, 6, 9}) {
        Harness h;
        h.load(challenge(n)->scene, n);
        const courses::Course course = course_of(n);
        const auto rings = h.engine().find_all<Ring_Script>();
        // Stops here on a mismatch, because the loop uses one index for both lists. It also relies
        // on the engine returning the hoops in the order of the file.
        ASSERT_EQ(rings.size(), course.hoops.size()) << n;
        for (size_t i = 0; i < rings.size(); ++i) {
            const SceneObject& o = rings[i]->object();
            const courses::Hoop& want = course.hoops[i];
            EXPECT_FLOAT_EQ(o.world_position().x, want.position.x) << n << " hoop " << i;
            EXPECT_FLOAT_EQ(o.world_position().y, want.position.y) << n << " hoop " << i;
            auto* mover = o.find_component<Ring_updown_Movement>();
            // One mover serves both directions, so it is present if either is asked for and absent
            // if neither is. A hoop with only up set has the component with Up true and Down
            // false.
            EXPECT_EQ(mover != nullptr, want.up || want.down) << n << " hoop " << i;
            if (mover) {
                EXPECT_EQ(mover->Up, want.up);
                EXPECT_EQ(mover->Down, want.down);
            }
            EXPECT_EQ(o.find_component<Rotate_Z>() != nullptr, want.rotate) << n << " hoop " << i;
        }
    }
}

TEST(ChallengeScene, ObstaclesAreDeadlyAndDrawnAsTheirShape) {
    Harness h;
    h.load(challenge(2)->scene, 2);
    const courses::Course course = course_of(2);
    // With no obstacles the loops would check nothing and the final count would still match as 0 =
    // 0.
    ASSERT_FALSE(course.obstacles.empty());
    size_t found = 0;
    for (const courses::Obstacle& want : course.obstacles) {
        for (SpriteRenderer* r : h.engine().find_all<SpriteRenderer>()) {
            SceneObject* o = &r->object();
            // An obstacle is recognised by its exact position, without tolerance, so the builder
            // has to place it just where the loader says.
            if (o->world_position().xy() != want.position) continue;
            ++found;
            EXPECT_EQ(o->tag, "gameover");
            EXPECT_EQ(o->component<SpriteRenderer>().sprite.file,
                      std::string("obstacle_") + courses::shape_name(want.shape) + ".svg");
            auto* collider = o->find_component<Collider>();
            ASSERT_TRUE(collider);
            // A trigger would let the ball fly through; a solid collider gives it a collision to
            // end the run on.
            EXPECT_FALSE(collider->is_trigger);
        }
    }
    // Catches both kinds of error: an obstacle not built leaves the count short, and one drawn
    // twice at the same spot pushes it over.
    EXPECT_EQ(found, course.obstacles.size());
}

TEST(ChallengeScene, HasItsBordersFinishCameraAndBall) {
    Harness h;
    h.load(challenge(10)->scene, 10);
    h.frame();
    const courses::Course course = course_of(10);
    SceneObject* finish = h.engine().find_with_tag("challenge_done");
    ASSERT_TRUE(finish);
    EXPECT_FLOAT_EQ(finish->world_position().x, course.finish_x);
    // The finish is a trigger, unlike the obstacles, so the ball can cross it without bouncing
    // off.
    EXPECT_TRUE(finish->component<Collider>().is_trigger);
    int tops = 0, bottoms = 0;
    // The two are found by name but sorted by height, so two borders on the same side would give 2
    // and 0 instead of 1 and 1.
    for (SceneObject* o :
         {h.engine().find_by_name("Border Top"), h.engine().find_by_name("Border Bottom")}) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->tag, "gameover");
        (o->world_position().y > 0 ? tops : bottoms)++;
    }
    EXPECT_EQ(tops, 1);
    EXPECT_EQ(bottoms, 1);
    EXPECT_TRUE(h.engine().find_first<CameraScript>());
    ASSERT_TRUE(Player_Script::Instance.valid());
    EXPECT_EQ(Player_Script::Instance->object().tag, "Player");
}

// The controller reaches its panels by child positions; the scene must keep them.
TEST(ChallengeScene, PanelsHaveTheLayoutTheControllerExpects) {
    Harness h;
    h.load(challenge(3)->scene, 3);
    h.frame();
    Challenge_Controller& flow = *Challenge_Controller::Instance;
    SceneObject& over = *flow.Over_Panel;
    SceneObject& done = *flow.Challenge_Done_Panel;
    // Both panels have to start hidden, or a result would cover the course before the run.
    EXPECT_FALSE(over.active_self());
    EXPECT_FALSE(done.active_self());
    // These paths are fixed positions, so putting a new child in front of one of these buttons
    // shifts it and breaks the lookup even though the button still exists.
    for (const SceneObject* b :
         {&over.child(0).child(0), &over.child(0).child(1), &over.child(1), &over.child(2),
          &done.child(0).child(0), &done.child(0).child(1), &done.child(5)}) {
        EXPECT_TRUE(b->find_component<Button>()) << b->name;
    }
    EXPECT_EQ(over.child(0).child(0).name, "Retry");
    EXPECT_EQ(over.child(0).child(1).name, "Home");
    EXPECT_EQ(done.child(0).child(0).name, "Next");
    EXPECT_EQ(done.child(0).child(1).name, "Home");
    // The third child beside Next and Home starts switched off.
    EXPECT_FALSE(done.child(0).child(2).active_self());
}

TEST(ChallengeScene, ShowsTheChallengesTitleUntilTheBallFlies) {
    for (const ChallengeInfo& c : challenges) {
        Harness h;
        h.load(c.scene, c.number);
        h.frame();
        SceneObject& title = h.find("Challenge Title");
        EXPECT_EQ(title.component<Label>().text, c.title);
        EXPECT_EQ(h.find("Challenge Number").component<Label>().text,
                  "Challenge " + std::to_string(c.number));
        h.click("Start Button");
        // Asks for the state in the hierarchy, so hiding a parent of the title counts as well as
        // hiding the title itself.
        EXPECT_FALSE(title.active_in_hierarchy()) << c.scene;
    }
}

// A course that cannot be read is one clear line, and the player lands on the home screen.
TEST(ChallengeScene, ACourseThatCannotBeReadGoesHomeWithOneLine) {
    temp_dir dir;
    // A map that Tiled would write, around one object.
    auto map_with = [](const std::string& object) {
        return R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2",
                   "orientation": "orthogonal", "width": 5, "height": 10, "tilewidth": 32,
                   "tileheight": 32, "layers": [{"type": "objectgroup", "objects": [)" +
               object + "]}]}";
    };
    struct bad {
        const char* file;
        std::optional<std::string> text;  // none: no file at all
        const char* says;
    };
    // The texts are fragments of the logged line, which also holds the path. The last three are
    // valid maps with one fault each, so the message can be tied to that fault.
    const bad cases[] = {
        {"missing.tmj", std::nullopt, "the file is missing or cannot be opened"},
        {"broken.tmj", R"({"type": "map", "layers": [)", "not valid JSON"},
        {"spring.tmj", map_with(R"({"id": 4, "type": "spring", "x": 1, "y": 2})"),
         "object 4 has the unknown type \"spring\""},
        {"no finish.tmj", map_with(R"({"id": 1, "type": "hoop", "x": 1, "y": 2})"),
         "the course has no finish"},
        {"bad number.tmj", map_with(R"({"id": 2, "type": "finish", "x": "far", "y": 0})"),
         "object 2: \"x\" is not a number"},
    };
    for (const bad& c : cases) {
        Harness h;
        // The error line is the expected result here, so the harness must not treat it as a
        // failure.
        h.allow_errors();
        const std::string path = dir.path + "/" + c.file;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the scene is loaded. The missing case writes nothing.
        if (c.text) std::ofstream(path) << *c.text;
        // The scene is registered under the file's name, and the builder keeps its own copy of the
        // path.
        h.engine().scene_list().add(
            {c.file, [path](Engine& e) { scenes::build_challenge_from(e, 3, path); }});
        h.load(c.file, 3);
        std::vector<std::string> about_it;
        for (const std::string& line : h.log_lines()) {
            if (line.find(path) != std::string::npos) about_it.push_back(line);
        }
        // Exactly one line may name the file; the error count below then shows that no second
        // error was logged without the path.
        ASSERT_EQ(about_it.size(), 1u) << c.file;
        EXPECT_NE(about_it[0].find(c.says), std::string::npos) << about_it[0];
        EXPECT_EQ(Log::error_count(), 1) << c.file;

        // The change to the home screen has taken effect after one more frame.
        h.frame();
        EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink") << c.file;
    }
}

}  // namespace
}  // namespace wingle::testing
