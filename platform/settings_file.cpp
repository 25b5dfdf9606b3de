#include "platform/settings_file.h"

namespace aerotally {
namespace fs = std::filesystem;

fs::path SettingsFilePath(const fs::path& programDirectory) { return programDirectory / settings::kFileName; }

IniFile SettingsFile(const fs::path& programDirectory) { return IniFile(SettingsFilePath(programDirectory)); }

std::string ReadGameDirectory(const fs::path& programDirectory) {
    return SettingsFile(programDirectory).ReadString(settings::kPathSection, settings::kIl2Key, "");
}

void WriteGameDirectory(const fs::path& programDirectory, std::string_view gameDirectory) {
    SettingsFile(programDirectory).WriteString(settings::kPathSection, settings::kIl2Key, gameDirectory);
}

std::string ReadLanguageName(const fs::path& programDirectory, std::string_view defaultValue) {
    return SettingsFile(programDirectory).ReadString(settings::kLanguageSection, settings::kLanguageKey, defaultValue);
}

void WriteLanguageName(const fs::path& programDirectory, std::string_view languageName) {
    SettingsFile(programDirectory).WriteString(settings::kLanguageSection, settings::kLanguageKey, languageName);
}

LogSettings ReadLogSettings(const fs::path& programDirectory, std::string_view section, const LogSettings& defaults) {
    const IniFile ini = SettingsFile(programDirectory);
    LogSettings values;
    values.log = ini.ReadInteger(section, settings::kLogKey, defaults.log);
    values.logTime = ini.ReadInteger(section, settings::kLogTimeKey, defaults.logTime);
    values.logFile = ini.ReadString(section, settings::kLogFileKey, defaults.logFile);
    values.timeWidth = ini.ReadInteger(section, settings::kTimeWidthKey, defaults.timeWidth);
    return values;
}

void WriteLogSettings(const fs::path& programDirectory, const LogSettings& values) {
    const IniFile ini = SettingsFile(programDirectory);
    ini.WriteInteger(settings::kUserSection, settings::kLogKey, values.log);
    ini.WriteInteger(settings::kUserSection, settings::kLogTimeKey, values.logTime);
    ini.WriteString(settings::kUserSection, settings::kLogFileKey, values.logFile);
    ini.WriteInteger(settings::kUserSection, settings::kTimeWidthKey, values.timeWidth);
}

std::int32_t ReadTreeWidth(const fs::path& programDirectory, std::int32_t defaultWidth) {
    return SettingsFile(programDirectory).ReadInteger(settings::kWindowSection, settings::kTreeWidthKey, defaultWidth);
}

void WriteTreeWidth(const fs::path& programDirectory, std::int32_t width) {
    SettingsFile(programDirectory).WriteInteger(settings::kWindowSection, settings::kTreeWidthKey, width);
}

bool ReadAutoRefresh(const fs::path& programDirectory) {
    return SettingsFile(programDirectory).ReadInteger(settings::kWindowSection, settings::kAutoRefreshKey, 0) == 1;
}

void WriteAutoRefresh(const fs::path& programDirectory, bool on) {
    SettingsFile(programDirectory).WriteInteger(settings::kWindowSection, settings::kAutoRefreshKey, on ? 1 : 0);
}

std::string ReadScorePagesAddress(const fs::path& programDirectory) {
    return SettingsFile(programDirectory)
        .ReadString(settings::kWebSection, settings::kScorePagesKey, settings::kDefaultScorePagesAddress);
}

std::string ReadMakerAddress(const fs::path& programDirectory) {
    return SettingsFile(programDirectory)
        .ReadString(settings::kWebSection, settings::kMakerKey, settings::kDefaultMakerAddress);
}

}  // namespace aerotally
