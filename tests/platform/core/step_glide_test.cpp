// What code moves in the physics steps is drawn between where it stood before and after the last
// step, with its children, while code keeps reading where the step left it; a move made between
// the steps, or a jump, is drawn where it was put.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace wingle::testing {
namespace {

// Moves its object 0.1 right and turns it 2 degrees in each physics step; with `jump` set, the
// next step puts it 10 further on instead.
struct Stepper : Component {
    bool glide = true;
    bool jump = false;
    void start() override {
        if (glide) object().glide_between_steps();
    }
    void fixed_update() override {
        if (jump) {
            jump = false;
            object().position.x += 10;
            object().cut_glide();
            return;
        }
        object().position.x += 0.1f;
        object().rotation += 2;
    }
};

struct Glide : ::testing::Test {
    Harness h{Harness::bare};
    Engine& e = h.engine();
    SceneObject& hoop = e.create("hoop");
    SceneObject& rim = e.create("rim", &hoop);
    Stepper* stepper = nullptr;
    void SetUp() override {
        rim.position = {0, 1, 0};
        stepper = &hoop.add<Stepper>();
        e.frame(0.02f);  // starts
        e.frame(0.02f);  // the first step: to 0.1, turned 2
    }
};

TEST_F(Glide, DrawnPartWayBetweenStepsAndRead_AtTheStep) {
    const struct {
        float frame;
        float drawn_x, stands_x;  // the hoop's, which takes 0.1 a step
        float drawn_turn;         // its rotation, 2 a step
    } frames[] = {
        {0.005f, 0.025f, 0.1f, 0.5f},  // a quarter into the next step: a quarter of the last
        {0.010f, 0.075f, 0.1f, 1.5f},  // no step yet: further along the same one
        {0.010f, 0.125f, 0.2f, 2.5f},  // a step, and a quarter left over
    };
    for (const auto& f : frames) {
        e.frame(f.frame);
        EXPECT_NEAR(hoop.world_position().x, f.stands_x, 1e-4f);
        EXPECT_NEAR(hoop.drawn_position().x, f.drawn_x, 1e-4f);
        EXPECT_NEAR(hoop.drawn_rotation(), f.drawn_turn, 1e-4f);
        // The rim is drawn with the hoop, turned about the hoop's centre.
        const Vec2 rim_drawn = Vec2{f.drawn_x, 0} + rotate({0, 1}, f.drawn_turn);
        EXPECT_NEAR(rim.drawn_position().x, rim_drawn.x, 1e-4f);
        EXPECT_NEAR(rim.drawn_position().y, rim_drawn.y, 1e-4f);
        EXPECT_NEAR(rim.world_position().x, hoop.to_world({0, 1}).x, 1e-6f);
    }
}

TEST_F(Glide, AMoveBetweenTheStepsIsDrawnAtOnceAndGlidesOnFromThere) {
    e.frame(0.01f);
    hoop.position.x = -20;  // as code in update puts it
    e.frame(0.005f);
    EXPECT_NEAR(hoop.drawn_position().x, -20, 1e-4f);
    e.frame(0.01f);  // a step from -20, a quarter left over
    EXPECT_NEAR(hoop.world_position().x, -19.9f, 1e-4f);
    EXPECT_NEAR(hoop.drawn_position().x, -19.975f, 1e-4f);
}

TEST_F(Glide, AJumpInsideAStepIsDrawnAtOnceAndGlidesOnFromThere) {
    e.frame(0.01f);
    stepper->jump = true;
    e.frame(0.015f);  // the jump's step, a quarter left over
    EXPECT_NEAR(hoop.world_position().x, 10.1f, 1e-4f);
    EXPECT_NEAR(hoop.drawn_position().x, 10.1f, 1e-4f);
    e.frame(0.02f);
    EXPECT_NEAR(hoop.drawn_position().x, 10.125f, 1e-4f);
}

TEST_F(Glide, WithoutAskingOrWithTimeStoppedItIsDrawnWhereItStands) {
    e.frame(0.01f);
    const float drawn = hoop.drawn_position().x;
    ASSERT_LT(drawn, hoop.world_position().x);
    e.time().time_scale = 0;
    for (int i = 0; i < 5; ++i) e.frame(0.016f);
    EXPECT_EQ(hoop.drawn_position().x, drawn);
    e.time().time_scale = 1;

    SceneObject& plain = e.create("plain");
    plain.add<Stepper>().glide = false;
    for (float dt : {0.02f, 0.005f, 0.01f, 0.01f}) {
        e.frame(dt);
        EXPECT_EQ(plain.drawn_position().x, plain.world_position().x);
    }
}

TEST_F(Glide, AnObjectRemovedIsForgotten) {
    e.destroy(hoop);
    SceneObject& next = e.create("next");
    next.add<Stepper>();
    for (int i = 0; i < 4; ++i) e.frame(0.015f);
    EXPECT_LT(next.drawn_position().x, next.world_position().x);
    EXPECT_GT(next.drawn_position().x, next.world_position().x - 0.1f - 1e-4f);
}

}  // namespace
}  // namespace wingle::testing
