// What a run shows so that its rules are learnt: a missed hoop flashes with a "Missed!" where
// it happened and the ball's fall looks lost; a pass shows the points it gave; a rim touch that
// undoes a combo says so; the drawn view shakes while the camera the game reads stays put.
#include "run/run_feedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/ui_wingle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/flash.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "run/player_script.h"
#include "run/ring_controller.h"
#include "run/ring_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Feedback : ::testing::Test {
    Harness h;
    Player_Script* ball = nullptr;
    Ring_Script* hoop = nullptr;

    void SetUp() override {
        h.load("0_");
        h.frames(2);
        ball = &*Player_Script::Instance;
        hoop = &Ring_Controller::Instance->ring_list()[0]->component<Ring_Script>();
        h.click("Start Button");
    }
    Vec3 hoop_at() const { return hoop->object().world_position(); }
    void put_ball(float dx, float dy, Vec2 velocity = {0, 0}) {
        const Vec3 at = hoop_at();
        ball->object().set_world_position({at.x + dx, at.y + dy, 0});
        ball->Rb->set_velocity(velocity);
    }
    Contact rim_touch() const { return {Ref<SceneObject>(ball->object()), "Player", {}}; }
    Contact centre() const { return {Ref<SceneObject>(ball->object().child(1)), "center", {}}; }
    // The words in the world, in the order they appeared.
    std::vector<const WorldText*> words() {
        std::vector<const WorldText*> out;
        for (auto* t : h.engine().find_all<WorldText>()) out.push_back(t);
        return out;
    }
    const WorldText* word(const std::string& text) {
        for (const WorldText* t : words())
            if (t->text == text) return t;
        return nullptr;
    }
};

TEST_F(Feedback, AMissedHoopShowsItInTheFrameAfterTheMiss) {
    const Color hoop_colour = hoop->object().child(0).component<SpriteRenderer>().color;
    const Color ball_colour = ball->object().child(0).child(0).component<SpriteRenderer>().color;
    put_ball(0.6f, 3);  // over the hoop, just past it: the miss window
    h.frame();
    ASSERT_FALSE(ball->_Start_Playing) << "the miss ended the run";
    const Vec3 camera_at = main_camera(h.engine())->world_position();
    h.frame();

    const WorldText* missed = word("Missed!");
    ASSERT_NE(missed, nullptr);
    EXPECT_NEAR(missed->object().world_position().x, hoop_at().x, 0.01f) << "where it happened";
    EXPECT_GT(missed->color.a, 0.9f);
    Flash& flash = hoop->object().component<Flash>();
    EXPECT_TRUE(flash.playing());
    EXPECT_NE(hoop->object().child(0).component<SpriteRenderer>().color, hoop_colour);
    EXPECT_NE(ball->object().child(0).child(0).component<SpriteRenderer>().color, ball_colour)
        << "the falling ball looks lost";
    const Camera& camera = main_camera(h.engine())->component<Camera>();
    const Vec2 shake = camera.shake_offset(h.engine().time().unscaled_now());
    EXPECT_GT(shake.length(), 0.01f) << "the picture shakes";
    EXPECT_EQ(main_camera(h.engine())->world_position(), camera_at) << "the camera does not";

    // The hoop gets its colours back, and the ball its own as soon as continue puts it back at
    // the start, where it waits for the start button.
    h.seconds(2.5);
    EXPECT_FALSE(flash.playing());
    EXPECT_EQ(hoop->object().child(0).component<SpriteRenderer>().color, hoop_colour);
    EXPECT_EQ(word("Missed!"), nullptr) << "the word has gone";
    h.click(UI_Wingle_Controller::Instance->Over_Panel->child(0).child(2));
    h.frames(30);
    EXPECT_EQ(ball->object().child(0).child(0).component<SpriteRenderer>().color, ball_colour);
    EXPECT_FLOAT_EQ(ball->object().child(0).rotation, 0);
    h.click("Start Button");
    h.frame();
    EXPECT_EQ(ball->object().child(0).child(0).component<SpriteRenderer>().color, ball_colour);
    EXPECT_FLOAT_EQ(ball->object().child(0).rotation, 0);
}

TEST_F(Feedback, APassShowsThePointsItGaveWithTheCombo) {
    struct pass {
        int combo_before;
        bool rim;
        std::vector<std::string> shown;
    };
    const pass passes[] = {
        {1, false, {"+2"}},
        {2, false, {"+3"}},
        {6, false, {"+7"}},
        {1, true, {"+1"}},  // nothing to lose
        {4, true, {"+1", "Combo lost"}},
    };
    for (const pass& p : passes) {
        SCOPED_TRACE(std::to_string(p.combo_before) + (p.rim ? " after a rim touch" : " clean"));
        for (const WorldText* t : words()) h.engine().destroy(t->object());
        h.frame();
        ball->combo = p.combo_before;
        if (p.rim) hoop->on_collision_enter(rim_touch());
        hoop->on_trigger_enter(centre());
        std::vector<std::string> shown;
        for (const WorldText* t : words()) shown.push_back(t->text);
        EXPECT_EQ(shown, p.shown);
        if (!shown.empty()) {
            EXPECT_NEAR(words()[0]->object().world_position().x, hoop_at().x, 0.01f);
        }
        // Ready for the next pass, which the hoop sees in a physics step (two frames hold one).
        put_ball(2.5f, 0);
        h.frames(2);
        ASSERT_FALSE(hoop->got_point());
    }
}

TEST_F(Feedback, ALongComboLeavesATrail) {
    const auto trail = [&]() -> const ParticleSystem* {
        SceneObject* t = h.engine().find_by_name("Trail");
        return t ? &t->component<ParticleSystem>() : nullptr;
    };
    h.frames(10);
    ASSERT_NE(trail(), nullptr);
    EXPECT_TRUE(trail()->particles().empty());
    ball->combo = Run_Feedback::trail_from_combo;
    h.frames(10);
    EXPECT_FALSE(trail()->particles().empty());
}

}  // namespace
}  // namespace wingle::testing
