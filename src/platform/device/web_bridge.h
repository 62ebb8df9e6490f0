#pragma once

#include "platform/device/simulated_bridge.h"

namespace wingle {

class Device;

// The browser's answer to a send intent: the Web Share sheet (with the picture as a file where
// the browser can share files), else the clipboard with the same short note as the desktop.
class WebBridge : public SimulatedBridge {
  public:
    explicit WebBridge(Device& device);
    ~WebBridge() override;

  protected:
    void started(const Intent& intent) override;
};

}  // namespace wingle
