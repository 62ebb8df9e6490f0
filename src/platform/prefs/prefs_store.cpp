#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace wingle {
namespace {

constexpr std::size_t max_file_size = 4 << 20;  // far beyond any real progress file
constexpr auto retry_interval = std::chrono::seconds(1);
constexpr auto sync_interval = std::chrono::seconds(1);

std::string read_all(const std::string& path, bool& too_big) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
    too_big = size > max_file_size;
    if (too_big) return {};
    in.seekg(0);
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    return text;
}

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

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::string& dir) : dir_(dir), path_(dir + "/prefs.json") {
    load();
    sync_ = make_durable_sync(dir_, path_);
}

PrefsStore::~PrefsStore() {
    if (sync_) flush_and_sync();
}

std::int32_t PrefsStore::get_int(const std::string& key, std::int32_t default_value) const {
    auto it = values_.find(key);
    return it == values_.end() ? default_value : it->second;
}

void PrefsStore::set_int(const std::string& key, std::int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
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
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    bool too_big = false;
    const std::string text = read_all(path_, too_big);
    std::string problem;
    if (too_big) {
        problem = "the file is larger than any progress file can be";
        values_.clear();
    } else if (parse(text, values_, problem)) {
        return;
    }
    std::string aside;
    const bool moved = move_aside(aside);
    const bool restored = restore_synced_copy();
    Log::warning("cannot read saved progress " + path_ + ": " + problem + "; " +
                 (moved ? "kept it as " + aside : "could not move it aside (" + aside + ")") +
                 " and started from " +
                 (restored          ? "the copy last synced to the disk (" + synced_path() + ")"
                  : values_.empty() ? std::string("defaults")
                                    : std::string("the values it could read")));
    aside_pending_ = !moved;
    dirty_ = !values_.empty();
}

// A power cut can leave the file renamed into place with its data never written (zeros); the
// copy that the worker wrote and synced before renaming it is whole.
bool PrefsStore::restore_synced_copy() {
    bool too_big = false;
    std::map<std::string, std::int32_t> synced;
    std::string problem;
    std::error_code ec;
    if (!std::filesystem::exists(synced_path(), ec)) return false;
    const std::string text = read_all(synced_path(), too_big);
    if (too_big || !parse(text, synced, problem)) return false;
    values_ = std::move(synced);
    return true;
}

bool PrefsStore::move_aside(std::string& where) {
    // Keep the unreadable file for whoever wants to look at it; never write over it.
    std::error_code ec;
    const std::string stamp = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    where = stamp;
    for (int n = 2; std::filesystem::exists(where, ec); ++n) {
        where = stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(path_, where, ec);
    if (ec) where = ec.message();
    return !ec;
}

bool PrefsStore::move_aside_late() {
    std::error_code ec;
    std::string aside;
    if (std::filesystem::exists(path_, ec) && !move_aside(aside)) return false;
    if (!aside.empty()) Log::info("kept the unreadable progress file as " + aside);
    aside_pending_ = false;
    return true;
}

bool PrefsStore::write_file() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values_) doc[k] = v;
    const std::string text = doc.dump(1) + "\n";
    const std::string tmp = path_ + ".tmp";
    if (aside_pending_ && !move_aside_late()) {
        // The unreadable file is still in the way; it must not be written over.
        return fail_write("the unreadable file in its place cannot be moved aside", tmp);
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && write_all(fd, text);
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
    // A write that came too soon after the last sync still reaches the disk a second later.
    if (unsynced_ && now - last_sync_request_ >= sync_interval) request_sync();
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
    last_sync_request_ = clock::now();
    unsynced_ = false;
    sync_->flush(written_);
}

}  // namespace wingle
