#include "stats/stat_block_layout.h"

#include "log/log_lines.h"
#include "platform/conversions.h"

namespace aerotally {

std::string_view StatValueText(std::string_view line, const StatLine& stat) {
    // Pos gives 0 for a missing label, which puts the cut at the fixed offset.
    return Sub(line, Pos(stat.label, line) + static_cast<long long>(stat.valueOffset()),
               static_cast<long long>(line.size()));
}

std::int32_t StatWholeNumber(std::string_view line, const StatLine& stat) {
    return StrToInt(StatValueText(line, stat));
}

}  // namespace aerotally
