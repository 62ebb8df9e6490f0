// A hoop judges the ball's pass by itself: a clean pass raises the combo and scores it, a rim
// touch sets the combo back to 1, flying past without passing ends the run.
#include "run/ring_script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/ui_wingle_controller.h"
#include "platform/physics/body.h"
#include "platform/render/particle_system.h"
#include "run/player_script.h"
#include "run/ring_controller.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// A test works in one of two ways: it moves the ball and steps frames, so physics makes the
// contacts, or it calls the hoop's handlers with hand-made contacts, so the order of touches is
// exact and no time passes. The raw pointers refer to objects inside h's engine and are filled in
// by SetUp, so they hold only while h lives.
struct HoopPass : ::testing::Test {
    Harness h;
    Player_Script* ball = nullptr;
    UI_Wingle_Controller* flow = nullptr;
    Ring_Script* hoop = nullptr;

    void SetUp() override {
        h.load("0_");
        h.frames(2);  // the hoops are made in the first frame and find the ball in the second
        ball = &*Player_Script::Instance;
        flow = &*UI_Wingle_Controller::Instance;
        hoop = &Ring_Controller::Instance->ring_list()[0]->component<Ring_Script>();
        h.click("Start Button");
    }
    Vec3 hoop_at() const { return hoop->object().world_position(); }
    // Puts the flying ball `dx` from the hoop along x and `dy` above its centre.
    void put_ball(float dx, float dy, Vec2 velocity = {0, 0}) {
        // The place is measured from where the hoop stands now, so a call after the hoop has moved
        // follows it. Leaving the velocity out stops the ball.
        const Vec3 at = hoop_at();
        ball->object().set_world_position({at.x + dx, at.y + dy, 0});
        ball->Rb->set_velocity(velocity);
    }
    // The ball meets the rim as its own object but the centre through its second child, so the two
    // contacts carry different objects and tags.
    Contact rim_touch() const { return {Ref<SceneObject>(ball->object()), "Player", {}}; }
    Contact centre() const { return {Ref<SceneObject>(ball->object().child(1)), "center", {}}; }
    long count(int channel, const std::string& clip) const {
        const auto clips = h.clips_on(channel);
        return std::count(clips.begin(), clips.end(), clip);
    }
    // Counts the bursts showing now; a finished one drops out of the count although its object is
    // kept for the next burst.
    long bursts() {
        long n = 0;
        for (auto* p : h.engine().find_all<ParticleSystem>())
            if (p->object().name == "Blast_Particle") ++n;
        return n;
    }
    bool pass_effect_played() const {
        return ball->object().child(2).component<ParticleSystem>().alive();
    }
};

TEST_F(HoopPass, TheFirstCleanHoopGivesTwoWithABurstAndThePointSound) {
    // From 0.45 to the left at 6 units a second the ball reaches the centre in about 0.075 s, well
    // inside the one-second limit.
    put_ball(-0.45f, 0, {6, 1});
    ASSERT_TRUE(h.run_until([&] { return hoop->got_point(); }, 1)) << "the ball flew through";
    // The combo starts at 1. A clean pass raises it first and then scores the new value, so the
    // score goes from 0 to 2.
    EXPECT_EQ(ball->combo, 2);
    EXPECT_EQ(flow->score(), 2);
    EXPECT_EQ(count(2, "point.wav"), 1);
    EXPECT_EQ(bursts(), 1);
    // The ray from the hoop's centre starts inside its opening (and the ball's centre that is
    // passing through it), so the burst shows at the hoop.
    const Vec3 burst = h.find("Blast_Particle").world_position();
    EXPECT_NEAR(burst.x, hoop_at().x, 0.15);
    EXPECT_NEAR(burst.y, hoop_at().y, 0.15);
    EXPECT_TRUE(pass_effect_played());
    EXPECT_FALSE(hoop->touched_bad());
    EXPECT_TRUE(ball->_Start_Playing);
}

TEST_F(HoopPass, TheBurstClearsItselfASecondAfterItWasMade) {
    hoop->on_trigger_enter(centre());
    h.frame();
    ASSERT_EQ(bursts(), 1);
    // With the frame above, about 0.92 s have passed, just short of the burst's one second; the
    // next 0.2 s carry it to about 1.12 s.
    h.seconds(0.9);
    EXPECT_EQ(bursts(), 1);
    h.seconds(0.2);
    EXPECT_EQ(bursts(), 0);
}

TEST_F(HoopPass, TheNextBurstTakesTheLastOneWithNoneOfItsParticles) {
    hoop->on_trigger_enter(centre());
    h.frame();
    SceneObject* first = &h.find("Blast_Particle");
    // The ball held past the hoop, ready for its next pass, while the burst plays out.
    for (int i = 0; i < 70; ++i) {
        // Seventy frames are about 1.17 s, enough for the burst to end. Placing the ball anew each
        // frame cancels any drift, and 2.5 past the hoop is far enough to make it ready again but
        // too near for it to move ahead.
        put_ball(2.5f, 0);
        h.frame();
    }
    ASSERT_EQ(bursts(), 0);
    // Were the point still marked, the next contact would count as part of the same pass and make
    // no burst.
    ASSERT_FALSE(hoop->got_point());
    hoop->on_trigger_enter(centre());
    h.frame();
    ASSERT_EQ(bursts(), 1);
    SceneObject& again = h.find("Blast_Particle");
    EXPECT_EQ(&again, first);
    const auto& burst = again.component<ParticleSystem>();
    // Particles left from the first burst would push the size above one burst's worth, and at over
    // a second old they would also fail the 0.05 s age limit, which is three frames.
    EXPECT_EQ(burst.particles().size(), static_cast<size_t>(burst.settings.burst));
    for (const Particle& p : burst.particles()) EXPECT_LT(p.age, 0.05f);
    h.seconds(1.1);
    EXPECT_EQ(bursts(), 0) << "and it clears itself again";
}

TEST_F(HoopPass, WithNothingForTheRayToHitThePassCountsWithoutABurst) {
    // Far above the course, with its own opening switched off, the hoop's ray meets nothing.
    hoop->object().set_world_position({200, 40, 0});
    for (SceneObject* part : hoop->object().children()) {
        if (part->name == "Opening") part->set_active(false);
    }
    h.frame();
    hoop->on_trigger_enter(centre());
    // Combo, score, sound and the ball's own effect do not depend on the ray; only the burst needs
    // a hit to be placed.
    EXPECT_EQ(ball->combo, 2);
    EXPECT_EQ(flow->score(), 2);
    h.frame();
    EXPECT_EQ(bursts(), 0);
    EXPECT_TRUE(pass_effect_played());
    EXPECT_EQ(count(2, "point.wav"), 1);
}

TEST_F(HoopPass, TheBallBouncesOffTheRimAndTheHoopNotesIt) {
    // Left of the hoop and 0.75 above its centre, flying level, the ball meets the rim instead of
    // the opening.
    put_ball(-0.7f, 0.75f, {6, 0});
    ASSERT_TRUE(h.run_until([&] { return hoop->touched_bad(); }, 1));
    EXPECT_LT(ball->Rb->velocity().x, 6) << "the rim is solid";
}

TEST_F(HoopPass, ARimTouchThenTheCentreGivesOneWithoutABurst) {
    // Starting from 4 makes the reset visible: a clean pass would give 5, while after a rim touch
    // the combo falls to 1 and that 1 is scored. The touch has to come first, because the pass
    // looks at what the hoop has already noted.
    ball->combo = 4;
    hoop->on_collision_enter(rim_touch());
    hoop->on_trigger_enter(centre());
    EXPECT_EQ(ball->combo, 1);
    EXPECT_EQ(flow->score(), 1);
    h.frame();
    EXPECT_EQ(count(2, "point.wav"), 1) << "the point sound plays, clean or not";
    EXPECT_EQ(bursts(), 0);
    EXPECT_FALSE(pass_effect_played());
}

TEST_F(HoopPass, TheCentreAgainInTheSamePassScoresTheComboAgainQuietly) {
    hoop->on_trigger_enter(centre());
    ASSERT_EQ(flow->score(), 2);
    // The point is already marked, so the combo stays at 2 and is added once more: 2 + 2 = 4.
    // Raising it again would have given 2 + 3 = 5.
    hoop->on_trigger_enter(centre());
    EXPECT_EQ(flow->score(), 4);
    EXPECT_EQ(ball->combo, 2);
    h.frame();
    EXPECT_EQ(count(2, "point.wav"), 1);
    EXPECT_EQ(bursts(), 1);
}

TEST_F(HoopPass, EveryCentreContactPullsTheBallDownAndForward) {
    hoop->on_trigger_enter(centre());
    EXPECT_EQ(ball->Rb->pending_force(), (Vec2{30, -160}));
    // No frame runs between the contacts, so the first pull is still pending and the second adds
    // to it.
    hoop->on_trigger_enter(centre());
    EXPECT_EQ(ball->Rb->pending_force(), (Vec2{60, -320}));
}

TEST_F(HoopPass, FlyingOverTheHoopEndsTheRunOnceAndMakesItTheFallenHoop) {
    // The ball has 0.2 left to the half-unit line and covers about 0.058 a frame, so the miss
    // comes after some four frames, at about 0.53. The upper bound of 0.7 leaves room for only a
    // few frames' delay.
    put_ball(0.3f, 3, {3.5f, 0});
    ASSERT_TRUE(h.run_until([&] { return !ball->_Start_Playing; }, 1));
    const float d = ball->object().world_position().x - hoop_at().x;
    EXPECT_GT(d, 0.5f);
    EXPECT_LT(d, 0.7f) << "as soon as the ball is half a unit past";
    EXPECT_EQ(flow->Fall_Ring.get_or_null(), &hoop->object());
    // The ball is still beyond the line during this second, so a miss judged again each frame
    // would show up as more than one game-over sound.
    h.seconds(1);
    EXPECT_EQ(count(2, "game_over.wav"), 1);
    EXPECT_FALSE(hoop->got_point());
}

TEST_F(HoopPass, ContinueMovesTheMissedHoopAheadOfTheCourse) {
    put_ball(0.3f, 3, {3.5f, 0});
    ASSERT_TRUE(h.run_until([&] { return !ball->_Start_Playing; }, 1));
    const float missed_at = hoop_at().x;
    float end = 0;
    for (const auto& r : Ring_Controller::Instance->ring_list())
        end = std::max(end, r->world_position().x);
    // The result panel comes two seconds after the run ends, so its continue button is clicked
    // only after that.
    h.seconds(2.5);
    h.click(flow->Over_Panel->child(0).child(2));
    EXPECT_GT(hoop_at().x, missed_at);
    // The end was measured before the continue, so it is the old course's furthest hoop that the
    // moved one must clear, by 2.5 to 8 units.
    EXPECT_GE(hoop_at().x - end, 2.5f) << "beyond the course's end, not back where it was";
    EXPECT_LE(hoop_at().x - end, 8.0f);
}

TEST_F(HoopPass, ContinueForgetsTheHoopItMoved) {
    put_ball(0.3f, 3, {3.5f, 0});
    ASSERT_TRUE(h.run_until([&] { return !ball->_Start_Playing; }, 1));
    h.seconds(2.5);
    h.click(flow->Over_Panel->child(0).child(2));
    EXPECT_FALSE(flow->Fall_Ring.valid());
    const Vec3 moved_to = hoop_at();

    // The next run ends at an obstacle: its continue leaves that hoop where it is.
    h.click("Start Button");
    SceneObject& ground = *h.engine().find_with_tag("gameover");
    ball->on_collision_enter({Ref<SceneObject>(ground), "gameover", {}});
    h.seconds(2.5);
    h.click(flow->Over_Panel->child(0).child(2));
    // A precondition for the last check: a hoop within room_ahead of the ball could be moved for
    // being in its way, which would say nothing about Fall_Ring.
    ASSERT_GT(moved_to.x - ball->object().world_position().x, Ring_Controller::room_ahead)
        << "out of the ball's way";
    EXPECT_EQ(hoop_at(), moved_to);
}

TEST_F(HoopPass, LeftBehindTheHoopIsReadyAgainThenMovesAhead) {
    hoop->on_collision_enter(rim_touch());
    hoop->on_trigger_enter(centre());
    ASSERT_TRUE(hoop->got_point() && hoop->touched_bad());
    put_ball(1.0f, 0);  // the miss window: scored, so nothing happens
    h.frame();
    EXPECT_TRUE(ball->_Start_Playing);
    EXPECT_TRUE(hoop->got_point());
    // The distance past the hoop decides the step: at 1.0 a scored hoop keeps its marks, at 2.5
    // both are cleared, and at 5.5 the hoop moves ahead. The hoop has not moved yet here, so each
    // distance is taken from the same place.
    put_ball(2.5f, 0);
    h.frame();
    EXPECT_FALSE(hoop->got_point());
    EXPECT_FALSE(hoop->touched_bad());
    const float before = hoop_at().x;
    put_ball(5.5f, 0);
    h.frame();
    EXPECT_GT(hoop_at().x, before + 5);
}

TEST_F(HoopPass, AMissedHoopKeepsItsRimTouchForItsNextPass) {
    // Being left behind after a pass clears both marks, but a miss followed by a continue moves
    // the hoop without that step, so the rim touch stays and counts against its next pass.
    hoop->on_collision_enter(rim_touch());
    put_ball(0.3f, 3, {3.5f, 0});
    ASSERT_TRUE(h.run_until([&] { return !ball->_Start_Playing; }, 1));
    h.seconds(2.5);
    h.click(flow->Over_Panel->child(0).child(2));
    EXPECT_TRUE(hoop->touched_bad());
    EXPECT_FALSE(hoop->got_point());
}

TEST_F(HoopPass, AfterTheRunHasEndedAHoopChangesNothing) {
    // 38 and the first pass's 2 make 40, with the combo at 2.
    flow->Update_Score(38);
    hoop->on_trigger_enter(centre());
    ASSERT_EQ(flow->score(), 40);
    flow->Game_Over();
    // The ball falls through the next hoop's centre in the two seconds before the result.
    Ring_Script& next = Ring_Controller::Instance->ring_list()[1]->component<Ring_Script>();
    // The first pass has already left a pull pending, so the check is that the force stays the
    // same, not that it is zero.
    const Vec2 force = ball->Rb->pending_force();
    next.on_trigger_enter(centre());
    EXPECT_EQ(ball->combo, 2);
    EXPECT_EQ(flow->score(), 40);
    EXPECT_FALSE(next.got_point());
    EXPECT_EQ(ball->Rb->pending_force(), force);
    h.seconds(2.1);
    EXPECT_EQ(count(2, "point.wav"), 1);
    EXPECT_EQ(flow->Over_Panel->child(0).child(0).component<Label>().text, "Your : 40");

    // A continue goes on from 40.
    h.seconds(0.5);
    h.click(flow->Over_Panel->child(0).child(2));
    h.click("Start Button");
    // Score and combo both survive the continue, and this hoop was left unmarked by the contact
    // after the end. The pass is therefore a fresh one: the combo goes from 2 to 3 and 40 + 3 =
    // 43.
    next.on_trigger_enter(centre());
    EXPECT_EQ(flow->score(), 43);
}

}  // namespace
}  // namespace wingle::testing
