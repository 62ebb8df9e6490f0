// Reminders never pile up, whatever the launches remember of their ids, and a delivery killed part
// way shows nothing twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/device/file_reminder_scheduler.h"
#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

// Times are whole seconds, and the tests' clocks begin at a fixed start, so no result depends on
// when they run.
constexpr std::int64_t day = 86400;
constexpr std::int64_t start = 1'700'000'000;

// No id is handed over, which leaves the slot to tie a reminder to the one an earlier launch
// scheduled.
Reminder in_slot(int slot, std::int64_t delay, const std::string& title) {
    Reminder r{.delay_seconds = delay, .title = title, .message = title};
    r.slot = slot;
    return r;
}

TEST(ReminderPile, EachLaunchReplacesTheTenSlotsWhateverTheIdsSay) {
    scratch_folder dir;
    std::int64_t now = start;
    // Three launches, none of which knows the ids of the one before (a lost progress file).
    for (int launch = 1; launch <= 3; ++launch) {
        // Each launch gets a new scheduler that shares only the folder with the last. The clock is
        // captured by reference, so it follows later changes to now.
        FileReminderScheduler s(dir.path, [&now] { return now; });
        for (int slot = 1; slot <= 10; ++slot)
            s.schedule(in_slot(slot, slot * day, "launch " + std::to_string(launch)));
        // Three launches move the clock by 180 seconds, far short of the shortest delay of one
        // day, so nothing falls due. Without replacement 30 reminders would be pending.
        now += 60;
    }
    FileReminderScheduler s(dir.path, [&now] { return now; });
    const auto pending = s.pending();
    ASSERT_EQ(pending.size(), 10u);
    // Ten pending reminders could still crowd into a few slots; ten different slots among ten
    // reminders means one in each.
    std::map<int, int> per_slot;
    for (const auto& r : pending) {
        ++per_slot[r.content.slot];
        EXPECT_EQ(r.content.title, "launch 3");
    }
    EXPECT_EQ(per_slot.size(), 10u);
}

TEST(ReminderPile, AFileOf100000PendingIsSetAsideAndTheSlotsStartAfresh) {
    scratch_folder dir;
    {
        nlohmann::json list = nlohmann::json::array();
        // Due times run from start + 1 to start + 100000, all ahead of the clock, so none of them
        // could be dropped for being overdue.
        for (int i = 1; i <= 100000; ++i)
            list.push_back({{"id", i}, {"due", start + i}, {"title", "old"}, {"message", "old"}});
        std::ofstream(dir.file("reminders.json")) << nlohmann::json{{"reminders", list}}.dump();
    }
    FileReminderScheduler s(dir.path, [] { return start; });
    for (int slot = 1; slot <= 10; ++slot) s.schedule(in_slot(slot, slot * day, "new"));
    EXPECT_EQ(s.pending().size(), 10u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("reminders.json.broken")));
}

// Shows the first reminder, then dies as a killed delivery would: nothing after it runs.
struct killed_after_one : NotificationDisplay {
    std::vector<std::string> shown;
    bool show(const std::string& title, const std::string&) override {
        // Thrown before the title is recorded, so shown holds exactly the one reminder that got
        // through.
        if (!shown.empty()) throw std::runtime_error("killed");
        shown.push_back(title);
        return true;
    }
};

TEST(ReminderPile, ADeliveryKilledPartWayShowsNothingTwice) {
    scratch_folder dir;
    std::int64_t now = start;
    {
        FileReminderScheduler s(dir.path, [&now] { return now; });
        for (int slot = 1; slot <= 3; ++slot)
            s.schedule(in_slot(slot, slot * 60, "reminder " + std::to_string(slot)));
    }
    // The three were due after 60, 120 and 180 seconds, so a day later one delivery has them all
    // to show.
    now += day;
    killed_after_one first;
    {
        FileReminderScheduler s(dir.path, [&now] { return now; });
        EXPECT_THROW(s.deliver_due(first), std::runtime_error);
    }
    RecordingNotificationDisplay next;
    // A fresh scheduler knows only what the folder says, so reminder 1 must already have been
    // struck off there when the first delivery broke off.
    FileReminderScheduler s(dir.path, [&now] { return now; });
    s.deliver_due(next);
    // Tallies both deliveries together. Reminder 1 comes from the first and reminder 3 from the
    // second; reminder 2, being shown at the kill, may be missing but must not count twice.
    std::map<std::string, int> times;
    for (const auto& t : first.shown) ++times[t];
    for (const auto& n : next.shown) ++times[n.title];
    for (const auto& [title, n] : times) EXPECT_EQ(n, 1) << title << " shown " << n << " times";
    EXPECT_EQ(times.count("reminder 1"), 1u);
    EXPECT_EQ(times.count("reminder 3"), 1u) << "only the one being shown at the kill is lost";
    EXPECT_TRUE(s.pending().empty());
}

}  // namespace
}  // namespace wingle::testing
