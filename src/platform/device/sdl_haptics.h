#pragma once

#include <SDL.h>

#include <map>

#include "platform/device/haptics.h"

namespace wingle {

// SDL's rumble on every game controller the game has open, and its haptic API on any other
// device that has a rumble (a phone's vibrator shows up as one).
class SdlHaptics : public Haptics {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void pulse(float strength, int milliseconds) override;

  private:
    void pulse_haptic_devices(float strength, int milliseconds);

    bool tried_ = false;
    bool started_ = false;
    std::map<int, SDL_Haptic*> open_;  // by device index; null for one without a rumble
};

}  // namespace wingle
