// The desktop's reminders: kept in the data folder, shown by --deliver-reminders when due.
#include "platform/device/file_reminder_scheduler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

constexpr std::int64_t day = 86400;

// Schedulers from make read now through this on each call of their clock, so a test moves time on
// by changing now, even for a scheduler it already holds.
struct FileReminders : ::testing::Test {
    scratch_folder dir;
    std::int64_t now = 1'700'000'000;
    FileReminderScheduler make() {
        return FileReminderScheduler(dir.path, [this] { return now; });
    }
    static Reminder in(std::int64_t seconds, const std::string& title) {
        return {.delay_seconds = seconds, .title = title, .message = title + " message"};
    }
};

TEST_F(FileReminders, KeepsScheduledRemindersAcrossLaunches) {
    std::int32_t a, b;
    {
        // This scheduler is gone before the next make(), so what the new one lists can only come
        // from the folder.
        auto s = make();
        a = s.schedule(in(2 * day, "two"));
        b = s.schedule(in(day, "one"));
    }
    EXPECT_NE(a, b);
    const auto pending = make().pending();
    ASSERT_EQ(pending.size(), 2u);
    // The order is by due time, not by scheduling: "one" was added second but is due a day
    // earlier.
    EXPECT_EQ(pending[0].id, b);
    EXPECT_EQ(pending[0].due, now + day);
    EXPECT_EQ(pending[0].content.title, "one");
    EXPECT_EQ(pending[0].content.message, "one message");
    EXPECT_EQ(pending[1].id, a);
    EXPECT_FALSE(std::filesystem::exists(dir.file("reminders.json.tmp")));
}

TEST_F(FileReminders, CancelDropsOnlyThatIdAndIgnoresUnknownOnes) {
    auto s = make();
    const auto a = s.schedule(in(day, "a"));
    const auto b = s.schedule(in(day, "b"));
    s.cancel(a);
    // A repeated cancel and an id never handed out both have to leave b alone.
    s.cancel(a);
    s.cancel(123456);
    const auto pending = s.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, b);
}

TEST_F(FileReminders, DeliveryShowsTheDueOnesAndKeepsTheRest) {
    auto s = make();
    s.schedule(in(day, "first"));
    const auto later = s.schedule(in(3 * day, "third"));
    s.schedule(in(2 * day, "second"));
    // Lands exactly on the due time of "second", which already counts as due; "third" still has a
    // day to go. The two are shown in order of due time, though "third" was scheduled between
    // them.
    now += 2 * day;
    RecordingNotificationDisplay display;
    EXPECT_EQ(s.deliver_due(display), 2);
    ASSERT_EQ(display.shown.size(), 2u);
    EXPECT_EQ(display.shown[0].title, "first");
    EXPECT_EQ(display.shown[1].title, "second");
    EXPECT_EQ(display.shown[1].message, "second message");
    ASSERT_EQ(s.pending().size(), 1u);
    EXPECT_EQ(s.pending()[0].id, later);

    EXPECT_EQ(s.deliver_due(display), 0) << "a shown reminder is shown once";
    EXPECT_EQ(display.shown.size(), 2u);
}

TEST_F(FileReminders, AReminderThatCouldNotBeShownWaitsForTheNextDelivery) {
    auto s = make();
    s.schedule(in(day, "due"));
    now += day;
    RecordingNotificationDisplay broken;
    broken.works = false;
    // The count covers reminders really shown, and a failed one stays pending, so the working
    // display below gets it.
    EXPECT_EQ(s.deliver_due(broken), 0);
    EXPECT_EQ(s.pending().size(), 1u);
    RecordingNotificationDisplay display;
    EXPECT_EQ(s.deliver_due(display), 1);
    EXPECT_TRUE(s.pending().empty());
}

TEST_F(FileReminders, ABrokenFileIsSetAsideAndSchedulingGoesOn) {
    // The text breaks off inside an entry and cannot be parsed. Its content must turn up unchanged
    // under the .broken name, while the scheduler starts again with an empty list.
    dir.write("reminders.json", "{\"reminders\": [ {\"id\": ");
    auto s = make();
    const auto id = s.schedule(in(day, "fresh"));
    ASSERT_EQ(s.pending().size(), 1u);
    EXPECT_EQ(s.pending()[0].id, id);
    EXPECT_EQ(dir.read("reminders.json.broken"), "{\"reminders\": [ {\"id\": ");
}

TEST_F(FileReminders, IdsArePositiveAndDistinct) {
    auto s = make();
    std::set<std::int32_t> ids;
    // A set drops duplicates, so 50 entries mean 50 different ids, even for reminders with the
    // same content and due time.
    for (int i = 0; i < 50; ++i) ids.insert(s.schedule(in(day, "r")));
    EXPECT_EQ(ids.size(), 50u);
    // The set is sorted, so checking its smallest id covers them all.
    EXPECT_GT(*ids.begin(), 0);
}

}  // namespace
}  // namespace wingle::testing
