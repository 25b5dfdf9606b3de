#pragma once
// The export file: the target's old lines followed by session blocks, each line
// ending in CR LF, built in memory and saved in one piece with a backup file.
// A session block is the session's BEGIN line, its chat lines, one player block
// per exported player with a final separator after the last, and a closing line.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/file_system.h"

namespace aerotally {

struct ExportFile {
    std::string text;  // every line followed by CR LF
    // The old target held a NUL byte, so its lines lost what followed it: its
    // backup file has to stay after the save.
    bool targetCutAtNul = false;
};

// The target's lines when a file of that name exists, else nothing; room is
// reserved for expectedGrowth more bytes. Raises FileOpenError when the target
// exists but cannot be read.
[[nodiscard]] ExportFile LoadExportTarget(const std::filesystem::path& target, std::size_t expectedGrowth = 0);

// Every line of the session from BeginLine to EndLine that holds "Chat: ", in order.
void AppendChatLines(std::string& out, const ConsoleLog& log, std::int64_t session);

// The 27 lines of one player's statistics in the session (29 with the Radio rows of
// game versions 4.1x, when the session's blocks have them), as the game writes a
// STAT block; all zero and "no State" when the session holds no block of the player.
void AppendPlayerBlock(std::string& out, const ConsoleLog& log, const Sprache& texts, std::int64_t session,
                       std::string_view playerName);

// The separator line that opens every player block and closes the last one.
void AppendSeparatorLine(std::string& out);

// BEGIN line, chat lines, the players' blocks (with the final separator when
// there is at least one) and the session's last line.
void AppendSessionBlock(std::string& out, const ConsoleLog& log, const Sprache& texts, std::int64_t session,
                        std::span<const std::string_view> playerNames);

// An END line stamped with the session's end as date and time; lastLine is the
// session's last line. A last line without BEGIN or END marker carries only a
// clock time, so the date is the start date, or the next day when that time is
// not later than the start time. Raises DateTimeConversionError for a start time
// or clock time that is no time of day.
[[nodiscard]] std::string MakeSessionEndLine(const FileStruktur& session, std::string_view lastLine);

// Rough size of a session block without its chat lines, for reserving memory.
[[nodiscard]] std::size_t EstimatedBlockSize(const ConsoleLog& log, std::int64_t session);

enum class BackupFile { Remove, Keep };

// An export file written while it is made: the bytes go into a temporary file
// beside the target as they come, so that a large export is on its way to the
// disk while its later sessions are still being made. The target and its backup
// file stay as they are until Save; destroyed without it (an error while the
// export was made), the writer leaves nothing behind.
class ExportWriter {
public:
    // The file begins with start's text (the old target's lines, say).
    ExportWriter(const std::filesystem::path& target, const ExportFile& start);

    void Append(std::string_view bytes) { file_.Append(bytes); }
    // Moves an existing target to its backup file (target + ".bak", after deleting
    // an older one), calls beforeWrite, puts what was appended at the target as a
    // whole, then deletes the backup file unless asked to keep it or the old
    // target's lines were cut at a NUL. A failed write (now or while appending)
    // raises FileCreateError(target); the old target is then back in its place, or
    // in its backup file when something took that place.
    void Save(BackupFile backup, const std::function<void()>& beforeWrite = {});

private:
    std::filesystem::path target_;
    bool targetCutAtNul_;
    AtomicFileWriter file_;
};

// Saves file.text as ExportWriter::Save does.
void SaveExportFile(const ExportFile& file, const std::filesystem::path& target, BackupFile backup,
                    const std::function<void()>& beforeWrite = {});

}  // namespace aerotally
