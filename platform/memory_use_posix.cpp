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
    // Heaps grow by what is asked plus 16 KiB instead of 128, and keep that much
    // free room at the top when they trim: every worker thread's arena, which stays
    // for the program's life, then starts at 32 KiB instead of 132, and the main
    // heap keeps less of what it has freed.
    mallopt(M_TOP_PAD, 16 * 1024);
#endif
}

}  // namespace aerotally
