#include "platform/memory_use.h"

namespace aerotally {

// The Windows heap gives large blocks back when they are freed: nothing to set.
void ReturnFreedMemoryPromptly() {}

}  // namespace aerotally
