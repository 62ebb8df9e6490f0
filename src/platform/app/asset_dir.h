#pragma once

#include <string>

namespace wingle {

// What decides where the assets are read from.
struct Asset_Places {
    std::string override_dir;  // WINGLE_ASSETS; empty when unset
    std::string exe_dir;       // the running executable's folder; empty when unknown
    std::string build_dir;     // the build tree's assets, compiled in
    std::string command;       // the game's executable name: <prefix>/share/<command>/assets
};

// The override when given; else the assets installed beside the executable's prefix
// (<exe dir>/../share/<command>/assets); else the build tree's, but only for an executable that
// runs from inside that build tree (an installed copy never reads a stale build); else ./assets.
std::string find_asset_dir(const Asset_Places& places);

}  // namespace wingle
