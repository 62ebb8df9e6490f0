#pragma once

#include <string>

namespace wingle {

// Asks the kernel to wake the calling thread (the one that paces the frames) close to its deadline
// when the machine is busy: on Linux a short scheduler slice, which moves the thread ahead of the
// queue when it wakes without giving it more of the CPU. Returns a line for the log saying what
// the kernel granted.
std::string ask_for_prompt_wakeups();

}  // namespace wingle
