#pragma once
// A player's STAT block as the game's "user STAT" command writes it.

#include <string_view>

#include "log_generator/log_buffer.h"
#include "log_generator/player_counters.h"

namespace aerotally::log_generator {

// The 55 dashes that open every block and close every dump.
void WriteSeparatorLine(LogBuffer& out);

// Separator, Name, Score, State (left out when withState is false, as the game
// sometimes does), the sixteen kill lines and the seven ammunition lines; with
// radioRows as game versions 4.1x write it: a Radio row after each side's Ship
// row and a blank and one tab after "Fire Bullets:".
void WriteStatBlock(LogBuffer& out, std::string_view name, const PlayerCounters& stats, bool withState,
                    bool radioRows = false);

}  // namespace aerotally::log_generator
