#pragma once

#include <functional>
#include <utility>

#include "platform/device/device.h"

namespace wingle {

// Puts the platform's own services in place of the recording ones, once the data folder is
// known: web addresses, HTTP, shares, reminders, and a blank screen of the canvas size until a
// renderer brings its own reader. Without a window addresses only go to the log.
void use_device_services(Device& device, bool windowed,
                         std::function<std::pair<int, int>()> canvas_size);

}  // namespace wingle
