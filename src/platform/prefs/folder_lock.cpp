/*
 * Claims the data folder with flock and keeps the descriptor open, since closing it gives up the
 * lock. The system closes it when the process ends, so a crash leaves no stale lock.
 */
#include "platform/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wingle {

FolderLock::FolderLock(const std::string& dir) {
    const std::string path = dir + "/instance.lock";
    // A symbolic link is refused, and opening a pipe of that name cannot block.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A read-only folder can still hold the lock file of an earlier run.
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | flags);
    if (fd_ < 0) {
        why_ = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = state::owned;
        return;
    }
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        state_ = state::taken;
        why_ = "another game is running on it";
    } else {
        why_ = std::string("cannot lock ") + path + ": " + std::strerror(err);
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace wingle
