// The movers of the course: hoops that rise and fall or turn, and border pieces that keep ahead
// of the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "run/border_movement.h"
#include "run/ring_updown_movement.h"
#include "run/rotate_z.h"
#include "scenes/hoop_template.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

struct swing_case {
    bool up, down;
    float start_y;
    float low, high;  // the heights it swings between
};

TEST(UpDownMover, SwingsAsItsFlagsSay) {
    const swing_case cases[] = {
        {true, true, 0, -2, 2},
        {true, true, 1.5f, -0.5f, 3.5f},
        // With one flag it turns back at the height it started from, wherever that is.
        {true, false, 0, 0, 2},
        {true, false, -1, -1, 1},
        {true, false, -3, -3, -1},
        {true, false, 2.5f, 2.5f, 4.5f},
        {false, true, 0, -2, 0},
        {false, true, 1, -1, 1},
        {false, true, 2.2f, 0.2f, 2.2f},
        {false, true, -1, -3, -1},
    };
    for (const auto& c : cases) {
        Harness h(Harness::bare);
        SceneObject& hoop = h.engine().create("Hoop");
        hoop.position = {3, c.start_y, 4};
        auto& mover = hoop.add<Ring_updown_Movement>();
        mover.Up = c.up;
        mover.Down = c.down;
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 60 * 12; ++i) {
            h.frame();
            const Vec3 p = hoop.world_position();
            if (i >= 60 * 3) {  // past the first swing, which starts at the start itself
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
            if (i < 2) continue;  // it moves from its first physics step on
            EXPECT_EQ(p.x, 3);
            EXPECT_EQ(p.z, 0) << "the mover puts its object at z 0";
        }
        // It moves in the physics steps (the course stands the same at any frame rate): a turn
        // comes at the first step that reaches the turning height, a step's travel late.
        const float step_travel = 2.0f * GameTime::fixed_step + 1e-4f;
        const auto label = ::testing::Message()
                           << "up " << c.up << " down " << c.down << " from y " << c.start_y;
        EXPECT_NEAR(low, c.low, step_travel) << label;
        EXPECT_NEAR(high, c.high, step_travel) << label;
    }
}

TEST(UpDownMover, WithNeitherFlagNothingMoves) {
    Harness h(Harness::bare);
    SceneObject& hoop = h.engine().create("Hoop");
    hoop.position = {3, -1, 4};
    hoop.add<Ring_updown_Movement>();
    h.seconds(3);
    EXPECT_EQ(hoop.world_position(), (Vec3{3, -1, 4}));
}

// A hoop of the course that swings up and down or turns, built as a challenge builds it.
SceneObject& moving_hoop(Engine& e, bool swings) {
    SceneObject& hoop = e.instantiate(templates::hoop(), {0, 0, 0});
    if (swings) {
        auto& mover = hoop.add<Ring_updown_Movement>();
        mover.Up = mover.Down = true;
    } else {
        hoop.add<Rotate_Z>();
    }
    return hoop;
}

// How far a part of the hoop is drawn to move in each frame over four seconds at `hz`, leaving
// out the frames near a swing's turns (where it slows through zero as it goes back).
std::vector<float> drawn_steps(bool swings, float hz) {
    Harness h(Harness::bare);
    h.frame_seconds = 1.0f / hz;
    SceneObject& hoop = moving_hoop(h.engine(), swings);
    // The front half is drawn with the hoop; the top of the rim sweeps round as it turns.
    const SceneObject& part = hoop.child(swings ? 1 : 2);
    h.seconds(0.2);
    std::vector<float> steps;
    Vec2 last = part.drawn_position().xy();
    for (int i = 0; i < hz * 4; ++i) {
        h.frame();
        const Vec2 at = part.drawn_position().xy();
        if (!swings || (std::fabs(at.y) < 1.5f && std::fabs(last.y) < 1.5f))
            steps.push_back((at - last).length());
        last = at;
    }
    return steps;
}

// They move in the physics steps and are drawn between them: at any refresh rate their picture
// moves in every frame by a near-constant step, though at 60 Hz every sixth frame takes no step
// and at 144 Hz only one in three takes one.
TEST(MovingHoops, AreDrawnMovingEveryFrameByANearConstantStep) {
    for (bool swings : {true, false}) {
        for (float hz : {60.0f, 90.0f, 120.0f, 144.0f}) {
            const auto label = ::testing::Message()
                               << (swings ? "swinging" : "turning") << " hoop at " << hz << " Hz";
            const std::vector<float> steps = drawn_steps(swings, hz);
            ASSERT_GE(steps.size(), static_cast<size_t>(hz * (swings ? 2 : 3.9f))) << label;
            std::vector<float> sorted = steps;
            std::sort(sorted.begin(), sorted.end());
            const float median = sorted[sorted.size() / 2];
            ASSERT_GT(median, 0) << label;
            for (size_t i = 0; i < steps.size(); ++i) {
                EXPECT_GT(steps[i], 0.5f * median)
                    << label << ", frame " << i << ": standing still";
                EXPECT_LE(steps[i], 1.5f * median) << label << ", frame " << i;
            }
        }
    }
}

// A hoop put elsewhere by code between the steps is drawn there at once, not on its way there,
// and goes on turning from there.
TEST(MovingHoops, OneMovedAheadByCodeIsDrawnAtItsNewPlaceAtOnce) {
    Harness h(Harness::bare);
    SceneObject& hoop = moving_hoop(h.engine(), false);
    h.frame_seconds = 1.0f / 144;
    h.seconds(0.5);
    ASSERT_NE(hoop.drawn_rotation(), hoop.world_rotation()) << "drawn between its steps";
    hoop.set_world_position({30, 1, 0});
    for (int i = 0; i < 6; ++i) {
        h.frame();
        EXPECT_EQ(hoop.drawn_position(), (Vec3{30, 1, 0})) << "frame " << i;
    }
    EXPECT_NE(hoop.drawn_rotation(), hoop.world_rotation()) << "and turns on gliding";
}

TEST(UpDownMover, MovesAtTwoUnitsASecond) {
    Harness h(Harness::bare);
    SceneObject& hoop = h.engine().create("Hoop");
    hoop.add<Ring_updown_Movement>().Up = true;
    h.seconds(0.5);
    // Within the steps of the first frame and the last, which start and end between steps.
    EXPECT_NEAR(hoop.world_position().y, 1, 2 * 2.0f * GameTime::fixed_step + 1e-4f);
}

TEST(TurningMover, TurnsAHundredDegreesASecondCounterClockwise) {
    Harness h(Harness::bare);
    SceneObject& hoop = h.engine().create("Hoop");
    hoop.rotation = 10;
    hoop.add<Rotate_Z>();
    h.seconds(1);
    EXPECT_NEAR(hoop.rotation, 110, 100.0f / 60 + 1e-3f);
    h.engine().time().time_scale = 0.5f;
    const float before = hoop.rotation;
    h.frames(60);  // a second of real time, half a second of game time
    EXPECT_NEAR(hoop.rotation - before, 50, 100.0f / 60 + 1e-3f) << "in game time";
}

struct BorderPiece : ::testing::Test {
    Harness h{Harness::bare};
    SceneObject* camera = nullptr;
    void SetUp() override {
        camera = &h.engine().create("Main Camera");
        camera->position = {40, 0, -10};
        camera->add<Camera>();
    }
    SceneObject& piece_at(float x) {
        SceneObject& p = h.engine().create("Border");
        p.position = {x, 4.5f, 0};
        p.add<Border_Movement>();
        return p;
    }
};

TEST_F(BorderPiece, TwelveBehindTheCameraItJumpsTwentyFourAhead) {
    SceneObject& behind = piece_at(40 - 12.5f);
    SceneObject& close = piece_at(40 - 11.9f);
    h.frame();
    EXPECT_FLOAT_EQ(behind.world_position().x, 40 + 11.5f);
    EXPECT_FLOAT_EQ(behind.world_position().y, 4.5f);
    EXPECT_FLOAT_EQ(close.world_position().x, 40 - 11.9f);
    h.frame();
    EXPECT_FLOAT_EQ(behind.world_position().x, 40 + 11.5f) << "one jump";
}

// The normal run's borders cover the whole width of the view, top and bottom, however far the
// camera has gone.
TEST(EndlessBorders, AlwaysSpanTheScreen) {
    Harness h;
    h.load("0_");
    h.frame();
    SceneObject& camera = *main_camera(h.engine());
    std::vector<SceneObject*> top, bottom;
    for (auto* c : h.engine().find_all<BoxCollider>()) {
        SceneObject& o = c->object();
        if (o.tag != "gameover") continue;
        ASSERT_NE(o.find_component<Border_Movement>(), nullptr);
        (o.world_position().y > 0 ? top : bottom).push_back(&o);
    }
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());
    // As wide as a 21:9 window shows, 10 units high.
    const float half_view = 5 * 21.0f / 9;
    for (float x = 0; x < 300; x += 0.37f) {
        camera.position.x = x;
        h.frame();
        for (const auto* edge : {&top, &bottom}) {
            std::vector<std::pair<float, float>> spans;
            for (SceneObject* o : *edge) {
                const float half = o->component<BoxCollider>().size.x / 2;
                spans.push_back({o->world_position().x - half, o->world_position().x + half});
            }
            std::sort(spans.begin(), spans.end());
            float covered = x - half_view;
            for (auto [from, to] : spans) {
                if (from <= covered) covered = std::max(covered, to);
            }
            ASSERT_GE(covered, x + half_view) << "a gap in the border with the camera at " << x;
        }
    }
}

}  // namespace
}  // namespace wingle::testing
