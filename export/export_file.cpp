#include "export/export_file.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/line_breaks.h"
#include "stats/player_stats.h"
#include "stats/stat_block_layout.h"
#include "text/text_file.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;

// The fixed stamp of every line the export makes itself.
constexpr std::string_view kStamp = "[00:00:00]\t";

// A player block with a name of ordinary length and numbers of a few digits.
constexpr std::size_t kPlayerBlockSize = 900;

// One line of a player block: the fixed stamp, the label with the gap that the
// statistics readers skip, and the value.
void AppendStatLine(std::string& out, const StatLine& stat, std::string_view value) {
    out.append(kStamp);
    out.append(stat.label);
    out.append(stat.gap);
    AppendLine(out, value);
}

void AppendStatLine(std::string& out, const StatLine& stat, std::int32_t value) {
    std::array<char, 12> digits{};  // a sign and ten digits
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    AppendStatLine(out, stat, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// The 23 counters in the order of their lines.
std::array<std::int32_t, kCounterLineCount> Counters(const PlayerStats& stats) {
    std::array<std::int32_t, kCounterLineCount> counters{};
    auto next = std::copy(stats.FEnemyKills.begin(), stats.FEnemyKills.end(), counters.begin());
    next = std::copy(stats.FFriendKills.begin(), stats.FFriendKills.end(), next);
    for (std::int32_t ammunition : {stats.FFireBullets, stats.FHitBullets, stats.FHitAirBullets, stats.FFireRoskets,
                                    stats.FHitRoskets, stats.FFireBombs, stats.FHitBombs}) {
        *next++ = ammunition;
    }
    return counters;
}

// StartDate with its day raised by one: the next calendar day; for a text that
// is no date, the number before the first "." raised, the rest kept.
std::string NextDay(std::string_view startDate) {
    if (auto date = TryStrToDate(startDate)) return DateToStr(AddDays(*date, 1));
    const long long dot = Pos(".", startDate);
    const std::int64_t day = std::int64_t{StrToInt(Sub(startDate, 1, dot - 1))} + 1;
    return (day < 10 ? "0" : "") + std::to_string(day) +
           std::string(Sub(startDate, dot, static_cast<long long>(startDate.size())));
}

// The 27 lines of one player block, as the game writes a STAT block, and the two
// Radio rows of game versions 4.1x when the block read had them.
void AppendStatsBlock(std::string& out, const PlayerStats& stats) {
    AppendSeparatorLine(out);
    AppendStatLine(out, kNameLine, stats.FPlayerName);
    AppendStatLine(out, kScoreLine, stats.FScore);
    AppendStatLine(out, kStateLine, stats.FState);
    const auto counters = Counters(stats);
    for (std::size_t k = 0; k < kCounterLineCount; ++k) {
        AppendStatLine(out, kCounterLines[k], counters[k]);
        if (!stats.hasRadioRows) continue;
        if (k == kEnemyRadioAfter) AppendStatLine(out, kEnemyRadioLine, stats.FEnemyRadioKills);
        if (k == kFriendRadioAfter) AppendStatLine(out, kFriendRadioLine, stats.FFriendRadioKills);
    }
}

}  // namespace

ExportFile LoadExportTarget(const fs::path& target, std::size_t expectedGrowth) {
    ExportFile file;
    if (!FileExists(target)) {
        file.text.reserve(expectedGrowth);
        return file;
    }
    const TextLines old = TextLines::ReadFile(target);
    file.targetCutAtNul = old.cutAtNul();
    // Lines that ended in a lone CR or LF, or in nothing, grow when written with CR LF.
    file.text.reserve(old.text().size() + 2 * old.size() + expectedGrowth);
    for (std::size_t i = 0; i < old.size(); ++i) AppendLine(file.text, old[i]);
    return file;
}

void AppendChatLines(std::string& out, const ConsoleLog& log, std::int64_t session) {
    const auto& entry = log.SessionAt(session);
    for (std::int32_t chat : log.index().ChatLinesBetween(entry.BeginLine, entry.EndLine)) {
        AppendLine(out, log.lines()[static_cast<std::size_t>(chat)]);
    }
}

void AppendPlayerBlock(std::string& out, const ConsoleLog& log, const Sprache& texts, std::int64_t session,
                       std::string_view playerName) {
    AppendStatsBlock(out, GetSessionPlayerStats(log, session, playerName, texts).stats);
}

void AppendSeparatorLine(std::string& out) {
    out.append(kStamp);
    AppendLine(out, kSeparator);
}

void AppendSessionBlock(std::string& out, const ConsoleLog& log, const Sprache& texts, std::int64_t session,
                        std::span<const std::string_view> playerNames) {
    const auto& entry = log.SessionAt(session);
    AppendLine(out, log.lines().at(entry.BeginLine));
    AppendChatLines(out, log, session);
    for (const auto& player : GetSessionPlayersStats(log, session, playerNames, texts)) {
        AppendStatsBlock(out, player.stats);
    }
    if (!playerNames.empty()) AppendSeparatorLine(out);
    AppendLine(out, log.lines().at(entry.EndLine));
}

std::string MakeSessionEndLine(const FileStruktur& session, std::string_view lastLine) {
    const std::string_view stamp = StampOf(lastLine);
    std::string date;
    std::string time;
    if (Holds(lastLine, kEndMarker) || Holds(lastLine, kBeginMarker)) {
        time = StampToTime(stamp);
        date = StampToDate(stamp);
    } else {
        time = ClockToTime(stamp);
        const int start = StrToTime(session.StartTime);
        const int end = StrToTime(time);
        // An end not later than the start lies past midnight.
        date = start < end ? session.StartDate.str() : NextDay(session.StartDate);
    }
    return "[" + date + " " + time + "] " + std::string(kEndMarker);
}

std::size_t EstimatedBlockSize(const ConsoleLog& log, std::int64_t session) {
    const auto& entry = log.SessionAt(session);
    return log.lines().at(entry.BeginLine).size() + log.lines().at(entry.EndLine).size() + 4 +
           static_cast<std::size_t>(entry.PlayerCount + 1) * kPlayerBlockSize;
}

ExportWriter::ExportWriter(const fs::path& target, const ExportFile& start)
    : target_(target), targetCutAtNul_(start.targetCutAtNul), file_(target) {
    file_.Append(start.text);
}

void ExportWriter::Save(BackupFile backup, const std::function<void()>& beforeWrite) {
    const fs::path backupFile = WithSuffix(target_, ".bak");
    bool backedUp = false;
    if (FileExists(target_)) {
        // An old backup that cannot be deleted makes the rename fail; the atomic
        // write then replaces the target in place, which is just as safe, unless
        // only the backup could have kept what followed the old target's NUL byte.
        DeleteFileAt(backupFile);
        backedUp = RenameFile(target_, backupFile);
        if (targetCutAtNul_ && !backedUp) throw FileCreateError(target_);
    }
    if (beforeWrite) beforeWrite();
    file_.Commit(backedUp ? backupFile : fs::path());
    if (backup == BackupFile::Remove && !targetCutAtNul_) DeleteFileAt(backupFile);
}

void SaveExportFile(const ExportFile& file, const fs::path& target, BackupFile backup,
                    const std::function<void()>& beforeWrite) {
    ExportWriter writer(target, file);
    writer.Save(backup, beforeWrite);
}

}  // namespace aerotally
