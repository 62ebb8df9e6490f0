#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The few file operations the game's sharing needs. None throws; failures return false.
namespace wingle::files {

bool exists(const std::string& path);
// True when the file is gone afterwards (also when it was never there).
bool remove(const std::string& path);
// Writes through a temporary file and a rename, so a reader never sees half a file.
bool write_all_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Full paths of the regular files directly in `folder` whose names match the shell pattern
// (such as "*.png"), sorted; subfolders are not entered.
std::vector<std::string> list(const std::string& folder, const std::string& pattern);

}  // namespace wingle::files
