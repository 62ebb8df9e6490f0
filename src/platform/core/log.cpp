#include "platform/core/log.h"

#include <cstdio>

namespace wingle {
namespace {

struct log_state {
    bool verbose = false;
    std::FILE* file = nullptr;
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

}  // namespace

void Log::write(log_level level, std::string_view line) {
    auto& s = state();
    if (level == log_level::error) ++s.errors;
    const int len = static_cast<int>(line.size());
    if (level != log_level::debug || s.verbose) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), len, line.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), len, line.data());
        std::fflush(s.file);
    }
    if (s.listener) s.listener(level, line);
}

void Log::set_verbose(bool verbose) {
    state().verbose = verbose;
}

bool Log::open_file(const std::string& path) {
    close_file();
    state().file = std::fopen(path.c_str(), "a");
    return state().file != nullptr;
}

void Log::close_file() {
    auto& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::set_listener(listener fn) {
    state().listener = std::move(fn);
}
int Log::error_count() {
    return state().errors;
}
void Log::reset_error_count() {
    state().errors = 0;
}

}  // namespace wingle
