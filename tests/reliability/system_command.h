#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace wingle::testing {

// Runs a shell command line (the tests' own paths only, no outside input) and collects what it
// prints; true when it exits with 0.
inline bool system_command(const std::string& line, std::string* output = nullptr) {
    FILE* p = popen((line + " 2>&1").c_str(), "r");
    if (!p) return false;
    std::string text;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    const int status = pclose(p);
    if (output) *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string quoted_path(const std::string& path) {
    return "'" + path + "'";
}

}  // namespace wingle::testing
