#pragma once
// A player's STAT block as the game's "user STAT" command writes it.

#include <string_view>

#include "bench/log_buffer.h"
#include "bench/player_stats.h"

namespace aerotally::bench {

// The 55 dashes that open every block and close every dump.
void WriteSeparatorLine(LogBuffer& out);

// Separator, Name, Score, State (left out when withState is false, as the game
// sometimes does), the sixteen kill lines and the seven ammunition lines; with
// radioRows as game versions 4.1x write it: a Radio row after each side's Ship
// row and a blank and one tab after "Fire Bullets:".
void WriteStatBlock(LogBuffer& out, std::string_view name, const PlayerStats& stats, bool withState,
                    bool radioRows = false);

}  // namespace aerotally::bench
