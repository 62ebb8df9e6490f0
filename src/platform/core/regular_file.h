#pragma once

#include <cstddef>
#include <string>

// Reading and creating the small files the game keeps in its data folder, safely against whatever
// else may stand under their names.
namespace wingle::regular_file {

enum class read_result { ok, missing, too_big, unreadable };

// Reads the whole file when it is a regular file of at most `max_size` bytes. A FIFO, a device or
// a folder under the name is unreadable (never opened for blocking, never read from), and
// `problem` says what stands there; a larger file is too_big, left unread.
read_result read(const std::string& path, std::size_t max_size, std::string& text,
                 std::string& problem);

// Creates `path` afresh for writing: whatever was under the name (a file left by a kill, or a
// link someone planted) is unlinked first, and the file is created without following links, so a
// write never lands anywhere else. Returns the descriptor, or -1 with errno set.
int create_new(const std::string& path, int mode = 0644);

// Writes all of `text`; false (errno set) when the disk refuses.
bool write_all(int fd, const std::string& text);

}  // namespace wingle::regular_file
