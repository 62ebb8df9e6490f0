// The run camera makes the ball, dresses it and the hoops with the chosen skins, follows the ball
// while it flies and leads the run screen's way home.
#include "run/camera_script.h"

#include <gtest/gtest.h>

#include "flow/ui_wingle_controller.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "run/player_script.h"
#include "run/ring_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

std::string sprite_of(const SceneObject& o) {
    return o.component<SpriteRenderer>().sprite.file;
}

// Saved choices and the art they should lead to. One `wing_art` serves for both wings, and the
// back and front halves of a hoop are separate sprites that have to change together.
struct dressing_case {
    int ball, wing, ring;  // saved choices; -1 leaves the key unset
    const char* ball_art;
    const char* wing_art;
    const char* ring_back;
    const char* ring_front;
};

TEST(SkinDressing, TheBallAndEveryHoopWearTheSavedChoices) {
    const dressing_case cases[] = {
        {3, 1, 2, "ball_3.svg", "wing_1.svg", "ring_2_back.svg", "ring_2_front.svg"},
        {-1, -1, -1, "ball_0.svg", "wing_0.svg", "ring_0_back.svg", "ring_0_front.svg"},
        {9, 7, 10, "ball_9.svg", "wing_7.svg", "ring_10_back.svg", "ring_10_front.svg"},
        // A choice past the end of its list leaves what the template drew, and a bad ball
        // leaves the wings too, since they are dressed after it.
        {99, 1, 2, "ball_0.svg", "wing_0.svg", "ring_2_back.svg", "ring_2_front.svg"},
        {4, 8, 11, "ball_4.svg", "wing_0.svg", "ring_0_back.svg", "ring_0_front.svg"},
    };
    for (const auto& c : cases) {
        // A fresh harness for each case, so a key left unset by -1 holds nothing from the case
        // before.
        Harness h;
        // The choices have to be saved before the load, because the ball is dressed while the
        // scene is being made.
        if (c.ball >= 0) h.prefs().set_int("Player", c.ball);
        if (c.wing >= 0) h.prefs().set_int("Wing", c.wing);
        if (c.ring >= 0) h.prefs().set_int("Ring", c.ring);
        h.load("0_");
        // Under the skin, child 0 holds the ball's sprite and children 1 and 2 hold the wings,
        // each with its sprite one level further down.
        SceneObject& skin = h.engine().find_with_tag("Player")->child(0);
        const auto label = ::testing::Message()
                           << "Player " << c.ball << " Wing " << c.wing << " Ring " << c.ring;
        // The ball is dressed as it is made, before any frame.
        EXPECT_EQ(sprite_of(skin.child(0)), c.ball_art) << label;
        EXPECT_EQ(sprite_of(skin.child(1).child(0)), c.wing_art) << label;
        EXPECT_EQ(sprite_of(skin.child(2).child(0)), c.wing_art) << label;

        // The two waits stand on either side of the 0.1 s mark: at 0.08 s the hoops still wear the
        // template's art, and at 0.08 + 0.05 = 0.13 s they wear the chosen one.
        h.seconds(0.08);
        auto hoops = h.engine().find_all<Ring_Script>();
        ASSERT_EQ(hoops.size(), 4u);
        EXPECT_EQ(sprite_of(hoops[0]->object().child(0)), "ring_0_back.svg")
            << "the hoops are dressed 0.1 s after the start " << label;
        h.seconds(0.05);
        for (Ring_Script* hoop : hoops) {
            EXPECT_EQ(sprite_of(hoop->object().child(0)), c.ring_back) << label;
            EXPECT_EQ(sprite_of(hoop->object().child(1)), c.ring_front) << label;
        }
    }
}

// Loads the normal run and steps one frame before it takes its pointers. They point into that
// scene, so a test that leaves it, as the home button does, must not use `camera` or `ball`
// afterwards.
struct RunCamera : ::testing::Test {
    Harness h;
    SceneObject* camera = nullptr;
    Player_Script* ball = nullptr;
    void SetUp() override {
        h.load("0_");
        h.frame();
        camera = main_camera(h.engine());
        ball = &*Player_Script::Instance;
    }
    float camera_x() const { return camera->world_position().x; }
    float ball_x() const { return ball->object().world_position().x; }
};

// The camera's own reference has to be the very object that the search finds, not just another
// ball like it.
TEST_F(RunCamera, MadeOneBallThatTheSceneDidNotPlace) {
    EXPECT_EQ(h.engine().find_all<Player_Script>().size(), 1u);
    EXPECT_EQ(camera->component<CameraScript>().ball(), &ball->object());
}

TEST_F(RunCamera, StandsStillBeforeTheStartFollowsTheFlightAndStopsAtGameOver) {
    const float start_x = camera_x(), start_y = camera->world_position().y;
    // Measured before the start, this is the distance the camera has to keep in each frame of the
    // flight.
    const float offset = camera_x() - ball_x();
    h.seconds(1);
    EXPECT_EQ(camera_x(), start_x) << "the ball waits, and so does the camera";

    // A second and a half of hovering flight, short of the first hoop.
    h.click("Start Button");
    // Taps fall at i = 38 and i = 77, two in the 90 frames, which keeps the ball in the air so
    // that the run does not end inside the loop.
    for (int i = 0; i < 90; ++i) {
        if (i % 39 == 38) h.tap();
        h.frame();
        ASSERT_TRUE(ball->_Start_Playing);
        EXPECT_NEAR(camera_x() - ball_x(), offset, 1e-4);
    }
    EXPECT_GT(camera_x(), start_x + 1) << "it went along with the ball";
    EXPECT_EQ(camera->world_position().y, start_y);
    EXPECT_EQ(camera->world_position().z, -10);

    UI_Wingle_Controller::Instance->Game_Over();
    // Read right after the call and before another frame, so a camera that followed for even one
    // frame more would fail the exact comparison below.
    const float stopped_at = camera_x();
    h.seconds(1.5);
    EXPECT_EQ(camera_x(), stopped_at);
    // `ball_x() + offset` is where a camera that still followed would stand. Without this check, a
    // ball that had stopped as well would pass unnoticed.
    EXPECT_NE(ball_x() + offset, stopped_at) << "the falling ball moved on without it";
}

TEST_F(RunCamera, AfterAContinueItTakesUpTheStartDistanceAgain) {
    const float offset = camera_x() - ball_x();
    h.click("Start Button");
    h.seconds(0.5);
    UI_Wingle_Controller::Instance->Game_Over();
    h.seconds(2.5);
    UI_Wingle_Controller::Instance->Continue_Game();
    h.frame();
    // While the continued run waits for its start, the camera stands 1.3 ahead of the ball; the
    // click on the start button then brings back the distance measured at the top.
    EXPECT_NEAR(camera_x() - ball_x(), 1.3f, 1e-4);
    h.click("Start Button");
    EXPECT_NEAR(camera_x() - ball_x(), offset, 0.2f) << "in the first frame of the flight";
}

TEST_F(RunCamera, TheHomeButtonGoesHomeAQuarterSecondAfterTheClick) {
    // Slowed on purpose, to show that the click puts the time scale back to 1 at once. The waits
    // below, 0.2 s and then 0.3 s in all, enclose the quarter second.
    h.engine().time().time_scale = 0.5f;
    h.click("Run Home Button");
    EXPECT_EQ(h.engine().time().time_scale, 1);
    EXPECT_EQ(h.clips_on(1).back(), "button_click.wav");
    h.seconds(0.2);
    EXPECT_EQ(h.engine().active_scene_name(), "0_");
    h.seconds(0.1);
    EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink");
}

TEST_F(RunCamera, WithSoundOffTheHomeButtonStillGoesHome) {
    // Set when the scene is already loaded, so the choice has to count without loading it again.
    h.prefs().set_int("Sound", 0);
    h.click("Run Home Button");
    h.seconds(0.3);
    EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink");
    EXPECT_TRUE(h.clips_on(1).empty());
}

}  // namespace
}  // namespace wingle::testing
