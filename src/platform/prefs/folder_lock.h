#pragma once

#include <string>

namespace wingle {

// One running game owns a data folder: an advisory lock on `<dir>/instance.lock`, held for as long
// as this lives. (In a browser, the Web Lock its page took for the tabs sharing its storage.)
class FolderLock {
  public:
    enum class state { owned, taken, unlocked };

    // Takes the lock without waiting: `taken` when another game holds it, `unlocked` when no lock
    // can be had here (a read-only folder), with `why`.
    explicit FolderLock(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    state status() const { return state_; }
    const std::string& why() const { return why_; }

  private:
    [[maybe_unused]] int fd_ = -1;  // unused where there is nothing to lock
    state state_ = state::unlocked;
    std::string why_;
};

}  // namespace wingle
