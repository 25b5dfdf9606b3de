#include "platform/program_directory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "platform/cp1252.h"
#include "platform/file_system.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

fs::path PrefixOf(const fs::path& executableDirectory) {
    const fs::path directory =
        executableDirectory.has_filename() ? executableDirectory : executableDirectory.parent_path();
    return directory.parent_path();
}

bool IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

#ifdef _WIN32
// The access rights of a folder show only when a file is made in it: a unique one,
// removed at once.
bool CanWriteIn(const fs::path& directory) {
    wchar_t probe[MAX_PATH];
    if (GetTempFileNameW(directory.c_str(), L"at", 0, probe) == 0) return false;
    DeleteFileW(probe);
    return true;
}
#else
// access() also knows read-only mounts, which the permission bits do not show.
bool CanWriteIn(const fs::path& directory) { return ::access(directory.c_str(), W_OK) == 0; }
#endif

// The user's first settings file as a copy of the one the program came with. A copy
// that fails leaves no file: the first write then reports what stands in its way.
void CopySettingsFile(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return;
    try {
        WriteFileAtomically(to, bytes);
    } catch (const std::exception&) {}
}

}  // namespace

// A relative or empty configHome is passed over: "cfg" with home "/home/u" gives
// "/home/u/.config/aerotally". An empty result means there is no user directory.
fs::path UserConfigDirectory(std::string_view configHome, std::string_view home) {
    if (const fs::path config(configHome); config.is_absolute()) return config / "aerotally";
    if (home.empty()) return {};
    return fs::path(home) / ".config" / "aerotally";
}

ProgramDirectoryChoice ChooseProgramDirectory(const ProgramEnvironment& environment) {
    const fs::path& executableDirectory = environment.executableDirectory;
    const fs::path installedFiles = PrefixOf(executableDirectory) / kInstalledFilesDirectory;
    const bool installed =
        !environment.isFile(executableDirectory / kProgramFileMarker) && environment.isDirectory(installedFiles);
    const fs::path& files = installed ? installedFiles : executableDirectory;
    const fs::path& userDirectory = environment.userDirectory;

    // A portable copy that may write its own directory stays exactly as it always was.
    if (userDirectory.empty() || (!installed && environment.canWriteIn(executableDirectory))) {
        return {ProgramDirectories(files, executableDirectory), std::nullopt};
    }
    ProgramDirectoryChoice choice{ProgramDirectories(files, userDirectory), std::nullopt};
    const fs::path suppliedSettings = files / kSettingsFileName;
    if (!environment.isFile(choice.directories.SettingsFile()) && environment.isFile(suppliedSettings)) {
        choice.firstSettingsFrom = suppliedSettings;
    }
    return choice;
}

fs::path UserSettingsDirectory(const EnvironmentVariable& variable) {
#ifdef _WIN32
    if (const fs::path appData = PathFromUtf8(variable("APPDATA").value_or("")); appData.is_absolute()) {
        return appData / "aerotally";
    }
    return {};
#else
    return UserConfigDirectory(variable("XDG_CONFIG_HOME").value_or(""), variable("HOME").value_or(""));
#endif
}

ProgramDirectories LocateProgramDirectory(const fs::path& executableDirectory, const EnvironmentVariable& variable) {
    if (const auto overridden = variable("AEROTALLY_PROGRAM_DIR"); overridden && !overridden->empty()) {
        return ProgramDirectories(PathFromUtf8(*overridden));
    }
    const ProgramEnvironment environment{
        .executableDirectory = executableDirectory,
        .userDirectory = UserSettingsDirectory(variable),
        .isFile = FileExists,
        .isDirectory = IsDirectory,
        .canWriteIn = CanWriteIn,
    };
    ProgramDirectoryChoice choice = ChooseProgramDirectory(environment);
    if (choice.directories.settings != executableDirectory) {
        std::error_code ignored;  // a directory that cannot be made shows at the first write
        fs::create_directories(choice.directories.settings, ignored);
    }
    if (choice.firstSettingsFrom) CopySettingsFile(*choice.firstSettingsFrom, choice.directories.SettingsFile());
    return choice.directories;
}

ProgramDirectories ThisProgramDirectory() {
    return LocateProgramDirectory(ExecutableDirectory(), [](const char* name) -> std::optional<std::string> {
#ifdef _WIN32
        // The wide environment, so that a user or folder name outside the code page comes whole.
        const std::string_view ascii(name);
        const wchar_t* value = _wgetenv(std::wstring(ascii.begin(), ascii.end()).c_str());
        if (value == nullptr) return std::nullopt;
        return PathToUtf8(fs::path(value));
#else
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
#endif
    });
}

}  // namespace aerotally
