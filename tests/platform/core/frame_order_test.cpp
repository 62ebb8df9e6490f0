// The engine calls every hook at a fixed point of the frame; this pins that order.
#include <gtest/gtest.h>

#include "platform/core/template.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Recorder : Component {
    std::vector<std::string>* calls;
    explicit Recorder(std::vector<std::string>* c) : calls(c) {}
    void awake() override { calls->push_back("awake"); }
    void start() override {
        calls->push_back("start");
        start_routine(waits());
    }
    void update() override { calls->push_back("update"); }
    void fixed_update() override { calls->push_back("fixed_update"); }
    void on_collision_enter(const Contact& c) override {
        calls->push_back("collision " + c.other_tag);
    }
    Routine waits() {
        co_await next_frame();
        calls->push_back("next_frame");
        co_await end_of_frame();
        calls->push_back("end_of_frame");
    }
};

TEST(FrameOrder, HooksRunAtTheirPointOfTheFrame) {
    Harness h(Harness::bare);
    std::vector<std::string> calls;
    Engine& e = h.engine();
    SceneObject& ball = e.create("ball");
    ball.position = {0, 0.55f, 0};
    ball.add<Body>();
    ball.add<CircleCollider>().radius = 0.5f;
    SceneObject& ground = e.create("ground");
    ground.tag = "floor";
    ground.add<BoxCollider>().size = {10, 0.1f};
    ball.add<Recorder>(&calls);
    EXPECT_EQ(calls, std::vector<std::string>{});  // awake waits until the tree is built...

    e.instantiate(Template{"empty", [](Engine& en) -> SceneObject& { return en.create("x"); }});
    EXPECT_EQ(calls, std::vector<std::string>{"awake"});  // ...and runs when a build finishes

    // A frame of no time has no physics step.
    e.frame(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "start", "update"}));
    calls.clear();
    e.frame(0.021f);  // one fixed step is due; the ball touches the ground during it
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed_update", "collision floor", "update",
                                               "next_frame", "end_of_frame"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    Harness h(Harness::bare);
    std::vector<std::string> calls;
    h.engine().create("o").add<Recorder>(&calls);
    h.engine().time().time_scale = 0.5f;
    h.frames(1);
    calls.clear();
    for (int i = 0; i < 60; ++i) h.frame();  // one real second, half a second of game time
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixed_update"), 25);
    EXPECT_NEAR(h.engine().time().now(), 61.0 / 60 / 2, 1e-6);
}

}  // namespace
}  // namespace wingle::testing
