#include "log/line_index.h"

#include <algorithm>

#include "log/log_lines.h"

namespace aerotally {

std::optional<std::uint32_t> LineIndex::PlayerId(std::string_view name) const {
    auto found = playerIds.find(name);
    if (found == playerIds.end()) return std::nullopt;
    return found->second;
}

std::span<const StatBlock> LineIndex::BlocksBetween(std::int64_t first, std::int64_t last) const {
    auto byLine = [](const StatBlock& block, std::int64_t line) { return block.separatorLine < line; };
    auto begin = std::lower_bound(blocks.begin(), blocks.end(), first, byLine);
    auto end = std::lower_bound(begin, blocks.end(), last + 1, byLine);
    return {begin, end};
}

LineIndex IndexLines(const TextLines& lines) {
    LineIndex index;
    for (std::uint32_t marked : lines.markedLines()) {
        std::string_view line = lines[marked];
        auto number = static_cast<std::int32_t>(marked);
        if (Holds(line, kSeparator)) {
            // A separator on the last line opens no block: there is no Name line.
            if (marked + 1 < lines.size()) {
                std::string_view next = lines[marked + 1];
                if (Holds(next, kNameLabel)) {
                    std::string_view name = PlayerNameOf(next);
                    auto [entry, added] = index.playerIds.try_emplace(name, static_cast<std::uint32_t>(index.playerNames.size()));
                    if (added) index.playerNames.push_back(name);
                    index.blocks.push_back({number, entry->second});
                }
            }
        }
        if (Holds(line, kBeginMarker)) index.beginLines.push_back(number);
        if (Holds(line, kEndMarker)) index.endLines.push_back(number);
    }
    return index;
}

}  // namespace aerotally
