/*
 * Picks the assets folder by trying candidates in order and returning the first that qualifies. An
 * override is returned as it stands, without looking at the disk, and the final fallback is a
 * relative path, so it depends on the working directory. Filesystem errors count as "no such
 * folder" and just move the search on.
 */
#include "platform/app/asset_dir.h"

#include <filesystem>

namespace wingle {
namespace {

namespace fs = std::filesystem;

fs::path normal(const std::string& path) {
    std::error_code ec;
    // Resolves symbolic links where the path exists, so a build reached through a link still
    // compares equal to its real location.
    fs::path p = fs::weakly_canonical(path, ec);
    return ec ? fs::path(path).lexically_normal() : p;
}

bool is_dir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// `dir` is `root` or a folder below it (the tests and benchmarks sit in subfolders of the build).
bool inside(const fs::path& dir, const fs::path& root) {
    // For root /w/build, /w/build/tests gives "tests" and /w/build itself gives ".", both inside;
    // /usr/bin gives "../../usr/bin", outside. An empty result means no relative path exists, as
    // between an absolute and a relative path.
    const fs::path rel = dir.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::string find_asset_dir(const Asset_Places& places) {
    if (!places.override_dir.empty()) return places.override_dir;
    if (!places.exe_dir.empty()) {
        const fs::path installed =
            (fs::path(places.exe_dir) / ".." / "share" / places.command / "assets")
                .lexically_normal();
        if (is_dir(installed)) return installed.string();
    }
    const fs::path build = places.build_dir;
    if (!build.empty() && is_dir(build)) {
        // The parent of the assets folder stands for the build tree: with /w/build/assets, an
        // executable in /w/build/tests qualifies. An unknown executable folder is let through,
        // since nothing then speaks against the build.
        const bool from_build =
            places.exe_dir.empty() || inside(normal(places.exe_dir), normal(build).parent_path());
        if (from_build) return places.build_dir;
    }
    return "assets";
}

}  // namespace wingle
