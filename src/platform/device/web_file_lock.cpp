#include "platform/device/file_lock.h"

namespace wingle {

// A page works on its own copy of its storage, in memory: no other process can open the file.
file_lock::file_lock(const std::string&) {}

file_lock::~file_lock() = default;

}  // namespace wingle
