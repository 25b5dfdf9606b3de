/*
 * Turns a console log into a table of sessions. Reading yields the lines together with an index of
 * their marker lines; from that index come the bounds of the sessions, from the bounds their start
 * stamps and players, and last the texts whose presence means that there is a tree. A refresh
 * takes the same path for the tail of a grown file and keeps the sessions before it. The index,
 * the table and takenLines_ must agree, so lines still being written are left out before sessions
 * are counted.
 */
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

// The file is read into locals, and the members change only once that has succeeded, so a read
// that throws leaves the previous log as it was.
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
                            // Taken after the size check, because the index stores line numbers in
                            // 32 bits.
                            LineIndex found = indexer.Take();
                            return std::pair{std::move(read), std::move(found)};
                        });
    // The tree and the session table read the lines and the index: they go first.
    DropTable(onTableRemoved);
    // The index holds numbers of these very lines, so both are replaced together.
    FLogLines = std::move(lines);
    index_ = std::move(index);
    path_ = path;
    // Must precede CountSessions, which counts the begin lines still in the index.
    LeaveOutUnfinished(unfinished);

    FLogInfo.FileName = PathToCp1252(path.filename());
    FLogInfo.SessionCount = CountSessions(texts, progress.get());

    if (FLogInfo.SessionCount > 0) {
        FSessions.resize(static_cast<std::size_t>(FLogInfo.SessionCount));
        AnalyseSessions(FLogInfo.SessionCount, texts, progress.get());
        progress->SetMessage(texts.TextById(text::kAuswahltaskErstellen));
        // Comes last: an error in the analysis skips it, and tree() then gives none.
        BuildTree(FLogInfo.SessionCount, texts, progress.get());
    } else {
        // The game's event log, or a console log written before the game was prepared.
        progress.Close();
        ui.ShowMessage(texts.TextById(text::kKeineSpielsitzung) + "\n" + texts.TextById(text::kSpielErstVorbereiten));
    }
}

void ConsoleLog::LeaveOutUnfinished(const UnfinishedFrom& unfinished) {
    takenLines_ = static_cast<std::int32_t>(FLogLines.size());
    if (!unfinished) return;
    const std::int64_t from = unfinished(FLogLines, index_);
    if (from >= takenLines_) return;
    index_.ForgetFrom(from);
    takenLines_ = static_cast<std::int32_t>(from);
}

void ConsoleLog::DropTable(const std::function<void()>& onTableRemoved) {
    // With an empty table the callback does not run, as on the first load.
    if (FSessions.empty()) return;
    FSessions.clear();
    sessionPlayers_.clear();
    sessionPlayerStarts_.clear();
    treeTexts_.reset();
    if (onTableRemoved) onTableRemoved();
}

// One begin line makes one session; the loop only reports them to the progress window.
std::int32_t ConsoleLog::CountSessions(const Sprache& texts, const Progress& progress) const {
    progress.SetMessage(texts.TextById(text::kLoginsErfassen));
    for (std::size_t i = 0; i < index_.beginLines.size(); ++i) progress.CountLogin();
    return static_cast<std::int32_t>(index_.beginLines.size());
}

// Each step runs beside the window: a log of a hundred thousand sessions takes a
// quarter of a second over its start stamps alone.
void ConsoleLog::AnalyseSessions(std::int32_t count, const Sprache& texts, const Progress& progress) {
    const auto step = [&progress](const std::string& message, auto&& work) {
        progress.SetMessage(message);
        RunWhileShowing([&] { progress.SetMessage(message); }, work);
    };
    // The bounds come first within this step: dates and times are read from the line at BeginLine.
    // The player step after it needs EndLine too.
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
    if (path_.empty()) return Refresh::kUnchanged;
    LineIndexer found;
    const Growth growth = FLogLines.ReadGrowth(path_, &found);
    if (growth.changed) {
        // A copy of the path is passed, since LoadLogFile assigns path_ while still holding its
        // argument by reference.
        LoadLogFile(std::filesystem::path(path_), texts, ui, onTableRemoved, unfinished);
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
    // Copied before the index changes, to tell further down whether the sorted player list must be
    // made again.
    const std::vector<std::string_view> playersBefore = index_.playerNames;
    // The line before the cut may have gained its Name line; the lines left out are looked at again.
    const std::size_t from = std::min(first == 0 ? 0 : first - 1, static_cast<std::size_t>(takenLines_));
    // Drops what the index knows from line `from` on, searches the lines up to `first` again and
    // appends what the reading found. With first = 500 and nothing left out, from is 499: that
    // line may be a separator whose Name line has only now arrived. With takenLines_ at 480, from
    // is 480.
    found.TakeGrowth(index_, FLogLines, first, from);
    LeaveOutUnfinished(unfinished);
    FLogInfo.SessionCount = static_cast<std::int32_t>(index_.beginLines.size());
    if (FLogInfo.SessionCount == 0) return;  // as a load without sessions: nothing to show

    // A session whose last line and the line after it lie before the new cut is as it was.
    std::int32_t kept = 0;
    if (treeTexts_) {
        const auto limit = std::min(static_cast<std::int64_t>(from), std::int64_t{takenLines_}) - 1;
        while (kept < static_cast<std::int32_t>(FSessions.size()) && kept < FLogInfo.SessionCount &&
               FSessions[static_cast<std::size_t>(kept)].EndLine < limit) {
            ++kept;
        }
    }
    FSessions.resize(static_cast<std::size_t>(FLogInfo.SessionCount));
    AnalyseSessionsFrom(kept, FLogInfo.SessionCount);
    if (!treeTexts_ || index_.playerNames != playersBefore) CollectAllPlayers();
    // The tree reads what was found; a tree of a failed analysis is made now.
    if (!treeTexts_) BuildTree(FLogInfo.SessionCount, texts, Progress{});
}

// Gives the same values as the separate steps of a full load. The begin lines are in ascending
// order without duplicates, so session i starts at entry i of that list.
void ConsoleLog::AnalyseSessionsFrom(std::int32_t from, std::int32_t count) {
    for (std::int32_t i = from; i < count; ++i) {
        auto& session = FSessions[static_cast<std::size_t>(i)];
        session.BeginLine = index_.beginLines[static_cast<std::size_t>(i)];
        session.EndLine = FindEndLine(session.BeginLine);
        const std::string_view stamp = StampOf(FLogLines[static_cast<std::size_t>(session.BeginLine)]);
        session.StartDate = StampToDate(stamp);
        session.StartTime = StampToTime(stamp);
    }
    // Runs after the loop because it finds the blocks through the bounds just set.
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
    auto next = std::upper_bound(index_.beginLines.begin(), index_.beginLines.end(), after);
    return next == index_.beginLines.end() ? -1 : *next;
}

// The nearer of the next END line and the next begin line decides. For a session beginning on 40
// with the next begin on 70, an END on 60 gives 60, while an END on 90 belongs to a later session
// and gives 69. Both searches look strictly after `begin`, so an END on the begin line itself does
// not count.
std::int32_t ConsoleLog::FindEndLine(std::int32_t begin) const {
    // Held in 64 bits, so this value lies above any 32-bit line number.
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    auto end = std::upper_bound(index_.endLines.begin(), index_.endLines.end(), begin);
    auto next = std::upper_bound(index_.beginLines.begin(), index_.beginLines.end(), begin);
    std::int64_t endLine = end == index_.endLines.end() ? kNone : *end;
    std::int64_t nextBegin = next == index_.beginLines.end() ? kNone : *next;
    // The END marker is tested first, so a line holding both markers ends the session.
    if (endLine != kNone && endLine <= nextBegin) return static_cast<std::int32_t>(endLine);
    if (nextBegin != kNone) return static_cast<std::int32_t>(nextBegin - 1);
    // Neither follows: the session runs to the last line taken.
    return takenLines_ - 1;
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
    sessionPlayers_.clear();
    sessionPlayerStarts_.clear();
    CountSessionPlayersFrom(0, count);
}

// Cuts both lists back to the start of session `from`, then appends. With starts {0, 3, 5, 9} and
// from = 2, the starts become {0, 3, 5} and five player ids remain. The sessions before `from`
// must already be counted, and the bounds from there on must be set.
void ConsoleLog::CountSessionPlayersFrom(std::int32_t from, std::int32_t count) {
    sessionPlayerStarts_.resize(static_cast<std::size_t>(from) + 1);
    sessionPlayers_.resize(sessionPlayerStarts_.back());
    sessionPlayerStarts_.reserve(static_cast<std::size_t>(count) + 1);
    // seenIn[p] is 1 + the session that last met player p, so no per-session reset is needed.
    std::vector<std::int32_t> seenIn(index_.playerNames.size(), 0);
    for (std::int32_t i = from; i < count; ++i) {
        const std::size_t start = sessionPlayers_.size();
        auto blocks = SessionBlocks(i);
        // Walked backwards, so the player of the last block comes first. Blocks of A, B, A give A,
        // B and a PlayerCount of 2.
        for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
            const std::uint32_t player = index_.PlayerOf(*block);
            // Compared with i + 1 because 0 stands for a player not met yet; plain i would hide
            // the players of session 0.
            if (seenIn[player] == i + 1) continue;
            seenIn[player] = i + 1;
            sessionPlayers_.push_back(player);
        }
        // The end of this session is the start of the next, so the list has one entry more than
        // there are sessions.
        sessionPlayerStarts_.push_back(static_cast<std::uint32_t>(sessionPlayers_.size()));
        FSessions[static_cast<std::size_t>(i)].PlayerCount = static_cast<std::int32_t>(sessionPlayers_.size() - start);
    }
    sessionPlayers_.shrink_to_fit();
}

void ConsoleLog::CollectAllPlayers() {
    // Sorted as a copy: a player's id is the position in index_.playerNames, so sorting that list
    // itself would give the ids to other names.
    FAllPlayers.assign(index_.playerNames.begin(), index_.playerNames.end());
    SortCaseInsensitive(FAllPlayers);
}

// The tree's nodes are made when asked for; the progress bar still counts them.
void ConsoleLog::BuildTree(std::int32_t count, const Sprache& texts, const Progress& progress) {
    progress.SetProgressRange(0, count + static_cast<int>(FAllPlayers.size()), 1);
    for (std::size_t i = 0; i < FAllPlayers.size(); ++i) progress.StepProgress();
    for (std::int32_t i = 0; i < count; ++i) progress.StepProgress();
    // Setting these makes tree() return a root. They stay in the language of this load, also when
    // a refresh extends the log.
    treeTexts_ =
        TreeTexts{texts.TextById(text::kGesamtstatistik), texts.TextById(text::kSpielVom), texts.TextById(text::kChat)};
}

std::optional<TreeNode> ConsoleLog::tree() const {
    if (!treeTexts_) return std::nullopt;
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

// With starts {0, 3, 5}, session 1 has the ids at positions 3 and 4, and session 2 gets an empty
// span. There is no check for a negative index; the callers here go through SessionAt first.
std::span<const std::uint32_t> ConsoleLog::SessionPlayerIds(std::size_t session) const {
    if (session + 1 >= sessionPlayerStarts_.size()) return {};  // analysis cut short
    return std::span(sessionPlayers_)
        .subspan(sessionPlayerStarts_[session], sessionPlayerStarts_[session + 1] - sessionPlayerStarts_[session]);
}

const FileStruktur& ConsoleLog::SessionAt(std::int64_t session) const {
    if (session < 0 || static_cast<std::uint64_t>(session) >= FSessions.size()) throw ListIndexError(session);
    return FSessions[static_cast<std::size_t>(session)];
}

// The names are the index's own views, so a caller that needs them beyond the next load or refresh
// must copy them.
std::vector<std::string_view> ConsoleLog::SessionPlayers(std::int64_t session) const {
    (void)SessionAt(session);  // raises for an index outside the table
    std::vector<std::string_view> names;
    for (std::uint32_t player : SessionPlayerIds(static_cast<std::size_t>(session))) {
        names.push_back(index_.playerNames[player]);
    }
    return names;
}

std::string ConsoleLog::SessionPlayerName(std::int64_t session, std::int64_t position) const {
    (void)SessionAt(session);
    const auto players = SessionPlayerIds(static_cast<std::size_t>(session));
    // Position 0 is the player of the session's last block. A session whose players were not
    // counted has an empty list, so any position raises.
    if (position < 0 || static_cast<std::uint64_t>(position) >= players.size()) throw ListIndexError(position);
    return std::string(index_.playerNames[players[static_cast<std::size_t>(position)]]);
}

std::span<const StatBlock> ConsoleLog::SessionBlocks(std::int64_t session) const {
    const auto& entry = SessionAt(session);
    // Widened before adding 1, so the sum cannot overflow 32 bits. A session of a single line,
    // with begin and end both 40, asks for 41 to 40 and gets an empty span.
    return index_.BlocksBetween(std::int64_t{entry.BeginLine} + 1, entry.EndLine);
}

}  // namespace aerotally
