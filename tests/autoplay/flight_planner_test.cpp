// The built-in player's look-ahead: its model of the ball's flight, and the flights it picks.
#include "autoplay/flight_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// A plan carried on as it is flown: the steps already decided stay, the rest looks as far ahead
// again, through a hoop beyond the first plan's end.
class CarriedPlan : public ::testing::Test {
  protected:
    CarriedPlan() : h_(Harness::bare) {
        course_ = {hoop_at(2.5f, 1.2f), hoop_at(9, -1.5f)};
        for (Seen_Object& s : course_) s.object = h_.engine().create("hoop");
        planner_.plan(flying_at({0, 0}, {3.5f, 2}), course_, plan_);
    }
    // The question once the ball has flown `done` steps of the plan.
    Flight_Question after(int done) const {
        const Ball_State& at = plan_.path[static_cast<size_t>(done - 1)];
        return flying_at(at.position, at.velocity);
    }
    Harness h_;
    std::vector<Seen_Object> course_;
    Flight_Planner planner_;
    Flight_Plan plan_;
};

// A standing box the ball dies on, just put where it is.
Seen_Object obstacle_at(Vec2 centre, Vec2 half) {
    Seen_Object s;
    s.in_view = true;
    s.news = true;
    s.pose = {centre, 0};
    Course_Shape box;
    box.type = Course_Shape::kind::box;
    box.half = half;
    s.solids.push_back(box);
    s.reach = std::max(half.x, half.y);
    return s;
}

TEST_F(CarriedPlan, KeepsTheStepsDecidedAndReachesTheNextHoop) {
    ASSERT_TRUE(plan_.safe);
    ASSERT_LT(plan_.path.back().position.x, 9 - 1.2f - 2);  // the second hoop is beyond it
    for (int carried = 0; carried < 3; ++carried) {
        const Flight_Plan before = plan_;
        ASSERT_TRUE(planner_.carry_on(after(20), course_, 20, plan_)) << carried;
        ASSERT_TRUE(plan_.safe);
        ASSERT_EQ(plan_.path.size(), before.path.size());
        // The tap at the next step was decided a frame ago.
        EXPECT_EQ(plan_.path[0].position.x, before.path[20].position.x);
        EXPECT_EQ(plan_.path[0].position.y, before.path[20].position.y);
    }
    EXPECT_NEAR(height_at(plan_, 9), -1.5f, 1.078f - 0.1f - 0.36f);
}

// A hoop that comes into view beyond the plan's end joins it as the plan is carried on: a new one,
// or the hoop the ball has passed put ahead again (which the flights kept had passed already).
TEST_F(CarriedPlan, AimsAtAHoopThatComesIntoViewBeyondItsEnd) {
    const Vec2 ahead{14, 1.0f};
    const struct {
        const char* name;
        bool recycled;
    } cases[] = {{"a new hoop", false}, {"the passed hoop put ahead", true}};
    for (const auto& c : cases) {
        std::vector<Seen_Object> course{course_[0]};
        planner_.plan(flying_at({0, 0}, {3.5f, 2}), course, plan_);
        bool shown = false;
        for (int carried = 0; plan_.path.back().position.x < ahead.x + 1; ++carried) {
            ASSERT_LT(carried, 40) << c.name;
            const Flight_Question q = after(10);
            for (Seen_Object& s : course) s.news = false;
            // Just past the first hoop, which is still followed.
            if (!shown && q.ball.position.x > course[0].pose.position.x + 0.3f) {
                shown = true;
                if (c.recycled) {
                    course[0].pose.position = ahead;
                } else {
                    course.push_back(hoop_at(ahead.x, ahead.y));
                    course.back().object = h_.engine().create("hoop");
                }
                course.back().news = true;
                ASSERT_GT(ahead.x - course[0].reach, plan_.path.back().position.x + 2) << c.name;
            }
            ASSERT_TRUE(planner_.carry_on(q, course, 10, plan_)) << c.name << " " << carried;
        }
        ASSERT_TRUE(shown) << c.name;
        EXPECT_NEAR(height_at(plan_, ahead.x), ahead.y, 1.078f - 0.1f - 0.36f) << c.name;
    }
}

TEST_F(CarriedPlan, IsPlannedAnewWhenTheCourseIsNotAsForeseen) {
    // Where the plan flies halfway.
    const Vec2 middle = plan_.path[35].position;
    const float ball_radius = Flight_Question{}.ball_radius;
    const struct {
        const char* name;
        void (*change)(std::vector<Seen_Object>&, Vec2 m, float radius);
    } cases[] = {
        {"a hoop ahead is elsewhere",
         [](std::vector<Seen_Object>& c, Vec2, float) { c[0].pose.position.y += 1; }},
        {"a hoop ahead moves",
         [](std::vector<Seen_Object>& c, Vec2, float) {
             c[0].velocity = {0, 1};
         }},
        {"a new hoop in the stretch flown",
         [](std::vector<Seen_Object>& c, Vec2 m, float) { c.push_back(hoop_at(m.x, 0)); }},
        {"an obstacle put across the stretch flown",
         [](std::vector<Seen_Object>& c, Vec2 m, float) {
             c.push_back(obstacle_at(m, {0.5f, 0.5f}));
         }},
        // Out of the way of the flight planned, though within the clearance it pays for.
        {"an obstacle put just above the flight planned",
         [](std::vector<Seen_Object>& c, Vec2 m, float radius) {
             c.push_back(obstacle_at({m.x, m.y + radius + 0.05f + 0.5f}, {0.5f, 0.5f}));
         }},
    };
    for (const auto& c : cases) {
        std::vector<Seen_Object> course = course_;
        c.change(course, middle, ball_radius);
        planner_.plan(flying_at({0, 0}, {3.5f, 2}), course_, plan_);
        EXPECT_FALSE(planner_.carry_on(after(10), course, 10, plan_)) << c.name;
    }
    // A course that speeds up: the flights kept were stepped at the old speed.
    planner_.plan(flying_at({0, 0}, {3.5f, 2}), course_, plan_);
    Flight_Question faster = after(10);
    faster.model.forward += 0.5f;
    EXPECT_FALSE(planner_.carry_on(faster, course_, 10, plan_)) << "the ball speeds up";
}

// News that reaches far back along x, across the stretch flown, yet leaves every flight kept as
// it was: the plan goes on as it was.
TEST_F(CarriedPlan, GoesOnPastNewsThatLeavesTheFlightsKeptAsTheyWere) {
    float lowest = plan_.path[0].position.y;
    for (const Ball_State& b : plan_.path) lowest = std::min(lowest, b.position.y);
    // Just under the lowest flight planned, within the clearance it pays for.
    const float floor_y = lowest - Flight_Question{}.ball_radius - 0.1f - 0.5f;
    const struct {
        const char* name;
        bool floor;
    } cases[] = {{"an obstacle far above every flight", false},
                 {"the course's floor put ahead again", true}};
    for (const auto& c : cases) {
        std::vector<Seen_Object> course = course_;
        const float x = plan_.path[35].position.x;
        if (c.floor) {
            course.push_back(obstacle_at({x - 6, floor_y}, {12, 0.5f}));
            course.back().news = false;
        }
        planner_.plan(flying_at({0, 0}, {3.5f, 2}), course, plan_);
        const Flight_Plan before = plan_;
        if (c.floor) {
            Seen_Object& floor = course.back();
            floor.pose.position.x += 12;
            floor.news = true;
        } else {
            course.push_back(obstacle_at({x, 8}, {12, 0.5f}));
        }
        ASSERT_TRUE(planner_.carry_on(after(10), course, 10, plan_)) << c.name;
        EXPECT_EQ(plan_.path[0].position.x, before.path[10].position.x) << c.name;
        EXPECT_EQ(plan_.path[30].position.y, before.path[40].position.y) << c.name;
    }
}

}  // namespace
}  // namespace wingle::testing
