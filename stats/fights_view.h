#pragma once
// The fights as the window and the page show them: the kill feed as a table of
// texts, a player's victories and losses by opponent as text lines, and why
// nothing was tied. Texts in Windows-1252, from the text table.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/pilot_stats.h"
#include "lang/sprache.h"
#include "platform/text_view.h"
#include "stats/kill_feed.h"
#include "stats/mission_tie.h"

namespace aerotally {

inline constexpr std::size_t kKillColumns = 5;  // time, victim, by whom, shared, crew's fate
using KillCells = std::array<std::string, kKillColumns>;

// A feed of one evening shows the time of day; one of missions of any day, the date too.
enum class KillTime : std::uint8_t { kOfDay, kDated };

[[nodiscard]] KillCells KillFeedHeader(const Sprache& texts);
// The attackers joined by ", "; "(0) gefangen, (1) gefallen" for the crew.
[[nodiscard]] KillCells KillFeedRow(const Kill& kill, const Sprache& texts, KillTime time = KillTime::kOfDay);
// The feed's rows sorted by a column: the time's by the kills' order in the file
// (which stays right across midnight), the others by the texts as the system
// collates them, equal texts in file order.
[[nodiscard]] std::vector<std::size_t> KillFeedOrder(const std::vector<Kill>& feed, std::size_t column, bool descending,
                                                     const Sprache& texts);

struct OpponentCount {
    std::string name;
    int count = 0;
    friend bool operator==(const OpponentCount&, const OpponentCount&) = default;
};
// Whom the pilot shot down, and who (pilots, then AI, objects, the landscape)
// shot him down, each with how often, the most first.
struct PilotFights {
    std::vector<OpponentCount> victories;
    std::vector<OpponentCount> losses;
};
[[nodiscard]] PilotFights FightsByOpponent(const PilotStats& pilot);

// The player's view: both lists under their headings; nothing of him: the tie's note or empty.
[[nodiscard]] TextView ShowPlayerFights(const PilotStats* pilot, const MissionTie& tie, const Sprache& texts);

// The player's view while the figures are being read.
[[nodiscard]] TextView FightsBeingRead(const Sprache& texts);

// Why nothing is tied; none when the missions are.
[[nodiscard]] std::optional<std::string> TieNote(TieState state, const Sprache& texts);

}  // namespace aerotally
