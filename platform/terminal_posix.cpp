/*
 * Copies argv unchanged and leaves the output streams alone.
 */
#include "platform/terminal.h"

namespace aerotally {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseUtf8Output() {}

}  // namespace aerotally
