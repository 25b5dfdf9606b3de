#pragma once
// The program directory: where the files that come with the program are read (the
// readmes, the language files, the sample log) and where the settings file
// "aerotally.ini", with the language choice, is read and written.
//
// A portable copy keeps both next to its executable, as a directory of its own
// (and so does every copy on Windows). An installed copy (<prefix>/bin/ holding
// the programs, <prefix>/share/aerotally/ their files) reads its files from
// share/aerotally/, and keeps the settings in the user's configuration directory
// ($XDG_CONFIG_HOME/aerotally/, else ~/.config/aerotally/; on Windows
// %APPDATA%\aerotally\), never in bin/. A portable copy whose directory cannot be
// written (on Windows, say, below C:\Program Files) keeps its settings there too,
// read from there first once that file exists.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace aerotally {

inline constexpr std::string_view kSettingsFileName = "aerotally.ini";

// The program directory as the two places it stands for.
struct ProgramDirectories {
    // One directory for everything: the portable layout, and what a test or the
    // command line names.
    ProgramDirectories(std::filesystem::path directory) : files(directory), settings(std::move(directory)) {}
    ProgramDirectories(std::filesystem::path filesDirectory, std::filesystem::path settingsDirectory)
        : files(std::move(filesDirectory)), settings(std::move(settingsDirectory)) {}

    std::filesystem::path files;  // read only
    std::filesystem::path settings;  // holds aerotally.ini

    [[nodiscard]] std::filesystem::path SettingsFile() const { return settings / kSettingsFileName; }
    bool operator==(const ProgramDirectories&) const = default;
};

// Below an installed copy's prefix: where its files lie.
inline constexpr std::string_view kInstalledFilesDirectory = "share/aerotally";
// A file that every program directory holds (the readme of the built-in language):
// where it lies next to the executable, the copy is portable.
inline constexpr std::string_view kProgramFileMarker = "readme Deutsch.txt";

// What the choice looks at, from the running system or from a test.
struct ProgramEnvironment {
    std::filesystem::path executableDirectory;
    std::filesystem::path userDirectory;  // the user's configuration directory; empty when unknown
    std::function<bool(const std::filesystem::path&)> isFile;
    std::function<bool(const std::filesystem::path&)> isDirectory;
    std::function<bool(const std::filesystem::path&)> canWriteIn;  // may create files in this directory
};

struct ProgramDirectoryChoice {
    ProgramDirectories directories;
    // The settings go to the user's configuration directory, which has no settings
    // file yet, and the program came with one: the user's file starts as its copy,
    // so that what it holds (the settings window's defaults, the web addresses)
    // stays.
    std::optional<std::filesystem::path> firstSettingsFrom;
};

// $XDG_CONFIG_HOME/aerotally when that is an absolute path, else $HOME/.config/aerotally;
// empty when neither is known.
[[nodiscard]] std::filesystem::path UserConfigDirectory(std::string_view configHome, std::string_view home);

// A variable of the environment as UTF-8; nullopt when unset.
using EnvironmentVariable = std::function<std::optional<std::string>(const char* name)>;

// The user's configuration directory on this system: UserConfigDirectory on POSIX
// systems, %APPDATA%\aerotally when APPDATA is an absolute path on Windows.
[[nodiscard]] std::filesystem::path UserSettingsDirectory(const EnvironmentVariable& variable);

// The rules above, deciding only: nothing is created or copied.
[[nodiscard]] ProgramDirectoryChoice ChooseProgramDirectory(const ProgramEnvironment& environment);

// The program directory of an executable in executableDirectory, on this system:
// AEROTALLY_PROGRAM_DIR, when set, names one directory for everything (tests and
// screenshots use it); otherwise ChooseProgramDirectory. Makes the user's
// configuration directory when the settings go there, and its first settings file.
[[nodiscard]] ProgramDirectories LocateProgramDirectory(const std::filesystem::path& executableDirectory,
                                                        const EnvironmentVariable& variable);

// LocateProgramDirectory for the running executable and the process's environment.
[[nodiscard]] ProgramDirectories ThisProgramDirectory();

}  // namespace aerotally
