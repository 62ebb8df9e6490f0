#pragma once

#include <optional>
#include <string>

#include "platform/app/command_line.h"

namespace wingle {

// The options that only this game has.
struct Game_Options {
    std::optional<int> challenge;
    bool autoplay = false;
    bool deliver_reminders = false;
    std::string record;  // a replay file for each run
    std::string replay;  // a replay file to play back
};

// Adds them to the command line, each beside the platform's options it goes with.
void add_game_options(Command_Line& command_line, Game_Options& options);

}  // namespace wingle
