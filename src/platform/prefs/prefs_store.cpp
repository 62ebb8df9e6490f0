#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/prefs/prefs_limits.h"

namespace wingle {
namespace {

constexpr auto retry_interval = std::chrono::seconds(1);
constexpr auto sync_interval = std::chrono::seconds(1);

// The most one key takes in the file: ` "key": -2147483648,` and its line break.
std::size_t entry_bound(const std::string& key) {
    const std::size_t quoted =
        nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
    return 1 + quoted + 2 + 11 + 2;
}

constexpr std::size_t braces_bound = 4;

std::string text_of(const prefs_values& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values) doc[k] = v;
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool identity_of(const std::string& path, dev_t& dev, ino_t& ino, off_t& size,
                 std::int64_t& mtime_ns) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    dev = st.st_dev;
    ino = st.st_ino;
    size = st.st_size;
    mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::string& dir, rising_rule rises)
    : dir_(dir), path_(dir + "/prefs.json"), rises_(std::move(rises)) {
    load();
    recount_size();
    sync_ =
        make_durable_sync(dir_, path_, [this](const std::string& text, const std::string& before) {
            return merged_copy(text, before);
        });
}

PrefsStore::~PrefsStore() {
    if (sync_) flush_and_sync();
}

std::int32_t PrefsStore::get_int(const std::string& key, std::int32_t default_value) const {
    auto it = values_.find(key);
    return it == values_.end() ? default_value : it->second;
}

void PrefsStore::set_int(const std::string& key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        const std::size_t grown = size_bound_ + entry_bound(key);
        if (grown > max_prefs_file_size) {
            if (!full_logged_) {
                Log::warning("cannot keep the new saved key \"" + key.substr(0, 80) +
                             "\": the progress file would grow past " +
                             std::to_string(max_prefs_file_size) +
                             " bytes, more than the game reads back; it is not saved");
            }
            full_logged_ = true;
            return;
        }
        size_bound_ = grown;
        values_.emplace(key, value);
        dirty_ = true;
        return;
    }
    if (it->second == value) return;
    it->second = value;
    dirty_ = true;
}

void PrefsStore::recount_size() {
    size_bound_ = braces_bound;
    for (const auto& [k, v] : values_) size_bound_ += entry_bound(k);
}

bool PrefsStore::parse(const std::string& text, std::map<std::string, std::int32_t>& values,
                       std::string& problem) {
    values.clear();
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = text.empty() ? "the file is empty" : "the file is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        problem = "the file does not hold a JSON object";
        return false;
    }
    std::string bad;
    for (auto& [key, v] : doc.items()) {
        const bool integral = v.is_number_integer();
        const bool fits =
            integral &&
            (v.is_number_unsigned()
                 ? v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                 : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (fits) {
            values[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
        } else if (bad.empty()) {
            bad = key;
        }
    }
    if (!bad.empty()) {
        problem = "the value of \"" + bad + "\" is not a 32-bit integer";
        return false;
    }
    return true;
}

void PrefsStore::load() {
    // Taken before the read: a write that comes between them shows as another writer's.
    file_identity before;
    if (!identity_of(path_, before.dev, before.ino, before.size, before.mtime_ns)) before = {};
    std::string text, problem;
    const auto read = regular_file::read(path_, max_prefs_file_size, text, problem);
    prefs_values copy;
    std::string copy_text;
    const bool have_copy = read_synced_copy(copy, copy_text);
    if (read == regular_file::read_result::missing) {
        if (!have_copy) return;
        // A start killed between setting a broken file aside and writing what it recovered.
        values_ = std::move(copy);
        Log::warning("saved progress " + path_ + " is missing; started from the copy last " +
                     "synced to the disk (" + synced_path() + ")");
        dirty_ = true;
        if (write_file()) dirty_ = false;
        return;
    }
    if (read == regular_file::read_result::too_big) {
        problem = "the file is larger than any progress file can be";
    } else if (read == regular_file::read_result::ok && parse(text, values_, problem)) {
        // What the file holds is this store's last write until it changes; it needs a sync
        // only when the last sync's copy holds something else.
        written_ = text;
        written_identity_ = before;
        unsynced_ = !have_copy || copy_text != text;
        return;
    }
    // What could be read stays; a key that could not be read is absent, for that key alone, and
    // the synced copy fills in what it holds.
    const bool read_some = !values_.empty();
    const bool restored = have_copy && merge_progress(values_, copy, rises_);
    std::string aside;
    const bool moved = move_aside(aside);
    Log::warning("cannot read saved progress " + path_ + ": " + problem + "; " +
                 (moved ? "kept it as " + aside : "could not move it aside (" + aside + ")") +
                 " and started from " +
                 (restored && read_some ? "the values it could read and the copy last synced "
                                          "to the disk (" +
                                              synced_path() + ")"
                  : restored  ? "the copy last synced to the disk (" + synced_path() + ")"
                  : read_some ? std::string("the values it could read")
                              : std::string("defaults")));
    aside_pending_ = !moved;
    dirty_ = !values_.empty();
    // Written back before anything else happens, so that a kill now loses nothing recovered.
    if (dirty_ && write_file()) dirty_ = false;
}

// A power cut can leave the file renamed into place with its data never written (zeros); the
// copy that the worker wrote and synced before renaming it is whole.
bool PrefsStore::read_synced_copy(prefs_values& values, std::string& text) const {
    std::string problem;
    if (regular_file::read(synced_path(), max_prefs_file_size, text, problem) !=
        regular_file::read_result::ok) {
        return false;
    }
    return parse(text, values, problem);
}

bool PrefsStore::move_aside(std::string& where) {
    // Keep the unreadable file (or whatever stands there) for whoever wants to look at it; never
    // write over it, never delete it.
    std::error_code ec;
    const std::string stamp = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    where = stamp;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(where, ec)); ++n) {
        where = stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(path_, where, ec);
    if (ec) where = ec.message();
    return !ec;
}

bool PrefsStore::move_aside_late() {
    std::error_code ec;
    std::string aside;
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec)) && !move_aside(aside))
        return false;
    if (!aside.empty()) Log::info("kept the unreadable progress file as " + aside);
    aside_pending_ = false;
    return true;
}

// One game owns a data folder, but should two ever write the file, neither loses what the other
// saved: whatever another store wrote since this one's last write is taken in first.
void PrefsStore::take_in_other_writes() {
    file_identity now;
    if (!identity_of(path_, now.dev, now.ino, now.size, now.mtime_ns)) return;
    if (now == written_identity_) return;
    std::string text, problem;
    prefs_values theirs;
    if (regular_file::read(path_, max_prefs_file_size, text, problem) !=
            regular_file::read_result::ok ||
        !parse(text, theirs, problem)) {
        return;
    }
    if (merge_progress(values_, theirs, rises_)) recount_size();
}

bool PrefsStore::write_file() {
    const std::string tmp = path_ + ".tmp";
    if (aside_pending_ && !move_aside_late()) {
        // The unreadable file is still in the way; it must not be written over.
        return fail_write("the unreadable file in its place cannot be moved aside", tmp);
    }
    if (!aside_pending_) take_in_other_writes();
    const std::string text = text_of(values_);
    file_identity now;
    if (text == written_ && identity_of(path_, now.dev, now.ino, now.size, now.mtime_ns) &&
        now == written_identity_) {
        // The file holds it already (a value changed and changed back): nothing to write.
        if (failing_) Log::info("progress saved to " + path_ + " again");
        failing_ = false;
        return true;
    }
    if (text.size() > max_prefs_file_size) {
        return fail_write("the file would be larger than the " +
                              std::to_string(max_prefs_file_size) + " bytes the game reads back",
                          tmp);
    }
    const int fd = regular_file::create_new(tmp);
    bool ok = fd >= 0 && regular_file::write_all(fd, text);
    int err = ok ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmp.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) return fail_write(std::strerror(err), tmp);
    file_identity& w = written_identity_;
    if (!identity_of(path_, w.dev, w.ino, w.size, w.mtime_ns)) w = {};
    if (failing_) Log::info("progress saved to " + path_ + " again");
    failing_ = false;
    unsynced_ = true;
    written_ = text;
    ++writes_;
    return true;
}

bool PrefsStore::fail_write(const std::string& why, const std::string& tmp) {
    ::unlink(tmp.c_str());
    if (!failing_) {
        Log::warning("cannot save progress to " + path_ + ": " + why +
                     "; keeping it in memory and trying again");
    }
    failing_ = true;
    return false;
}

void PrefsStore::end_of_frame() {
    if (path_.empty()) return;
    const auto now = clock::now();
    if (dirty_ && !(failing_ && now - last_attempt_ < retry_interval)) {
        last_attempt_ = now;
        if (write_file()) dirty_ = false;
    }
    // A write that came too soon after the last sync still reaches the disk a second later, and
    // a sync that failed is tried again.
    const bool again = unsynced_ || (sync_ && sync_->failing());
    if (again && now - last_sync_request_ >= sync_interval) request_sync();
}

void PrefsStore::request_sync() {
    if (!sync_) return;
    last_sync_request_ = clock::now();
    unsynced_ = false;
    sync_->request(written_);
}

void PrefsStore::flush_and_sync() {
    if (path_.empty()) return;
    if (dirty_ && write_file()) dirty_ = false;
    if (!sync_) return;
    // Quitting asks more than once (the loop's end, the app, the store): a file that was synced
    // since its last write is not synced again, only waited for.
    if (!unsynced_ && !sync_->failing()) {
        sync_->flush_unchanged(written_);
        if (!sync_->failing()) return;
    }
    last_sync_request_ = clock::now();
    unsynced_ = false;
    sync_->flush(written_);
}

// The synced copy is never replaced by one that holds less than it did. Called by the sync,
// perhaps on its own thread: it reads nothing of the store's but the rule.
std::string PrefsStore::merged_copy(const std::string& text, const std::string& before) const {
    prefs_values values, held;
    std::string problem;
    if (before.empty() || !parse(before, held, problem) || !parse(text, values, problem) ||
        !merge_progress(values, held, rises_)) {
        return text;
    }
    const std::string merged = text_of(values);
    return merged.size() > max_prefs_file_size ? text : merged;
}

}  // namespace wingle
