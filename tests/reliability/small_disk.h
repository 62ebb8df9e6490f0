#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "reliability/system_command.h"
#include "support/process.h"

namespace wingle::testing {

// A tiny memory disk of the test's own that can be made read-only or full and then given back.
// Tests run as root, for whom a folder's mode bits stop nothing; a read-only mount and a full
// disk stop root too. Where mounting is not allowed, read-only falls back to the immutable flag
// of a folder on the temporary disk, which root must respect as well; a full disk then cannot be
// had, and `can_fill` says so.
class small_disk {
  public:
    small_disk() {
        dir_ = root_.path + "/data";
        std::filesystem::create_directories(dir_);
        std::string out;
        mounted_ = system_command("mount -t tmpfs -o size=512k tmpfs " + quoted_path(dir_), &out);
        if (!mounted_) why_not_mounted_ = out;
    }
    ~small_disk() {
        std::string out;
        system_command("chattr -i " + quoted_path(dir_), &out);
        if (mounted_) system_command("umount " + quoted_path(dir_), &out);
    }
    small_disk(const small_disk&) = delete;
    small_disk& operator=(const small_disk&) = delete;

    const std::string& dir() const { return dir_; }
    bool can_fill() const { return mounted_; }
    const std::string& why_not_mounted() const { return why_not_mounted_; }

    bool make_read_only(std::string& problem) {
        const std::string cmd = mounted_ ? "mount -o remount,ro " + quoted_path(dir_)
                                         : "chattr +i " + quoted_path(dir_);
        return system_command(cmd, &problem);
    }
    bool make_writable(std::string& problem) {
        const std::string cmd = mounted_ ? "mount -o remount,rw " + quoted_path(dir_)
                                         : "chattr -i " + quoted_path(dir_);
        return system_command(cmd, &problem);
    }

    // Fills every free block with one file.
    bool fill(std::string& problem) {
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            problem = "cannot make the filler";
            return false;
        }
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        return true;
    }
    void unfill() { std::filesystem::remove(filler()); }

  private:
    std::string filler() const { return dir_ + "/filler"; }
    temp_dir root_;
    std::string dir_, why_not_mounted_;
    bool mounted_ = false;
};

}  // namespace wingle::testing
