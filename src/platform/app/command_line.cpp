/*
 * Keeps the options in one table that drives both parsing and the help text, so the two cannot
 * drift apart. The constructor fills the table with entries whose callbacks write straight into
 * the caller's Options, and add() puts further entries among them. parse() finds the entry for
 * each argument, fetches a value if the entry names one, and hands it to the callback. Additions
 * must come before parse() or usage() for them to count.
 */
#include "platform/app/command_line.h"

#include <algorithm>

#include "platform/app/identity.h"

namespace wingle {
namespace {

// The callback keeps a reference to the field, so the Options given to Command_Line must outlive
// it. Assigning the view copies the text into the field.
Command_Option text_option(std::string name, std::string argument, std::string help,
                           std::string& field) {
    return {std::move(name), std::move(argument), std::move(help),
            [&field](std::string_view v, std::string&) {
                field = v;
                return true;
            }};
}

Command_Option switch_option(std::string name, std::string help, bool& field) {
    return {std::move(name), "", std::move(help), [&field](std::string_view, std::string&) {
                field = true;
                return true;
            }};
}

// T is a template parameter so that the same code fills a plain double and an optional one, which
// stays unset when the option is not given.
template <typename T>
Command_Option seconds_option(std::string name, std::string help, T& field) {
    return {name, "SECONDS", std::move(help), [name, &field](std::string_view v, std::string& e) {
                double s = 0;
                // The value goes into a local first, so refused text such as "-1" or "5s" leaves
                // the field as it was. parse_number also refuses nan, which the s < 0 test would
                // let through.
                if (!parse_number(v, s) || s < 0) {
                    e = name + " needs a number of seconds, not '" + std::string(v) + "'";
                    return false;
                }
                field = s;
                return true;
            }};
}

}  // namespace

Command_Line::Command_Line(Options& o) {
    options_ = {
        text_option("--data-dir", "DIR",
                    "saved progress and log here instead of the per-user folder", o.data_dir),
        text_option("--scene", "NAME", "start in that scene", o.scene),
        switch_option("--headless", "no window and no sound device; everything else runs",
                      o.headless),
        switch_option("--fast", "each frame advances 1/60 s of game time without waiting", o.fast),
        seconds_option("--quit-after", "quit after that much game time", o.quit_after),
        {"--seed", "N", "seed the random generator",
         [&o](std::string_view v, std::string& e) {
             // Parsing as unsigned refuses a minus sign and a value too large for the type, as
             // well as trailing text, instead of wrapping round.
             unsigned s = 0;
             if (!parse_number(v, s)) {
                 e = "--seed needs a whole number, not '" + std::string(v) + "'";
                 return false;
             }
             o.seed = s;
             return true;
         }},
        text_option("--screenshot", "FILE", "write a PNG of the screen ...", o.screenshot),
        seconds_option("--at", "... at that game time (default 0)", o.screenshot_at),
        switch_option("--quit-after-first-frame", "quit right after the first frame is presented",
                      o.quit_after_first_frame),
        text_option("--frame-log", "FILE", "write every frame's duration in milliseconds",
                    o.frame_log),
        switch_option("--verbose", "debug lines on standard error too", o.verbose),
    };
}

void Command_Line::add(Command_Option option, std::string_view after) {
    // With no match, which includes an empty `after`, the search ends at end() and the option goes
    // last; stepping one past end() would be invalid, hence the two cases below.
    auto at = std::find_if(options_.begin(), options_.end(),
                           [after](const Command_Option& o) { return o.name == after; });
    options_.insert(at == options_.end() ? at : at + 1, std::move(option));
}

// Works from left to right and stops at the first help, version or error, so fields set by earlier
// arguments keep their values even then. A repeated built-in option overwrites its earlier value.
parse_result Command_Line::parse(int argc, char** argv, std::string& error) const {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Tested before the table, so an added option cannot take over these names.
        if (arg == "--help" || arg == "-h") return parse_result::help;
        if (arg == "--version") return parse_result::version;
        // The first entry with the name wins; a later one with the same name is never reached.
        auto option = std::find_if(options_.begin(), options_.end(),
                                   [arg](const Command_Option& o) { return o.name == arg; });
        if (option == options_.end()) {
            error = "unknown option '" + std::string(arg) + "'";
            return parse_result::error;
        }
        std::string_view value;
        if (!option->argument.empty()) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return parse_result::error;
            }
            // The next argument is taken whatever it looks like: "--scene --fast" starts the scene
            // named "--fast". Advancing i keeps the loop from reading the value as an option.
            value = argv[++i];
        }
        if (!option->take(value, error)) return parse_result::error;
    }
    return parse_result::run;
}

std::string Command_Line::usage() const {
    // Wide enough for "--quit-after-first-frame", which has exactly 24 characters. With two spaces
    // before and one after, the help starts at column 27, counted from 0.
    static constexpr size_t column = 24;
    std::string text = "usage: " + identity().command + " [options]\n";
    const auto line = [&text](std::string left, const std::string& help) {
        // Pads short names but never cuts a longer one, whose help text simply starts further
        // right.
        left.resize(std::max(left.size(), column), ' ');
        text += "  " + left + " " + help + "\n";
    };
    for (const Command_Option& o : options_) {
        line(o.argument.empty() ? o.name : o.name + " " + o.argument, o.help);
    }
    line("--help", "this text");
    line("--version", "print the version and exit");
    return text;
}

std::string Command_Line::version() {
    return identity().command + " " + identity().version + "\n";
}

}  // namespace wingle
