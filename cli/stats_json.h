#pragma once
// A player's statistics as the JSON object that the stats and series commands print.

#include <nlohmann/json.hpp>

#include "stats/player_stats.h"

namespace aerotally::cli {

using Json = nlohmann::ordered_json;

// score, state, enemy and friendly kills by class, ammunition, accuracies and
// hits per kill; texts in UTF-8.
[[nodiscard]] Json StatsJson(const PlayerStats& stats);

}  // namespace aerotally::cli
