// The desktop's notifications without libnotify: nothing is shown and the reminders wait.
#include "platform/device/notification_display.h"

#include <gtest/gtest.h>

#include "platform/device/file_reminder_scheduler.h"
#include "platform/device/system_library.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

// A system without the library, or with one that lacks the functions asked for.
struct absent_library : LibraryLoader {
    // False makes open() fail with a reason; true lets it succeed while every find() returns null,
    // so the two ways of lacking the library are tested apart.
    explicit absent_library(bool opens) : opens_(opens) {}
    bool open(const std::string& soname, std::string& why) override {
        if (!opens_) why = soname + " is not installed";
        return opens_;
    }
    void* find(const char*) override { return nullptr; }
    bool opens_;
};

TEST(LibnotifyDisplay, WithoutTheLibraryNothingIsShownAndTheReminderWaits) {
    for (bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "a library without its functions" : "no library");
        Harness h(Harness::bare);
        scratch_folder dir;
        // The scheduler reads its time through the lambda, which refers to this variable, so
        // adding to it passes time without waiting. The reminder falls due at 1'700'000'060 and
        // the clock then jumps to 1'700'000'120.
        std::int64_t now = 1'700'000'000;
        FileReminderScheduler scheduler(dir.path, [&now] { return now; });
        scheduler.schedule({.delay_seconds = 60, .title = "Wingle", .message = "come back"});
        now += 120;

        LibnotifyDisplay display("Wingle", "", std::make_unique<absent_library>(opens));
        // Logged by the constructor, before anything is shown.
        EXPECT_TRUE(h.logged("reminders cannot be shown: libnotify.so.4: " +
                             std::string(opens ? "it has no function notify_init"
                                               : "libnotify.so.4 is not installed")));
        EXPECT_FALSE(display.show("Wingle", "come back"));
        EXPECT_EQ(scheduler.deliver_due(display), 0);
        const auto pending = scheduler.pending();
        ASSERT_EQ(pending.size(), 1u) << "the reminder waits for a delivery that can show it";
        // A failed delivery must not leave the reminder marked as under way; it is pending just as
        // before.
        EXPECT_FALSE(pending[0].delivering);

        // A display that works then delivers the same reminder, which shows that the failed
        // attempt did not use it up.
        RecordingNotificationDisplay working;
        EXPECT_EQ(scheduler.deliver_due(working), 1);
    }
}

}  // namespace
}  // namespace wingle::testing
