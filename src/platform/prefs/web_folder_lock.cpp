#include <emscripten.h>

#include "platform/prefs/folder_lock.h"

namespace wingle {

// The page took the Web Lock of /data before the game started (web_pre.js); the lock goes with
// the page.
FolderLock::FolderLock(const std::string&) {
    const int lock = EM_ASM_INT({
        const state = Module['wingleFolderLock'];
        return state == 'owned' ? 0 : state == 'taken' ? 1 : 2;
    });
    if (lock == 0) {
        state_ = state::owned;
    } else if (lock == 1) {
        state_ = state::taken;
    } else {
        // Each tab then plays on its own copy, and the last one to save wins.
        state_ = state::unlocked;
        why_ = "this browser cannot lock the data folder against another tab";
    }
}

FolderLock::~FolderLock() = default;

}  // namespace wingle
