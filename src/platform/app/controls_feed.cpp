/*
 * Translates SDL key and game-controller events into the game's commands and presses them on the
 * Controls it is handed. Controllers need the subsystem that start() brings up; keys work without
 * it. Opened controllers are kept in a list until they are unplugged or the feed is destroyed.
 */
#include "platform/app/controls_feed.h"

#include <algorithm>
#include <optional>

#include "platform/core/log.h"
#include "platform/input/controls.h"

namespace wingle {
namespace {

std::optional<command> key_command(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return command::confirm;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return command::back;
        case SDLK_UP:
            return command::up;
        case SDLK_DOWN:
            return command::down;
        case SDLK_LEFT:
            return command::left;
        case SDLK_RIGHT:
            return command::right;
        default:
            return std::nullopt;
    }
}

// Start gives `pause`, the one command here that no key gives.
std::optional<command> button_command(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return command::confirm;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return command::back;
        case SDL_CONTROLLER_BUTTON_START:
            return command::pause;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return command::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return command::down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return command::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return command::right;
        default:
            return std::nullopt;
    }
}

bool is_move(command c) {
    return c == command::up || c == command::down || c == command::left || c == command::right;
}

}  // namespace

void ControlsFeed::start() {
    if (tried_) return;
    // Set before the attempt, so a failure is logged once and later calls do nothing.
    tried_ = true;
    // Without controllers the keys still work.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::info(std::string("no game controllers: ") + SDL_GetError());
}

// Controllers are closed while their subsystem is still up. SDL counts the starts of a subsystem,
// so it is quit only if the start here succeeded.
ControlsFeed::~ControlsFeed() {
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means the event was dealt with here, even if nothing was pressed; false leaves it to the
// caller, as for a key without a command.
bool ControlsFeed::handle(const SDL_Event& e, Controls& controls) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const auto c = key_command(e.key.keysym.sym);
            if (!c) return false;
            // A held arrow keeps moving; a held Enter or Escape acts once.
            if (!e.key.repeat || is_move(*c)) controls.press(*c);
            // A repeat of a held Enter is also taken, though it presses nothing.
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index in this event but an instance id in the removal below,
            // hence the different lookups. A controller that cannot be opened is left out of the
            // list.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                open_.push_back(c);
                Log::info(std::string("game controller: ") + SDL_GameControllerName(c));
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
            const auto it = std::find(open_.begin(), open_.end(), gone);
            // SDL gives null for an id that is not open; the search also makes sure that only a
            // controller from this list is closed, and only once.
            if (gone && it != open_.end()) {
                SDL_GameControllerClose(gone);
                open_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto c = button_command(e.cbutton.button);
            // Buttons without a command are taken silently.
            if (c) controls.press(*c);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace wingle
