#include "platform/prefs/folder_lock.h"

namespace wingle {

// A page works on its own copy of its storage, in memory: no other game can open the folder.
FolderLock::FolderLock(const std::string&) : state_(state::owned) {}

FolderLock::~FolderLock() = default;

}  // namespace wingle
