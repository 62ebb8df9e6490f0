#pragma once

#include <string>

namespace wingle {

// Holds an exclusive lock on a file for as long as it lives, so two processes sharing a data
// folder take turns. Where only one program can ever see the folder (a browser page's own
// storage), it holds nothing.
class file_lock {
  public:
    explicit file_lock(const std::string& path);
    ~file_lock();
    file_lock(const file_lock&) = delete;
    file_lock& operator=(const file_lock&) = delete;

  private:
    [[maybe_unused]] int fd_ = -1;  // unused where there is nothing to lock
};

}  // namespace wingle
