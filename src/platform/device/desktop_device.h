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

}  // namespace wingle
