/*
 * Reads small files whole and writes new ones through raw POSIX descriptors. A read opens the path
 * first and then judges the open descriptor by type and size before taking in any bytes, so the
 * checks and the data concern the same file. Writing is split in two: create_new hands the caller
 * a descriptor, which write_all fills and leaves open.
 */
#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace wingle::regular_file {
namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

read_result read(const std::string& path, std::size_t max_size, std::string& text,
                 std::string& problem) {
    text.clear();
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Absence is reported apart from failure, and problem is left untouched.
        if (errno == ENOENT) return read_result::missing;
        problem = std::string("it cannot be opened (") + std::strerror(errno) + ")";
        return read_result::unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = std::string("it is ") + kind_of(st.st_mode) + ", not a file";
        ::close(fd);
        return read_result::unreadable;
    }
    if (static_cast<std::size_t>(st.st_size) > max_size) {
        problem = "the file is larger than " + std::to_string(max_size) + " bytes";
        ::close(fd);
        return read_result::too_big;
    }
    // The size seen by fstat bounds the read, so a file that grows meanwhile cannot push text past
    // max_size.
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
            ::close(fd);
            return read_result::unreadable;
        }
        if (n == 0) break;  // shrank while being read
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    ::close(fd);
    return read_result::ok;
}

int create_new(const std::string& path, int mode) {
    ::unlink(path.c_str());
    // O_EXCL makes this fail with EEXIST if something takes the name again after the unlink.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(mode));
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may accept fewer bytes than asked: of 100 bytes, 60 taken leaves done at 60 and
        // the next call offers the other 40.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace wingle::regular_file
