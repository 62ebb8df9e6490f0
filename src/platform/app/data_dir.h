#pragma once

#include <string>

namespace wingle {

// The platform's folder for saved progress and the log, without a trailing slash; empty (with
// `error` set) when there is none. On the desktop it follows the XDG rules:
// `$XDG_DATA_HOME/<org>/<app>` when that variable holds an absolute path, else
// `$HOME/.local/share/<org>/<app>` (an empty or relative variable counts as unset), named after
// the game's identity.
std::string default_data_dir(std::string& error);
// The folder for what can be made again (rasters), safe to delete: beside the progress when the
// data folder was given, else the platform's cache folder; empty when there is none.
std::string cache_dir_for(const std::string& data_dir, bool data_dir_given);

// True when no other user can write in the folder: it is this user's, and neither its group nor
// everyone may write in it (unless the sticky bit keeps them off others' files, or the group is
// the user's own private group). A folder others can write would let them plant links there.
bool data_dir_is_private(const std::string& dir, std::string& problem);

}  // namespace wingle
