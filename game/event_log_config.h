#pragma once
// The game's event log, which the user turns on: kept in the settings file
// (section "USER": "EVENTLOG", on only when 1, and "EVENTLOGFILE"), and, when on,
// written into the game's "conf.ini" as "[game] eventlog=<file>" with
// "eventlogkeep=1" (without it the game deletes the file at each mission's load).
// When it is off, conf.ini is not touched.

#include <string>
#include <string_view>

#include "platform/program_directory.h"

namespace aerotally {

inline constexpr std::string_view kDefaultEventLogFile = "eventlog.lst";

struct EventLogSettings {
    bool on = false;
    std::string file{kDefaultEventLogFile};  // Windows-1252, relative to the game directory
    friend bool operator==(const EventLogSettings&, const EventLogSettings&) = default;
};

// As stored (defaults: off, "eventlog.lst").
[[nodiscard]] EventLogSettings ReadEventLogSettings(const ProgramDirectories& programDirectory);
// As stored, with the file that the stored game directory's conf.ini already
// names, when it names one: the user's own name is shown and kept.
[[nodiscard]] EventLogSettings ShownEventLogSettings(const ProgramDirectories& programDirectory);
void WriteEventLogSettings(const ProgramDirectories& programDirectory, const EventLogSettings& values);

// The two keys into the game directory's conf.ini when values are on; nothing
// when they are off.
void WriteEventLogKeys(std::string_view gameDirectory, const EventLogSettings& values);

}  // namespace aerotally
