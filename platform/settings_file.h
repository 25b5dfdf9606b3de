#pragma once
// The program's settings file "aerotally.ini" in the program directory. It is
// opened and closed around every access (nothing is cached), so a value written
// by one step is what the next one reads, also when another program edited the
// file in between. Each reader passes its own default: the defaults differ from
// reader to reader on purpose.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_file.h"
#include "platform/program_directory.h"

namespace aerotally {

namespace settings {

inline constexpr std::string_view kPathSection = "PATH";
inline constexpr std::string_view kIl2Key = "IL2";  // the game directory

inline constexpr std::string_view kUserSection = "USER";  // the four log settings
inline constexpr std::string_view kDefaultSection = "DEFAULT";  // what the settings window's Defaults puts in
inline constexpr std::string_view kLogKey = "LOG";
inline constexpr std::string_view kLogTimeKey = "LOGTIME";
inline constexpr std::string_view kLogFileKey = "LOGFILE";
inline constexpr std::string_view kTimeWidthKey = "TIMEWIDTH";  // minutes between two statistics dumps

inline constexpr std::string_view kLanguageSection = "SPRACHE";
inline constexpr std::string_view kLanguageKey = "SPRACHE";

// The two web addresses the Info menu hands to the browser.
inline constexpr std::string_view kWebSection = "WEB";
inline constexpr std::string_view kScorePagesKey = "SCOREPAGES";  // site that holds the scoring pages
inline constexpr std::string_view kMakerKey = "MAKER";  // the maker's address
inline constexpr std::string_view kDefaultScorePagesAddress = "https://www.il2sturmovik.org";
inline constexpr std::string_view kDefaultMakerAddress = "https://github.com/aerotally/aerotally";

inline constexpr std::string_view kDefaultLogFile = "logfile.log";

// Where the user left the main window's splitter.
inline constexpr std::string_view kWindowSection = "WINDOW";
inline constexpr std::string_view kTreeWidthKey = "TREEWIDTH";  // the navigation tree's width in pixels
inline constexpr std::string_view kAutoRefreshKey = "AUTOREFRESH";  // 1: the shown log follows the game's writing

}  // namespace settings

[[nodiscard]] std::filesystem::path SettingsFilePath(const ProgramDirectories& programDirectory);
[[nodiscard]] IniFile SettingsFile(const ProgramDirectories& programDirectory);

// "PATH"/"IL2", default empty (every reader uses the empty default).
[[nodiscard]] std::string ReadGameDirectory(const ProgramDirectories& programDirectory);
void WriteGameDirectory(const ProgramDirectories& programDirectory, std::string_view gameDirectory);

// "SPRACHE"/"SPRACHE" with the reader's default: empty at the start-up language
// choice, "DEUTSCH" for the readme.
[[nodiscard]] std::string ReadLanguageName(const ProgramDirectories& programDirectory,
                                           std::string_view defaultValue = "");
void WriteLanguageName(const ProgramDirectories& programDirectory, std::string_view languageName);

// The four log settings as one record, in section "USER" or "DEFAULT".
struct LogSettings {
    std::int32_t log = 1;
    std::int32_t logTime = 1;
    std::string logFile{settings::kDefaultLogFile};
    std::int32_t timeWidth = 2;
};

// Reads the four keys of section, each with its default from defaults.
[[nodiscard]] LogSettings ReadLogSettings(const ProgramDirectories& programDirectory, std::string_view section,
                                          const LogSettings& defaults);
// Writes "USER"/"LOG", "LOGTIME", "LOGFILE" and "TIMEWIDTH", in this order.
void WriteLogSettings(const ProgramDirectories& programDirectory, const LogSettings& values);

// "WINDOW"/"TREEWIDTH", defaultWidth when it is missing or no whole number.
[[nodiscard]] std::int32_t ReadTreeWidth(const ProgramDirectories& programDirectory, std::int32_t defaultWidth);
void WriteTreeWidth(const ProgramDirectories& programDirectory, std::int32_t width);

// "WINDOW"/"AUTOREFRESH": whether the shown log is refreshed as it grows; off unless 1.
[[nodiscard]] bool ReadAutoRefresh(const ProgramDirectories& programDirectory);
void WriteAutoRefresh(const ProgramDirectories& programDirectory, bool on);

// "WEB"/"SCOREPAGES" and "WEB"/"MAKER" with their defaults above.
[[nodiscard]] std::string ReadScorePagesAddress(const ProgramDirectories& programDirectory);
[[nodiscard]] std::string ReadMakerAddress(const ProgramDirectories& programDirectory);

}  // namespace aerotally
