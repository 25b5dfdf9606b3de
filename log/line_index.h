#pragma once
// What the log model needs to know about every line, found in one pass over the
// few lines that can hold a frame marker: the BEGIN and END lines and every STAT
// block occurrence (a separator line directly followed by a Name line) with its
// player. Later questions then cost work in proportion to their answer.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_file.h"

namespace aerotally {

struct StatBlock {
    std::int32_t separatorLine = 0;
    std::uint32_t player = 0;  // index into LineIndex::playerNames
};

struct LineIndex {
    std::vector<std::int32_t> beginLines;  // ascending
    std::vector<std::int32_t> endLines;    // ascending
    std::vector<StatBlock> blocks;         // ascending by separator line
    // Distinct player names in the order first met, as views into the log's text.
    std::vector<std::string_view> playerNames;
    std::unordered_map<std::string_view, std::uint32_t> playerIds;

    [[nodiscard]] std::optional<std::uint32_t> PlayerId(std::string_view name) const;
    // The blocks whose separator line lies in [first, last].
    [[nodiscard]] std::span<const StatBlock> BlocksBetween(std::int64_t first, std::int64_t last) const;
};

// lines must have been read with kFrameMarkerByte as their mark byte.
[[nodiscard]] LineIndex IndexLines(const TextLines& lines);

}  // namespace aerotally
