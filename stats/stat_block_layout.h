#pragma once
// The lines of a STAT block after its separator line, taken by position: each holds
// a label (found at its first occurrence in the line), a gap of blanks and tabs,
// and the value up to the line's end. The export writes the same labels and gaps,
// so its files read back alike. Game versions 4.1x add a Radio row after each
// side's Ship row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text_file.h"

namespace aerotally {

struct StatLine {
    std::string_view label;
    std::string_view gap;

    // Where the value starts, counted from the label's first character.
    [[nodiscard]] constexpr std::size_t valueOffset() const { return label.size() + gap.size(); }
};

inline constexpr std::string_view kGap1 = "\t";
inline constexpr std::string_view kGap2 = " \t";
inline constexpr std::string_view kGap3 = " \t\t";

inline constexpr StatLine kNameLine{"Name: ", kGap1};
inline constexpr StatLine kScoreLine{"Score: ", kGap1};
inline constexpr StatLine kStateLine{"State: ", kGap1};

// The 23 numeric lines after the score (and the state, when the block has one):
// the enemy kills, the friendly kills, each in kill class order, then ammunition.
inline constexpr std::size_t kCounterLineCount = 23;
inline constexpr std::array<StatLine, kCounterLineCount> kCounterLines{{
    {"Enemy Aircraft Kill:", kGap2},
    {"Enemy Static Aircraft Kill:", kGap2},
    {"Enemy Tank Kill:", kGap2},
    {"Enemy Car Kill:", kGap2},
    {"Enemy Artillery Kill:", kGap2},
    {"Enemy AAA Kill:", kGap2},
    {"Enemy Wagon Kill:", kGap2},
    {"Enemy Ship Kill:", kGap2},
    {"Friend Aircraft Kill:", kGap2},
    {"Friend Static Aircraft Kill:", kGap2},
    {"Friend Tank Kill:", kGap2},
    {"Friend Car Kill:", kGap2},
    {"Friend Artillery Kill:", kGap2},
    {"Friend AAA Kill:", kGap2},
    {"Friend Wagon Kill:", kGap2},
    {"Friend Ship Kill:", kGap2},
    {"Fire Bullets:", kGap3},
    {"Hit Bullets:", kGap3},
    {"Hit Air Bullets:", kGap2},
    {"Fire Roskets:", kGap3},
    {"Hit Roskets:", kGap3},
    {"Fire Bombs:", kGap3},
    {"Hit Bombs:", kGap3},
}};
inline constexpr const StatLine& kEnemyAircraftKillLine = kCounterLines[0];

// The Radio rows of game versions 4.1x, each after the line of kCounterLines named.
inline constexpr StatLine kEnemyRadioLine{"Enemy Radio Kill:", kGap2};
inline constexpr StatLine kFriendRadioLine{"Friend Radio Kill:", kGap2};
inline constexpr std::size_t kEnemyRadioAfter = 7;  // "Enemy Ship Kill:"
inline constexpr std::size_t kFriendRadioAfter = 15;  // "Friend Ship Kill:"

// The lines of the longest block, its separator line included: Name, Score and
// State, the counters and both Radio rows.
inline constexpr std::int64_t kMostBlockLines = 4 + static_cast<std::int64_t>(kCounterLineCount) + 2;

// Whether the block at separatorLine has the Radio rows of game versions 4.1x.
// A block cut short by the end of the log has none.
[[nodiscard]] bool BlockHasRadioRows(const TextLines& lines, std::int64_t separatorLine);

// The value text of a block line: after the label and its gap as the export
// writes it, or, when other blanks and tabs follow the label (the game writes a
// single tab after "Fire Bullets:"), after that whole run. A line without its
// label counts the label as standing before the line's first character, so the
// value is then cut at the fixed offset from the line's start.
[[nodiscard]] std::string_view StatValueText(std::string_view line, const StatLine& stat);

// The value as a whole number; raises IntegerConversionError with the value text.
[[nodiscard]] std::int32_t StatWholeNumber(std::string_view line, const StatLine& stat);

}  // namespace aerotally
