// The frame thread's short scheduler slice: its own only, never its later threads', never over a
// policy chosen from outside. Each case runs on a thread of its own, so the test process keeps
// its scheduling.
#include "platform/app/prompt_wakeups.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace wingle::testing {
namespace {

#if defined(__linux__) && defined(SYS_sched_getattr)
struct Slice {
    uint32_t size, policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime, deadline, period;
};

Slice own_slice() {
    Slice s{};
    syscall(SYS_sched_getattr, 0, &s, sizeof s, 0);
    return s;
}

constexpr uint64_t short_slice = 100'000;

TEST(PromptWakeups, OnlyTheAskingThreadGetsTheShortSlice) {
    Slice before{}, after{}, later{};
    std::string line;
    std::thread([&] {
        before = own_slice();
        line = ask_for_prompt_wakeups();
        after = own_slice();
        std::thread([&] { later = own_slice(); }).join();
    }).join();
    if (after.runtime != short_slice) GTEST_SKIP() << "this kernel: " << line;
    EXPECT_EQ(after.policy, before.policy);
    EXPECT_EQ(after.nice, before.nice);
    // A worker or SDL's audio thread started from the frame thread has the kernel's default.
    EXPECT_EQ(later.runtime, before.runtime) << line;
    EXPECT_EQ(later.policy, before.policy);
}

TEST(PromptWakeups, KeepsAPolicyChosenFromOutside) {
    Slice before{}, after{};
    std::string line;
    bool batch = false;
    std::thread([&] {
        const sched_param none{};
        batch = sched_setscheduler(0, SCHED_BATCH, &none) == 0;
        before = own_slice();
        line = ask_for_prompt_wakeups();
        after = own_slice();
    }).join();
    if (!batch) GTEST_SKIP() << "no SCHED_BATCH here";
    EXPECT_EQ(after.policy, static_cast<uint32_t>(SCHED_BATCH));
    EXPECT_EQ(after.runtime, before.runtime);
    EXPECT_NE(line.find("kept"), std::string::npos) << line;
}
#endif

}  // namespace
}  // namespace wingle::testing
