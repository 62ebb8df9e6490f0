// While the ball flies, the world scrolls by a near-constant step every frame at any refresh rate:
// the camera is drawn with the ball between its physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "autoplay/autoplay.h"
#include "platform/render/camera.h"
#include "run/player_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// The drawn camera's travel per frame over two seconds of flight at `hz` frames a second.
std::vector<float> camera_steps(float hz) {
    Harness h;
    h.frame_seconds = 1.0f / hz;
    h.load("0_");
    Autoplay::join(h.engine());
    EXPECT_TRUE(h.run_until(
        [] { return Player_Script::Instance && Player_Script::Instance->_Start_Playing; }, 3));
    h.seconds(2);  // up to flying speed
    SceneObject* camera = main_camera(h.engine());
    std::vector<float> steps;
    float last = camera->drawn_position().x;
    const double end = h.engine().time().now() + 2;
    while (h.engine().time().now() < end && Player_Script::Instance->_Start_Playing) {
        h.frame();
        const float x = camera->drawn_position().x;
        steps.push_back(x - last);
        last = x;
    }
    return steps;
}

TEST(SmoothMotion, TheDrawnCameraMovesEveryFrameByANearConstantStep) {
    for (float hz : {60.0f, 90.0f, 120.0f, 144.0f}) {
        const std::vector<float> steps = camera_steps(hz);
        ASSERT_GE(steps.size(), static_cast<size_t>(hz * 1.9f)) << hz << " Hz: the flight ended";
        std::vector<float> sorted = steps;
        std::sort(sorted.begin(), sorted.end());
        const float median = sorted[sorted.size() / 2];
        ASSERT_GT(median, 0) << hz << " Hz";
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_GT(steps[i], 0.5f * median) << hz << " Hz, frame " << i << ": standing still";
            EXPECT_LE(steps[i], 1.5f * median) << hz << " Hz, frame " << i;
        }
    }
}


// A frame stands still when the world drawn moves much less than the ball flies in it; bounces
// off a rim that turn the ball back are flight too.
TEST(SmoothMotion, AMinuteOfAutoplayNeverStandsStill) {
    for (float hz : {60.0f, 120.0f}) {
        Harness h;
        h.frame_seconds = 1.0f / hz;
        h.load("0_");
        Autoplay::join(h.engine());
        SceneObject* camera = nullptr;
        float last = 0, last_vx = 0;
        bool was_flying = false;
        int flying_frames = 0, still = 0;
        while (h.engine().time().now() < 60) {
            h.frame();
            if (!camera) camera = main_camera(h.engine());
            const bool flying = Player_Script::Instance && Player_Script::Instance->_Start_Playing;
            const float x = camera->drawn_position().x;
            const float vx = flying ? Player_Script::Instance->Rb->velocity().x : 0;
            if (flying && was_flying && std::abs(last_vx) > 1 && std::abs(vx) > 1) {
                ++flying_frames;
                const float expected = std::min(std::abs(vx), std::abs(last_vx)) / hz;
                if (std::abs(x - last) < 0.3f * expected) ++still;
            }
            was_flying = flying;
            last = x;
            last_vx = vx;
        }
        EXPECT_GT(flying_frames, hz * 40) << hz << " Hz";
        EXPECT_EQ(still, 0) << hz << " Hz: frames where the world stood still";
    }
}

}  // namespace
}  // namespace wingle::testing
