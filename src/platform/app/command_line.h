#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/app/options.h"

namespace wingle {

// One option: `--name ARGUMENT` with its line of help, and what it does with its argument.
struct Command_Option {
    std::string name;      // "--seed"
    std::string argument;  // "N"; empty for a switch, which takes none
    std::string help;
    // Takes the argument (empty for a switch); false, with `error` set, refuses it.
    std::function<bool(std::string_view value, std::string& error)> take;
};

enum class parse_result { run, help, version, error };

// The command line: the platform's own options, filling an Options, and those the game adds.
class Command_Line {
  public:
    explicit Command_Line(Options& options);

    // Adds an option after the one named `after`, or last when `after` is empty.
    void add(Command_Option option, std::string_view after = {});

    parse_result parse(int argc, char** argv, std::string& error) const;
    // "usage: <command> [options]" and a line for every option, `--help` and `--version` last.
    std::string usage() const;
    // "<command> <version>", as the registered identity has them.
    static std::string version();

  private:
    std::vector<Command_Option> options_;
};

// A whole number or a finite decimal (not nan, not inf), and nothing after it.
template <typename T>
bool parse_number(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(std::string(text), &used));
            return used == text.size() && std::isfinite(out);
        } catch (...) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace wingle
