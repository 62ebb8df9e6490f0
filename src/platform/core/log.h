#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace wingle {

enum class log_level { debug, info, warning, error };

// The engine log: one line per event, to standard error and to the data folder's log file.
// Errors are counted so that tests can insist that none happened.
class Log {
  public:
    using listener = std::function<void(log_level, std::string_view)>;

    static void write(log_level level, std::string_view line);
    static void debug(std::string_view line) { write(log_level::debug, line); }
    static void info(std::string_view line) { write(log_level::info, line); }
    static void warning(std::string_view line) { write(log_level::warning, line); }
    static void error(std::string_view line) { write(log_level::error, line); }

    // Debug lines reach standard error only when verbose; the file always gets them.
    static void set_verbose(bool verbose);
    static bool open_file(const std::string& path);
    static void close_file();
    static void set_listener(listener fn);

    static int error_count();
    static void reset_error_count();
};

}  // namespace wingle
