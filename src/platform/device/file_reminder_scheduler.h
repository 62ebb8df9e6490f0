#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/device/notification_display.h"
#include "platform/device/reminder_scheduler.h"

namespace wingle {

// A reminder waiting in the file, due at a wall-clock time (seconds since 1970).
struct PendingReminder {
    std::int32_t id = 0;
    std::int64_t due = 0;
    Reminder content;
    bool delivering = false;  // about to be shown: a delivery killed then may have shown it
};

// The desktop's scheduler: pending reminders live in `<data dir>/reminders.json`, and a delivery
// run apart from the game (hourly, by a user timer) shows the due ones. Every change is a
// read, change and atomic rewrite under a lock on `reminders.lock`, so the game and a delivery
// running at the same moment do not lose each other's changes.
//
// A reminder with a slot replaces the one pending in that slot and every one without a slot (the
// ids an older launch remembered), so a lost progress file or two quick launches never pile them
// up. Delivery marks each reminder in the file before showing it and drops it after, so one killed
// part way shows nothing twice.
class FileReminderScheduler : public ReminderScheduler {
  public:
    using wall_clock = std::function<std::int64_t()>;
    FileReminderScheduler(std::string data_dir, wall_clock now);

    std::int32_t schedule(const Reminder& reminder) override;
    void cancel(std::int32_t id) override;

    // What the file holds now, earliest first.
    std::vector<PendingReminder> pending() const;
    // Shows every reminder that is due and drops it; one that could not be shown stays for the
    // next delivery, one a killed delivery had marked is dropped unshown. Returns how many were
    // shown.
    int deliver_due(NotificationDisplay& display);

    const std::string& path() const { return path_; }

  private:
    std::vector<PendingReminder> read() const;
    bool write(const std::vector<PendingReminder>& reminders, bool durable = false) const;
    // Marks the earliest due reminder as being delivered and returns it, or nothing.
    std::optional<PendingReminder> take_next_due(const std::vector<std::int32_t>& skipped);
    void settle(std::int32_t id, bool shown);
    std::int32_t fresh_id(const std::vector<PendingReminder>& taken);

    std::string dir_, path_;
    wall_clock now_;
    std::mt19937 random_;
};

}  // namespace wingle
