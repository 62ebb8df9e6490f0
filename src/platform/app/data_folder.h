#pragma once

#include <string>

namespace wingle::data_folder {

// Makes the folder (and its parents) when missing; only this user may enter a new one. False
// with `problem` when it cannot be made or is no folder.
bool make(const std::string& dir, std::string& problem);

}  // namespace wingle::data_folder
