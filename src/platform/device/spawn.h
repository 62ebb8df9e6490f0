#pragma once

#include <string>
#include <vector>

namespace wingle {

// Starts `program` (a full path) with `args` as its arguments, each passed as it is and never
// through a shell, and does not wait for it. True once the program is running.
bool spawn_detached(const std::string& program, const std::vector<std::string>& args);

// The full path of a program on PATH, or empty.
std::string find_program(const std::string& name);

}  // namespace wingle
