// What the allocator keeps of freed memory, where a caller frees a great deal at once.
#pragma once

namespace tvx {

// Merges the small blocks freed on the main heap since its last merge. glibc keeps
// freed small blocks apart and merges them all at the next large request: after a few
// hundred thousand frees, whatever allocation comes next waits tens of ms for it. A
// caller freeing that many a slice at a time merges after each slice, at the cost of
// that slice's blocks alone. Does nothing on other allocators.
void merge_freed_small_blocks();

}  // namespace tvx
