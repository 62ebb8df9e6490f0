// Physics steps of 0.02 s of game time, as many as are due, but no more than eight in a frame: a
// long stall does not snowball into a burst of steps afterwards.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Counter : Component {
    int steps = 0;
    void fixed_update() override { ++steps; }
};

TEST(FixedSteps, AsManyAsAreDueUpToEightAFrame) {
    Harness h(Harness::bare);
    Counter& c = h.engine().create("counter").add<Counter>();
    h.engine().frame(0);  // starts the counter; steps begin with its first frame after that
    struct row {
        float frame;
        int steps;
    };
    // The leftover of one frame carries into the next, until a capped frame drops it.
    const row rows[] = {{0.05f, 2}, {0.05f, 3}, {0.1f, 5}, {1.0f, 8}, {0.02f, 1}, {0.3f, 8}};
    for (const row& r : rows) {
        const int before = c.steps;
        h.engine().frame(r.frame);
        EXPECT_EQ(c.steps - before, r.steps) << "a frame of " << r.frame << " s";
    }
    EXPECT_NEAR(h.engine().time().now(), 1.52, 1e-5) << "game time itself is not capped";
}

}  // namespace
}  // namespace wingle::testing
