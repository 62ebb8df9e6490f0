#include "platform/app/data_dir.h"

namespace wingle {

// The page mounts IndexedDB storage here and loads it before the game starts (web_pre.js).
std::string default_data_dir(std::string&) {
    return "/data";
}

// The page keeps no cache: what is drawn is made in the page (whose threads are none, and the
// cache writes on one).
std::string cache_dir_for(const std::string&, bool) {
    return {};
}

// The page's storage is its origin's alone.
bool data_dir_is_private(const std::string&, std::string&) {
    return true;
}

}  // namespace wingle
