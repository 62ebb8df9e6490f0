#pragma once

#include <cstddef>

namespace wingle {

// The largest progress file the store reads back, and so the largest it ever writes: far beyond
// any real progress file. Every side of the store (the desktop's files, the web's) keeps to it.
inline constexpr std::size_t max_prefs_file_size = std::size_t{4} << 20;

}  // namespace wingle
