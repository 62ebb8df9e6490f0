// The built-in player's look-ahead: its model of the ball's flight, and the flights it picks.
#include "autoplay/flight_planner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Pushes its ball forward every step and jumps at the steps it is told, as the ball does.
class Pusher : public Component {
  public:
    Body* body = nullptr;
    std::vector<int> jump_at;
    int steps = 0;
    void fixed_update() override {
        body->add_force({3.5f, 0});
        for (int s : jump_at) {
            if (s == steps) body->set_velocity({body->velocity().x, 7});
        }
        ++steps;
    }
};

TEST(FlightModel, StepsTheBallAsThePhysicsDo) {
    Harness h(Harness::bare);
    SceneObject& ball = h.engine().create("ball");
    ball.position = {-3.5f, 0.5f, 0};
    auto& body = ball.add<Body>();
    body.set_mass(1);
    body.set_linear_drag(1);
    body.set_gravity_scale(2);
    body.set_velocity({0.5f, 7});
    ball.add<CircleCollider>().radius = 0.36f;
    auto& pusher = ball.add<Pusher>();
    pusher.body = &body;
    pusher.jump_at = {12, 30, 33};
    h.frame();  // starts the pusher; the engine's steps from here on are counted
    Ball_State model{ball.world_position().xy(), body.velocity()};
    const int counted = pusher.steps;
    Flight_Model m;
    for (int i = 0; i < 3 * 60; ++i) h.frame();
    for (int s = counted; s < pusher.steps; ++s) {
        const bool jump =
            std::find(pusher.jump_at.begin(), pusher.jump_at.end(), s) != pusher.jump_at.end();
        step_flight(m, model, jump);
    }
    EXPECT_NEAR(model.position.x, ball.world_position().x, 1e-3);
    EXPECT_NEAR(model.position.y, ball.world_position().y, 1e-3);
    EXPECT_NEAR(model.velocity.x, body.velocity().x, 1e-3);
    EXPECT_NEAR(model.velocity.y, body.velocity().y, 1e-3);
}

// A hoop of the game's size standing still at (x, y).
Seen_Object hoop_at(float x, float y) {
    Seen_Object s;
    s.hoop = true;
    s.in_view = true;
    s.pose = {{x, y}, 0};
    Course_Shape rim;
    rim.radius = 0.1f;
    rim.centre = {0, 1.078f};
    s.solids.push_back(rim);
    rim.centre = {0, -1.078f};
    s.solids.push_back(rim);
    Course_Shape opening;
    opening.type = Course_Shape::kind::box;
    opening.half = {0.1f, 0.98f};
    s.openings.push_back(opening);
    s.reach = 1.2f;
    return s;
}

Flight_Question flying_at(Vec2 p, Vec2 v) {
    Flight_Question q;
    q.ball = {p, v};
    return q;
}

// Where the planned flight crosses x.
float height_at(const Flight_Plan& plan, float x) {
    for (size_t i = 1; i < plan.path.size(); ++i) {
        const Ball_State& a = plan.path[i - 1];
        const Ball_State& b = plan.path[i];
        if (a.position.x <= x && b.position.x >= x) {
            const float t = (x - a.position.x) / (b.position.x - a.position.x);
            return a.position.y + (b.position.y - a.position.y) * t;
        }
    }
    return NAN;
}

TEST(FlightPlanner, FliesThroughTheMiddlesOfTheHoopsAhead) {
    const std::pair<float, float> hoops[][2] = {
        {{3, 1.5f}, {6.5f, -2}},
        {{2.5f, -2.2f}, {5.5f, 2.5f}},
        {{4, 0}, {7, 0.5f}},
    };
    for (const auto& pair : hoops) {
        const std::vector<Seen_Object> course{hoop_at(pair[0].first, pair[0].second),
                                              hoop_at(pair[1].first, pair[1].second)};
        const Flight_Plan plan = plan_flight(flying_at({0, 0}, {3.5f, 2}), course);
        const auto label = ::testing::Message()
                           << "hoops at " << pair[0].first << ", " << pair[0].second << " and "
                           << pair[1].first << ", " << pair[1].second;
        ASSERT_TRUE(plan.safe) << label;
        for (const auto& [x, y] : pair) {
            if (x > plan.path.back().position.x) continue;  // past the look-ahead
            // Clear of both rims: the ball's radius from each.
            EXPECT_NEAR(height_at(plan, x), y, 1.078f - 0.1f - 0.36f) << label;
        }
    }
}

TEST(FlightPlanner, KnowsWhenNoFlightGetsThrough) {
    // Just ahead and far above: the ball cannot climb there in time.
    const std::vector<Seen_Object> course{hoop_at(1.2f, 3.5f)};
    const Flight_Plan plan = plan_flight(flying_at({0, -1}, {3.5f, -2}), course);
    EXPECT_FALSE(plan.safe);
}

TEST(FlightPlanner, KeepsClearOfObstacles) {
    Seen_Object block;
    block.in_view = true;
    block.pose = {{3, 0}, 0};
    Course_Shape shape;
    shape.type = Course_Shape::kind::box;
    shape.half = {0.5f, 1.5f};
    block.solids.push_back(shape);
    block.reach = 1.6f;
    const Flight_Plan plan = plan_flight(flying_at({0, 0}, {3.5f, 0}), {block});
    ASSERT_TRUE(plan.safe);
    const Course_Shape placed = shape.placed(block.pose.position, 0);
    for (const Ball_State& s : plan.path) EXPECT_GT(placed.distance(s.position), 0.36f);
}

TEST(FlightPlanner, MeetsARisingHoopWhereItWillBe) {
    Seen_Object rising = hoop_at(4, -1);
    rising.velocity = {0, 2};
    rising.top = 2;  // seen to turn back there before
    const Flight_Plan plan = plan_flight(flying_at({0, 0}, {3.5f, 0}), {rising});
    ASSERT_TRUE(plan.safe);
    // About a second from now the hoop has risen to its top and come back down a little.
    float crossing_time = 0;
    for (size_t i = 0; i < plan.path.size(); ++i) {
        if (plan.path[i].position.x >= 4) {
            crossing_time = 0.02f * static_cast<float>(i);
            break;
        }
    }
    ASSERT_GT(crossing_time, 0);
    EXPECT_NEAR(height_at(plan, 4), rising.at(crossing_time).position.y, 0.6f);
}

}  // namespace
}  // namespace wingle::testing
