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
                             const std::function<void()>& onTableRemoved) {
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
    FLogLines = std::move(lines);
    FIndex = std::move(index);
    FPath = path;

    FLogInfo.FileName = PathToCp1252(path.filename());
    FLogInfo.SessionCount = CountSessions(texts, progress.get());

    if (!FSessions.empty()) {
        FSessions.clear();
        FSessionPlayers.clear();
        FTree.reset();
        if (onTableRemoved) onTableRemoved();
    }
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
                                               const std::function<void()>& onTableRemoved) {
    if (FPath.empty()) return Refresh::kUnchanged;
    LineIndexer found;
    const Growth growth = FLogLines.ReadGrowth(FPath, &found);
    if (growth.changed) {
        LoadLogFile(std::filesystem::path(FPath), texts, ui, onTableRemoved);
        return Refresh::kReloaded;
    }
    if (!growth.grown) return Refresh::kUnchanged;
    if (FLogLines.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw ListIndexError(static_cast<std::int64_t>(FLogLines.size()));
    }
    TakeGrowth(found, growth.firstLine, texts);
    return Refresh::kGrown;
}

void ConsoleLog::TakeGrowth(LineIndexer& found, std::size_t first, const Sprache& texts) {
    const std::vector<std::string_view> playersBefore = FIndex.playerNames;
    found.TakeGrowth(FIndex, FLogLines, first);
    FLogInfo.SessionCount = static_cast<std::int32_t>(FIndex.beginLines.size());
    if (FLogInfo.SessionCount == 0) return;  // as a load without sessions: nothing to show

    // A session whose last line and the line after it lie before the new cut is as it was.
    std::int32_t kept = 0;
    if (FTree) {
        const auto limit = static_cast<std::int64_t>(first) - 1;
        while (kept < static_cast<std::int32_t>(FSessions.size()) && kept < FLogInfo.SessionCount &&
               FSessions[static_cast<std::size_t>(kept)].EndLine < limit) {
            ++kept;
        }
    }
    FSessions.resize(static_cast<std::size_t>(FLogInfo.SessionCount));
    AnalyseSessionsFrom(kept, FLogInfo.SessionCount);
    const bool playersChanged = !FTree || FIndex.playerNames != playersBefore;
    if (playersChanged) CollectAllPlayers();

    if (!FTree) {
        BuildTree(FLogInfo.SessionCount, texts, Progress{});
        return;
    }
    FTree->text = RootText();
    if (playersChanged) {
        auto& allPlayers = FTree->children[0].children;
        allPlayers.clear();
        for (const auto& name : FAllPlayers) allPlayers.push_back({name, {}});
    }
    FTree->children.resize(static_cast<std::size_t>(kept) + 1);
    for (std::int32_t i = kept; i < FLogInfo.SessionCount; ++i) FTree->children.push_back(SessionNode(i, texts));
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
    // Neither follows: the session runs to the file's last line.
    return static_cast<std::int32_t>(FLogLines.size()) - 1;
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
    CountSessionPlayersFrom(0, count);
}

void ConsoleLog::CountSessionPlayersFrom(std::int32_t from, std::int32_t count) {
    FSessionPlayers.resize(static_cast<std::size_t>(count));
    // seenIn[p] is 1 + the session that last met player p, so no per-session reset is needed.
    std::vector<std::int32_t> seenIn(FIndex.playerNames.size(), 0);
    for (std::int32_t i = from; i < count; ++i) {
        auto& players = FSessionPlayers[static_cast<std::size_t>(i)];
        players.clear();
        auto blocks = SessionBlocks(i);
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
            if (seenIn[block->player] == i + 1) continue;
            seenIn[block->player] = i + 1;
            players.push_back(block->player);
        }
        FSessions[static_cast<std::size_t>(i)].PlayerCount = static_cast<std::int32_t>(players.size());
    }
}

void ConsoleLog::CollectAllPlayers() {
    FAllPlayers.assign(FIndex.playerNames.begin(), FIndex.playerNames.end());
    SortCaseInsensitive(FAllPlayers);
}

void ConsoleLog::BuildTree(std::int32_t count, const Sprache& texts, const Progress& progress) {
    TreeNode root{RootText(), {}};
    TreeNode allPlayers{texts.TextById(text::kGesamtstatistik), {}};
    progress.SetProgressRange(0, count + static_cast<int>(FAllPlayers.size()), 1);
    allPlayers.children.reserve(FAllPlayers.size());
    for (const auto& name : FAllPlayers) {
        allPlayers.children.push_back({name, {}});
        progress.StepProgress();
    }
    root.children.reserve(static_cast<std::size_t>(count) + 1);
    root.children.push_back(std::move(allPlayers));
    for (std::int32_t i = 0; i < count; ++i) {
        root.children.push_back(SessionNode(i, texts));
        progress.StepProgress();
    }
    FTree = std::move(root);
}

std::string ConsoleLog::RootText() const {
    return FLogInfo.FileName + " (" + std::to_string(FLogInfo.SessionCount) + ")";
}

TreeNode ConsoleLog::SessionNode(std::int32_t i, const Sprache& texts) const {
    const auto& session = FSessions[static_cast<std::size_t>(i)];
    TreeNode node{texts.TextById(text::kSpielVom) + " " + TreeDateText(session.StartDate) + " - " + session.StartTime +
                      " (" + std::to_string(session.PlayerCount) + ")",
                  {}};
    const auto& players = FSessionPlayers[static_cast<std::size_t>(i)];
    node.children.reserve(players.size() + 1);  // exactly: a log of many small sessions has many nodes
    for (std::uint32_t player : players) node.children.push_back({std::string(FIndex.playerNames[player]), {}});
    node.children.push_back({texts.TextById(text::kChat), {}});
    return node;
}

const FileStruktur& ConsoleLog::Session(std::int64_t session) const {
    if (session < 0 || static_cast<std::uint64_t>(session) >= FSessions.size()) throw ListIndexError(session);
    return FSessions[static_cast<std::size_t>(session)];
}

std::vector<std::string_view> ConsoleLog::SessionPlayers(std::int64_t session) const {
    (void)Session(session);  // raises for an index outside the table
    std::vector<std::string_view> names;
    if (static_cast<std::uint64_t>(session) >= FSessionPlayers.size()) return names;  // analysis cut short
    for (std::uint32_t player : FSessionPlayers[static_cast<std::size_t>(session)]) {
        names.push_back(FIndex.playerNames[player]);
    }
    return names;
}

std::string ConsoleLog::SessionPlayerName(std::int64_t session, std::int64_t position) const {
    auto players = SessionPlayers(session);
    if (position < 0 || static_cast<std::uint64_t>(position) >= players.size()) throw ListIndexError(position);
    return std::string(players[static_cast<std::size_t>(position)]);
}

std::span<const StatBlock> ConsoleLog::SessionBlocks(std::int64_t session) const {
    const auto& entry = Session(session);
    return FIndex.BlocksBetween(std::int64_t{entry.BeginLine} + 1, entry.EndLine);
}

}  // namespace aerotally
