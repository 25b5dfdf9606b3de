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
    // threshold keeps every big block its own mapping, unmapped at once. (One
    // arena for all threads would keep less still, but workers that parse blocks
    // then queue for its lock.)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace aerotally
