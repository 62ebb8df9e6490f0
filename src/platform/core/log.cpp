#include "platform/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

namespace wingle {
namespace {

// Lines logged before the log file is opened (the settings are read before the data folder is
// known) wait here, so that the file gets them too; only the first few are kept, in a buffer of
// their own so that a line logged in play asks for no memory.
constexpr std::size_t max_early_lines = 200;
constexpr std::size_t early_room = 64 * 1024;

struct log_state {
    std::recursive_mutex mutex;  // the progress store's worker logs from its own thread
    bool verbose = false;
    std::FILE* file = nullptr;
    bool file_tried = false;
    char early[early_room];
    std::size_t early_used = 0, early_lines = 0;
    Log::listener listener;
    int errors = 0;
};

log_state& state() {
    static log_state s;
    return s;
}

const char* prefix(log_level level) {
    switch (level) {
        case log_level::debug:
            return "debug: ";
        case log_level::info:
            return "";
        case log_level::warning:
            return "warning: ";
        case log_level::error:
            return "error: ";
    }
    return "";
}

// A line that no longer fits is dropped whole.
void keep_early(log_state& s, std::string_view prefix, std::string_view line) {
    const std::size_t size = prefix.size() + line.size() + 1;
    if (size > early_room - s.early_used) return;
    char* at = s.early + s.early_used;
    at = std::copy(prefix.begin(), prefix.end(), at);
    at = std::copy(line.begin(), line.end(), at);
    *at = '\n';
    s.early_used += size;
    ++s.early_lines;
}

}  // namespace

void Log::write(log_level level, std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (level == log_level::error) ++s.errors;
    const int len = static_cast<int>(line.size());
    if (level != log_level::debug || s.verbose) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), len, line.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), len, line.data());
        std::fflush(s.file);
    } else if (!s.file_tried && s.early_lines < max_early_lines) {
        keep_early(s, prefix(level), line);
    }
    if (s.listener) s.listener(level, line);
}

void Log::set_verbose(bool verbose) {
    state().verbose = verbose;
}

bool Log::open_file(const std::string& path) {
    close_file();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Never through a link: whoever could plant one would have the game append to any file.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    s.file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (fd >= 0 && !s.file) ::close(fd);
    if (s.file && !s.file_tried) {
        std::fwrite(s.early, 1, s.early_used, s.file);
        std::fflush(s.file);
    }
    s.file_tried = true;
    s.early_used = s.early_lines = 0;
    return s.file != nullptr;
}

void Log::close_file() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::set_listener(listener fn) {
    std::lock_guard lock(state().mutex);
    state().listener = std::move(fn);
}
int Log::error_count() {
    return state().errors;
}
void Log::reset_error_count() {
    state().errors = 0;
}

}  // namespace wingle
