#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/device/reminder_scheduler.h"

namespace wingle {

// The game's reminder service: at every launch it replaces the ten reminders of the last launch
// with ten new ones, one to ten days ahead. The first copy lives across scene loads; every later
// copy removes itself, so this happens once a launch.
class AdController : public Component {
  public:
    static inline Ref<AdController> Instance;

    void awake() override;
    void start() override;

    Routine SendLocalNotification();
};

// "It's been so long since you have played <product> Tap here to play now".
std::string reminder_message(const std::string& product_name);
// The reminder for one slot, `delay_seconds` from now.
Reminder reminder_for(const std::string& product_name, std::int64_t delay_seconds);

}  // namespace wingle
