#pragma once
// A player's STAT block as the game's "user STAT" command writes it.

#include <string_view>

#include "bench/log_buffer.h"
#include "bench/player_stats.h"

namespace aerotally::bench {

// The 55 dashes that open every block and close every dump.
void WriteSeparatorLine(LogBuffer& out);

// Separator, Name, Score, State (left out when withState is false, as the game
// sometimes does), the sixteen kill lines and the seven ammunition lines.
void WriteStatBlock(LogBuffer& out, std::string_view name, const PlayerStats& stats, bool withState);

}  // namespace aerotally::bench
