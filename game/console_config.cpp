/*
 * Carries the console log settings from the program's settings file into the game's "conf.ini".
 * ConfigureConsole fills in the settings file first, whether or not a game directory is stored,
 * and only then asks for that directory. When there is one, the values still held in memory go on
 * to WriteConsoleKeys, and the event log's keys follow.
 */
#include "game/console_config.h"

#include <string>

#include "game/event_log_config.h"
#include "game/game_directory.h"
#include "platform/ini_file.h"
#include "platform/settings_file.h"

namespace aerotally {
namespace fs = std::filesystem;

fs::path WriteConsoleKeys(std::string_view gameDirectory, std::int32_t log, std::int32_t logTime,
                          std::string_view logFile) {
    // The two texts are joined as they are, so gameDirectory must already end in its separator.
    const IniFile config(GameFilePath(gameDirectory, kGameConfigFile));
    config.WriteInteger(kConsoleSection, settings::kLogKey, log);
    config.WriteInteger(kConsoleSection, settings::kLogTimeKey, logTime);
    config.WriteString(kConsoleSection, settings::kLogFileKey, logFile);
    return config.path();
}

std::optional<fs::path> ConfigureConsole(const ProgramDirectories& programDirectory) {
    using namespace settings;
    const IniFile ini = SettingsFile(programDirectory);
    const LogSettings defaults;
    // Each key is written right after it was read: a missing or malformed one gets
    // its default, so that every later reader finds all four.
    const std::int32_t log = ini.ReadInteger(kUserSection, kLogKey, defaults.log);
    ini.WriteInteger(kUserSection, kLogKey, log);
    const std::int32_t logTime = ini.ReadInteger(kUserSection, kLogTimeKey, defaults.logTime);
    ini.WriteInteger(kUserSection, kLogTimeKey, logTime);
    const std::string logFile = ini.ReadString(kUserSection, kLogFileKey, defaults.logFile);
    ini.WriteString(kUserSection, kLogFileKey, logFile);
    const std::int32_t timeWidth = ini.ReadInteger(kUserSection, kTimeWidthKey, defaults.timeWidth);
    ini.WriteInteger(kUserSection, kTimeWidthKey, timeWidth);

    const std::string gameDirectory = ReadGameDirectory(programDirectory);
    // Without this return the joined path would be a bare "conf.ini", relative to the current
    // directory.
    if (gameDirectory.empty()) return std::nullopt;
    fs::path config = WriteConsoleKeys(gameDirectory, log, logTime, logFile);
    // The shown settings carry the file name already in "conf.ini", so a start does not replace it
    // with the stored one.
    WriteEventLogKeys(gameDirectory, ShownEventLogSettings(programDirectory));
    return config;
}

}  // namespace aerotally
