#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace wingle {

enum class small_icon { bell };

// A local notification to show later. The app's own icon is its large icon.
struct Reminder {
    std::int64_t delay_seconds = 0;
    std::string title;
    std::string message;
    Color small_icon_color;
    small_icon icon = small_icon::bell;
    // The game's name for the reminder: a new one replaces whatever its slot held, whichever
    // launch scheduled that. 0 for none.
    int slot = 0;
};

// The phone's local-notification scheduler. Ids stay valid across launches; cancelling an id that
// was shown or cancelled already does nothing.
class ReminderScheduler {
  public:
    virtual ~ReminderScheduler() = default;
    virtual std::int32_t schedule(const Reminder& reminder) = 0;
    virtual void cancel(std::int32_t id) = 0;
};

// Keeps what it was asked, in order; ids count from 1.
class RecordingReminderScheduler : public ReminderScheduler {
  public:
    struct scheduled_reminder {
        std::int32_t id;
        Reminder reminder;
    };
    std::int32_t schedule(const Reminder& reminder) override {
        scheduled.push_back({next_id, reminder});
        return next_id++;
    }
    void cancel(std::int32_t id) override { cancelled.push_back(id); }

    std::vector<scheduled_reminder> scheduled;
    std::vector<std::int32_t> cancelled;
    std::int32_t next_id = 1;
};

}  // namespace wingle
