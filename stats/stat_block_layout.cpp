/*
 * Finds where a STAT line's value begins and whether a block has Radio rows, the latter by looking
 * at fixed distances from its separator. StatWholeNumber converts exactly what StatValueText cuts.
 */
#include "stats/stat_block_layout.h"

#include <algorithm>

#include "log/log_lines.h"
#include "platform/conversions.h"

namespace aerotally {

std::string_view StatValueText(std::string_view line, const StatLine& stat) {
    const std::size_t label = Find(line, stat.label);
    if (label == std::string_view::npos) {
        return Sub(line, static_cast<long long>(stat.valueOffset()), static_cast<long long>(line.size()));
    }
    std::string_view rest = line.substr(label + stat.label.size());
    if (rest.starts_with(stat.gap)) return rest.substr(stat.gap.size());
    // With only blanks left, or nothing, the search finds no position; the minimum then yields an
    // empty value instead of an out-of-range cut.
    return rest.substr(std::min(rest.find_first_not_of(" \t"), rest.size()));
}

// For a separator at 100 the row is expected at 111, or 112 after a State line.
bool BlockHasRadioRows(const TextLines& lines, std::int64_t separatorLine) {
    // Name and Score, the State line when there is one, then the enemy kill rows.
    std::int64_t enemyRadio = separatorLine + 3 + static_cast<std::int64_t>(kEnemyRadioAfter) + 1;
    const auto holds = [&lines](std::int64_t line, std::string_view label) {
        return line >= 0 && static_cast<std::uint64_t>(line) < lines.size() &&
               Holds(lines[static_cast<std::size_t>(line)], label);
    };
    if (holds(separatorLine + 3, kStateLine.label)) ++enemyRadio;
    return holds(enemyRadio, kEnemyRadioLine.label);
}

std::int32_t StatWholeNumber(std::string_view line, const StatLine& stat) {
    return StrToInt(StatValueText(line, stat));
}

}  // namespace aerotally
