/*
 * Keeps the event log's switch and file name in the program's settings file and passes them to the
 * game's "conf.ini". Reading and writing the settings touch the first file only, WriteEventLogKeys
 * the second, and ShownEventLogSettings merges both. The switch comes from the settings file
 * alone, so a file name found in "conf.ini" does not turn the log on.
 */
#include "game/event_log_config.h"

#include "game/console_config.h"
#include "game/game_directory.h"
#include "platform/ini_file.h"
#include "platform/settings_file.h"

namespace aerotally {
namespace {

constexpr std::string_view kOnKey = "EVENTLOG";
constexpr std::string_view kFileKey = "EVENTLOGFILE";
constexpr std::string_view kGameSection = "game";
constexpr std::string_view kGameFileKey = "eventlog";
constexpr std::string_view kGameKeepKey = "eventlogkeep";

IniFile GameConfig(std::string_view gameDirectory) { return IniFile(GameFilePath(gameDirectory, kGameConfigFile)); }

}  // namespace

EventLogSettings ReadEventLogSettings(const ProgramDirectories& programDirectory) {
    const IniFile ini = SettingsFile(programDirectory);
    return {ini.ReadInteger(settings::kUserSection, kOnKey, 0) == 1,
            ini.ReadString(settings::kUserSection, kFileKey, kDefaultEventLogFile)};
}

EventLogSettings ShownEventLogSettings(const ProgramDirectories& programDirectory) {
    EventLogSettings values = ReadEventLogSettings(programDirectory);
    if (const std::string gameDirectory = ReadGameDirectory(programDirectory); !gameDirectory.empty()) {
        // Only a non-empty name replaces the stored one, so this step never blanks values.file.
        if (std::string named = GameConfig(gameDirectory).ReadString(kGameSection, kGameFileKey, ""); !named.empty()) {
            values.file = std::move(named);
        }
    }
    return values;
}

void WriteEventLogSettings(const ProgramDirectories& programDirectory, const EventLogSettings& values) {
    const IniFile ini = SettingsFile(programDirectory);
    ini.WriteInteger(settings::kUserSection, kOnKey, values.on ? 1 : 0);
    ini.WriteString(settings::kUserSection, kFileKey, values.file);
}

void WriteEventLogKeys(std::string_view gameDirectory, const EventLogSettings& values) {
    // Off also removes nothing: keys written to "conf.ini" while the log was on stay there.
    if (!values.on) return;
    const IniFile config = GameConfig(gameDirectory);
    config.WriteString(kGameSection, kGameFileKey, values.file);
    config.WriteInteger(kGameSection, kGameKeepKey, 1);
}

}  // namespace aerotally
