#pragma once
// What every command of aerotally-cli shares: the terminal as the user interface.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "log/console_log.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally::cli {

// Messages go to stderr in UTF-8; dialogs count as cancelled; no progress.
[[nodiscard]] Interaction TerminalInteraction();

// Windows-1252 text as a UTF-8 line on stdout.
void PrintLine(std::string_view cp1252);

// A directory named in UTF-8 that exists (CLI11's own check reads the name in the
// system's code page).
[[nodiscard]] CLI::Validator ExistingDirectory();

// --program-dir DIR of the commands that use the settings file, into given.
void AddProgramDirectoryOption(CLI::App& command, std::string& given);
// The directory --program-dir named (one directory for everything), else this
// program's own: its installed files and the user's settings, or the portable one.
[[nodiscard]] ProgramDirectories ChosenProgramDirectory(const std::string& given);

// Loads LOG (a UTF-8 path from the command line) with the built-in texts.
void LoadForCli(ConsoleLog& log, const std::string& path);

// An index the loaded log does not have: main prints the message and exits with 2.
class IndexOutOfRange : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class SessionIndexOutOfRange : public IndexOutOfRange {
public:
    SessionIndexOutOfRange() : IndexOutOfRange("session index out of range") {}
};
class MissionIndexOutOfRange : public IndexOutOfRange {
public:
    MissionIndexOutOfRange() : IndexOutOfRange("mission index out of range") {}
};
// Returns session when the loaded log has it, raises SessionIndexOutOfRange otherwise.
std::int64_t CheckedSession(const ConsoleLog& log, std::int64_t session);

void AddTreeCommand(CLI::App& app);
void AddStatsCommand(CLI::App& app);
void AddSeriesCommand(CLI::App& app);
void AddReportCommand(CLI::App& app);
void AddChatCommand(CLI::App& app);
void AddExportCommand(CLI::App& app);
void AddSetupCommand(CLI::App& app);
void AddSettingsCommand(CLI::App& app);
void AddFollowCommand(CLI::App& app);
void AddEventsCommand(CLI::App& app);
// follow --events EVENTLOG: each event of the game's event log as one JSON line.
void FollowEvents(const std::string& path, bool onlyNew);

}  // namespace aerotally::cli
