#pragma once
// The terminal program's side of the system: its arguments and its output, both
// UTF-8 on every system. Implementations: terminal_posix.cpp, terminal_windows.cpp.

#include <string>
#include <vector>

namespace aerotally {

// The program's arguments in UTF-8, argv[0] included. POSIX systems hand them over
// as they are; Windows hands main() its narrow code page, so they come from the
// wide command line instead, whole whatever the code page.
[[nodiscard]] std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes stdout and stderr take UTF-8 bytes as they are: on Windows the console
// shows them as UTF-8 and no LF becomes CR LF, so that output matches the
// POSIX systems' byte for byte.
void UseUtf8Output();

// Writing to a pipe nobody reads any more fails as a write, instead of ending the
// program: POSIX systems would send it SIGPIPE; Windows does so already.
void ReportClosedPipeAsWriteError();

}  // namespace aerotally
