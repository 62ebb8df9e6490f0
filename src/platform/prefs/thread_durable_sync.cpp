#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/prefs/durable_sync.h"

namespace wingle {
namespace {

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void sync_path(const std::string& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Written, synced, then renamed: whole on the disk whenever a power cut comes.
void write_durably(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) ::unlink(tmp.c_str());
}

// fsync on a worker thread, so a slow disk never holds a frame. It also keeps a copy that it
// writes and syncs before renaming it (prefs.json.bak), for a file that a power cut left with its
// data unwritten.
class thread_durable_sync : public DurableSync {
  public:
    thread_durable_sync(std::string dir, std::string path)
        : dir_(std::move(dir)), path_(std::move(path)), worker_([this] { work(); }) {}
    ~thread_durable_sync() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void request(const std::string& text) override {
        {
            std::lock_guard lock(mutex_);
            wanted_ = true;
            if (!text.empty()) to_sync_ = text;
            ++generation_;
        }
        wake_.notify_all();
    }

    void flush(const std::string& text) override {
        request(text);
        std::unique_lock lock(mutex_);
        const long wanted = generation_;
        synced_.wait_for(lock, std::chrono::seconds(5),
                         [&] { return synced_generation_ >= wanted; });
    }

  private:
    void sync_file(const std::string& text) const {
        sync_path(path_);
        if (!text.empty()) write_durably(path_ + ".bak", text);
        sync_path(dir_);
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return wanted_ || stopping_; });
            if (wanted_) {
                wanted_ = false;
                const long generation = generation_;
                const std::string text = std::move(to_sync_);
                to_sync_.clear();
                lock.unlock();
                sync_file(text);
                lock.lock();
                synced_generation_ = generation;
                synced_.notify_all();
            }
            if (stopping_ && !wanted_) return;
        }
    }

    std::string dir_, path_;
    std::mutex mutex_;
    std::condition_variable wake_, synced_;
    std::string to_sync_;
    bool wanted_ = false, stopping_ = false;
    long generation_ = 0, synced_generation_ = 0;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<DurableSync> make_durable_sync(const std::string& dir, const std::string& path) {
    return std::make_unique<thread_durable_sync>(dir, path);
}

}  // namespace wingle
