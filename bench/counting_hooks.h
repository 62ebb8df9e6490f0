#pragma once

namespace wingle::bench {

// False in a sanitizer's build, which counts nothing.
bool counting();
// Heap allocations and file operations (opens, renames, syncs) made by the whole process so far,
// from every thread.
long allocation_count();
long file_operation_count();

}  // namespace wingle::bench
