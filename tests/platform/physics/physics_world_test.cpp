/*
 * Drives the engine one fixed step at a time and checks how bodies, colliders, contact callbacks
 * and ray casts behave together. The tests build scene objects through a shared fixture, run some
 * steps, then read velocities, positions, recorded contacts or a ray's hit. Contacts arrive
 * through component callbacks and are kept as strings, so both their order and their number can be
 * compared. Steps come between setup and checks, because the values read are those the steps
 * produced.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Keeps one entry per callback, so a contact reported twice shows up as an extra string and fails
// an exact comparison.
struct ContactLog : Component {
    std::vector<std::string> seen;
    void on_collision_enter(const Contact& c) override {
        seen.push_back("collision " + c.other_tag);
    }
    void on_trigger_enter(const Contact& c) override { seen.push_back("trigger " + c.other_tag); }
};

struct Physics : ::testing::Test {
    Harness h{Harness::bare};
    Engine& e = h.engine();
    SceneObject& make(const char* name, const char* tag, Vec2 at) {
        SceneObject& o = e.create(name);
        o.tag = tag;
        o.position = {at.x, at.y, 0};
        return o;
    }
    // Steps the physics by whole fixed steps.
    void steps(int n) {
        for (int i = 0; i < n; ++i) e.frame(0.02f);
    }
};

TEST_F(Physics, AContinuousForceActsOverOneStepAndVelocityReplacesAtOnce) {
    SceneObject& o = make("ball", "Player", {0, 0});
    Body& b = o.add<Body>();
    b.set_gravity_scale(0);
    b.set_mass(2);
    o.add<CircleCollider>();
    steps(1);
    b.add_force({100, 0});
    steps(1);
    EXPECT_NEAR(b.velocity().x, 100.0f / 2 * 0.02f, 1e-4) << "a = F/m over one 0.02 s step";
    steps(1);
    EXPECT_NEAR(b.velocity().x, 1, 1e-4) << "the force does not last";
    b.set_velocity({b.velocity().x, 7});
    EXPECT_FLOAT_EQ(b.velocity().y, 7);
    // Two steps have moved the ball at 1 unit per second, the forced one included: 2 * 0.02 =
    // 0.04. The velocity set just above has seen no step yet, so it adds nothing.
    EXPECT_NEAR(o.world_position().x, 0.04f, 1e-4) << "dynamic bodies write their position back";
}

TEST_F(Physics, GravityScaleAndTeleportByTransform) {
    SceneObject& o = make("ball", "Player", {0, 0});
    Body& b = o.add<Body>();
    b.set_gravity_scale(2);
    o.add<CircleCollider>();
    steps(1);
    steps(1);
    // Each step adds -9.81 * 2 * 0.02 = -0.3924, so two steps give about -0.785.
    EXPECT_NEAR(b.velocity().y, -9.81f * 2 * 0.02f * 2, 1e-3);
    o.set_world_position({10, 3, 0});
    b.set_type(body_type::static_body);
    steps(2);
    EXPECT_NEAR(o.world_position().x, 10, 1e-5);
    EXPECT_NEAR(o.world_position().y, 3, 1e-5);
}

TEST_F(Physics, ContactsReachTheColliderAndItsBodyWithTheOtherPartysTag) {
    // A ball falls through a trigger onto a solid child collider of a static body.
    SceneObject& ball = make("ball", "Player", {0, 1});
    ball.add<Body>();
    ball.add<CircleCollider>().radius = 0.25f;
    auto& ball_log = ball.add<ContactLog>();
    SceneObject& gate = make("gate", "finish", {0, 0.5f});
    auto& sensor = gate.add<BoxCollider>();
    sensor.is_trigger = true;
    sensor.size = {2, 0.1f};
    SceneObject& hoop = make("hoop", "ring", {0, -1});
    hoop.add<Body>().set_type(body_type::static_body);
    auto& hoop_log = hoop.add<ContactLog>();
    SceneObject& rim = e.create("rim", &hoop);
    rim.tag = "rim";
    rim.add<BoxCollider>().size = {2, 0.2f};
    // Sixty steps are 1.2 s. The ball's lower edge falls from 0.75 to the rim's top at -0.9 in
    // about 0.6 s, which leaves time to land.
    steps(60);
    EXPECT_EQ(ball_log.seen, (std::vector<std::string>{"trigger finish", "collision rim"}));
    EXPECT_EQ(hoop_log.seen, std::vector<std::string>{"collision Player"});
}

TEST_F(Physics, LayersKeepApartWhatMustNotMeet) {
    SceneObject& ball = make("ball", "Player", {0, 1});
    ball.add<Body>();
    auto& c = ball.add<CircleCollider>();
    // The floor sets no layer or mask, so these two values alone must keep the pair apart.
    c.layer = 0x2;
    c.mask = 0x4;
    auto& log = ball.add<ContactLog>();
    SceneObject& floor = make("floor", "gameover", {0, 0});
    floor.add<BoxCollider>().size = {4, 0.2f};
    steps(60);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_LT(ball.world_position().y, -1) << "it fell through";
}

TEST_F(Physics, ARayHitsTheColliderItStartsInThenTheNearestAhead) {
    SceneObject& inside = make("inside", "", {0, 0});
    auto& t = inside.add<BoxCollider>();
    t.is_trigger = true;
    SceneObject& far = make("far", "", {8, 0});
    far.add<CircleCollider>();
    // Created after the farther circle, so creation order cannot pass for nearness.
    SceneObject& near = make("near", "", {4, 0});
    near.add<CircleCollider>();
    steps(1);
    auto hit = e.physics().ray_cast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &inside);
    EXPECT_FLOAT_EQ(hit->distance, 0);
    hit = e.physics().ray_cast({1, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &near);
    // The circle centred on 4 is met at its near edge, 4 - 0.5.
    EXPECT_NEAR(hit->point.x, 3.5f, 1e-4);
    EXPECT_FALSE(e.physics().ray_cast({1, 5}, {1, 0}));
}

TEST_F(Physics, RemovedCollidersLeaveTheWorld) {
    SceneObject& wall = make("wall", "", {3, 0});
    wall.add<BoxCollider>();
    steps(1);
    ASSERT_TRUE(e.physics().ray_cast({0, 0}, {1, 0}));
    e.destroy(wall);
    steps(1);
    EXPECT_FALSE(e.physics().ray_cast({0, 0}, {1, 0}));
}

}  // namespace
}  // namespace wingle::testing
