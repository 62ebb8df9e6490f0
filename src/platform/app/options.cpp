/*
 * Parses the command line with one chain of comparisons, writing each accepted option into `out`.
 * Switches set a flag at once, while the others first fetch the following argument through a local
 * helper and, where a number is needed, convert it with parse_number. The first problem ends the
 * parse with a message in `error`. The help text is a separate literal, so a new option has to be
 * added in both places.
 */
#include "platform/app/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace wingle {
namespace {

// Succeeds only if the whole text was used: for "1.5s" stod reads 3 of 4 characters, so the result
// is false. The type of `out` picks the branch at compile time.
template <typename T>
bool parse_number(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(std::string(text), &used));
            return used == text.size();
        } catch (...) {
            return false;
        }
    } else {
        // from_chars takes no leading spaces or plus sign, and a minus only for signed types, so
        // "-1" fails for the seed. A value too large for the type sets ec.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace

// One literal in static storage, so the caller has nothing to free. The help column starts one
// space after the longest option, "--quit-after-first-frame"; a longer name would mean shifting
// every line.
const char* usage() {
    return "usage: wingle [options]\n"
           "  --data-dir DIR           saved progress and log here instead of the per-user folder\n"
           "  --scene NAME             start in that scene\n"
           "  --challenge N            start challenge N (1 to 10)\n"
           "  --headless               no window and no sound device; everything else runs\n"
           "  --fast                   each frame advances 1/60 s of game time without waiting\n"
           "  --autoplay               a built-in player presses start and continue and taps\n"
           "  --quit-after SECONDS     quit after that much game time\n"
           "  --seed N                 seed the random generator\n"
           "  --screenshot FILE        write a PNG of the screen ...\n"
           "  --at SECONDS             ... at that game time (default 0)\n"
           "  --deliver-reminders      show the reminders that are due, then exit\n"
           "  --quit-after-first-frame quit right after the first frame is presented\n"
           "  --frame-log FILE         write every frame's duration in milliseconds\n"
           "  --verbose                debug lines on standard error too\n"
           "  --help                   this text\n";
}

// Starts at 1 because argv[0] is the program's name. Options before a help request or an error
// have already been written to `out`, and when an option is repeated the last one wins.
parse_result parse_options(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it: in "--seed 7
        // --fast", i goes from 1 to 2 here, and the loop continues at "--fast" with 3. A value
        // that looks like an option is accepted as it is.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") return parse_result::help;
        if (arg == "--headless")
            out.headless = true;
        else if (arg == "--fast")
            out.fast = true;
        else if (arg == "--autoplay")
            out.autoplay = true;
        else if (arg == "--deliver-reminders")
            out.deliver_reminders = true;
        else if (arg == "--verbose")
            out.verbose = true;
        else if (arg == "--quit-after-first-frame")
            out.quit_after_first_frame = true;
        else if (arg == "--data-dir") {
            if (!value(v)) return parse_result::error;
            out.data_dir = v;
        } else if (arg == "--scene") {
            if (!value(v)) return parse_result::error;
            out.scene = v;
        } else if (arg == "--challenge") {
            int n = 0;
            // The value is fetched before it is parsed, so a missing one is reported as missing
            // and not as a bad number.
            if (!value(v)) return parse_result::error;
            if (!parse_number(v, n)) {
                error = "--challenge needs a number, not '" + std::string(v) + "'";
                return parse_result::error;
            }
            out.challenge = n;
        } else if (arg == "--quit-after" || arg == "--at") {
            // Both options take seconds and share the checks; `arg` puts the right name in the
            // message and chooses the field at the end. Zero is allowed, a negative time is not.
            double s = 0;
            if (!value(v)) return parse_result::error;
            if (!parse_number(v, s) || s < 0) {
                error =
                    std::string(arg) + " needs a number of seconds, not '" + std::string(v) + "'";
                return parse_result::error;
            }
            if (arg == "--at")
                out.screenshot_at = s;
            else
                out.quit_after = s;
        } else if (arg == "--seed") {
            // Parsed into a local, so the optional seed stays unset unless the text was a valid
            // number.
            unsigned s = 0;
            if (!value(v)) return parse_result::error;
            if (!parse_number(v, s)) {
                error = "--seed needs a whole number, not '" + std::string(v) + "'";
                return parse_result::error;
            }
            out.seed = s;
        } else if (arg == "--screenshot") {
            if (!value(v)) return parse_result::error;
            out.screenshot = v;
        } else if (arg == "--frame-log") {
            if (!value(v)) return parse_result::error;
            out.frame_log = v;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return parse_result::error;
        }
    }
    return parse_result::run;
}

}  // namespace wingle
