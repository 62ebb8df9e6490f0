/*
 * Takes an exclusive flock on a file it creates if needed, waiting until another holder lets go;
 * closing the descriptor gives it up.
 */
#include "platform/device/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace wingle {

file_lock::file_lock(const std::string& path)
    : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600)) {
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
        Log::warning("cannot lock " + path + "; going on without the lock");
}

file_lock::~file_lock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace wingle
