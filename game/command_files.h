#pragma once
// The game's console files in the game directory: the console start file "rcu",
// which the console runs when the game starts and which must call the command
// file, and the command file "doaerotally", which runs "user STAT" and schedules
// itself again after the configured minutes. Both are repaired at every start; the
// settings window rewrites the command file. Each file is written whole; an old
// one is kept as ".bak", and put back when its replacement cannot be written.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_directory.h"

namespace aerotally {

inline constexpr std::string_view kConsoleStartFile = "rcu";
inline constexpr std::string_view kConsoleStartBackup = "rcu.bak";
inline constexpr std::string_view kCommandFile = "doaerotally";
inline constexpr std::string_view kCommandBackup = "doaerotally.bak";
inline constexpr std::string_view kCallLine = "@file doaerotally";

// The files a step wrote, backups made by renaming included, in the order it wrote them.
using WrittenFiles = std::vector<std::filesystem::path>;

// The 10 lines of a console start file the program creates.
[[nodiscard]] std::vector<std::string> DefaultConsoleStartLines();
// A line calls the command file when it starts with the call line.
[[nodiscard]] bool CallsCommandFile(std::string_view line);
[[nodiscard]] bool IsSettingLine(std::string_view line);  // starts with "@set"
// The call line in front of the first line that is not a setting line; at the end
// when every line is one (or there is none).
[[nodiscard]] std::vector<std::string> InsertCallLine(std::vector<std::string> lines);

// A command file is valid when its first line starts with "user STAT".
[[nodiscard]] bool IsValidCommandFile(const std::vector<std::string_view>& lines);
// minutes x 60000; the interval of 2 minutes (120000) for minutes below 1 or when
// the product would not fit in a signed 32-bit integer.
[[nodiscard]] std::int32_t CommandIntervalMilliseconds(std::int32_t minutes);
// "user STAT" and "timeout <ms> file doaerotally".
[[nodiscard]] std::vector<std::string> CommandFileLines(std::int32_t minutes);

// When WriteCommandFile removes an old "doaerotally.bak" first.
enum class OldCommandBackup {
    RemoveWhenPresent,  // whenever it exists (start-up)
    RemoveWithCommandFileOnly  // only when a "doaerotally" is there to take its place (settings window)
};

// Moves "doaerotally" to "doaerotally.bak" where the backup rule lets it (a failed
// move is ignored) and writes the command file for minutes.
WrittenFiles WriteCommandFile(std::string_view gameDirectory, std::int32_t minutes, OldCommandBackup backup);

// The start-up step, when a game directory is stored: creates "rcu" or makes it
// call the command file (the old one kept as "rcu.bak"), and writes the command
// file when it is missing or not valid; a valid one is left alone.
WrittenFiles PrepareConsoleFiles(const ProgramDirectories& programDirectory);

}  // namespace aerotally
