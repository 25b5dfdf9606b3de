/*
 * Reads and writes the program's settings, each as a section and key of the one ini file in the
 * settings directory. Every function builds its own IniFile from the given directories, so no
 * state is kept here between calls. Readers pass a default along with the key, and each writer
 * uses the same key as its reader, so the two must be changed together.
 */
#include "platform/settings_file.h"

namespace aerotally {
namespace fs = std::filesystem;

// The path comes from the settings directory, not from the one with the program's files; in an
// installed copy these differ.
fs::path SettingsFilePath(const ProgramDirectories& programDirectory) { return programDirectory.SettingsFile(); }

IniFile SettingsFile(const ProgramDirectories& programDirectory) { return IniFile(SettingsFilePath(programDirectory)); }

std::string ReadGameDirectory(const ProgramDirectories& programDirectory) {
    return SettingsFile(programDirectory).ReadString(settings::kPathSection, settings::kIl2Key, "");
}

// The text is passed on unconverted, so it must already be in Windows-1252, the form
// ReadGameInstallDirectory delivers.
void WriteGameDirectory(const ProgramDirectories& programDirectory, std::string_view gameDirectory) {
    SettingsFile(programDirectory).WriteString(settings::kPathSection, settings::kIl2Key, gameDirectory);
}

std::string ReadLanguageName(const ProgramDirectories& programDirectory, std::string_view defaultValue) {
    return SettingsFile(programDirectory).ReadString(settings::kLanguageSection, settings::kLanguageKey, defaultValue);
}

void WriteLanguageName(const ProgramDirectories& programDirectory, std::string_view languageName) {
    SettingsFile(programDirectory).WriteString(settings::kLanguageSection, settings::kLanguageKey, languageName);
}

// The caller names the section, so the same four keys can be read from different sections, and
// each takes its own default from the defaults given.
LogSettings ReadLogSettings(const ProgramDirectories& programDirectory, std::string_view section,
                            const LogSettings& defaults) {
    const IniFile ini = SettingsFile(programDirectory);
    LogSettings values;
    values.log = ini.ReadInteger(section, settings::kLogKey, defaults.log);
    values.logTime = ini.ReadInteger(section, settings::kLogTimeKey, defaults.logTime);
    values.logFile = ini.ReadString(section, settings::kLogFileKey, defaults.logFile);
    values.timeWidth = ini.ReadInteger(section, settings::kTimeWidthKey, defaults.timeWidth);
    return values;
}

// Unlike the reader, this takes no section: the values go to kUserSection, whichever section they
// were read from.
void WriteLogSettings(const ProgramDirectories& programDirectory, const LogSettings& values) {
    const IniFile ini = SettingsFile(programDirectory);
    ini.WriteInteger(settings::kUserSection, settings::kLogKey, values.log);
    ini.WriteInteger(settings::kUserSection, settings::kLogTimeKey, values.logTime);
    ini.WriteString(settings::kUserSection, settings::kLogFileKey, values.logFile);
    ini.WriteInteger(settings::kUserSection, settings::kTimeWidthKey, values.timeWidth);
}

std::int32_t ReadTreeWidth(const ProgramDirectories& programDirectory, std::int32_t defaultWidth) {
    return SettingsFile(programDirectory).ReadInteger(settings::kWindowSection, settings::kTreeWidthKey, defaultWidth);
}

void WriteTreeWidth(const ProgramDirectories& programDirectory, std::int32_t width) {
    SettingsFile(programDirectory).WriteInteger(settings::kWindowSection, settings::kTreeWidthKey, width);
}

// Only the number 1 means on; any other number, like the default 0, means off.
bool ReadAutoRefresh(const ProgramDirectories& programDirectory) {
    return SettingsFile(programDirectory).ReadInteger(settings::kWindowSection, settings::kAutoRefreshKey, 0) == 1;
}

void WriteAutoRefresh(const ProgramDirectories& programDirectory, bool on) {
    SettingsFile(programDirectory).WriteInteger(settings::kWindowSection, settings::kAutoRefreshKey, on ? 1 : 0);
}

// The default is the built-in address, and this source has no matching writer: the address changes
// only in the file itself.
std::string ReadScorePagesAddress(const ProgramDirectories& programDirectory) {
    return SettingsFile(programDirectory)
        .ReadString(settings::kWebSection, settings::kScorePagesKey, settings::kDefaultScorePagesAddress);
}

std::string ReadMakerAddress(const ProgramDirectories& programDirectory) {
    return SettingsFile(programDirectory)
        .ReadString(settings::kWebSection, settings::kMakerKey, settings::kDefaultMakerAddress);
}

}  // namespace aerotally
