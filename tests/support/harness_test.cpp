#include "support/harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace wingle::testing {
namespace {

// A panel that holds game time (the pause panel sets a time scale of 0) must not hang a test
// that waits on game time.
TEST(HarnessWaits, HeldGameTimeEndsAWaitInsteadOfHangingIt) {
    Harness h(Harness::bare);
    h.engine().time().time_scale = 0;
    EXPECT_NONFATAL_FAILURE(h.seconds(1), "game time stood still");
    EXPECT_FALSE(h.run_until([] { return false; }, 1));
    EXPECT_EQ(h.engine().time().now(), 0);
}

TEST(HarnessWaits, RunningGameTimeWaitsAsAsked) {
    Harness h(Harness::bare);
    h.seconds(2);
    EXPECT_NEAR(h.engine().time().now(), 2, Harness::frame_time);
    int frames = 0;
    EXPECT_TRUE(h.run_until([&] { return ++frames > 10; }, 1));
}

}  // namespace
}  // namespace wingle::testing
