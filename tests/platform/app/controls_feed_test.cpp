// Keys and gamepad buttons become the engine's controls: what each asks for, and a held key.
#include "platform/app/controls_feed.h"

#include <gtest/gtest.h>

#include "platform/input/controls.h"

namespace wingle::testing {
namespace {

// Key and gamepad events built by key() and pad() go through ControlsFeed::handle(), which notes
// the command in a Controls object and returns whether it took the event. The tests check both the
// return value and the command.
SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event pad(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

TEST(ControlsFeed, KeysAndGamepadButtonsAskForWhatTheyMean) {
    const struct {
        SDL_Event event;
        command asks;
    } cases[] = {
        {key(SDLK_RETURN), command::confirm},
        {key(SDLK_KP_ENTER), command::confirm},
        {key(SDLK_ESCAPE), command::back},
        {key(SDLK_AC_BACK), command::back},
        {key(SDLK_UP), command::up},
        {key(SDLK_LEFT), command::left},
        {key(SDLK_RIGHT, true), command::right},  // a held arrow keeps moving
        {pad(SDL_CONTROLLER_BUTTON_A), command::confirm},
        {pad(SDL_CONTROLLER_BUTTON_B), command::back},
        {pad(SDL_CONTROLLER_BUTTON_START), command::pause},
        {pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), command::down},
    };
    ControlsFeed feed;
    for (const auto& c : cases) {
        // Fresh for each case, since neighbouring rows ask for the same command and an earlier
        // press would hide a missing one.
        Controls controls;
        EXPECT_TRUE(feed.handle(c.event, controls));
        EXPECT_TRUE(controls.went_down(c.asks)) << static_cast<int>(c.asks);
    }
}

TEST(ControlsFeed, AHeldEnterActsOnceAndSpaceIsLeftToThePointer) {
    ControlsFeed feed;
    Controls controls;
    // The repeat is taken yet asks for nothing, so holding Enter cannot confirm again on the next
    // screen. An arrow's repeat does act.
    EXPECT_TRUE(feed.handle(key(SDLK_RETURN, true), controls));
    EXPECT_FALSE(controls.went_down(command::confirm));
    // False leaves the event free for another handler.
    EXPECT_FALSE(feed.handle(key(SDLK_SPACE), controls));
}

}  // namespace
}  // namespace wingle::testing
