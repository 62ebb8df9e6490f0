#include "platform/app/data_dir.h"

namespace wingle {

// The page mounts IndexedDB storage here and loads it before the game starts (web_pre.js).
std::string default_data_dir(std::string&) {
    return "/data";
}

}  // namespace wingle
