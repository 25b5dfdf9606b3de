/*
 * Builds and repairs the two console files in the game directory. PrepareConsoleFiles handles the
 * start file first, creating it or inserting the call line, and then rewrites the command file if
 * it is missing or not valid. Both paths write through SaveLines, which is told where an old file
 * was moved so that a failed write can restore it. The paths written are gathered in order and
 * returned to the caller.
 */
#include "game/command_files.h"

#include <algorithm>
#include <limits>

#include "game/game_directory.h"
#include "platform/file_system.h"
#include "platform/line_breaks.h"
#include "platform/settings_file.h"
#include "text/text_file.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStatCommand = "user STAT";
constexpr std::int32_t kMillisecondsPerMinute = 60000;
constexpr std::int32_t kStartUpMinutesDefault = 10;  // the start-up's own default, unlike the 2 elsewhere
constexpr std::int32_t kFallbackMinutes = 2;

// movedTo: where the old file at path was moved just before, so that a failed
// write can put it back; empty when it was not moved.
void SaveLines(const fs::path& path, const std::vector<std::string>& lines, const fs::path& movedTo = {}) {
    // The whole content is put together in memory first, so the file is replaced by a single
    // write.
    std::string bytes;
    for (const auto& line : lines) AppendLine(bytes, line);
    WriteFileAtomically(path, bytes, movedTo);
}

// The views point into the text's own storage, so the TextLines must outlive the returned vector.
std::vector<std::string_view> LinesOf(const TextLines& text) {
    std::vector<std::string_view> lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) lines.push_back(text[i]);
    return lines;
}

// Makes an existing "rcu" call the command file, keeping its old content in
// "rcu.bak". When "rcu" cannot be moved aside it stays as it is.
void AddCallLine(std::string_view gameDirectory, const fs::path& startFile, WrittenFiles& written) {
    const TextLines text = TextLines::ReadFile(startFile);
    const auto lines = LinesOf(text);
    if (std::any_of(lines.begin(), lines.end(), CallsCommandFile)) return;
    const fs::path backup = GameFilePath(gameDirectory, kConsoleStartBackup);
    DeleteFileAt(backup);
    // Without a backup nothing is written, and the list of written files stays as it was.
    if (!RenameFile(startFile, backup)) return;
    written.push_back(backup);
    SaveLines(startFile, InsertCallLine({lines.begin(), lines.end()}), backup);
    written.push_back(startFile);
}

}  // namespace

std::vector<std::string> DefaultConsoleStartLines() {
    return {"@set fast off",  "@set echo on", "@set alias on", "@set history 20", std::string(kCallLine), "",
            "@alias a alias", "@a h history", "@a s show",     "@a Tageszeit tod"};
}

bool CallsCommandFile(std::string_view line) { return line.starts_with(kCallLine); }

bool IsSettingLine(std::string_view line) { return line.starts_with("@set"); }

std::vector<std::string> InsertCallLine(std::vector<std::string> lines) {
    // Only the leading run of settings counts: with "@set echo on", "@a h history", "@set alias
    // on" the call line lands at index 1, before the later setting.
    const auto position = std::find_if_not(lines.begin(), lines.end(), IsSettingLine);
    lines.insert(position, std::string(kCallLine));
    return lines;
}

bool IsValidCommandFile(const std::vector<std::string_view>& lines) {
    // The empty test must come first, since front() on an empty vector is undefined. Later lines
    // are not looked at, so a changed timeout line leaves the file valid.
    return !lines.empty() && lines.front().starts_with(kStatCommand);
}

std::int32_t CommandIntervalMilliseconds(std::int32_t minutes) {
    // The division gives 35791, the largest count whose product (2147460000) still fits. The range
    // is tested before multiplying because signed overflow is undefined.
    constexpr std::int32_t kMaxMinutes = std::numeric_limits<std::int32_t>::max() / kMillisecondsPerMinute;
    if (minutes < 1 || minutes > kMaxMinutes) minutes = kFallbackMinutes;
    return minutes * kMillisecondsPerMinute;
}

std::vector<std::string> CommandFileLines(std::int32_t minutes) {
    return {std::string(kStatCommand),
            "timeout " + std::to_string(CommandIntervalMilliseconds(minutes)) + " file " + std::string(kCommandFile)};
}

WrittenFiles WriteCommandFile(std::string_view gameDirectory, std::int32_t minutes, OldCommandBackup backup) {
    const fs::path commandFile = GameFilePath(gameDirectory, kCommandFile);
    const fs::path backupFile = GameFilePath(gameDirectory, kCommandBackup);
    // With RemoveWithCommandFileOnly, an old backup survives when there is no command file to
    // replace it.
    if (backup == OldCommandBackup::RemoveWhenPresent || FileExists(commandFile)) DeleteFileAt(backupFile);
    WrittenFiles written;
    const bool backedUp = RenameFile(commandFile, backupFile);
    if (backedUp) written.push_back(backupFile);
    // After a failed move the empty path tells SaveLines that there is nothing to put back.
    SaveLines(commandFile, CommandFileLines(minutes), backedUp ? backupFile : fs::path());
    written.push_back(commandFile);
    return written;
}

WrittenFiles PrepareConsoleFiles(const ProgramDirectories& programDirectory) {
    const std::string gameDirectory = ReadGameDirectory(programDirectory);
    if (gameDirectory.empty()) return {};
    WrittenFiles written;
    const fs::path startFile = GameFilePath(gameDirectory, kConsoleStartFile);
    if (!FileExists(startFile)) {
        SaveLines(startFile, DefaultConsoleStartLines());
        written.push_back(startFile);
    } else {
        AddCallLine(gameDirectory, startFile, written);
    }
    const fs::path commandFile = GameFilePath(gameDirectory, kCommandFile);
    // The temporary TextLines lives until the end of this whole condition, so the views are still
    // good while they are checked.
    if (!FileExists(commandFile) || !IsValidCommandFile(LinesOf(TextLines::ReadFile(commandFile)))) {
        // The stored value is passed on unchecked: a stored 0 becomes 2 minutes in
        // CommandIntervalMilliseconds, not the default of 10.
        const std::int32_t minutes =
            SettingsFile(programDirectory)
                .ReadInteger(settings::kUserSection, settings::kTimeWidthKey, kStartUpMinutesDefault);
        const WrittenFiles commandFiles = WriteCommandFile(gameDirectory, minutes, OldCommandBackup::RemoveWhenPresent);
        written.insert(written.end(), commandFiles.begin(), commandFiles.end());
    }
    return written;
}

}  // namespace aerotally
