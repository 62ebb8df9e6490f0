// A dynamic body is drawn between its last two physics steps, while code keeps reading where the
// last step left it; a body moved by code is drawn where it was put.
#include <gtest/gtest.h>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Interpolation : ::testing::Test {
    Harness h{Harness::bare};
    Engine& e = h.engine();
    SceneObject& ball = e.create("ball");
    SceneObject& wing = e.create("wing", &ball);
    Body* body = nullptr;
    void SetUp() override {
        wing.position = {1, 0, 0};
        body = &ball.add<Body>();
        body->set_gravity_scale(0);
        body->set_velocity({5, 0});  // 0.1 a step
        ball.add<CircleCollider>();
        e.frame(0.02f);
    }
};

TEST_F(Interpolation, DrawnPartWayBetweenStepsAndRead_AtTheStep) {
    const struct {
        float frame;
        float drawn_x;  // of the ball, which stands at 0.1 a step
        float stands_x;
    } frames[] = {
        {0.005f, 0.025f, 0.1f},  // a quarter into the next step: a quarter of the last one
        {0.010f, 0.075f, 0.1f},  // no step yet: further along the same one
        {0.010f, 0.125f, 0.2f},  // a step, and a quarter left over
    };
    for (const auto& f : frames) {
        e.frame(f.frame);
        EXPECT_NEAR(ball.world_position().x, f.stands_x, 1e-4f);
        EXPECT_NEAR(ball.drawn_position().x, f.drawn_x, 1e-4f);
        // Parts of the body are drawn with it.
        EXPECT_NEAR(wing.drawn_position().x, f.drawn_x + 1, 1e-4f);
        EXPECT_NEAR(wing.world_position().x, f.stands_x + 1, 1e-4f);
    }
}

TEST_F(Interpolation, ABodyPutBackByCodeDoesNotSmearAcrossTheJump) {
    e.frame(0.01f);
    ball.set_world_position({-20, 3, 0});
    // Drawn where it was put in the same frame, and after one step it moves from there.
    e.frame(0.005f);
    EXPECT_NEAR(ball.drawn_position().x, -20, 1e-4f);
    EXPECT_NEAR(ball.drawn_position().y, 3, 1e-4f);
    e.frame(0.01f);
    EXPECT_NEAR(ball.world_position().x, -19.9f, 1e-4f);
    EXPECT_GT(ball.drawn_position().x, -20);
    EXPECT_LT(ball.drawn_position().x, -19.9f);
}

TEST_F(Interpolation, StaticBodiesAndStoppedTimeDrawWhereTheyStand) {
    e.frame(0.01f);
    const float drawn = ball.drawn_position().x;
    ASSERT_LT(drawn, ball.world_position().x);
    // A paused game holds the picture still.
    e.time().time_scale = 0;
    for (int i = 0; i < 5; ++i) e.frame(0.016f);
    EXPECT_EQ(ball.drawn_position().x, drawn);
    e.time().time_scale = 1;
    body->set_type(body_type::static_body);
    e.frame(0.02f);
    EXPECT_EQ(ball.drawn_position().x, ball.world_position().x);
}

}  // namespace
}  // namespace wingle::testing
