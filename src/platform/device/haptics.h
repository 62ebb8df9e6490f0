#pragma once

#include <vector>

namespace wingle {

// The device's vibration, where it has one (a gamepad's rumble, a phone's motor): a pulse of
// `strength` (0 to 1) for `milliseconds`. Without one, a pulse does nothing.
class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void pulse(float strength, int milliseconds) = 0;
};

class NullHaptics : public Haptics {
  public:
    void pulse(float, int) override {}
};

// Keeps every pulse, for tests.
class RecordingHaptics : public Haptics {
  public:
    struct felt {
        float strength;
        int milliseconds;
    };
    void pulse(float strength, int milliseconds) override {
        pulses.push_back({strength, milliseconds});
    }
    std::vector<felt> pulses;
};

}  // namespace wingle
