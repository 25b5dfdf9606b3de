#include "log/console_log.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "lang/text_ids.h"
#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/collation.h"
#include "platform/concurrency.h"
#include "platform/cp1252.h"
#include "platform/errors.h"

namespace aerotally {

void ConsoleLog::LoadLogFile(const std::filesystem::path& path, const Sprache& texts, const Interaction& ui,
                             const std::function<void()>& onTableRemoved, const UnfinishedFrom& unfinished) {
    ProgressWindow progress(ui);
    const std::string reading = texts.TextById(text::kDateiEinlesen);
    progress->SetMessage(reading);

    auto [lines, index] =
        RunWhileShowing([&] { progress->SetMessage(reading); },
                        [&path] {
                            LineIndexer indexer;
                            TextLines read = TextLines::ReadFile(path, kLineKindMarks, &indexer);
                            // Line numbers are 32-bit throughout; a file with more lines cannot be indexed.
                            if (read.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
                                throw ListIndexError(static_cast<std::int64_t>(read.size()));
                            }
                            LineIndex found = indexer.Take();
                            return std::pair{std::move(read), std::move(found)};
                        });
    // The tree and the session table read the lines and the index: they go first.
    DropTable(onTableRemoved);
    FLogLines = std::move(lines);
    FIndex = std::move(index);
    FPath = path;
    LeaveOutUnfinished(unfinished);

    FLogInfo.FileName = PathToCp1252(path.filename());
    FLogInfo.SessionCount = CountSessions(texts, progress.get());

    if (FLogInfo.SessionCount > 0) {
        FSessions.resize(static_cast<std::size_t>(FLogInfo.SessionCount));
        AnalyseSessions(FLogInfo.SessionCount, texts, progress.get());
        progress->SetMessage(texts.TextById(text::kAuswahltaskErstellen));
        BuildTree(FLogInfo.SessionCount, texts, progress.get());
    } else {
        // The game's event log, or a console log written before the game was prepared.
        progress.Close();
        ui.ShowMessage(texts.TextById(text::kKeineSpielsitzung) + "\n" + texts.TextById(text::kSpielErstVorbereiten));
    }
}

void ConsoleLog::LeaveOutUnfinished(const UnfinishedFrom& unfinished) {
    FTakenLines = static_cast<std::int32_t>(FLogLines.size());
    if (!unfinished) return;
    const std::int64_t from = unfinished(FLogLines, FIndex);
    if (from >= FTakenLines) return;
    FIndex.ForgetFrom(from);
    FTakenLines = static_cast<std::int32_t>(from);
}

void ConsoleLog::DropTable(const std::function<void()>& onTableRemoved) {
    if (FSessions.empty()) return;
    FSessions.clear();
    FSessionPlayers.clear();
    FSessionPlayerStarts.clear();
    FTreeTexts.reset();
    if (onTableRemoved) onTableRemoved();
}

std::int32_t ConsoleLog::CountSessions(const Sprache& texts, const Progress& progress) const {
    progress.SetMessage(texts.TextById(text::kLoginsErfassen));
    for (std::size_t i = 0; i < FIndex.beginLines.size(); ++i) progress.CountLogin();
    return static_cast<std::int32_t>(FIndex.beginLines.size());
}

// Each step runs beside the window: a log of a hundred thousand sessions takes a
// quarter of a second over its start stamps alone.
void ConsoleLog::AnalyseSessions(std::int32_t count, const Sprache& texts, const Progress& progress) {
    const auto step = [&progress](const std::string& message, auto&& work) {
        progress.SetMessage(message);
        RunWhileShowing([&] { progress.SetMessage(message); }, work);
    };
    step(texts.TextById(text::kGrundwerteErmitteln), [this, count] {
        FindSessionBounds(count);
        ReadStartDates(count);
        ReadStartTimes(count);
    });
    step(texts.TextById(text::kSpielerErmitteln), [this, count] { CountSessionPlayers(count); });
    step(texts.TextById(text::kGesamtspielerErmitteln), [this] { CollectAllPlayers(); });
}

ConsoleLog::Refresh ConsoleLog::RefreshLogFile(const Sprache& texts, const Interaction& ui,
                                               const std::function<void()>& onTableRemoved,
                                               const UnfinishedFrom& unfinished) {
    if (FPath.empty()) return Refresh::kUnchanged;
    LineIndexer found;
    const Growth growth = FLogLines.ReadGrowth(FPath, &found);
    if (growth.changed) {
        LoadLogFile(std::filesystem::path(FPath), texts, ui, onTableRemoved, unfinished);
        return Refresh::kReloaded;
    }
    if (!growth.grown) return Refresh::kUnchanged;
    if (FLogLines.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw ListIndexError(static_cast<std::int64_t>(FLogLines.size()));
    }
    TakeGrowth(found, growth.firstLine, texts, unfinished);
    return Refresh::kGrown;
}

void ConsoleLog::TakeGrowth(LineIndexer& found, std::size_t first, const Sprache& texts,
                            const UnfinishedFrom& unfinished) {
    const std::vector<std::string_view> playersBefore = FIndex.playerNames;
    // The line before the cut may have gained its Name line; the lines left out are looked at again.
    const std::size_t from = std::min(first == 0 ? 0 : first - 1, static_cast<std::size_t>(FTakenLines));
    found.TakeGrowth(FIndex, FLogLines, first, from);
    LeaveOutUnfinished(unfinished);
    FLogInfo.SessionCount = static_cast<std::int32_t>(FIndex.beginLines.size());
    if (FLogInfo.SessionCount == 0) return;  // as a load without sessions: nothing to show

    // A session whose last line and the line after it lie before the new cut is as it was.
    std::int32_t kept = 0;
    if (FTreeTexts) {
        const auto limit = std::min(static_cast<std::int64_t>(from), std::int64_t{FTakenLines}) - 1;
        while (kept < static_cast<std::int32_t>(FSessions.size()) && kept < FLogInfo.SessionCount &&
               FSessions[static_cast<std::size_t>(kept)].EndLine < limit) {
            ++kept;
        }
    }
    FSessions.resize(static_cast<std::size_t>(FLogInfo.SessionCount));
    AnalyseSessionsFrom(kept, FLogInfo.SessionCount);
    if (!FTreeTexts || FIndex.playerNames != playersBefore) CollectAllPlayers();
    // The tree reads what was found; a tree of a failed analysis is made now.
    if (!FTreeTexts) BuildTree(FLogInfo.SessionCount, texts, Progress{});
}

void ConsoleLog::AnalyseSessionsFrom(std::int32_t from, std::int32_t count) {
    for (std::int32_t i = from; i < count; ++i) {
        auto& session = FSessions[static_cast<std::size_t>(i)];
        session.BeginLine = FIndex.beginLines[static_cast<std::size_t>(i)];
        session.EndLine = FindEndLine(session.BeginLine);
        const std::string_view stamp = StampOf(FLogLines[static_cast<std::size_t>(session.BeginLine)]);
        session.StartDate = StampToDate(stamp);
        session.StartTime = StampToTime(stamp);
    }
    CountSessionPlayersFrom(from, count);
}

void ConsoleLog::FindSessionBounds(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        auto& session = FSessions[static_cast<std::size_t>(i)];
        session.BeginLine = FindBeginLine(i == 0 ? -1 : FSessions[static_cast<std::size_t>(i - 1)].BeginLine);
        session.EndLine = FindEndLine(session.BeginLine);
    }
}

std::int32_t ConsoleLog::FindBeginLine(std::int32_t after) const {
    auto next = std::upper_bound(FIndex.beginLines.begin(), FIndex.beginLines.end(), after);
    return next == FIndex.beginLines.end() ? -1 : *next;
}

std::int32_t ConsoleLog::FindEndLine(std::int32_t begin) const {
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    auto end = std::upper_bound(FIndex.endLines.begin(), FIndex.endLines.end(), begin);
    auto next = std::upper_bound(FIndex.beginLines.begin(), FIndex.beginLines.end(), begin);
    std::int64_t endLine = end == FIndex.endLines.end() ? kNone : *end;
    std::int64_t nextBegin = next == FIndex.beginLines.end() ? kNone : *next;
    // The END marker is tested first, so a line holding both markers ends the session.
    if (endLine != kNone && endLine <= nextBegin) return static_cast<std::int32_t>(endLine);
    if (nextBegin != kNone) return static_cast<std::int32_t>(nextBegin - 1);
    // Neither follows: the session runs to the last line taken.
    return FTakenLines - 1;
}

void ConsoleLog::ReadStartDates(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        auto& session = FSessions[static_cast<std::size_t>(i)];
        session.StartDate = StampToDate(StampOf(FLogLines[static_cast<std::size_t>(session.BeginLine)]));
    }
}

void ConsoleLog::ReadStartTimes(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        auto& session = FSessions[static_cast<std::size_t>(i)];
        session.StartTime = StampToTime(StampOf(FLogLines[static_cast<std::size_t>(session.BeginLine)]));
    }
}

void ConsoleLog::CountSessionPlayers(std::int32_t count) {
    FSessionPlayers.clear();
    FSessionPlayerStarts.clear();
    CountSessionPlayersFrom(0, count);
}

void ConsoleLog::CountSessionPlayersFrom(std::int32_t from, std::int32_t count) {
    FSessionPlayerStarts.resize(static_cast<std::size_t>(from) + 1);
    FSessionPlayers.resize(FSessionPlayerStarts.back());
    FSessionPlayerStarts.reserve(static_cast<std::size_t>(count) + 1);
    // seenIn[p] is 1 + the session that last met player p, so no per-session reset is needed.
    std::vector<std::int32_t> seenIn(FIndex.playerNames.size(), 0);
    for (std::int32_t i = from; i < count; ++i) {
        const std::size_t start = FSessionPlayers.size();
        auto blocks = SessionBlocks(i);
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
            const std::uint32_t player = FIndex.PlayerOf(*block);
            if (seenIn[player] == i + 1) continue;
            seenIn[player] = i + 1;
            FSessionPlayers.push_back(player);
        }
        FSessionPlayerStarts.push_back(static_cast<std::uint32_t>(FSessionPlayers.size()));
        FSessions[static_cast<std::size_t>(i)].PlayerCount = static_cast<std::int32_t>(FSessionPlayers.size() - start);
    }
    FSessionPlayers.shrink_to_fit();
}

void ConsoleLog::CollectAllPlayers() {
    FAllPlayers.assign(FIndex.playerNames.begin(), FIndex.playerNames.end());
    SortCaseInsensitive(FAllPlayers);
}

// The tree's nodes are made when asked for; the progress bar still counts them.
void ConsoleLog::BuildTree(std::int32_t count, const Sprache& texts, const Progress& progress) {
    progress.SetProgressRange(0, count + static_cast<int>(FAllPlayers.size()), 1);
    for (std::size_t i = 0; i < FAllPlayers.size(); ++i) progress.StepProgress();
    for (std::int32_t i = 0; i < count; ++i) progress.StepProgress();
    FTreeTexts =
        TreeTexts{texts.TextById(text::kGesamtstatistik), texts.TextById(text::kSpielVom), texts.TextById(text::kChat)};
}

std::optional<TreeNode> ConsoleLog::tree() const {
    if (!FTreeTexts) return std::nullopt;
    return TreeNode(this, 0, 0, TreeNode::kNoRow);
}

std::string ConsoleLog::RootText() const {
    return FLogInfo.FileName + " (" + std::to_string(FLogInfo.SessionCount) + ")";
}

std::string ConsoleLog::SessionNodeText(std::size_t session, const TreeTexts& texts) const {
    const auto& entry = FSessions[session];
    return texts.sessionPrefix + " " + TreeDateText(entry.StartDate) + " - " + entry.StartTime.str() + " (" +
           std::to_string(entry.PlayerCount) + ")";
}

std::span<const std::uint32_t> ConsoleLog::SessionPlayerIds(std::size_t session) const {
    if (session + 1 >= FSessionPlayerStarts.size()) return {};  // analysis cut short
    return std::span(FSessionPlayers)
        .subspan(FSessionPlayerStarts[session], FSessionPlayerStarts[session + 1] - FSessionPlayerStarts[session]);
}

const FileStruktur& ConsoleLog::Session(std::int64_t session) const {
    if (session < 0 || static_cast<std::uint64_t>(session) >= FSessions.size()) throw ListIndexError(session);
    return FSessions[static_cast<std::size_t>(session)];
}

std::vector<std::string_view> ConsoleLog::SessionPlayers(std::int64_t session) const {
    (void)Session(session);  // raises for an index outside the table
    std::vector<std::string_view> names;
    for (std::uint32_t player : SessionPlayerIds(static_cast<std::size_t>(session))) {
        names.push_back(FIndex.playerNames[player]);
    }
    return names;
}

std::string ConsoleLog::SessionPlayerName(std::int64_t session, std::int64_t position) const {
    (void)Session(session);
    const auto players = SessionPlayerIds(static_cast<std::size_t>(session));
    if (position < 0 || static_cast<std::uint64_t>(position) >= players.size()) throw ListIndexError(position);
    return std::string(FIndex.playerNames[players[static_cast<std::size_t>(position)]]);
}

std::span<const StatBlock> ConsoleLog::SessionBlocks(std::int64_t session) const {
    const auto& entry = Session(session);
    return FIndex.BlocksBetween(std::int64_t{entry.BeginLine} + 1, entry.EndLine);
}

}  // namespace aerotally
