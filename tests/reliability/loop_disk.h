#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "reliability/system_command.h"
#include "support/process.h"

namespace wingle::testing {

// A small ext4 disk in a file, mounted through a loop device.
//
// How a power cut is had without one: the kernel sends a file system's writes to the loop device,
// which puts them in the image file. What the file system still holds in its own page cache (data
// written but not synced, journal transactions not yet committed) has not reached the image. So a
// copy of the image, taken while the loop device has no write in flight, is exactly what a power
// cut at that moment would leave on the disk; mounting the copy replays its journal as a reboot
// would. Journal commits are put off (commit=600) so that only the game's own syncs, not the
// kernel's five-second timer, decide what reaches the disk while a test looks. The kernel's own
// write-back of dirty pages waits far longer than any test here runs.
class loop_disk {
  public:
    explicit loop_disk(int megabytes = 16) {
        image_ = root_.path + "/disk.img";
        live_ = root_.path + "/live";
        std::filesystem::create_directories(live_);
        std::string out;
        const std::string size = std::to_string(megabytes) + "M";
        if (!system_command("truncate -s " + size + " " + quoted_path(image_), &out) ||
            !system_command("mkfs.ext4 -q -F " + quoted_path(image_), &out)) {
            problem_ = "cannot make an ext4 image: " + out;
            return;
        }
        mount_image(image_, live_);
    }
    ~loop_disk() {
        std::string out;
        if (mounted_) system_command("umount " + quoted_path(live_), &out);
    }
    loop_disk(const loop_disk&) = delete;
    loop_disk& operator=(const loop_disk&) = delete;

    // Empty when the disk is mounted; otherwise why it could not be.
    const std::string& problem() const { return problem_; }
    const std::string& live() const { return live_; }

    // What the disk holds now, as a power cut would leave it: the path of a copy of the image.
    std::string cut_power() {
        wait_until_idle();
        const std::string copy = root_.path + "/cut-" + std::to_string(++cuts_) + ".img";
        std::filesystem::copy_file(image_, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    // A file as a copy of the disk holds it, after the journal is replayed; nothing if absent.
    std::optional<std::string> read_from(const std::string& image, const std::string& name) {
        const std::string look = root_.path + "/look";
        std::filesystem::create_directories(look);
        std::string out;
        if (!system_command("mount -o loop " + quoted_path(image) + " " + quoted_path(look),
                            &out)) {
            problem_ = "cannot mount the copy: " + out;
            return std::nullopt;
        }
        std::optional<std::string> text;
        if (std::ifstream in(look + "/" + name, std::ios::binary); in) {
            text = std::string(std::istreambuf_iterator<char>(in), {});
        }
        system_command("umount " + quoted_path(look), &out);
        return text;
    }

    // Starts again from a copy, as the device would after the power came back: whatever the
    // running file system had not yet sent to its disk is dropped.
    bool reboot_from(const std::string& image) {
        std::string out;
        if (mounted_ && !system_command("umount " + quoted_path(live_), &out)) {
            problem_ = "cannot unmount: " + out;
            return false;
        }
        mounted_ = false;
        std::filesystem::rename(image, image_);
        return mount_image(image_, live_);
    }

  private:
    bool mount_image(const std::string& image, const std::string& at) {
        std::string out;
        if (!system_command(
                "mount -o loop,commit=600 " + quoted_path(image) + " " + quoted_path(at), &out)) {
            problem_ = "cannot mount a loop disk here: " + out;
            return false;
        }
        mounted_ = true;
        device_ = device_of(at);
        return true;
    }

    static std::string device_of(const std::string& mount_point) {
        std::ifstream mounts("/proc/self/mounts");
        std::string source, target, rest;
        while (mounts >> source >> target && std::getline(mounts, rest)) {
            if (target == mount_point) return source.substr(source.rfind('/') + 1);
        }
        return {};
    }

    // Writes the file system has already sent may still be on their way into the image.
    void wait_until_idle() const {
        const std::string inflight = "/sys/block/" + device_ + "/inflight";
        int quiet = 0;
        for (int tries = 0; tries < 400 && quiet < 3; ++tries) {
            std::ifstream in(inflight);
            long reads = -1, writes = -1;
            in >> reads >> writes;
            quiet = (in && reads == 0 && writes == 0) ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    temp_dir root_;
    std::string image_, live_, device_, problem_;
    bool mounted_ = false;
    int cuts_ = 0;
};

}  // namespace wingle::testing
