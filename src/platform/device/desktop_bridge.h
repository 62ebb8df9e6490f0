#pragma once

#include <string>

#include "platform/device/simulated_bridge.h"

namespace wingle {

class Device;

// The desktop's answer to a send intent: text goes to the clipboard with a short on-screen note;
// a picture opens in the desktop's default viewer.
class DesktopBridge : public SimulatedBridge {
  public:
    // `opener` is the program given the picture's path as its one argument; empty: xdg-open.
    explicit DesktopBridge(Device& device, std::string opener = {});

  protected:
    void started(const Intent& intent) override;

  private:
    void share_text(const Intent& intent);
    void open_picture(const std::string& address);

    Device& device_;
    std::string opener_;
};

}  // namespace wingle
