#include "platform/app/prompt_wakeups.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
// C libraries older than the calls (or without them) build the fallback below.
#if defined(__linux__) && defined(SYS_sched_getattr) && defined(SYS_sched_setattr)
#define WINGLE_SCHED_ATTR 1
#include <cerrno>
#include <cstdint>
#include <cstring>
#endif

namespace wingle {

#if defined(WINGLE_SCHED_ATTR)
namespace {

// The kernel's struct sched_attr as first published; its own header clashes with <sched.h>.
struct sched_attr_v0 {
    uint32_t size;
    uint32_t sched_policy;
    uint64_t sched_flags;
    int32_t sched_nice;
    uint32_t sched_priority;
    uint64_t sched_runtime;
    uint64_t sched_deadline;
    uint64_t sched_period;
};
static_assert(sizeof(sched_attr_v0) == 48);

// The shortest slice the kernel accepts. A frame's few milliseconds of work still run through,
// preempted only where other threads wait, and the waiting thread's deadline comes first.
constexpr uint64_t slice_ns = 100'000;
constexpr uint64_t reset_on_fork = 0x01;

}  // namespace

std::string ask_for_prompt_wakeups() {
    sched_attr_v0 attr{};
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0)
        return std::string("frame pacing: the scheduler's settings are unreadable (") +
               std::strerror(errno) + ")";
    // A policy chosen from outside (chrt, a real-time class) is left as it is.
    if (attr.sched_policy != SCHED_OTHER) return "frame pacing: the thread's own scheduling kept";
    attr.size = sizeof attr;
    attr.sched_runtime = slice_ns;
    // The threads started from this one later (workers, SDL's) keep the kernel's default slice.
    attr.sched_flags |= reset_on_fork;
    if (syscall(SYS_sched_setattr, 0, &attr, 0) != 0)
        return std::string("frame pacing: no short scheduler slice (") + std::strerror(errno) + ")";
    // Kernels before 6.12 accept the slice and ignore it; they report none back.
    sched_attr_v0 granted{};
    if (syscall(SYS_sched_getattr, 0, &granted, sizeof granted, 0) != 0 ||
        granted.sched_runtime != slice_ns)
        return "frame pacing: this kernel keeps its default scheduler slice";
    return "frame pacing: a 0.1 ms scheduler slice, so the frame thread wakes on time on a busy "
           "machine";
}
#else
std::string ask_for_prompt_wakeups() {
    return "frame pacing: the system's default scheduling";
}
#endif

}  // namespace wingle
