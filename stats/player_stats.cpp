#include "stats/player_stats.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <unordered_map>

#include "lang/text_ids.h"
#include "platform/concurrency.h"
#include "platform/errors.h"
#include "stats/saturated.h"
#include "stats/stat_block_layout.h"
#include "stats/stat_line_cursor.h"

namespace aerotally {
namespace {

using Counters = std::array<std::int32_t, kCounterLineCount>;

struct BlockContent {
    std::int32_t score = 0;
    std::optional<std::string_view> state;  // none when the block has no State line
    Counters counters{};  // in the order of kCounterLines
    std::int32_t enemyRadio = 0;
    std::int32_t friendRadio = 0;
    bool radioRows = false;
    std::int64_t lastLine = 0;
};

// Reads the Radio row of game versions 4.1x into value when the current line is
// one, and moves past it.
void ReadRadioRow(StatLineCursor& lines, const StatLine& row, std::int32_t& value, bool& radioRows) {
    if (!lines.Holds(row.label)) return;
    value = lines.TakeWholeNumber(row);
    radioRows = true;
}

// Lines past the log's end (or from lineLimit on) raise ListIndexError: a block
// may be cut off by the end of the file.
BlockContent ParseBlock(const TextLines& text, std::int64_t separatorLine,
                        std::uint64_t lineLimit = std::numeric_limits<std::uint64_t>::max()) {
    StatLineCursor lines(text, separatorLine, lineLimit);
    lines.Skip();  // the separator
    lines.Skip();  // Name
    BlockContent block;
    block.score = lines.TakeWholeNumber(kScoreLine);
    if (lines.Holds(kStateLine.label)) {
        block.state = StatValueText(lines.Line(), kStateLine);
        lines.Skip();
    }
    for (std::size_t k = 0; k < kCounterLineCount; ++k) {
        block.counters[k] = lines.TakeWholeNumber(kCounterLines[k]);
        if (k == kEnemyRadioAfter) ReadRadioRow(lines, kEnemyRadioLine, block.enemyRadio, block.radioRows);
        if (k == kFriendRadioAfter) ReadRadioRow(lines, kFriendRadioLine, block.friendRadio, block.radioRows);
    }
    block.lastLine = lines.line() - 1;
    return block;
}

// The player's last block in the session. The blocks are in line order, so the
// first from the back whose player matches is the one the game wrote last.
std::optional<std::int32_t> LastBlockLine(const ConsoleLog& log, std::int64_t session,
                                          std::optional<std::uint32_t> player) {
    auto blocks = log.SessionBlocks(session);
    if (!player) return std::nullopt;
    auto found = std::find_if(blocks.rbegin(), blocks.rend(),
                              [&](const StatBlock& block) { return log.index().IsBlockOf(block, *player); });
    if (found == blocks.rend()) return std::nullopt;
    return found->separatorLine();
}

void StoreCounters(PlayerStats& stats, std::int32_t score, const Counters& counters) {
    stats.FScore = score;
    auto value = counters.begin();
    for (auto& kills : stats.FEnemyKills) kills = *value++;
    for (auto& kills : stats.FFriendKills) kills = *value++;
    for (std::int32_t* ammunition : {&stats.FFireBullets, &stats.FHitBullets, &stats.FHitAirBullets,
                                     &stats.FFireRoskets, &stats.FHitRoskets, &stats.FFireBombs, &stats.FHitBombs}) {
        *ammunition = *value++;
    }
}

// Computed in floating point throughout: hits times 100 must not overflow.
double Percentage(std::int32_t hits, std::int32_t fired) {
    if (hits == 0 || fired == 0) return 0;
    return static_cast<double>(hits) * 100.0 / static_cast<double>(fired);
}

void DeriveValues(PlayerStats& stats, const Sprache& texts) {
    stats.FBulletAccuracy = Percentage(stats.FHitBullets, stats.FFireBullets);
    stats.FAirBulletAccuracy = Percentage(stats.FHitAirBullets, stats.FFireBullets);
    stats.FRosketAccuracy = Percentage(stats.FHitRoskets, stats.FFireRoskets);
    stats.FBombAccuracy = Percentage(stats.FHitBombs, stats.FFireBombs);
    const std::int32_t kills = stats.FEnemyKills[KillIndex(KillClass::Aircraft)];
    if (stats.FHitAirBullets != 0 && kills != 0) {
        // 64-bit: the smallest 32-bit value divided by -1 does not fit in 32 bits.
        stats.FHitsPerKill = std::to_string(std::int64_t{stats.FHitAirBullets} / kills);
    } else {
        stats.FHitsPerKill = texts.TextById(text::kVielZuViele);
    }
}

void StoreBlock(PlayerStats& stats, const BlockContent& block) {
    StoreCounters(stats, block.score, block.counters);
    stats.FEnemyRadioKills = block.enemyRadio;
    stats.FFriendRadioKills = block.friendRadio;
    stats.hasRadioRows = block.radioRows;
    if (block.state) stats.FState = std::string(*block.state);
}

PlayerStats StatsOfContent(std::string_view playerName, const BlockContent& block, const Sprache& texts) {
    PlayerStats stats;
    stats.FPlayerName = std::string(playerName);
    StoreBlock(stats, block);
    DeriveValues(stats, texts);
    return stats;
}

// The statistics of the block at blockLine, or zeros when there is none.
SessionPlayerStats StatsOfBlock(const ConsoleLog& log, std::string_view playerName,
                                std::optional<std::int32_t> blockLine, const Sprache& texts) {
    SessionPlayerStats result;
    if (blockLine) {
        result.stats = StatsOfContent(playerName, ParseBlock(log.lines(), *blockLine), texts);
        result.found = true;
    } else {
        result.stats.FPlayerName = std::string(playerName);
        DeriveValues(result.stats, texts);
    }
    return result;
}

// What the file's statistics add up: the counters in 64 bits, saturated only at
// the end; the state of the last block that has one.
struct BlockSums {
    std::int64_t score = 0;
    std::array<std::int64_t, kCounterLineCount> counters{};
    std::int64_t enemyRadio = 0;
    std::int64_t friendRadio = 0;
    bool radioRows = false;
    std::optional<std::string_view> state;

    [[nodiscard]] static BlockSums Of(const BlockContent& block) {
        BlockSums sums{block.score, {}, block.enemyRadio, block.friendRadio, block.radioRows, block.state};
        std::copy(block.counters.begin(), block.counters.end(), sums.counters.begin());
        return sums;
    }

    // The sums of the blocks that follow these.
    void Add(const BlockSums& later) {
        score += later.score;
        for (std::size_t k = 0; k < kCounterLineCount; ++k) counters[k] += later.counters[k];
        enemyRadio += later.enemyRadio;
        friendRadio += later.friendRadio;
        radioRows = radioRows || later.radioRows;
        if (later.state) state = later.state;
    }

    [[nodiscard]] PlayerStats Stats(std::string_view playerName, const Sprache& texts) const {
        PlayerStats stats;
        stats.FPlayerName = std::string(playerName);
        Counters saturated{};
        std::transform(counters.begin(), counters.end(), saturated.begin(), SaturatedInt32);
        StoreCounters(stats, SaturatedInt32(score), saturated);
        stats.FEnemyRadioKills = SaturatedInt32(enemyRadio);
        stats.FFriendRadioKills = SaturatedInt32(friendRadio);
        stats.hasRadioRows = radioRows;
        if (state) stats.FState = std::string(*state);
        DeriveValues(stats, texts);
        return stats;
    }
};

// A player's blocks over a long file are many: workers read them, each a run of
// them in order with sums of its own, so that the sums add up in file order and
// the first error in the file is the one raised.
constexpr std::uint64_t kBlocksPerWorker = 512;
// Finding them takes a look at each block of the log from his first on.
constexpr std::uint64_t kBlocksPerWalker = std::uint64_t{1} << 16;
// A session's look for Radio rows reads two lines: well under a microsecond.
constexpr std::uint64_t kSessionsPerRadioLook = 1024;

// The file's sums of the blocks, each block's content handed to each(k, content)
// for lastBlocks[k] on the worker that read it.
template <typename Each>
PlayerStats SumBlocks(const ConsoleLog& log, std::span<const SessionBlockLine> lastBlocks, std::string_view playerName,
                      const Sprache& texts, const Each& each) {
    const unsigned workers = WorkerCount(lastBlocks.size(), kBlocksPerWorker);
    std::vector<BlockSums> sums(workers);
    RunParallel(workers, [&](unsigned w) {
        const std::size_t end = lastBlocks.size() * (w + 1) / workers;
        for (std::size_t k = lastBlocks.size() * w / workers; k < end; ++k) {
            const BlockContent block = ParseBlock(log.lines(), lastBlocks[k].separatorLine);
            sums[w].Add(BlockSums::Of(block));
            each(k, block);
        }
    });
    for (unsigned w = 1; w < workers; ++w) sums[0].Add(sums[w]);
    return sums[0].Stats(playerName, texts);
}

// The statistics of the player's block in the session; without one, the zeros
// take the layout of the session's blocks.
SessionPlayerStats StatsInSession(const ConsoleLog& log, std::int64_t session, std::string_view playerName,
                                  std::optional<std::int32_t> blockLine, const Sprache& texts) {
    SessionPlayerStats result = StatsOfBlock(log, playerName, blockLine, texts);
    if (!result.found) result.stats.hasRadioRows = SessionHasRadioRows(log, session);
    return result;
}

// The first session after `ended` (which ends before line) that ends at or after
// line, or the table's size. A player's next block is mostly a few sessions on: the
// search gallops from there rather than halving the rest of the table.
std::size_t FirstSessionEndingFrom(const std::vector<FileStruktur>& sessions, std::size_t ended, std::int32_t line) {
    const auto endsBefore = [line](const FileStruktur& entry) { return entry.EndLine < line; };
    std::size_t step = 1;
    while (ended + step < sessions.size() && endsBefore(sessions[ended + step])) {
        ended += step;
        step *= 2;
    }
    const auto from = sessions.begin() + static_cast<std::ptrdiff_t>(ended);
    const auto to = sessions.begin() + static_cast<std::ptrdiff_t>(std::min(ended + step, sessions.size()));
    return static_cast<std::size_t>(std::partition_point(from, to, endsBefore) - sessions.begin());
}

// The player's last block in each session among blocks, in session order.
std::vector<SessionBlockLine> LastBlocksOf(const ConsoleLog& log, std::span<const StatBlock> blocks,
                                           std::uint32_t player) {
    const std::vector<FileStruktur>& sessions = log.sessions();
    std::vector<SessionBlockLine> lastBlocks;
    std::size_t session = 0;
    for (const StatBlock& block : blocks) {
        if (!log.index().IsBlockOf(block, player)) continue;
        if (session == sessions.size()) break;
        const std::int32_t line = block.separatorLine();
        if (sessions[session].EndLine < line) {
            session = FirstSessionEndingFrom(sessions, session, line);
            if (session == sessions.size()) break;
        }
        if (line <= sessions[session].BeginLine) continue;  // between two sessions
        const auto at = static_cast<std::int64_t>(session);
        if (!lastBlocks.empty() && lastBlocks.back().session == at) {
            lastBlocks.back().separatorLine = line;
        } else {
            lastBlocks.push_back({at, line});
        }
    }
    return lastBlocks;
}

}  // namespace

SessionPlayerStats GetSessionPlayerStats(const ConsoleLog& log, std::int64_t session, std::string_view playerName,
                                         const Sprache& texts) {
    return StatsInSession(log, session, playerName, LastBlockLine(log, session, log.index().PlayerId(playerName)),
                          texts);
}

std::vector<SessionPlayerStats> GetSessionPlayersStats(const ConsoleLog& log, std::int64_t session,
                                                       std::span<const std::string_view> playerNames,
                                                       const Sprache& texts) {
    // Each player's last block: the blocks read backwards until every player asked
    // for is met, which in a log as the game writes it is within the last dump.
    const auto blocks = log.SessionBlocks(session);
    std::unordered_map<std::uint32_t, std::optional<std::int32_t>> lastBlockLines;
    for (std::string_view name : playerNames) {
        if (auto player = log.index().PlayerId(name)) lastBlockLines.try_emplace(*player);
    }
    std::size_t missing = lastBlockLines.size();
    for (auto block = blocks.rbegin(); block != blocks.rend() && missing > 0; ++block) {
        auto found = lastBlockLines.find(log.index().PlayerOf(*block));
        if (found == lastBlockLines.end() || found->second) continue;
        found->second = block->separatorLine();
        --missing;
    }
    std::vector<SessionPlayerStats> results;
    results.reserve(playerNames.size());
    for (std::string_view name : playerNames) {
        std::optional<std::int32_t> line;
        if (auto player = log.index().PlayerId(name)) line = lastBlockLines.at(*player);
        results.push_back(StatsInSession(log, session, name, line, texts));
    }
    return results;
}

PlayerStats GetBlockStats(const ConsoleLog& log, std::int32_t separatorLine, std::string_view playerName,
                          const Sprache& texts) {
    return StatsOfBlock(log, playerName, separatorLine, texts).stats;
}

// The sessions follow each other without overlap (a session ends at or before the
// next one's BEGIN line) and the blocks are in line order, so one walk over the
// player's blocks finds them all, however many sessions the log has. A long log's
// blocks are walked in runs by several workers; a session whose blocks two runs
// share keeps the later run's.
std::vector<SessionBlockLine> LastBlockPerSession(const ConsoleLog& log, std::string_view playerName) {
    std::vector<SessionBlockLine> lastBlocks;
    const auto player = log.index().PlayerId(playerName);
    if (!player) return lastBlocks;
    const std::span<const StatBlock> blocks = std::span(log.index().blocks).subspan(log.index().firstBlocks[*player]);
    const unsigned workers = WorkerCount(blocks.size(), kBlocksPerWalker);
    std::vector<std::vector<SessionBlockLine>> runs(workers);
    RunParallel(workers, [&](unsigned w) {
        const std::size_t begin = blocks.size() * w / workers;
        runs[w] = LastBlocksOf(log, blocks.subspan(begin, blocks.size() * (w + 1) / workers - begin), *player);
    });
    for (const auto& run : runs) {
        if (!lastBlocks.empty() && !run.empty() && lastBlocks.back().session == run.front().session) {
            lastBlocks.pop_back();
        }
        lastBlocks.insert(lastBlocks.end(), run.begin(), run.end());
    }
    return lastBlocks;
}

bool SessionHasRadioRows(const ConsoleLog& log, std::int64_t session) {
    const auto blocks = log.SessionBlocks(session);
    return !blocks.empty() && BlockHasRadioRows(log.lines(), blocks.back().separatorLine());
}

// Every load asks it, and a log of an earlier game version has every session's
// last block looked at: workers take a run of sessions each, and all stop once
// one has found Radio rows.
bool LogHasRadioRows(const ConsoleLog& log) {
    const std::size_t sessions = log.sessions().size();
    std::atomic<bool> found{false};
    const unsigned workers = WorkerCount(sessions, kSessionsPerRadioLook);
    RunParallel(workers, [&](unsigned w) {
        const std::size_t end = sessions * (w + 1) / workers;
        for (std::size_t session = sessions * w / workers; session < end; ++session) {
            if (found.load(std::memory_order_relaxed)) return;
            if (SessionHasRadioRows(log, static_cast<std::int64_t>(session))) found = true;
        }
    });
    return found;
}

PlayerStats GetFilePlayerStats(const ConsoleLog& log, std::string_view playerName, const Sprache& texts) {
    return SumPlayerBlocks(log, LastBlockPerSession(log, playerName), playerName, texts);
}

PlayerStats SumPlayerBlocks(const ConsoleLog& log, std::span<const SessionBlockLine> lastBlocks,
                            std::string_view playerName, const Sprache& texts, const EachBlockStats& each) {
    return SumBlocks(log, lastBlocks, playerName, texts, [&](std::size_t k, const BlockContent& block) {
        if (each) each(k, StatsOfContent(playerName, block, texts));
    });
}

PlayerStats SumPlayerBlockScores(const ConsoleLog& log, std::span<const SessionBlockLine> lastBlocks,
                                 std::string_view playerName, const Sprache& texts, const EachBlockScore& each) {
    return SumBlocks(log, lastBlocks, playerName, texts,
                     [&](std::size_t k, const BlockContent& block) { each(k, block.score); });
}

bool BlockReaches(const TextLines& lines, std::int64_t separatorLine, std::uint64_t lineLimit) {
    try {
        (void)ParseBlock(lines, separatorLine, lineLimit);
    } catch (const ListIndexError&) {
        return true;
    } catch (const PlatformError&) {
        // broken whatever follows
    }
    return false;
}

BlockStats ReadStatBlock(const ConsoleLog& log, const StatBlock& block, const Sprache& texts) {
    BlockStats result;
    const BlockContent content = ParseBlock(log.lines(), block.separatorLine());
    result.stats.FPlayerName = std::string(log.index().BlockPlayerName(block));
    StoreBlock(result.stats, content);
    DeriveValues(result.stats, texts);
    result.lastLine = content.lastLine;
    return result;
}

}  // namespace aerotally
