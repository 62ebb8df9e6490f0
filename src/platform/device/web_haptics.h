#pragma once

#include "platform/device/haptics.h"

namespace wingle {

// The browser's vibration (navigator.vibrate): phones that have a motor feel the pulse's length;
// the strength is the phone's own. Elsewhere a pulse does nothing.
class WebHaptics : public Haptics {
  public:
    void pulse(float strength, int milliseconds) override;
};

}  // namespace wingle
