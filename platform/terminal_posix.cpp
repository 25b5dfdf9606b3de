/*
 * Copies the arguments unchanged and ignores SIGPIPE, so such writes fail with EPIPE.
 */
#include "platform/terminal.h"

#include <csignal>

namespace aerotally {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseUtf8Output() {}

void ReportClosedPipeAsWriteError() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace aerotally
