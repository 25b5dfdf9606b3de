#pragma once
// How the process's allocator hands memory back. Implementations: memory_use_posix.cpp,
// memory_use_windows.cpp.

namespace aerotally {

// Called first thing in main(): a log's load allocates large temporary arrays on
// many worker threads at once, and what it frees afterwards should leave the
// process instead of staying resident beside the text for as long as it runs.
void ReturnFreedMemoryPromptly();

}  // namespace aerotally
