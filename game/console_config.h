#pragma once
// The game's console log settings in its own configuration file, game directory +
// "conf.ini", section "CONSOLE": whether to log, whether to log the time, and the
// log file's name. No other key of that file is touched.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/program_directory.h"

namespace aerotally {

inline constexpr std::string_view kGameConfigFile = "conf.ini";
inline constexpr std::string_view kConsoleSection = "CONSOLE";

// Writes "LOG", "LOGTIME" and "LOGFILE", in this order; the file is created when
// it is missing. Returns the file's path.
std::filesystem::path WriteConsoleKeys(std::string_view gameDirectory, std::int32_t log, std::int32_t logTime,
                                       std::string_view logFile);

// The start-up step: each of the four "USER" log settings is read (defaults 1, 1,
// "logfile.log", 2) and written straight back, so all of them exist afterwards;
// then, when a game directory is stored, three of them go into its "conf.ini",
// and the event log's keys when the user turned it on (ShownEventLogSettings).
// Returns the path of "conf.ini" when it was written.
std::optional<std::filesystem::path> ConfigureConsole(const ProgramDirectories& programDirectory);

}  // namespace aerotally
