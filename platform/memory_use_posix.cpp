#include "platform/memory_use.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace aerotally {

void ReturnFreedMemoryPromptly() {
#if defined(__GLIBC__)
    // glibc raises its mmap threshold to the largest block freed so far, after
    // which big blocks come from heaps that keep their pages when freed; a fixed
    // threshold keeps every big block its own mapping, unmapped at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Each worker thread would get an arena of its own, and each arena keeps a
    // few hundred KiB resident after its share is freed. The workers allocate few
    // small blocks, so sharing one arena costs them next to nothing.
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace aerotally
