#pragma once
// A player's statistics from the STAT blocks of the loaded log: in one session the
// content of the player's last block there, over the file the sum of the sessions.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/sprache.h"
#include "log/console_log.h"

namespace aerotally {

// The kill classes, in the order every statistic lists them.
enum class KillClass : std::size_t { Aircraft, StaticAircraft, Tank, Car, Artillery, AAA, Wagon, Ship };
inline constexpr std::size_t kKillClassCount = 8;
// The place of a kill class in the statistics' arrays of kills.
[[nodiscard]] constexpr std::size_t KillIndex(KillClass kind) { return static_cast<std::size_t>(kind); }

// The statistics fields. Texts are Windows-1252.
struct PlayerStats {
    std::string FPlayerName;  // the requested name, as the caller passed it
    std::int32_t FScore = 0;
    std::string FState = "no State";
    std::array<std::int32_t, kKillClassCount> FEnemyKills{};  // FEnemyAircraftKills .. FEnemyShipKills
    std::array<std::int32_t, kKillClassCount> FFriendKills{};  // FFriendAircraftKills .. FFriendShipKills
    std::int32_t FEnemyRadioKills = 0;  // 0 for a block without Radio rows
    std::int32_t FFriendRadioKills = 0;
    // The block read had Radio rows (over the file: any block read). Without a block
    // of the player, whether the session's blocks have them.
    bool hasRadioRows = false;
    std::int32_t FFireBullets = 0;
    std::int32_t FHitBullets = 0;
    std::int32_t FHitAirBullets = 0;
    std::int32_t FFireRoskets = 0;
    std::int32_t FHitRoskets = 0;
    std::int32_t FFireBombs = 0;
    std::int32_t FHitBombs = 0;
    double FBulletAccuracy = 0;
    double FAirBulletAccuracy = 0;
    double FRosketAccuracy = 0;
    double FBombAccuracy = 0;
    std::string FHitsPerKill;  // a decimal text, or text 37
};

struct SessionPlayerStats {
    PlayerStats stats;
    bool found = false;  // whether the session holds a block of the player
};

// Raise IntegerConversionError for a value that is no whole number and
// ListIndexError for a block cut short by the end of the log; the caller's stored
// statistics then stay as they were.
[[nodiscard]] SessionPlayerStats GetSessionPlayerStats(const ConsoleLog& log, std::int64_t session,
                                                       std::string_view playerName, const Sprache& texts);
// GetSessionPlayerStats for several players of one session, in the order given:
// the session's blocks are looked through once for all of them.
[[nodiscard]] std::vector<SessionPlayerStats> GetSessionPlayersStats(const ConsoleLog& log, std::int64_t session,
                                                                     std::span<const std::string_view> playerNames,
                                                                     const Sprache& texts);
// The statistics of the one block whose separator line is separatorLine.
[[nodiscard]] PlayerStats GetBlockStats(const ConsoleLog& log, std::int32_t separatorLine, std::string_view playerName,
                                        const Sprache& texts);
// The player's last STAT block in each session that holds one, in session order.
struct SessionBlockLine {
    std::int64_t session = 0;
    std::int32_t separatorLine = 0;
};
[[nodiscard]] std::vector<SessionBlockLine> LastBlockPerSession(const ConsoleLog& log, std::string_view playerName);
// Whether the session's last STAT block has the Radio rows of game versions 4.1x.
[[nodiscard]] bool SessionHasRadioRows(const ConsoleLog& log, std::int64_t session);
// Whether some session's last STAT block has them: the log is one of a game version
// with Radio rows.
[[nodiscard]] bool LogHasRadioRows(const ConsoleLog& log);

[[nodiscard]] PlayerStats GetFilePlayerStats(const ConsoleLog& log, std::string_view playerName, const Sprache& texts);

// GetFilePlayerStats over the given blocks (LastBlockPerSession), handing each
// block's own statistics to each(k, stats) for lastBlocks[k] as well. The blocks
// are read on several workers: each runs on the worker that read its block.
using EachBlockStats = std::function<void(std::size_t, PlayerStats&&)>;
[[nodiscard]] PlayerStats SumPlayerBlocks(const ConsoleLog& log, std::span<const SessionBlockLine> lastBlocks,
                                          std::string_view playerName, const Sprache& texts,
                                          const EachBlockStats& each = {});
// SumPlayerBlocks handing out of each block its score alone: each(k, score) for
// lastBlocks[k], on the worker that read it.
using EachBlockScore = std::function<void(std::size_t, std::int32_t)>;
[[nodiscard]] PlayerStats SumPlayerBlockScores(const ConsoleLog& log, std::span<const SessionBlockLine> lastBlocks,
                                               std::string_view playerName, const Sprache& texts,
                                               const EachBlockScore& each);

// The statistics of one STAT block, named after its player, and the block's last
// line. Raises as GetSessionPlayerStats does.
struct BlockStats {
    PlayerStats stats;
    std::int64_t lastLine = 0;
};
[[nodiscard]] BlockStats ReadStatBlock(const ConsoleLog& log, const StatBlock& block, const Sprache& texts);

// Whether reading the block at separatorLine needs a line at or after lineLimit
// (one of those that settle its layout, or one of its own).
[[nodiscard]] bool BlockReaches(const TextLines& lines, std::int64_t separatorLine, std::uint64_t lineLimit);

}  // namespace aerotally
