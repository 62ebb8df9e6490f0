// The movers of the course: hoops that rise and fall or turn, and border pieces that keep ahead
// of the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "run/border_movement.h"
#include "run/ring_updown_movement.h"
#include "run/rotate_z.h"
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

// It moves in the physics steps and is drawn between them: at 144 Hz its picture moves in every
// frame, though only one frame in three takes a step.
TEST(UpDownMover, IsDrawnMovingInEveryFrameAt144Hz) {
    Harness h(Harness::bare);
    h.frame_seconds = 1.0f / 144;
    SceneObject& hoop = h.engine().create("Hoop");
    hoop.add<Body>().set_type(body_type::static_body);
    hoop.add<CircleCollider>().radius = 0.2f;
    auto& mover = hoop.add<Ring_updown_Movement>();
    mover.Up = mover.Down = true;
    h.seconds(0.2);
    float last = hoop.drawn_position().y;
    int still = 0;
    for (int i = 0; i < 144; ++i) {
        h.frame();
        const float y = hoop.drawn_position().y;
        if (std::fabs(y - last) < 1e-5f) ++still;
        last = y;
    }
    // Only at its turns, where it goes back the way it came.
    EXPECT_LE(still, 2);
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
