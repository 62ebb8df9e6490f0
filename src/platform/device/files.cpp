/*
 * Checks, removes, writes and lists files on disk through the error code forms of the filesystem
 * calls.
 */
#include "platform/device/files.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/regular_file.h"

namespace wingle::files {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Looks at the link itself, so a dangling symlink still counts as present.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool write_all_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Sits in the target's own folder, so the rename stays within one filesystem.
    const std::string temp = path + ".part";
    const int fd = regular_file::create_new(temp);
    if (fd < 0) return false;
    bool ok = regular_file::write_all(fd, std::string(bytes.begin(), bytes.end()));
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) fs::remove(temp, ec);
    return ok && !ec;
}

std::vector<std::string> list(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list; an error part way ends it with what was
    // found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        const std::string name = it->path().filename().string();
        // A leading dot must be matched explicitly: "*.png" skips ".a.png".
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0)
            out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace wingle::files
