// The reminder service: at each launch the ten reminders of the last launch make way for ten new
// ones, one to ten days ahead, from the second frame on.
#include "services/ad_controller.h"

#include <gtest/gtest.h>

#include "app/reminder_delivery.h"
#include "platform/device/device.h"
#include "platform/device/file_reminder_scheduler.h"
#include "platform/prefs/prefs_store.h"
#include "scenes/reminder_service.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

// In seconds, the unit of both the reminders' delays and the wall clock.
constexpr std::int64_t day = 86400;

// Keeps every call in one list, so the order of cancels and schedules shows.
struct call_log_scheduler : ReminderScheduler {
    std::vector<std::string> calls;
    std::vector<Reminder> scheduled;
    // The first id is 500, so slot i gets 499 + i. That keeps new ids apart from the stored 101 to
    // 110 of the later-launch test and from the -1 read for a missing key.
    std::int32_t next_id = 500;
    std::int32_t schedule(const Reminder& r) override {
        scheduled.push_back(r);
        calls.push_back("schedule " + std::to_string(next_id));
        return next_id++;
    }
    // A cancel is only logged and takes nothing out of scheduled, so that list's size is the
    // number of schedule calls made so far.
    void cancel(std::int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
};

// One launch of the game: a home scene carrying the service, and a run scene without it.
struct launch {
    Harness h{Harness::bare};
    call_log_scheduler* scheduler = nullptr;

    launch() {
        auto s = std::make_unique<call_log_scheduler>();
        // The device takes ownership in the next line, so the plain pointer is taken first; it is
        // good for as long as the device keeps this scheduler.
        scheduler = s.get();
        h.engine().device().set_reminders(std::move(s));
        h.engine().device().app().product_name = "Wingle Vrink";
        h.engine().scene_list().add(
            {"WingleVrink", [](Engine& e) { templates::reminder_service(e); }});
        // An empty scene to go to, so that a test can leave home and come back.
        h.engine().scene_list().add({"0_", [](Engine&) {}});
    }
    void home() { h.engine().load_scene_now("WingleVrink"); }
};

TEST(AdController, FirstLaunchSchedulesTenRemindersOneToTenDaysAhead) {
    launch l;
    l.home();
    // The first frame schedules nothing and each later one fills at least one slot until all ten
    // are done, so eleven frames are enough and the twelfth is spare.
    l.h.frames(12);
    ASSERT_EQ(l.scheduler->scheduled.size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const Reminder& r = l.scheduler->scheduled[static_cast<size_t>(i - 1)];
        // Slot 1 is due after 86400 s and slot 10 after 864000 s.
        EXPECT_EQ(r.delay_seconds, i * day);
        EXPECT_EQ(r.title, "Wingle Vrink");
        EXPECT_EQ(r.message,
                  "It's been so long since you have played Wingle Vrink Tap here to play now");
        EXPECT_EQ(r.small_icon_color, (Color{0, 0.6f, 1, 1}));
        EXPECT_EQ(r.icon, small_icon::bell);
        EXPECT_EQ(l.h.prefs().get_int("Notification_" + std::to_string(i), -1), 499 + i);
    }
    // rfind from position 0 tests only the start of the text. No ids are stored on a first launch,
    // so there is nothing to cancel.
    for (const auto& call : l.scheduler->calls) EXPECT_EQ(call.rfind("schedule", 0), 0u) << call;
}

TEST(AdController, ALaterLaunchCancelsEachStoredIdJustBeforeReplacingIt) {
    launch l;
    // Stands in for the last launch: slots 1 to 10 hold ids 101 to 110.
    for (int i = 1; i <= 10; ++i) l.h.prefs().set_int("Notification_" + std::to_string(i), 100 + i);
    l.home();
    l.h.frames(12);
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) {
        // The log must run cancel 101, schedule 500, cancel 102, schedule 501 and so on.
        // Cancelling all ten first would give the same calls in another order and fail.
        expected.push_back("cancel " + std::to_string(100 + i));
        expected.push_back("schedule " + std::to_string(499 + i));
        EXPECT_EQ(l.h.prefs().get_int("Notification_" + std::to_string(i)), 499 + i);
    }
    EXPECT_EQ(l.scheduler->calls, expected);
}

TEST(AdController, LeavesTheFirstFrameAloneThenTakesOneSlotAFrame) {
    launch l;
    l.home();
    l.h.frame();
    EXPECT_TRUE(l.scheduler->calls.empty());
    l.h.frame();
    size_t done = l.scheduler->scheduled.size();
    // The second frame may fill one slot or two; from then on the loop demands exactly one a
    // frame.
    EXPECT_GE(done, 1u);
    EXPECT_LE(done, 2u);
    while (done < 10) {
        l.h.frame();
        EXPECT_EQ(l.scheduler->scheduled.size(), done + 1);
        done = l.scheduler->scheduled.size();
    }
    // Further frames must not start an eleventh slot.
    l.h.frames(3);
    EXPECT_EQ(l.scheduler->scheduled.size(), 10u);
}

TEST(AdController, ReturningHomeInTheSameLaunchSchedulesNothing) {
    launch l;
    l.home();
    l.h.frames(12);
    AdController* first = AdController::Instance.get_or_null();
    ASSERT_NE(first, nullptr);
    for (int round = 0; round < 2; ++round) {
        l.h.engine().load_scene("0_");
        l.h.frames(5);
        l.h.engine().load_scene("WingleVrink");
        l.h.frames(12);
    }
    // Cancels are logged here too, so ten calls mean that coming home neither scheduled again nor
    // cancelled anything.
    EXPECT_EQ(l.scheduler->calls.size(), 10u);
    // The home scene builds the service anew on each visit, yet the first one must survive the
    // scene changes and remain the only one.
    EXPECT_EQ(AdController::Instance.get_or_null(), first);
    EXPECT_EQ(l.h.engine().find_all<AdController>().size(), 1u);
}

TEST(AdController, RemindersNameTheProductTheAppIsKnownBy) {
    launch l;
    // Replaces the name set by the constructor, before the home scene brings in the service that
    // reads it.
    l.h.engine().device().app().product_name = "Sky Knot";
    l.home();
    l.h.frames(12);
    ASSERT_EQ(l.scheduler->scheduled.size(), 10u);
    for (const Reminder& r : l.scheduler->scheduled) {
        EXPECT_EQ(r.title, "Sky Knot");
        EXPECT_EQ(r.message,
                  "It's been so long since you have played Sky Knot Tap here to play now");
    }
}

// Two launches three days apart against the desktop's reminders file and a saved progress file.
class DesktopReminders : public ::testing::Test {
  protected:
    // Each call is a launch of its own with a new engine; only the files in dir and the clock
    // value carry over to the next.
    void run_launch() {
        Harness h(Harness::bare);
        h.engine().set_prefs(std::make_unique<PrefsStore>(dir.path));
        h.engine().device().app().data_dir = dir.path;
        h.engine().device().app().product_name = "Wingle Vrink";
        // The clock reads now at each call, so a test moves time on by changing that member
        // between launches.
        h.engine().device().set_wall_clock([this] { return now; });
        Device& device = h.engine().device();
        device.set_reminders(std::make_unique<FileReminderScheduler>(
            dir.path, [&device] { return device.wall_clock(); }));
        h.engine().scene_list().add(
            {"WingleVrink", [](Engine& e) { templates::reminder_service(e); }});
        h.engine().load_scene_now("WingleVrink");
        h.frames(12);
        // saved() opens the folder with a new store, so the progress has to be on disk before this
        // launch ends.
        h.engine().prefs().flush_and_sync();
    }
    std::map<std::string, std::int32_t> saved() { return PrefsStore(dir.path).values(); }

    scratch_folder dir;
    std::int64_t now = 1'700'000'000;
};

TEST_F(DesktopReminders, AfterTwoLaunchesTheFileHoldsExactlyTheTenNewReminders) {
    run_launch();
    const auto first_ids = saved();
    now += 3 * day;
    run_launch();
    const auto ids = saved();
    const auto pending = FileReminderScheduler(dir.path, [this] { return now; }).pending();
    ASSERT_EQ(pending.size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const std::string key = "Notification_" + std::to_string(i);
        const PendingReminder& r = pending[static_cast<size_t>(i - 1)];
        // The next launch cancels by the saved id, so it has to match the id in the reminders
        // file.
        EXPECT_EQ(r.id, ids.at(key));
        // Ids are not handed out again, so an id kept from the first launch cannot name one of the
        // new reminders.
        EXPECT_NE(r.id, first_ids.at(key));
        EXPECT_EQ(r.due, now + i * day);
        EXPECT_EQ(r.content.title, "Wingle Vrink");
    }
}

TEST_F(DesktopReminders, DeliveryShowsTheDueOnesAndDropsThem) {
    run_launch();
    RecordingNotificationDisplay display;
    // One second past the third day, the reminders of days 1, 2 and 3 are due, which leaves seven,
    // with day 4 at the front.
    EXPECT_EQ(deliver_reminders(dir.path, display, [this] { return now + 3 * day + 1; }), 3);
    ASSERT_EQ(display.shown.size(), 3u);
    EXPECT_EQ(display.shown[0].title, "Wingle Vrink");
    EXPECT_EQ(display.shown[0].message,
              "It's been so long since you have played Wingle Vrink Tap here to play now");
    const auto pending = FileReminderScheduler(dir.path, [this] { return now; }).pending();
    ASSERT_EQ(pending.size(), 7u);
    EXPECT_EQ(pending.front().due, now + 4 * day);

    // The next launch cancels the shown ones to no effect and the rest for real.
    now += 3 * day + 1;
    run_launch();
    // If the seven still waiting were not cancelled, the file would hold 17.
    EXPECT_EQ(FileReminderScheduler(dir.path, [this] { return now; }).pending().size(), 10u);
}

}  // namespace
}  // namespace wingle::testing
