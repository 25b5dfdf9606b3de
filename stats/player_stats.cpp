#include "stats/player_stats.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "lang/text_ids.h"
#include "log/log_lines.h"
#include "stats/saturated.h"
#include "stats/stat_block_layout.h"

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

// Reads the Radio row of game versions 4.1x into value when the line at next is
// one, and moves next past it.
void ReadRadioRow(const TextLines& lines, std::int64_t& next, const StatLine& row, std::int32_t& value,
                  bool& radioRows) {
    const std::string_view line = lines.at(next);
    if (!Holds(line, row.label)) return;
    value = StatWholeNumber(line, row);
    radioRows = true;
    ++next;
}

// Lines past the log's end raise ListIndexError through at(): a block may be cut
// off by the end of the file.
BlockContent ParseBlock(const TextLines& lines, std::int64_t separatorLine) {
    BlockContent block;
    block.score = StatWholeNumber(lines.at(separatorLine + 2), kScoreLine);
    std::int64_t next = separatorLine + 3;
    if (std::string_view line = lines.at(next); Holds(line, kStateLine.label)) {
        block.state = StatValueText(line, kStateLine);
        ++next;
    }
    for (std::size_t k = 0; k < kCounterLineCount; ++k) {
        block.counters[k] = StatWholeNumber(lines.at(next++), kCounterLines[k]);
        if (k == kEnemyRadioAfter) ReadRadioRow(lines, next, kEnemyRadioLine, block.enemyRadio, block.radioRows);
        if (k == kFriendRadioAfter) ReadRadioRow(lines, next, kFriendRadioLine, block.friendRadio, block.radioRows);
    }
    block.lastLine = next - 1;
    return block;
}

// The player's last block in the session. The blocks are in line order, so the
// first from the back whose player matches is the one the game wrote last.
std::optional<std::int32_t> LastBlockLine(const ConsoleLog& log, std::int64_t session,
                                          std::optional<std::uint32_t> player) {
    auto blocks = log.SessionBlocks(session);
    if (!player) return std::nullopt;
    auto found =
        std::find_if(blocks.rbegin(), blocks.rend(), [&](const StatBlock& block) { return block.player == *player; });
    if (found == blocks.rend()) return std::nullopt;
    return found->separatorLine;
}

// The player's last block in each session that has one, in session order. The
// sessions follow each other without overlap (a session ends at or before the
// next one's BEGIN line) and the blocks are in line order, so one walk over the
// blocks finds them all, however many sessions the log has.
std::vector<std::int32_t> LastBlockLinePerSession(const ConsoleLog& log, std::uint32_t player) {
    const auto& sessions = log.sessions();
    std::vector<std::int32_t> lastLines;
    std::size_t session = 0;
    std::size_t lastSession = sessions.size();
    for (const StatBlock& block : log.index().blocks) {
        if (block.player != player) continue;
        if (session == sessions.size()) break;
        if (sessions[session].EndLine < block.separatorLine) {
            session = static_cast<std::size_t>(
                std::partition_point(sessions.begin() + static_cast<std::ptrdiff_t>(session), sessions.end(),
                                     [&](const FileStruktur& entry) { return entry.EndLine < block.separatorLine; }) -
                sessions.begin());
            if (session == sessions.size()) break;
        }
        if (block.separatorLine <= sessions[session].BeginLine) continue;  // between two sessions
        if (session == lastSession) {
            lastLines.back() = block.separatorLine;
        } else {
            lastLines.push_back(block.separatorLine);
            lastSession = session;
        }
    }
    return lastLines;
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
    const std::int32_t kills = stats.FEnemyKills[Aircraft];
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
    stats.FRadioRows = block.radioRows;
    if (block.state) stats.FState = std::string(*block.state);
}

// The statistics of the block at blockLine, or zeros when there is none.
SessionPlayerStats StatsOfBlock(const ConsoleLog& log, std::string_view playerName,
                                std::optional<std::int32_t> blockLine, const Sprache& texts) {
    SessionPlayerStats result;
    auto& stats = result.stats;
    stats.FPlayerName = std::string(playerName);
    if (blockLine) {
        StoreBlock(stats, ParseBlock(log.lines(), *blockLine));
        result.found = true;
    }
    DeriveValues(stats, texts);
    return result;
}

// The statistics of the player's block in the session; without one, the zeros
// take the layout of the session's blocks.
SessionPlayerStats StatsInSession(const ConsoleLog& log, std::int64_t session, std::string_view playerName,
                                  std::optional<std::int32_t> blockLine, const Sprache& texts) {
    SessionPlayerStats result = StatsOfBlock(log, playerName, blockLine, texts);
    if (!result.found) result.stats.FRadioRows = SessionHasRadioRows(log, session);
    return result;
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
        auto found = lastBlockLines.find(block->player);
        if (found == lastBlockLines.end() || found->second) continue;
        found->second = block->separatorLine;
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

bool SessionHasRadioRows(const ConsoleLog& log, std::int64_t session) {
    const auto blocks = log.SessionBlocks(session);
    return !blocks.empty() && BlockHasRadioRows(log.lines(), blocks.back().separatorLine);
}

bool LogHasRadioRows(const ConsoleLog& log) {
    for (std::size_t session = 0; session < log.sessions().size(); ++session) {
        if (SessionHasRadioRows(log, static_cast<std::int64_t>(session))) return true;
    }
    return false;
}

PlayerStats GetFilePlayerStats(const ConsoleLog& log, std::string_view playerName, const Sprache& texts) {
    PlayerStats stats;
    stats.FPlayerName = std::string(playerName);
    const auto player = log.index().PlayerId(playerName);
    std::int64_t scoreSum = 0;
    std::array<std::int64_t, kCounterLineCount> counterSums{};
    std::int64_t enemyRadioSum = 0;
    std::int64_t friendRadioSum = 0;
    if (player) {
        for (const std::int32_t line : LastBlockLinePerSession(log, *player)) {
            BlockContent block = ParseBlock(log.lines(), line);
            scoreSum += block.score;
            for (std::size_t k = 0; k < kCounterLineCount; ++k) counterSums[k] += block.counters[k];
            enemyRadioSum += block.enemyRadio;
            friendRadioSum += block.friendRadio;
            stats.FRadioRows = stats.FRadioRows || block.radioRows;
            if (block.state) stats.FState = std::string(*block.state);
        }
    }
    Counters counters{};
    std::transform(counterSums.begin(), counterSums.end(), counters.begin(), SaturatedInt32);
    StoreCounters(stats, SaturatedInt32(scoreSum), counters);
    stats.FEnemyRadioKills = SaturatedInt32(enemyRadioSum);
    stats.FFriendRadioKills = SaturatedInt32(friendRadioSum);
    DeriveValues(stats, texts);
    return stats;
}

BlockStats GetBlockStats(const ConsoleLog& log, const StatBlock& block, const Sprache& texts) {
    BlockStats result;
    const BlockContent content = ParseBlock(log.lines(), block.separatorLine);
    result.stats.FPlayerName = std::string(log.index().playerNames[block.player]);
    StoreBlock(result.stats, content);
    DeriveValues(result.stats, texts);
    result.lastLine = content.lastLine;
    return result;
}

}  // namespace aerotally
