#pragma once

#include <functional>
#include <utility>

#include "platform/device/device.h"

namespace wingle {

// Opens addresses in the desktop's browser.
class SdlUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override;
};

// Keeps the addresses out of any browser and writes each to the log (runs without a window).
class LoggingUrlOpener : public UrlOpener {
  public:
    bool open(const std::string& url) override;
};

// Puts the desktop's services in place of the recording ones, once the data folder is known:
// libcurl, the clipboard and viewer for shares, the reminders file, a blank screen of the canvas
// size until a renderer brings its own reader. Without a window addresses only go to the log.
void use_desktop_services(Device& device, bool windowed,
                          std::function<std::pair<int, int>()> canvas_size);

}  // namespace wingle
