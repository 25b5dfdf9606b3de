/*
 * Writes one player's counters as label and value lines into a LogBuffer. Both WriteLine overloads
 * put their appends between StartLine and EndLine, and WriteStatBlock calls them in the fixed
 * order of the rows. A block opens with a separator line but does not close with one;
 * WriteSeparatorLine is there for callers that need another.
 */
#include "log_generator/stat_block.h"

namespace aerotally::log_generator {

namespace {

// Each label with the gap the game puts before the value: a tab after Name, Score
// and State, a blank and a tab after most labels, a blank and two tabs after the
// short ammunition ones.
constexpr std::string_view kEnemyKillLabels[kKillClasses] = {
    "Enemy Aircraft Kill: \t",  "Enemy Static Aircraft Kill: \t",
    "Enemy Tank Kill: \t",      "Enemy Car Kill: \t",
    "Enemy Artillery Kill: \t", "Enemy AAA Kill: \t",
    "Enemy Wagon Kill: \t",     "Enemy Ship Kill: \t"};
// Same order as the counters in friendKills: one index picks both label and count, so a swapped
// entry would show a count under the wrong class.
constexpr std::string_view kFriendKillLabels[kKillClasses] = {
    "Friend Aircraft Kill: \t",  "Friend Static Aircraft Kill: \t",
    "Friend Tank Kill: \t",      "Friend Car Kill: \t",
    "Friend Artillery Kill: \t", "Friend AAA Kill: \t",
    "Friend Wagon Kill: \t",     "Friend Ship Kill: \t"};

void WriteLine(LogBuffer& out, std::string_view label, std::string_view value) {
    out.StartLine();
    out.Append(label);
    out.Append(value);
    out.EndLine();
}

void WriteLine(LogBuffer& out, std::string_view label, int value) {
    out.StartLine();
    out.Append(label);
    out.AppendNumber(value);
    out.EndLine();
}

}  // namespace

void WriteSeparatorLine(LogBuffer& out) {
    // The empty view selects the text overload and adds nothing after the dashes.
    WriteLine(out, "-------------------------------------------------------", std::string_view{});
}

void WriteStatBlock(LogBuffer& out, std::string_view name, const PlayerCounters& stats, bool withState,
                    bool radioRows) {
    WriteSeparatorLine(out);
    WriteLine(out, "Name: \t", name);
    WriteLine(out, "Score: \t", stats.score);
    // Without the state, the kill rows follow the score directly.
    if (withState) WriteLine(out, "State: \t", stats.state);
    for (int kind = 0; kind < kKillClasses; ++kind) WriteLine(out, kEnemyKillLabels[kind], stats.enemyKills[kind]);
    if (radioRows) WriteLine(out, "Enemy Radio Kill: \t", stats.enemyRadioKills);
    for (int kind = 0; kind < kKillClasses; ++kind) WriteLine(out, kFriendKillLabels[kind], stats.friendKills[kind]);
    if (radioRows) WriteLine(out, "Friend Radio Kill: \t", stats.friendRadioKills);
    // Only this row's gap depends on the layout; Hit Bullets keeps its two tabs in both.
    WriteLine(out, radioRows ? "Fire Bullets: \t" : "Fire Bullets: \t\t", stats.fireBullets);
    WriteLine(out, "Hit Bullets: \t\t", stats.hitBullets);
    WriteLine(out, "Hit Air Bullets: \t", stats.hitAirBullets);
    WriteLine(out, "Fire Roskets: \t\t", stats.fireRoskets);
    WriteLine(out, "Hit Roskets: \t\t", stats.hitRoskets);
    WriteLine(out, "Fire Bombs: \t\t", stats.fireBombs);
    WriteLine(out, "Hit Bombs: \t\t", stats.hitBombs);
}

}  // namespace aerotally::log_generator
