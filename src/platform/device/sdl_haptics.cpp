#include "platform/device/sdl_haptics.h"

#include <algorithm>

namespace wingle {

SdlHaptics::SdlHaptics() = default;

SdlHaptics::~SdlHaptics() {
    for (auto& [index, h] : open_) {
        if (h) SDL_HapticClose(h);
    }
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::pulse(float strength, int milliseconds) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const auto motor = static_cast<Uint16>(s * 0xffff);
    const auto ms = static_cast<Uint32>(std::max(0, milliseconds));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Only controllers that are open already: those the game's controls took.
        SDL_GameController* c =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (c) SDL_GameControllerRumble(c, motor, motor, ms);
    }
    // Started with the first pulse, not with the game: looking for haptic devices held up the
    // first frame, and most players never feel one. No haptic support leaves the controllers'
    // rumble, which needs none.
    if (!tried_) {
        tried_ = true;
        started_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    }
    if (started_) pulse_haptic_devices(s, milliseconds);
}

void SdlHaptics::pulse_haptic_devices(float strength, int milliseconds) {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        // A gamepad may also be one of these; both pulses are the same short one.
        auto [it, fresh] = open_.try_emplace(i, nullptr);
        if (fresh) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (h && (SDL_HapticRumbleSupported(h) != SDL_TRUE || SDL_HapticRumbleInit(h) != 0)) {
                SDL_HapticClose(h);
                h = nullptr;
            }
            it->second = h;
        }
        if (it->second)
            SDL_HapticRumblePlay(it->second, strength, static_cast<Uint32>(milliseconds));
    }
}

}  // namespace wingle
