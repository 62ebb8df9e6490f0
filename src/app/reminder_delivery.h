#pragma once

#include <string>

#include "platform/app/app.h"
#include "platform/device/device.h"
#include "platform/device/notification_display.h"

namespace wingle {

// `wingle --deliver-reminders`: shows the reminders in the data folder that are due and drops
// them, then ends; no window opens. Returns the process's exit code.
int deliver_reminders(App& app);
// The same for a given folder, display and clock; returns how many were shown.
int deliver_reminders(const std::string& data_dir, NotificationDisplay& display,
                      Device::wall_clock_fn now);

}  // namespace wingle
