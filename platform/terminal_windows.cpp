/*
 * Takes the arguments from the wide command line as UTF-8 and switches the console and both output
 * streams to unaltered UTF-8 bytes. The narrow argv is only the fallback.
 */
#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace aerotally {
namespace {

std::string Utf8Of(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminating zero: "é" gives 3, an empty text 1 and a failed conversion
    // 0.
    if (bytes <= 1) return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

// CommandLineToArgvW puts pointers and strings in one block, so a single LocalFree releases both.
struct LocalFreer {
    void operator()(wchar_t** block) const { LocalFree(block); }
};

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    std::unique_ptr<wchar_t*, LocalFreer> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!wide || count != argc) return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(wide.get()[i]));
    return arguments;
}

void UseUtf8Output() {
    // The console's code page outlives the process: the caller's comes back at exit.
    static const UINT callersCodePage = GetConsoleOutputCP();
    // Zero means the query failed, leaving nothing to restore. The code page is static because
    // atexit takes a function without captures.
    if (callersCodePage != 0 && callersCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit([] { SetConsoleOutputCP(callersCodePage); });
    }
    // Text already buffered must leave before the mode changes, or it would lose its LF
    // translation.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void ReportClosedPipeAsWriteError() {}

}  // namespace aerotally
