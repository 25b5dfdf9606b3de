#pragma once
// Where each line of a text starts, kept compactly: every 256th line's start in
// full and every 32nd as an offset of 16 bits from its group's; a line between is
// found from the 32nd before it, by its breaks. A group whose 256 lines span more
// bytes than 16 bits reach has all its starts kept in full instead, which costs at
// most 1/32 of its bytes. A text of short lines keeps only every 256th start.
//
// The starts come in segments, one for the lines that start in each stretch the
// text was cut in (stretch_cut.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace aerotally {

inline constexpr unsigned kGroupShift = 8;
inline constexpr std::uint64_t kLinesPerGroup = std::uint64_t{1} << kGroupShift;
inline constexpr unsigned kStepShift = 5;
inline constexpr std::uint64_t kLinesPerStep = std::uint64_t{1} << kStepShift;
// Below this many bytes a line on average, the 16-bit starts would cost more than
// a 256th of the text.
inline constexpr std::uint64_t kShortLineBytes = 16;

// The starts of the lines that start in one stretch of the text.
struct LineSegment {
    std::uint64_t firstLine = 0;
    std::uint64_t lineCount = 0;
    std::uint64_t end = 0;  // where the next segment's first line starts, or the text's end
    bool grown = false;  // cut from bytes that a file's growth added
    std::vector<std::uint64_t> groupStarts;  // [g]: where the segment's line g * 256 starts
    std::unique_ptr<std::uint16_t[]> lowStarts;  // low 16 bits of every 32nd line's start; none for short lines
    // A group whose lines spread over many bytes (long lines) has each start
    // listed, so that no line costs more than a bounded scan.
    std::vector<std::uint32_t> spreadGroups;  // ascending
    std::vector<std::uint64_t> spreadStarts;  // 256 a spread group, in the order of spreadGroups

    [[nodiscard]] std::uint64_t GroupEnd(std::size_t group) const noexcept;
    [[nodiscard]] bool IsSpread(std::size_t group) const noexcept;
    [[nodiscard]] const std::uint64_t* SpreadStarts(std::size_t group) const noexcept;
};

// The line starts of a text whose bytes are passed to each call: they stay where
// they are while the text grows behind them.
class LineStarts {
public:
    [[nodiscard]] std::uint64_t lineCount() const noexcept { return lineCount_; }
    [[nodiscard]] std::size_t segmentCount() const noexcept { return segments_.size(); }
    // The last segment; there must be one.
    [[nodiscard]] const LineSegment& back() const noexcept { return segments_.back(); }

    // Appends the lines of a stretch (firstLine and lineCount set, lineCount > 0);
    // Seal then completes them.
    void Append(LineSegment segment);
    // After the segments from `first` on were appended: sets where each ends (the
    // one in front of them ends elsewhere now) and lists their spread groups.
    void Seal(std::string_view text, std::size_t first);
    // Forgets the lines from line on.
    void DropFrom(std::string_view text, std::uint64_t line);

    // i < lineCount().
    [[nodiscard]] std::uint64_t LineStart(std::string_view text, std::size_t i) const noexcept;
    // The line that holds byte offset (offset < text.size()).
    [[nodiscard]] std::size_t LineAtOffset(std::string_view text, std::uint64_t offset) const noexcept;

private:
    [[nodiscard]] const LineSegment& SegmentOf(std::size_t line) const noexcept;
    [[nodiscard]] static std::uint64_t StartIn(std::string_view text, const LineSegment& segment,
                                               std::size_t local) noexcept;
    static void ListSpreadGroups(std::string_view text, LineSegment& segment);
    static void AddSpreadGroup(std::string_view text, LineSegment& segment, std::size_t group);
    static void RelistLastGroup(std::string_view text, LineSegment& segment);

    std::vector<LineSegment> segments_;  // ascending, none empty
    std::uint64_t lineCount_ = 0;
};

// The start of the line count lines after the one that starts at start (in text,
// whose byte behind its end is readable).
[[nodiscard]] std::uint64_t SkipLines(std::string_view text, std::uint64_t start, std::size_t count) noexcept;

}  // namespace aerotally
