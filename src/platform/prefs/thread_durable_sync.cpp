#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/prefs/durable_sync.h"
#include "platform/prefs/prefs_limits.h"

namespace wingle {
namespace {

// Serves folders as well as files. O_NONBLOCK keeps the open from hanging on a pipe, and a path
// that cannot be opened is skipped.
void sync_path(const std::string& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Written, synced, then renamed: whole on the disk whenever a power cut comes.
bool write_durably(const std::string& path, const std::string& text, std::string& why) {
    const std::string tmp = path + ".tmp";
    const int fd = regular_file::create_new(tmp);
    bool ok = fd >= 0 && regular_file::write_all(fd, text) && ::fsync(fd) == 0;
    // Read before close, which may overwrite errno.
    if (!ok) why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

// fsync on a worker thread, so a slow disk never holds a frame. It also keeps a copy that it
// writes and syncs before renaming it (prefs.json.bak), for a file that a power cut left with its
// data unwritten.
class thread_durable_sync : public DurableSync {
  public:
    thread_durable_sync(std::string dir, std::string path, copy_merge merge)
        : dir_(std::move(dir)),
          path_(std::move(path)),
          merge_(std::move(merge)),
          worker_([this] { work(); }) {}
    ~thread_durable_sync() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The worker serves a request still pending before it ends, and after the join nothing can
        // call `merge_` any more.
        worker_.join();
    }

    void request(const std::string& text) override {
        {
            std::lock_guard lock(mutex_);
            wanted_ = true;
            // An empty text still asks for a sync, but leaves an earlier text waiting to be
            // copied.
            if (!text.empty()) to_sync_ = text;
            ++generation_;
        }
        wake_.notify_all();
    }

    void flush(const std::string& text) override {
        request(text);
        wait_for_requests();
    }

    // The file and the copy are on the disk once the syncs already asked for are done.
    void flush_unchanged(const std::string&) override { wait_for_requests(); }

    bool failing() const override { return failing_; }

  private:
    void wait_for_requests() {
        std::unique_lock lock(mutex_);
        const long wanted = generation_;
        synced_.wait_for(lock, std::chrono::seconds(5),
                         [&] { return synced_generation_ >= wanted; });
    }

    bool sync_file(const std::string& text, std::string& why) const {
        sync_path(path_);
        bool ok = true;
        if (!text.empty()) {
            const std::string copy = path_ + ".bak";
            std::string before, problem;
            regular_file::read(copy, max_prefs_file_size, before, problem);
            // A copy that already holds it was written durably before.
            const std::string merged = merge_ ? merge_(text, before) : text;
            if (merged != before) ok = write_durably(copy, merged, why);
        }
        sync_path(dir_);
        return ok;
    }

    // Said once when the copy stops being written, and once when it is written again.
    void report(bool ok, bool wrote, const std::string& why) {
        const std::string copy = path_ + ".bak";
        if (!ok && !failing_) {
            Log::warning("cannot write the synced copy " + copy + ": " + why + "; trying again");
        } else if (ok && wrote && failing_) {
            Log::info("synced copy " + copy + " written again");
        }
        // An attempt without text wrote no copy, so it cannot clear an earlier failure.
        if (wrote || !ok) failing_ = !ok;
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return wanted_ || stopping_; });
            if (wanted_) {
                wanted_ = false;
                // Number and text are taken under one lock, so they belong together. If request 6
                // comes while 5 is being synced, 5 is recorded as done, a flush for 6 waits on,
                // and `wanted_` sends the loop round again.
                const long generation = generation_;
                const std::string text = std::move(to_sync_);
                to_sync_.clear();
                lock.unlock();
                std::string why;
                const bool ok = sync_file(text, why);
                report(ok, !text.empty(), why);
                lock.lock();
                synced_generation_ = generation;
                synced_.notify_all();
            }
            if (stopping_ && !wanted_) return;
        }
    }

    std::string dir_, path_;
    copy_merge merge_;
    std::atomic<bool> failing_{false};
    std::mutex mutex_;
    std::condition_variable wake_, synced_;
    std::string to_sync_;
    bool wanted_ = false, stopping_ = false;
    long generation_ = 0, synced_generation_ = 0;
    // Declared last: the other members must exist before the thread starts using them.
    std::thread worker_;
};

}  // namespace

std::unique_ptr<DurableSync> make_durable_sync(const std::string& dir, const std::string& path,
                                               copy_merge merge) {
    return std::make_unique<thread_durable_sync>(dir, path, std::move(merge));
}

}  // namespace wingle
