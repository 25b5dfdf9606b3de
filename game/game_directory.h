#pragma once
// The game directory: the game's install directory as a text with its trailing
// separator, stored under "PATH"/"IL2". The game's file names are appended to it
// directly (game directory + "conf.ini"), so a registry value without a trailing
// separator is used as the game left it. Found at every start from the stored
// value, the registry or the user; chosen anew with the IL2 Exe command.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lang/sprache.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally {

// The registry's "directory" of the game; no value when its key does not exist.
// ReadGameInstallDirectory (platform/registry.h) in the program, a stand-in in tests.
using RegistryReader = std::function<std::optional<std::string>()>;

inline constexpr std::string_view kGameProgram = "il2.exe";
inline constexpr std::string_view kGameProgramFilter = "IL-2.exe|il2.exe";

// directory as a game directory text (Windows-1252) with one trailing separator.
[[nodiscard]] std::string GameDirectoryText(const std::filesystem::path& directory);
// The game's file name in gameDirectory: the two texts joined, nothing in between.
[[nodiscard]] std::filesystem::path GameFilePath(std::string_view gameDirectory, std::string_view name);
// True when gameDirectory + "il2.exe" names a file (letter case aside, as Windows
// matches names).
[[nodiscard]] bool HoldsGameProgram(std::string_view gameDirectory);

// The candidate when it holds the game's program; else the registry's value,
// unchecked; else what the user picks in the file dialog, when it holds the
// program. Empty when none of these gives a directory; the user was told why.
[[nodiscard]] std::string FindGameDirectory(std::string_view candidate, const Sprache& texts, const Interaction& ui,
                                            const RegistryReader& registry);

// The start-up step: finds the game directory from the stored one and stores the
// result, also when it is empty or unchanged. Returns the stored directory.
std::string InitGameDirectory(const ProgramDirectories& programDirectory, const Sprache& texts, const Interaction& ui,
                              const RegistryReader& registry);

// The menu's IL2 Exe entry: the user picks the game's program file and
// its directory is stored at once, untested. False when the user cancelled.
bool ChooseGameProgram(const ProgramDirectories& programDirectory, const Sprache& texts, const Interaction& ui);

// Stores directory as the game directory, as the IL2 Exe command stores the
// directory of a chosen file.
void StoreGameDirectory(const ProgramDirectories& programDirectory, const std::filesystem::path& directory);

}  // namespace aerotally
