/*
 * Registers the game's own flags on the command line, each with a handler that writes its value
 * straight into the caller's Game_Options. A handler returns true when it accepts the value and
 * false, with a message, when it does not.
 */
#include "app/game_options.h"

namespace wingle {

// The handlers hold o by reference, so it must outlive every parse of the command line.
void add_game_options(Command_Line& command_line, Game_Options& o) {
    command_line.add({"--challenge", "N", "start challenge N (1 to 10)",
                      [&o](std::string_view v, std::string& error) {
                          int n = 0;
                          // Text such as 'abc' fails here and leaves challenge empty, which stays
                          // distinct from any number given.
                          if (!parse_number(v, n)) {
                              error = "--challenge needs a number, not '" + std::string(v) + "'";
                              return false;
                          }
                          o.challenge = n;
                          return true;
                      }},
                     "--scene");
    command_line.add({"--autoplay", "", "a built-in player presses start and continue and taps",
                      [&o](std::string_view, std::string&) {
                          o.autoplay = true;
                          return true;
                      }},
                     "--fast");
    command_line.add({"--record", "FILE", "write the replay of each run to FILE",
                      [&o](std::string_view v, std::string&) {
                          // Copied into a string of its own, since a string_view does not keep the
                          // text it points at alive.
                          o.record = std::string(v);
                          return true;
                      }},
                     "--autoplay");
    command_line.add({"--replay", "FILE", "play the run recorded in FILE back and log its end",
                      [&o](std::string_view v, std::string&) {
                          o.replay = std::string(v);
                          return true;
                      }},
                     "--record");
    command_line.add({"--deliver-reminders", "", "show the reminders that are due, then exit",
                      [&o](std::string_view, std::string&) {
                          o.deliver_reminders = true;
                          return true;
                      }},
                     "--at");
}

}  // namespace wingle
