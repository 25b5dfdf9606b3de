#pragma once
// Shared by the tests: a temporary directory per test, files written into it, and
// small log builders.

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aerotally::testing {

inline int CurrentProcessId() {
#ifdef _WIN32
    return ::_getpid();
#else
    return ::getpid();
#endif
}

// Whether permission bits keep this process from a file: not for root, and Windows
// has none (only the read-only attribute).
inline bool PermissionBitsApply() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() != 0;
#endif
}

// The separator that ends a directory text the program makes: "\\" on Windows.
inline const std::string kSeparator(1, static_cast<char>(std::filesystem::path::preferred_separator));

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("aerotally-test-" + std::to_string(CurrentProcessId()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // name is UTF-8, as the tests write names.
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const {
        return path_ / std::filesystem::path(std::u8string(name.begin(), name.end()));
    }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines joined with CR LF after each.
inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

inline constexpr const char* kSep = "-------------------------------------------------------";

inline std::string BeginLine(std::string_view stamp) {
    return "[" + std::string(stamp) + "] ------------ BEGIN log session -------------";
}
inline std::string EndLine(std::string_view stamp) {
    return "[" + std::string(stamp) + "] -------------- END log session -------------";
}

struct BlockValues {
    int score = 0;
    const char* state = "In Flight";  // nullptr: no State line
    std::vector<int> enemy = std::vector<int>(8, 0);
    std::vector<int> friendly = std::vector<int>(8, 0);
    // fireBullets, hitBullets, hitAirBullets, fireRoskets, hitRoskets, fireBombs, hitBombs
    std::vector<int> ammo = std::vector<int>(7, 0);
    // Game versions 4.1x: a Radio row after each side's Ship row.
    std::optional<int> enemyRadio = std::nullopt;
    std::optional<int> friendRadio = std::nullopt;
    // What follows "Fire Bullets:"; the export writes a blank and two tabs, captured
    // game output shows a blank and one tab.
    std::string fireBulletsGap = " \t\t";
};

// A STAT block as the game writes it, without the dump's trailing separator.
inline std::vector<std::string> StatBlockLines(std::string_view stamp, std::string_view name,
                                               const BlockValues& v = {}) {
    static const char* kClasses[] = {"Aircraft", "Static Aircraft", "Tank", "Car", "Artillery", "AAA", "Wagon", "Ship"};
    static const char* kAmmo[] = {"Fire Bullets:",     "Hit Bullets: \t\t", "Hit Air Bullets: \t", "Fire Roskets: \t\t",
                                  "Hit Roskets: \t\t", "Fire Bombs: \t\t",  "Hit Bombs: \t\t"};
    std::string p = "[" + std::string(stamp) + "] ";
    std::vector<std::string> lines{p + kSep, p + "Name: \t" + std::string(name),
                                   p + "Score: \t" + std::to_string(v.score)};
    if (v.state) lines.push_back(p + "State: \t" + v.state);
    for (int i = 0; i < 8; ++i) {
        lines.push_back(p + "Enemy " + kClasses[i] + " Kill: \t" + std::to_string(v.enemy[i]));
    }
    if (v.enemyRadio) lines.push_back(p + "Enemy Radio Kill: \t" + std::to_string(*v.enemyRadio));
    for (int i = 0; i < 8; ++i) {
        lines.push_back(p + "Friend " + kClasses[i] + " Kill: \t" + std::to_string(v.friendly[i]));
    }
    if (v.friendRadio) lines.push_back(p + "Friend Radio Kill: \t" + std::to_string(*v.friendRadio));
    lines.push_back(p + kAmmo[0] + v.fireBulletsGap + std::to_string(v.ammo[0]));
    for (int i = 1; i < 7; ++i) lines.push_back(p + kAmmo[i] + std::to_string(v.ammo[i]));
    return lines;
}

inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace aerotally::testing

#include "lang/sprache.h"
#include "log/console_log.h"

namespace aerotally::testing {

// A log loaded from lines written as a file into dir, with the built-in texts and
// no progress or messages.
inline ConsoleLog LoadLogLines(const TempDir& dir, const std::vector<std::string>& lines,
                               std::string_view name = "test.log") {
    auto path = dir / name;
    WriteBytes(path, JoinLines(lines));
    ConsoleLog log;
    log.LoadLogFile(path, Sprache(), Interaction{});
    return log;
}

}  // namespace aerotally::testing

#include <cstdlib>

namespace aerotally::testing {

struct CommandResult {
    int exitCode = -1;
    std::string out;  // what the command wrote to stdout
    std::string err;  // and to stderr
};

}  // namespace aerotally::testing

#ifdef _WIN32
#include <windows.h>

namespace aerotally::testing {

inline std::wstring WideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// text quoted so that the C runtime's split of a command line gives it back whole.
inline std::wstring CommandLineQuoted(const std::wstring& text) {
    if (!text.empty() && text.find_first_of(L" \t\n\v\"") == std::wstring::npos) return text;
    std::wstring quoted = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        for (; i < text.size() && text[i] == L'\\'; ++i) ++backslashes;
        if (i == text.size()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        quoted.append(text[i] == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted.push_back(text[i]);
    }
    return quoted + L"\"";
}

// Runs program with the arguments (UTF-8), its output caught in files of dir.
inline CommandResult RunCommand(const std::string& program, const std::vector<std::string>& arguments,
                                const TempDir& dir) {
    std::wstring commandLine = CommandLineQuoted(std::filesystem::path(WideFromUtf8(program)).make_preferred());
    for (const auto& argument : arguments) commandLine += L" " + CommandLineQuoted(WideFromUtf8(argument));
    const auto outPath = dir / "command.out";
    const auto errPath = dir / "command.err";
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    auto create = [&](const std::filesystem::path& path) {
        return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE out = create(outPath);
    HANDLE err = create(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    CommandResult result;
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) result.exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    return result;
}

}  // namespace aerotally::testing

#else
#include <sys/wait.h>

namespace aerotally::testing {

// text in single quotes for the shell.
inline std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs program with the arguments (each quoted for the shell), its output caught
// in files of dir.
inline CommandResult RunCommand(const std::string& program, const std::vector<std::string>& arguments,
                                const TempDir& dir) {
    std::string commandLine = ShellQuoted(program);
    for (const auto& argument : arguments) commandLine += " " + ShellQuoted(argument);
    const auto out = dir / "command.out";
    const auto err = dir / "command.err";
    commandLine += " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
    const int status = std::system(commandLine.c_str());
    CommandResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(out);
    result.err = ReadBytes(err);
    return result;
}

}  // namespace aerotally::testing
#endif

#include <optional>

#include "platform/interaction.h"

namespace aerotally::testing {

// The user of a test: records every message and file dialog, and answers each
// dialog with fileAnswer (no value: cancelled). Keep it alive while ui() is used.
struct RecordingUser {
    std::vector<std::string> messages;
    std::vector<std::string> dialogTitles;
    std::vector<std::string> dialogFilters;
    std::optional<std::filesystem::path> fileAnswer;

    [[nodiscard]] Interaction ui() {
        Interaction interaction;
        interaction.showMessage = [this](std::string_view message) { messages.emplace_back(message); };
        interaction.chooseFile = [this](const FileDialogRequest& request) {
            dialogTitles.emplace_back(request.title);
            dialogFilters.emplace_back(request.filter);
            return fileAnswer;
        };
        return interaction;
    }
};

}  // namespace aerotally::testing

// Forked children under another user and with resource limits: POSIX only; the
// tests that need them are skipped on Windows.
#ifndef _WIN32
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <functional>
#include <system_error>

namespace aerotally::testing {

// User and group "nobody": permissions stop a process that runs as them, unlike root.
inline constexpr uid_t kUnprivilegedId = 65534;

struct ChildLimits {
    bool unprivileged = false;  // the child gives up root for kUnprivilegedId
    // Bytes a file may grow to; a write past them fails with EFBIG (SIGXFSZ is
    // ignored), as on a full disk.
    std::optional<std::uint64_t> maxFileSize;
};

// Runs operation in a forked child process under limits and returns the message of
// the exception it raised, empty when it raised none. A child that could not take
// its limits or did not end normally (a crash) gives a description of that
// instead. Only what the child did to files remains.
inline std::string ErrorInChild(const std::function<void()>& operation, const ChildLimits& limits = {}) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe to the child";
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return "no child process";
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string message;
        bool limited = true;
        if (limits.unprivileged && ::geteuid() == 0) {
            limited = ::setgroups(0, nullptr) == 0 &&
                      ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0 &&
                      ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) == 0;
        }
        if (limits.maxFileSize) {
            const rlimit size{static_cast<rlim_t>(*limits.maxFileSize), static_cast<rlim_t>(*limits.maxFileSize)};
            limited = limited && ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &size) == 0;
        }
        if (!limited) {
            message = "the child could not take its limits";
        } else {
            try {
                operation();
            } catch (const std::exception& error) {
                message = error.what();
            } catch (...) {
                message = "an exception that is no std::exception";
            }
        }
        for (std::size_t sent = 0; sent < message.size();) {
            const ssize_t n = ::write(pipeEnds[1], message.data() + sent, message.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        message.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child ended abnormally (wait status " + std::to_string(status) + ")";
    }
    return message;
}

// Makes the unprivileged user the owner of path: a directory it may write in, a
// file it may change.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
    if (::chown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) {
        throw std::system_error(errno, std::generic_category(), "chown " + path.string());
    }
}

}  // namespace aerotally::testing
#endif
