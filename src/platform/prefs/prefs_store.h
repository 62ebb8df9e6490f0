#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/durable_sync.h"
#include "platform/prefs/prefs_merge.h"

namespace wingle {

// The saved-progress store: named 32-bit integers in `<data dir>/prefs.json`.
//
// Every value set is in the file by the end of the frame in which it was set: the file is written
// to a temporary name and renamed over the old one, so a kill at any moment leaves the old or the
// new file. Syncing to durable storage happens off the frame (at most once a second, on pause and
// on quit) through the platform's DurableSync; on the desktop it also keeps a synced copy
// (prefs.json.bak), for a file that a power cut left with its data unwritten. A file
// that cannot be read is moved aside and the game starts from that copy, or from what could be
// read of it, and writes what it recovered back at once. When the disk refuses a write, the values
// stay in memory and the store tries again once a second.
//
// Nothing it held is lost to another writer: a write first takes in what another store wrote to
// the file meanwhile, and the synced copy takes in what it held before, keeping every key and the
// higher value of a key that only rises (`rises`, the game's rule).
class PrefsStore {
  public:
    // A store that only lives in memory (tests, and the fallback when no folder is usable).
    PrefsStore();
    // Opens (or starts) the store in `dir`; reads what is there.
    explicit PrefsStore(const std::string& dir, rising_rule rises = {});
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t get_int(const std::string& key, std::int32_t default_value) const;
    std::int32_t get_int(const std::string& key) const { return get_int(key, 0); }
    // A new key that would grow the file past what the store reads back is refused (logged once).
    void set_int(const std::string& key, std::int32_t value);
    bool has_key(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, std::int32_t>& values() const { return values_; }

    // Called by the engine at the end of every frame.
    void end_of_frame();
    // Writes now if needed and waits until the file has reached the disk (quit, pause).
    void flush_and_sync();
    // Starts a durable sync, without waiting.
    void request_sync();

    const std::string& path() const { return path_; }
    bool saving_failed() const { return failing_; }
    long writes() const { return writes_; }

    // Reads a progress file; on any problem `problem` says what, and `values` holds what was
    // readable. Exposed for the fuzzer and the tests.
    static bool parse(const std::string& text, std::map<std::string, std::int32_t>& values,
                      std::string& problem);

  private:
    using clock = std::chrono::steady_clock;
    struct file_identity {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = -1;
        std::int64_t mtime_ns = 0;
        bool operator==(const file_identity&) const = default;
    };
    void load();
    bool write_file();
    void take_in_other_writes();
    bool fail_write(const std::string& why, const std::string& tmp);
    bool move_aside(std::string& where);
    bool move_aside_late();
    bool read_synced_copy(prefs_values& values, std::string& text) const;
    std::string merged_copy(const std::string& text, const std::string& before) const;
    void recount_size();
    // The last text synced to the disk, written durably beside the file by the desktop's sync.
    std::string synced_path() const { return path_ + ".bak"; }

    std::string dir_, path_;
    rising_rule rises_;
    std::map<std::string, std::int32_t> values_;
    std::size_t size_bound_ = 0;  // the most the file of values_ can take
    bool full_logged_ = false;
    file_identity written_identity_;  // of the file as this store last wrote it
    bool dirty_ = false;
    bool failing_ = false;
    bool unsynced_ = false;       // written since the last sync was asked for
    bool aside_pending_ = false;  // an unreadable file could not be moved out of the way yet
    long writes_ = 0;
    clock::time_point last_attempt_{}, last_sync_request_{};

    std::string written_;  // the text of the last write

    std::unique_ptr<DurableSync> sync_;
};

}  // namespace wingle
