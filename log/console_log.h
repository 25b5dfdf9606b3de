#pragma once
// The loaded console log: its lines, its sessions with their bounds, time stamps
// and players, the sorted list of every player of the file, and the tree built
// from them. One load replaces the previous log; nothing is read from the file
// again afterwards.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/sprache.h"
#include "log/compact_text.h"
#include "log/line_index.h"
#include "log/navigation_tree.h"
#include "platform/interaction.h"
#include "text/text_file.h"

namespace aerotally {

struct FileStruktur {
    CompactText StartDate;  // DD.MM.YYYY
    CompactText StartTime;  // HH:MM:SS, 24-hour
    std::int32_t PlayerCount = 0;
    std::int32_t BeginLine = 0;
    std::int32_t EndLine = 0;  // the session's last line
};

struct LogInfo {
    std::string FileName;  // without its directory, Windows-1252
    std::int32_t SessionCount = 0;
};

// The first line of a log read so far that its writer may still be writing (the
// lines' count when none): decided above the log model, which knows no STAT
// block's layout.
using UnfinishedFrom = std::function<std::int64_t(const TextLines& lines, const LineIndex& index)>;

class ConsoleLog {
public:
    // Reads the file at path and analyses it, reporting through a progress window
    // of ui. A file that cannot be opened raises FileOpenError and changes nothing.
    // onTableRemoved runs when the previous load's session table and tree are
    // dropped (the window then empties its views). An error in the analysis leaves
    // the new lines and the session table as far as it got, and no tree. A file
    // without sessions tells the user through ui why none are found. With
    // unfinished, the lines from the one it names on are left out (of the sessions,
    // the players and the tree, not of lines()) until a refresh finds them finished.
    void LoadLogFile(const std::filesystem::path& path, const Sprache& texts, const Interaction& ui,
                     const std::function<void()>& onTableRemoved = {}, const UnfinishedFrom& unfinished = {});

    // What Refresh did.
    enum class Refresh { kUnchanged, kGrown, kReloaded };
    // Takes up what was added to the loaded file since: when the bytes loaded are
    // still the file's, reads only the new ones and extends the lines, the index,
    // the session table, the players and the tree to exactly what a load of the
    // whole file would give, without a progress window; otherwise (the file shrank,
    // was replaced or written anew) loads it whole again as LoadLogFile does. Raises
    // FileOpenError when the file cannot be read; nothing loaded: kUnchanged. Lines
    // left out before are taken up again; unfinished leaves out as LoadLogFile does.
    Refresh RefreshLogFile(const Sprache& texts, const Interaction& ui,
                           const std::function<void()>& onTableRemoved = {}, const UnfinishedFrom& unfinished = {});

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] const TextLines& lines() const { return FLogLines; }
    [[nodiscard]] const LogInfo& info() const { return FLogInfo; }
    // Empty when no file with sessions is loaded.
    [[nodiscard]] const std::vector<FileStruktur>& sessions() const { return FSessions; }
    [[nodiscard]] const std::vector<std::string>& allPlayers() const { return FAllPlayers; }
    // The tree's root; none while no file with sessions is loaded, or when its
    // analysis failed.
    [[nodiscard]] std::optional<TreeNode> tree() const;
    [[nodiscard]] const LineIndex& index() const { return index_; }

    // The session's entry, checked; raises ListIndexError for an index outside the table.
    [[nodiscard]] const FileStruktur& SessionAt(std::int64_t session) const;
    // The session's distinct players, the one of its last STAT block first.
    [[nodiscard]] std::vector<std::string_view> SessionPlayers(std::int64_t session) const;
    [[nodiscard]] std::string SessionPlayerName(std::int64_t session, std::int64_t position) const;
    // The STAT blocks whose separator line lies between BeginLine + 1 and EndLine.
    [[nodiscard]] std::span<const StatBlock> SessionBlocks(std::int64_t session) const;

private:
    [[nodiscard]] std::int32_t CountSessions(const Sprache& texts, const Progress& progress) const;
    void AnalyseSessions(std::int32_t count, const Sprache& texts, const Progress& progress);
    void FindSessionBounds(std::int32_t count);
    [[nodiscard]] std::int32_t FindBeginLine(std::int32_t after) const;
    [[nodiscard]] std::int32_t FindEndLine(std::int32_t begin) const;
    void ReadStartDates(std::int32_t count);
    void ReadStartTimes(std::int32_t count);
    void CountSessionPlayers(std::int32_t count);
    void CollectAllPlayers();
    void BuildTree(std::int32_t count, const Sprache& texts, const Progress& progress);
    // Sessions [from, count): bounds, stamps and players found anew.
    void AnalyseSessionsFrom(std::int32_t from, std::int32_t count);
    void CountSessionPlayersFrom(std::int32_t from, std::int32_t count);
    [[nodiscard]] std::string RootText() const;
    // The tree's texts that are the same in every log, taken in the language of its load.
    struct TreeTexts {
        std::string allPlayers;
        std::string sessionPrefix;
        std::string chat;
    };
    [[nodiscard]] std::string SessionNodeText(std::size_t session, const TreeTexts& texts) const;
    [[nodiscard]] std::span<const std::uint32_t> SessionPlayerIds(std::size_t session) const;
    void DropTable(const std::function<void()>& onTableRemoved);
    // The text grew and its lines from `first` on were cut anew.
    void TakeGrowth(LineIndexer& found, std::size_t first, const Sprache& texts, const UnfinishedFrom& unfinished);
    // Leaves the lines from the first unfinished one on out of the index.
    void LeaveOutUnfinished(const UnfinishedFrom& unfinished);

    std::filesystem::path path_;
    TextLines FLogLines;
    LineIndex index_;
    std::int32_t takenLines_ = 0;  // the lines the index and the sessions know: all but those left out
    LogInfo FLogInfo;
    std::vector<FileStruktur> FSessions;
    // The player ids of session i are sessionPlayers_[sessionPlayerStarts_[i], sessionPlayerStarts_[i + 1]).
    std::vector<std::uint32_t> sessionPlayers_;
    std::vector<std::uint32_t> sessionPlayerStarts_;
    std::vector<std::string> FAllPlayers;
    std::optional<TreeTexts> treeTexts_;  // the tree is there when they are

    friend class TreeNode;
};

}  // namespace aerotally
