// Which copy of the assets a game reads: installed beside its prefix, its own build tree's, or
// the one WINGLE_ASSETS names.

#include "platform/app/asset_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

// Runs find_asset_dir() through a table of cases against real folders made under a scratch folder.
// Each case gives the override, executable and build folders, and the path that should come back.
// The folders are created before the loop because the outcome depends on which of them exist.
TEST(AssetDir, InstalledFirstThenTheBuildTreeOnlyForItsOwnExecutables) {
    const scratch_folder root;
    const std::string build = root.path + "/build", built_assets = build + "/assets";
    const std::string prefix = root.path + "/usr", installed = prefix + "/share/kite/assets";
    for (const std::string& d : {built_assets, build + "/bench", installed, prefix + "/bin",
                                 root.path + "/elsewhere/bin", root.path + "/build-old"}) {
        fs::create_directories(d);
    }
    // An empty exe_dir means that the executable's folder is unknown. The expected "assets" is the
    // relative path left when neither the installed copy nor the build tree applies.
    struct Case {
        const char* what;
        std::string override_dir, exe_dir, build_dir, expected;
    };
    // "build-old" begins with the same characters as "build", so a plain string prefix test would
    // wrongly count it as part of the build tree.
    const Case cases[] = {
        {"the override wins over everything", "/my/assets", prefix + "/bin", built_assets,
         "/my/assets"},
        {"installed: beside the prefix, though the build tree is still there", "", prefix + "/bin/",
         built_assets, installed},
        {"the build's own executable", "", build + "/", built_assets, built_assets},
        {"a benchmark in a folder of the build", "", build + "/bench", built_assets, built_assets},
        {"a copy elsewhere never reads the build tree", "", root.path + "/elsewhere/bin",
         built_assets, "assets"},
        {"a build folder whose name starts like the build's", "", root.path + "/build-old",
         built_assets, "assets"},
        {"the build tree when the executable's folder is unknown", "", "", built_assets,
         built_assets},
        {"a removed build tree", "", build, root.path + "/gone/assets", "assets"},
    };
    for (const Case& c : cases) {
        const std::string got = find_asset_dir({c.override_dir, c.exe_dir, c.build_dir, "kite"});
        // Both sides are normalised as text, so a result such as "usr/bin/../share/kite/assets"
        // equals "usr/share/kite/assets".
        EXPECT_EQ(fs::path(got).lexically_normal(), fs::path(c.expected).lexically_normal())
            << c.what;
    }
}

}  // namespace
}  // namespace wingle::testing
