// Routines wait in scaled game time and end with the component that owns them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "support/harness.h"

namespace wingle::testing {
namespace {

// Starts coroutines on components, steps the engine frame by frame and checks what they recorded.
// start_routine hands a Routine to the engine, which resumes it until it returns, throws, or its
// object is hidden or removed; routine_count tells how many are left. A Routine can await another:
// the parent goes on when the child ends, and a missing reference in the child or the loss of
// their component ends both. The last test checks exceptions thrown from update instead of a
// routine.
struct Waiter : Component {
    std::vector<double> stamps;
    // The second wait counts from the frame in which the first ended, so lateness can add up: the
    // test allows one frame for the first stamp and two for the second.
    Routine wait_twice(double s) {
        co_await wait_seconds(s);
        stamps.push_back(engine().time().now());
        co_await wait_seconds(s);
        stamps.push_back(engine().time().now());
    }
    // Stamped with the unscaled clock, because game time stands still at a scale of 0.
    Routine unscaled(double s) {
        co_await wait_seconds_unscaled(s);
        stamps.push_back(engine().time().unscaled_now());
    }
    Routine throws_midway(int* reached) {
        *reached = 1;
        co_await next_frame();
        throw MissingReference("gone");
        *reached = 2;
    }
    // Never returns by itself. The first count comes before the first wait and then one in each
    // frame, so 3 frames give 4.
    Routine counts(int* n) {
        while (true) {
            ++*n;
            co_await next_frame();
        }
    }
    // Its frame carries numbers of its own across a wait.
    Routine keeps(int id, std::vector<int>* kept) {
        // A local that is used on both sides of a co_await lives in the coroutine's frame, so
        // memory shared with another routine would show up as foreign numbers here.
        std::array<int, 48> mine;
        mine.fill(id);
        co_await next_frame();
        const bool whole = std::all_of(mine.begin(), mine.end(), [&](int v) { return v == id; });
        kept->push_back(whole ? id : -1);
    }
};

using step = std::pair<std::string, double>;

// A routine that awaits others: each step notes the game time it ran at.
struct Nester : Component {
    std::vector<step>* steps;
    explicit Nester(std::vector<step>* s) : steps(s) {}
    void note(const std::string& what) { steps->emplace_back(what, engine().time().now()); }
    Routine child(double s) {
        note("child starts");
        co_await wait_seconds(s);
        note("child ends");
    }
    // The co_return makes this a coroutine although it never waits. It covers a child that ends
    // without suspending, after which the parent must go on at the same game time.
    Routine quick_child() {
        note("quick child");
        co_return;
    }
    // Waits first, so that the exception comes while the parent is suspended on this child.
    Routine failing_child() {
        co_await next_frame();
        throw MissingReference("the child's object is gone");
    }
    Routine parent() {
        note("parent starts");
        co_await child(0.5);
        note("parent goes on");
        co_await quick_child();
        co_await child(0.25);
        note("parent ends");
    }
    Routine grandparent() {
        co_await parent();
        note("grandparent ends");
    }
    Routine parent_of_failing() {
        co_await failing_child();
        note("after the failure");
    }
};

TEST(NestedRoutine, AParentResumesWhenTheRoutineItAwaitsEnds) {
    Harness h{Harness::bare};
    std::vector<step> steps;
    Nester& n = h.engine().create("n").add<Nester>(&steps);
    n.start_routine(n.grandparent());
    // The waits add up to 0.75 s, which leaves a quarter of a second to spare.
    h.seconds(1);
    const std::vector<step> expected = {
        {"parent starts", 0},    {"child starts", 0},   {"child ends", 0.5},
        {"parent goes on", 0.5}, {"quick child", 0.5},  {"child starts", 0.5},
        {"child ends", 0.75},    {"parent ends", 0.75}, {"grandparent ends", 0.75}};
    // Must stop the test on a mismatch, since the loop indexes `steps` by the expected size.
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps[i].first, expected[i].first) << i;
        // A wait ends on a frame, so a step may come up to one frame late; the 1e-6 allows for
        // rounding.
        EXPECT_NEAR(steps[i].second, expected[i].second, 1.0 / 60 + 1e-6) << i;
    }
    EXPECT_EQ(h.engine().routine_count(), 0u);
}

TEST(NestedRoutine, AMissingReferenceInTheChildEndsTheParentToo) {
    Harness h{Harness::bare};
    std::vector<step> steps;
    Nester& n = h.engine().create("n").add<Nester>(&steps);
    n.start_routine(n.parent_of_failing());
    h.frames(3);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(h.logged("the child's object is gone"));
    EXPECT_EQ(h.engine().routine_count(), 0u);
}

TEST(NestedRoutine, BothEndWithTheirComponent) {
    for (bool remove : {false, true}) {
        Harness h{Harness::bare};
        std::vector<step> steps;
        Nester& n = h.engine().create("n").add<Nester>(&steps);
        n.start_routine(n.parent());
        // Falls inside the child's 0.5 s wait, so parent and child are both suspended. The full
        // second that follows would take a surviving child past its end and add steps.
        h.seconds(0.2);
        if (remove) {
            h.engine().destroy(n.object());
        } else {
            n.object().set_active(false);
        }
        h.seconds(1);
        EXPECT_EQ(steps.size(), 2u) << (remove ? "removed" : "hidden") << ": only the starts ran";
        EXPECT_EQ(h.engine().routine_count(), 0u);
    }
}

// No frame has run when a test begins, so game time is 0 and stamps compare directly with the
// lengths of the waits.
struct RoutineTest : ::testing::Test {
    Harness h{Harness::bare};
    Waiter& waiter = h.engine().create("waiter").add<Waiter>();
};

TEST_F(RoutineTest, WaitSecondsFollowsTheTimeScale) {
    h.engine().time().time_scale = 0.5f;
    waiter.start_routine(waiter.wait_twice(1));
    h.frames(180);  // 3 s of real time at half speed: only the first wait is over
    ASSERT_EQ(waiter.stamps.size(), 1u);
    EXPECT_NEAR(waiter.stamps[0], 1, 1.0 / 60);
    // 240 frames in all: 4 s of real time, 2 s of game time, just where the second wait ends.
    h.frames(60);
    ASSERT_EQ(waiter.stamps.size(), 2u);
    EXPECT_NEAR(waiter.stamps[1], 2, 2.0 / 60);
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTheTimeScale) {
    h.engine().time().time_scale = 0;
    waiter.start_routine(waiter.unscaled(0.5));
    // The wait needs 30 frames; 35 leave a small margin.
    h.frames(35);
    ASSERT_EQ(waiter.stamps.size(), 1u);
    EXPECT_NEAR(waiter.stamps[0], 0.5, 1.0 / 60);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsHiddenOrRemoved) {
    for (bool remove : {false, true}) {
        int n = 0;
        Waiter& w = h.engine().create("w").add<Waiter>();
        w.start_routine(w.counts(&n));
        h.frames(3);
        EXPECT_EQ(n, 4);
        if (remove) {
            h.engine().destroy(w.object());
        } else {
            w.object().set_active(false);
        }
        // A destroyed object stays until the end of the next frame, but its routine must not run
        // in that frame either, or n would reach 5.
        h.frames(3);
        EXPECT_EQ(n, 4) << (remove ? "removed" : "hidden");
        if (!remove) {
            w.object().set_active(true);
            h.frames(2);
            EXPECT_EQ(n, 4) << "a hidden object's routine does not come back";
        }
    }
}

// Frames are kept for reuse, and beyond the room kept for them come from the heap: routines
// alive together, and those that come after them in the frames they left, share no memory.
TEST_F(RoutineTest, RoutinesAliveTogetherOrOneAfterAnotherKeepTheirOwnFrames) {
    constexpr int together = 600;  // of some 250 bytes each: more than the kept room holds
    for (int round = 0; round < 3; ++round) {
        std::vector<int> kept;
        for (int id = 0; id < together; ++id) waiter.start_routine(waiter.keeps(id, &kept));
        h.frames(2);
        ASSERT_EQ(kept.size(), static_cast<size_t>(together)) << "round " << round;
        // The order in which routines resume is not checked. Once sorted, kept[id] == id holds
        // only if each routine reported its own id once; a -1 from a damaged frame would sort to
        // the front.
        std::sort(kept.begin(), kept.end());
        for (int id = 0; id < together; ++id) ASSERT_EQ(kept[id], id) << "round " << round;
    }
}

TEST_F(RoutineTest, MissingReferenceEndsOnlyThatRoutine) {
    int reached = 0, n = 0;
    waiter.start_routine(waiter.throws_midway(&reached));
    // Started after the failing routine, so it also shows that the exception does not stop the
    // routines behind it.
    waiter.start_routine(waiter.counts(&n));
    h.frames(3);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(h.engine().routine_count(), 1u);
    EXPECT_TRUE(h.logged("gone"));
    EXPECT_EQ(Log::error_count(), 0);
}

struct Thrower : Component {
    int updates = 0;
    bool bug = false;
    void update() override {
        ++updates;
        if (bug) throw std::logic_error("a real bug");
        // Throws MissingReference, so the second increment is skipped: two frames leave `updates`
        // at 2, where a call that returned would give 4.
        object().child(5);  // no such child
        ++updates;
    }
};

TEST(GuardTest, MissingReferenceIsQuietButOtherExceptionsAreCountedErrors) {
    Harness h{Harness::bare};
    auto& t = h.engine().create("t").add<Thrower>();
    auto& other = h.engine().create("other").add<Thrower>();
    other.bug = true;
    h.allow_errors();
    h.frames(2);
    EXPECT_EQ(t.updates, 2)
        << "each update ends at the missing child, and the next frame runs again";
    EXPECT_TRUE(h.logged("has no child 5"));
    // One for each frame's logic_error from `other`; the missing child in `t` adds nothing.
    EXPECT_EQ(Log::error_count(), 2);
}

}  // namespace
}  // namespace wingle::testing
