#include "stats/unfinished_blocks.h"

#include "stats/player_stats.h"
#include "stats/stat_block_layout.h"
#include "text/finished_lines.h"

namespace aerotally {

std::int64_t UnfinishedBlocksFrom(const TextLines& lines, const LineIndex& index) {
    const auto finished = static_cast<std::int64_t>(FinishedLineCount(lines));
    std::int64_t from = finished;
    // Only the last few blocks can be long enough to reach it.
    for (auto block = index.blocks.rbegin();
         block != index.blocks.rend() && block->separatorLine() + kMostBlockLines > finished; ++block) {
        if (BlockReaches(lines, block->separatorLine(), static_cast<std::uint64_t>(finished))) {
            from = block->separatorLine();
        }
    }
    return from;
}

}  // namespace aerotally
