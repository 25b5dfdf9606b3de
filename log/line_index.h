#pragma once
// What the log model needs to know about every line, found while the text is cut,
// from the few lines that can hold a marker: the BEGIN and END lines, the chat lines
// and every STAT block occurrence (a separator line directly followed by a Name
// line) with its player. Later questions then cost work in proportion to their answer.

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/text_file.h"

namespace aerotally {

// Six bytes a block, as a log holds hundreds of thousands of them: the separator
// line in two halves (so that every member is aligned), and the player's number in
// 16 bits, or kWidePlayer for a number that does not fit (a log of more than 65,535
// names), which the index then keeps beside. LineIndex::PlayerOf gives the number.
class StatBlock {
public:
    StatBlock() = default;
    StatBlock(std::int32_t separatorLine, std::uint16_t narrowPlayer)
        : lineLow_(static_cast<std::uint16_t>(separatorLine)),
          lineHigh_(static_cast<std::uint16_t>(static_cast<std::uint32_t>(separatorLine) >> 16)),
          narrowPlayer_(narrowPlayer) {}

    [[nodiscard]] std::int32_t separatorLine() const {
        return static_cast<std::int32_t>(std::uint32_t{lineLow_} | std::uint32_t{lineHigh_} << 16);
    }
    [[nodiscard]] std::uint16_t narrowPlayer() const { return narrowPlayer_; }

private:
    std::uint16_t lineLow_ = 0;
    std::uint16_t lineHigh_ = 0;
    std::uint16_t narrowPlayer_ = 0;
};
static_assert(sizeof(StatBlock) == 6);

inline constexpr std::uint32_t kWidePlayer = 0xFFFF;

struct LineIndex {
    std::vector<std::int32_t> beginLines;  // ascending
    std::vector<std::int32_t> endLines;  // ascending
    std::vector<std::int32_t> chatLines;  // lines holding "Chat: ", ascending
    std::vector<StatBlock> blocks;  // ascending by separator line
    // The player of each block whose narrowPlayer is kWidePlayer, ascending by line.
    struct WidePlayer {
        std::int32_t separatorLine = 0;
        std::uint32_t player = 0;
    };
    std::vector<WidePlayer> widePlayers;
    // Distinct player names in the order first met, as views into the log's text.
    std::vector<std::string_view> playerNames;
    std::unordered_map<std::string_view, std::uint32_t> playerIds;
    std::vector<std::size_t> firstBlocks;  // [player]: index of the player's first block

    [[nodiscard]] std::optional<std::uint32_t> PlayerId(std::string_view name) const;
    // The block's player: an index into playerNames.
    [[nodiscard]] std::uint32_t PlayerOf(const StatBlock& block) const {
        return block.narrowPlayer() < kWidePlayer ? block.narrowPlayer() : WidePlayerOf(block.separatorLine());
    }
    [[nodiscard]] std::string_view BlockPlayerName(const StatBlock& block) const {
        return playerNames[PlayerOf(block)];
    }
    // Whether the block belongs to the player; a single comparison for all but wide players.
    [[nodiscard]] bool IsBlockOf(const StatBlock& block, std::uint32_t player) const {
        if (player < kWidePlayer) return block.narrowPlayer() == player;
        return block.narrowPlayer() == kWidePlayer && WidePlayerOf(block.separatorLine()) == player;
    }
    // Forgets what it knew of the lines from first on: the marker lines and the
    // blocks whose separator line is there, and the players first met in them.
    void ForgetFrom(std::int64_t first);
    // Appends a block behind the others.
    void AddBlock(std::int32_t separatorLine, std::uint32_t player);
    // The player of the block at that line, which must be one with kWidePlayer.
    [[nodiscard]] std::uint32_t WidePlayerOf(std::int32_t separatorLine) const;
    // The blocks whose separator line lies in [first, last].
    [[nodiscard]] std::span<const StatBlock> BlocksBetween(std::int64_t first, std::int64_t last) const;
    // The chat lines in [first, last].
    [[nodiscard]] std::span<const std::int32_t> ChatLinesBetween(std::int64_t first, std::int64_t last) const;
};

// Builds the index while the cutter shows it the marked lines (the text read with
// kLineKindMarks): each worker's stretch into a share of its own, joined in order.
class LineIndexer : public MarkedLineSink {
public:
    void Split(unsigned stretches) override;
    void Marked(unsigned stretch, const MarkedLine& line) override;
    void Placed(std::span<const std::uint64_t> firstLines, std::span<const std::uint64_t> lineCounts) override;

    // The index of a whole text.
    [[nodiscard]] LineIndex Take();
    // The text grew and its lines from `first` on were cut anew (this indexer saw
    // them): index replaces what it knew of the lines from `from` on (from <= first;
    // the line before the cut, whose Name line may be new, or lines left out until
    // then) by what the lines [from, first) hold and what was found.
    void TakeGrowth(LineIndex& index, const TextLines& lines, std::size_t first, std::size_t from);

private:
    // A block as a worker finds it: a stretch may meet any number of players.
    struct FoundBlock {
        std::int32_t separatorLine = 0;
        std::uint32_t player = 0;
    };
    // What one worker found, line numbers counted from its stretch's line 0. The
    // player lists grow while the worker runs, in memory of the share's own that the
    // join gives back whole: grown in the worker's malloc arena, their freed pages
    // would stay with the arena for the program's life.
    struct Found {
        explicit Found(std::pmr::memory_resource* players)
            : playerNames(players), playerIds(players), firstBlocks(players) {}
        void AddBlock(std::int32_t separatorLine, std::uint32_t player) { blocks.push_back({separatorLine, player}); }
        std::vector<std::int32_t> beginLines;
        std::vector<std::int32_t> endLines;
        std::vector<std::int32_t> chatLines;
        std::vector<FoundBlock> blocks;
        std::pmr::vector<std::string_view> playerNames;
        std::pmr::unordered_map<std::string_view, std::uint32_t> playerIds;
        std::pmr::vector<std::size_t> firstBlocks;
    };
    struct Share {
        explicit Share(std::size_t playerBytes) : players(playerBytes), found(&players) {}
        std::pmr::monotonic_buffer_resource players;
        Found found;
        std::uint64_t firstLine = 0;
        std::uint64_t lineCount = 0;
    };
    void AppendShares(LineIndex& index);

    std::vector<std::unique_ptr<Share>> shares_;
};

// The index of lines already cut (read with kLineKindMarks), in one plain pass.
[[nodiscard]] LineIndex IndexLines(const TextLines& lines);

}  // namespace aerotally
