// The web page's watch on its frame times: one step down when the median frame of a few seconds
// is over budget, never for a few slow frames, the start-up, or a second time.
#include "platform/app/frame_watchdog.h"

#include <gtest/gtest.h>

#include <vector>

namespace wingle::testing {
namespace {

constexpr float budget = 0.021f, window = 3.0f, settle = 2.0f;

// The frame (counted from 0) at which the watchdog fired each time, for a run of frames.
std::vector<int> fired_at(const std::vector<float>& frames) {
    FrameWatchdog watch(budget, window, settle);
    std::vector<int> at;
    for (size_t i = 0; i < frames.size(); ++i)
        if (watch.over_budget(frames[i])) at.push_back(static_cast<int>(i));
    return at;
}

std::vector<float> repeat(float seconds, int n) {
    return std::vector<float>(static_cast<size_t>(n), seconds);
}

std::vector<float> operator+(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameWatchdog, FiresOnceWhenTheMedianFrameIsOverBudget) {
    // Frames of 1/64 s settle (128 of them make 2 s), then 1/32 s frames: 96 of them fill a
    // window (the lengths add up exactly).
    const auto at = fired_at(repeat(1.0f / 64, 128) + repeat(1.0f / 32, 1000));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], 128 + 95);
}

TEST(FrameWatchdog, KeepsStillForFrameTimesThatAreFineInTheMiddle) {
    std::vector<float> spiky;  // a slow frame in three: p99 far over, the median at 16.7 ms
    for (int i = 0; i < 900; ++i) spiky.push_back(i % 3 == 0 ? 0.050f : 1.0f / 60);
    const struct {
        const char* what;
        std::vector<float> frames;
    } cases[] = {
        {"steady 60 Hz", repeat(1.0f / 60, 2000)},
        {"120 Hz", repeat(1.0f / 120, 4000)},
        {"a slow frame in three", spiky},
        {"a slow start-up only", repeat(0.1f, 20) + repeat(1.0f / 60, 1000)},
        {"a stall of 10 s", repeat(1.0f / 60, 300) + repeat(10.0f, 1) + repeat(1.0f / 60, 600)},
        {"slow for less than a window",
         repeat(1.0f / 60, 120) + repeat(0.030f, 33) + repeat(1.0f / 60, 600)},
    };
    for (const auto& c : cases) EXPECT_TRUE(fired_at(c.frames).empty()) << c.what;
}

TEST(FrameWatchdog, NeverFiresASecondTime) {
    const auto at = fired_at(repeat(1.0f / 60, 120) + repeat(0.030f, 200) + repeat(1.0f / 60, 300) +
                             repeat(0.040f, 500));
    EXPECT_EQ(at.size(), 1u);
}

}  // namespace
}  // namespace wingle::testing
