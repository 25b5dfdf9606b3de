#include "log/line_index.h"

#include <algorithm>
#include <limits>

#include "log/log_lines.h"
#include "platform/line_breaks.h"

namespace aerotally {
namespace {

// Each worker's share starts with this much room in each of its lists. Grown from
// nothing, a list passes through small blocks of the worker's malloc arena, which
// keeps their pages after the join has freed them; room this large is a mapping of
// its own from the start, given back whole, and costs nothing where it is never
// written.
constexpr std::size_t kShareRoomBytes = std::size_t{128} << 10;

// Room for a share's players: a few hundred names a stretch, in one mapping.
constexpr std::size_t kSharePlayerBytes = std::size_t{256} << 10;

// A separator line directly followed by a Name line opens a block.
template <typename Index>
void NoteBlock(Index& index, std::int32_t line, std::string_view text, std::optional<std::string_view> next) {
    // A separator on the last line opens no block: there is no Name line.
    if (!next || !Holds(*next, kNameLabel) || !Holds(text, kSeparator)) return;
    const std::string_view name = NameLinePlayer(*next);
    auto [entry, added] = index.playerIds.try_emplace(name, static_cast<std::uint32_t>(index.playerNames.size()));
    if (added) {
        index.playerNames.push_back(name);
        index.firstBlocks.push_back(index.blocks.size());
    }
    index.AddBlock(line, entry->second);
}

template <typename Index>
void Note(Index& index, const MarkedLine& marked) {
    const auto line = static_cast<std::int32_t>(marked.line);
    if ((marked.pairs >> kFrameMarks & 1) != 0) {
        NoteBlock(index, line, marked.text, marked.next);
        if (kBeginFrame.In(marked.text)) index.beginLines.push_back(line);
        if (kEndFrame.In(marked.text)) index.endLines.push_back(line);
    }
    if ((marked.pairs >> kChatMarks & 1) != 0 && Holds(marked.text, kChatLabel)) index.chatLines.push_back(line);
}

// Appends lines [0, count) of a share, moved by shift.
void AppendLines(std::vector<std::int32_t>& to, const std::vector<std::int32_t>& from, std::uint64_t shift,
                 std::uint64_t count) {
    for (std::int32_t line : from) {
        if (static_cast<std::uint32_t>(line) < count) to.push_back(static_cast<std::int32_t>(line + shift));
    }
}

// Notes lines [from, to) by the marker search alone: a few lines that were cut
// before, seen again.
void NoteLines(LineIndex& index, const TextLines& lines, std::size_t from, std::size_t to) {
    constexpr unsigned kEveryPair = 1u << kFrameMarks | 1u << kChatMarks;  // the markers themselves are looked for
    for (std::size_t line = from; line < to; ++line) {
        std::optional<std::string_view> next;
        if (line + 1 < lines.size()) next = lines[line + 1];
        Note(index, MarkedLine{line, lines[line], kEveryPair, next});
    }
}

}  // namespace

void LineIndex::ForgetFrom(std::int64_t first) {
    auto dropLines = [first](std::vector<std::int32_t>& lines) {
        lines.erase(std::lower_bound(lines.begin(), lines.end(), first), lines.end());
    };
    dropLines(beginLines);
    dropLines(endLines);
    dropLines(chatLines);
    const auto dropped =
        std::lower_bound(blocks.begin(), blocks.end(), first,
                         [](const StatBlock& b, std::int64_t line) { return b.separatorLine() < line; });
    blocks.erase(dropped, blocks.end());
    widePlayers.erase(std::lower_bound(widePlayers.begin(), widePlayers.end(), first,
                                       [](const WidePlayer& w, std::int64_t line) { return w.separatorLine < line; }),
                      widePlayers.end());
    // Players are numbered as first met, so those first met in the dropped blocks are the last.
    while (!firstBlocks.empty() && firstBlocks.back() >= blocks.size()) {
        playerIds.erase(playerNames.back());
        playerNames.pop_back();
        firstBlocks.pop_back();
    }
}

void LineIndex::AddBlock(std::int32_t separatorLine, std::uint32_t player) {
    if (player >= kWidePlayer) widePlayers.push_back({separatorLine, player});
    blocks.push_back({separatorLine, static_cast<std::uint16_t>(std::min(player, kWidePlayer))});
}

std::uint32_t LineIndex::WidePlayerOf(std::int32_t separatorLine) const {
    const auto found = std::lower_bound(widePlayers.begin(), widePlayers.end(), separatorLine,
                                        [](const WidePlayer& w, std::int32_t line) { return w.separatorLine < line; });
    return found->player;
}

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
    auto byLine = [](const StatBlock& block, std::int64_t line) { return block.separatorLine() < line; };
    auto begin = std::lower_bound(blocks.begin(), blocks.end(), first, byLine);
    auto end = std::lower_bound(begin, blocks.end(), last + 1, byLine);
    return {begin, end};
}

void LineIndexer::Split(unsigned stretches) {
    shares_.clear();
    for (unsigned s = 0; s < stretches; ++s) {
        auto& share = *shares_.emplace_back(std::make_unique<Share>(kSharePlayerBytes));
        share.found.blocks.reserve(kShareRoomBytes / sizeof(FoundBlock));
        for (auto* lines : {&share.found.beginLines, &share.found.endLines, &share.found.chatLines}) {
            lines->reserve(kShareRoomBytes / sizeof(std::int32_t));
        }
    }
}

void LineIndexer::Marked(unsigned stretch, const MarkedLine& line) { Note(shares_[stretch]->found, line); }

void LineIndexer::Placed(std::span<const std::uint64_t> firstLines, std::span<const std::uint64_t> lineCounts) {
    for (std::size_t s = 0; s < shares_.size(); ++s) {
        shares_[s]->firstLine = firstLines[s];
        shares_[s]->lineCount = lineCounts[s];
    }
}

// Appends the shares in order, renumbering each one's players into the numbering so
// far, so that every name keeps the number of its first appearance in the file.
void LineIndexer::AppendShares(LineIndex& index) {
    // Exactly as much room as all shares hold: a log of many small sessions has as
    // many begin lines as blocks.
    auto reserve = [this](auto& to, auto member) {
        std::size_t size = to.size();
        for (const auto& share : shares_) size += (share->found.*member).size();
        to.reserve(size);
    };
    reserve(index.blocks, &Found::blocks);
    reserve(index.beginLines, &Found::beginLines);
    reserve(index.endLines, &Found::endLines);
    reserve(index.chatLines, &Found::chatLines);
    for (auto& share : shares_) {
        const Found& found = share->found;
        const std::uint64_t shift = share->firstLine;
        const std::uint64_t count = share->lineCount;
        std::vector<std::uint32_t> renumber(found.playerNames.size());
        for (std::size_t local = 0; local < found.playerNames.size(); ++local) {
            // A player met only in lines past the text's end (behind a NUL) is none.
            if (static_cast<std::uint32_t>(found.blocks[found.firstBlocks[local]].separatorLine) >= count) continue;
            const std::string_view name = found.playerNames[local];
            auto [entry, added] =
                index.playerIds.try_emplace(name, static_cast<std::uint32_t>(index.playerNames.size()));
            if (added) {
                index.playerNames.push_back(name);
                index.firstBlocks.push_back(index.blocks.size() + found.firstBlocks[local]);
            }
            renumber[local] = entry->second;
        }
        for (const FoundBlock& block : found.blocks) {
            if (static_cast<std::uint32_t>(block.separatorLine) >= count) break;
            index.AddBlock(static_cast<std::int32_t>(block.separatorLine + shift), renumber[block.player]);
        }
        AppendLines(index.beginLines, found.beginLines, shift, count);
        AppendLines(index.endLines, found.endLines, shift, count);
        AppendLines(index.chatLines, found.chatLines, shift, count);
        share.reset();  // given back before the next share is appended
    }
    shares_.clear();
}

LineIndex LineIndexer::Take() {
    LineIndex index;
    AppendShares(index);
    return index;
}

void LineIndexer::TakeGrowth(LineIndex& index, const TextLines& lines, std::size_t first, std::size_t from) {
    index.ForgetFrom(static_cast<std::int64_t>(from));
    NoteLines(index, lines, from, std::min(first, lines.size()));
    AppendShares(index);
}

LineIndex IndexLines(const TextLines& lines) {
    LineIndexer indexer;
    indexer.Split(1);
    const auto& frames = lines.markedLines(kFrameMarks);
    const auto& chats = lines.markedLines(kChatMarks);
    std::size_t f = 0;
    std::size_t c = 0;
    while (f < frames.size() || c < chats.size()) {
        constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
        const std::uint32_t line = std::min(f < frames.size() ? frames[f] : kNone, c < chats.size() ? chats[c] : kNone);
        unsigned pairs = 0;
        if (f < frames.size() && frames[f] == line) {
            pairs |= 1u << kFrameMarks;
            ++f;
        }
        if (c < chats.size() && chats[c] == line) {
            pairs |= 1u << kChatMarks;
            ++c;
        }
        std::optional<std::string_view> next;
        if (line + 1 < lines.size()) next = lines[line + 1];
        indexer.Marked(0, {line, lines[line], pairs, next});
    }
    const std::uint64_t first = 0;
    const std::uint64_t count = lines.size();
    indexer.Placed({&first, 1}, {&count, 1});
    return indexer.Take();
}

}  // namespace aerotally
