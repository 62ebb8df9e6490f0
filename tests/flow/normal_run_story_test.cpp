// A normal run, told as the player lives it: start, fly, hit the ground, see the result, continue.
#include <gtest/gtest.h>

#include "flow/ui_wingle_controller.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "run/player_script.h"
#include "run/ring_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

TEST(NormalRunStory, StartFlyLoseAndContinue) {
    Harness h;
    h.load("0_");
    h.frame();
    Player_Script& ball = *Player_Script::Instance;
    EXPECT_TRUE(h.logged("Jump == 7, Speed == 3.5, gravity == 2"));
    EXPECT_FALSE(ball._Start_Playing);

    // The start button launches the ball with its first kick.
    h.click("Start Button");
    EXPECT_TRUE(ball._Start_Playing);
    EXPECT_EQ(ball.Rb->type(), body_type::dynamic);
    EXPECT_GT(ball.Rb->velocity().y, 6);  // the kick of 7, a physics step of gravity later

    // A tap becomes a jump in the next physics step, with the jump sound.
    h.seconds(0.5);
    h.tap();
    h.frames(2);
    EXPECT_EQ(h.clips_on(2).back(), "jump.wav");

    // Flown level through the middle of the first hoop, the ball passes cleanly: the combo
    // rises to 2, the run scores it and the point sound plays.
    UI_Wingle_Controller& flow = h.find("Game Controller").component<UI_Wingle_Controller>();
    Ring_Script* hoop = nullptr;
    for (Ring_Script* r : h.engine().find_all<Ring_Script>()) {
        if (!hoop || r->object().world_position().x < hoop->object().world_position().x) hoop = r;
    }
    ASSERT_TRUE(hoop);
    const Vec3 centre = hoop->object().world_position();
    ball.object().set_world_position({centre.x - 0.6f, centre.y, 0});
    ASSERT_TRUE(h.run_until(
        [&] {
            ball.Rb->set_velocity({3.5f, 0});
            return hoop->got_point();
        },
        2));
    EXPECT_FALSE(hoop->touched_bad());
    EXPECT_EQ(ball.combo, 2);
    EXPECT_EQ(h.clips_on(2).back(), "point.wav");
    EXPECT_EQ(flow.score(), 2);
    EXPECT_EQ(flow.Score_text->text, "2");

    // Without further taps the ball falls and the run ends.
    ASSERT_TRUE(h.run_until([&] { return !ball._Start_Playing; }, 10));
    EXPECT_EQ(h.clips_on(2).back(), "game_over.wav");

    // Two seconds later the result panel shows the run score and the best score.
    SceneObject& over = flow.Over_Panel.get();
    h.seconds(2.1);
    ASSERT_TRUE(over.active_self());
    EXPECT_EQ(over.child(0).child(0).component<Label>().text, "Your : 2");
    EXPECT_EQ(over.child(0).child(1).component<Label>().text, "Best : 2");
    EXPECT_EQ(ball.Rb->type(), body_type::static_body);

    // Continue puts the ball back 1.3 left of the camera, upright, waiting for the start button.
    h.seconds(0.5);
    h.click(over.child(0).child(2));
    EXPECT_FALSE(over.active_self());
    const float camera_x = main_camera(h.engine())->world_position().x;
    EXPECT_NEAR(ball.object().world_position().x, camera_x - 1.3f, 1e-4);
    EXPECT_FLOAT_EQ(ball.object().world_position().y, 0);
    EXPECT_FLOAT_EQ(ball.object().world_rotation(), 0);
    h.seconds(1);
    EXPECT_NEAR(ball.object().world_position().x, camera_x - 1.3f, 1e-4);
    EXPECT_TRUE(h.find("Start Button").active_self());
}

}  // namespace
}  // namespace wingle::testing
