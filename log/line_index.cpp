#include "log/line_index.h"

#include <algorithm>

#include "log/log_lines.h"
#include "platform/concurrency.h"

namespace aerotally {
namespace {

// The marked lines lie all over a big file, so reading them is a cache miss each:
// several workers take a share each, and their findings are merged in file order.
constexpr std::uint64_t kMarkedLinesPerWorker = 16384;

void IndexFrameShare(const TextLines& lines, std::span<const std::uint32_t> marked, LineIndex& index) {
    for (std::uint32_t number : marked) {
        std::string_view line = lines[number];
        auto lineNumber = static_cast<std::int32_t>(number);
        // A separator on the last line opens no block: there is no Name line.
        if (Holds(line, kSeparator) && number + 1 < lines.size()) {
            std::string_view next = lines[number + 1];
            if (Holds(next, kNameLabel)) {
                std::string_view name = PlayerNameOf(next);
                auto [entry, added] =
                    index.playerIds.try_emplace(name, static_cast<std::uint32_t>(index.playerNames.size()));
                if (added) index.playerNames.push_back(name);
                index.blocks.push_back({lineNumber, entry->second});
            }
        }
        if (Holds(line, kBeginMarker)) index.beginLines.push_back(lineNumber);
        if (Holds(line, kEndMarker)) index.endLines.push_back(lineNumber);
    }
}

void IndexChatShare(const TextLines& lines, std::span<const std::uint32_t> marked, LineIndex& index) {
    for (std::uint32_t number : marked) {
        if (Holds(lines[number], kChatLabel)) index.chatLines.push_back(static_cast<std::int32_t>(number));
    }
}

template <typename IndexShare>
std::vector<LineIndex> IndexInShares(const TextLines& lines, std::span<const std::uint32_t> marked,
                                     const IndexShare& indexShare) {
    unsigned workers = WorkerCount(marked.size(), kMarkedLinesPerWorker);
    std::vector<LineIndex> shares(workers);
    RunParallel(workers, [&](unsigned w) {
        std::size_t begin = marked.size() / workers * w;
        std::size_t end = w + 1 == workers ? marked.size() : marked.size() / workers * (w + 1);
        indexShare(lines, marked.subspan(begin, end - begin), shares[w]);
    });
    return shares;
}

// Appends a later share, renumbering its players into the earlier ones' numbering
// so that every name keeps the number of its first appearance in the file.
void AppendShare(LineIndex& index, LineIndex&& share) {
    std::vector<std::uint32_t> renumber(share.playerNames.size());
    for (std::size_t local = 0; local < share.playerNames.size(); ++local) {
        std::string_view name = share.playerNames[local];
        auto [entry, added] = index.playerIds.try_emplace(name, static_cast<std::uint32_t>(index.playerNames.size()));
        if (added) index.playerNames.push_back(name);
        renumber[local] = entry->second;
    }
    for (StatBlock block : share.blocks) index.blocks.push_back({block.separatorLine, renumber[block.player]});
    index.beginLines.insert(index.beginLines.end(), share.beginLines.begin(), share.beginLines.end());
    index.endLines.insert(index.endLines.end(), share.endLines.begin(), share.endLines.end());
    index.chatLines.insert(index.chatLines.end(), share.chatLines.begin(), share.chatLines.end());
}

}  // namespace

std::optional<std::uint32_t> LineIndex::PlayerId(std::string_view name) const {
    auto found = playerIds.find(name);
    if (found == playerIds.end()) return std::nullopt;
    return found->second;
}

std::span<const std::int32_t> LineIndex::ChatLinesBetween(std::int64_t first, std::int64_t last) const {
    auto begin = std::lower_bound(chatLines.begin(), chatLines.end(), first);
    auto end = std::upper_bound(begin, chatLines.end(), last);
    return {begin, end};
}

std::span<const StatBlock> LineIndex::BlocksBetween(std::int64_t first, std::int64_t last) const {
    auto byLine = [](const StatBlock& block, std::int64_t line) { return block.separatorLine < line; };
    auto begin = std::lower_bound(blocks.begin(), blocks.end(), first, byLine);
    auto end = std::lower_bound(begin, blocks.end(), last + 1, byLine);
    return {begin, end};
}

LineIndex IndexLines(const TextLines& lines) {
    std::vector<LineIndex> shares = IndexInShares(lines, lines.markedLines(kFrameMarks), IndexFrameShare);
    std::vector<LineIndex> chatShares = IndexInShares(lines, lines.markedLines(kChatMarks), IndexChatShare);
    std::size_t blocks = 0;
    for (const auto& share : shares) blocks += share.blocks.size();
    LineIndex index = std::move(shares[0]);
    index.blocks.reserve(blocks);
    for (std::size_t w = 1; w < shares.size(); ++w) AppendShare(index, std::move(shares[w]));
    for (auto& share : chatShares) AppendShare(index, std::move(share));
    return index;
}

}  // namespace aerotally
