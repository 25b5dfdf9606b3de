/*
 * Finds where a line starts, and which line holds an offset, without listing every start. Segments
 * keep full starts for groups of lines; a start inside a group comes from 16-bit low parts, from a
 * full list where the group spans too many bytes for those, or from counting breaks. Segments are
 * appended in line order, then Seal sets their ends and lists the spread groups, on which lookups
 * rely. DropFrom cuts lines off the end, so that appending can go on there.
 */
#include "text/line_starts.h"

#include <algorithm>

#include "platform/concurrency.h"
#include "platform/line_breaks.h"
#include "text/byte_masks.h"

namespace aerotally {
namespace {

constexpr std::uint64_t kSpreadGroupBytes = 0xFFFF;

}  // namespace

std::uint64_t LineSegment::GroupEnd(std::size_t group) const noexcept {
    return group + 1 < groupStarts.size() ? groupStarts[group + 1] : end;
}

// Only groups of more than one line are listed: a lone line's start is its group's.
bool LineSegment::IsSpread(std::size_t group) const noexcept {
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    return lineCount - first > 1 && GroupEnd(group) - groupStarts[group] > kSpreadGroupBytes;
}

// Ask only for a listed group: the search needs spreadGroups ascending and does not check for a
// hit. The k-th listed group owns the k-th run of kLinesPerGroup slots.
const std::uint64_t* LineSegment::SpreadStarts(std::size_t group) const noexcept {
    auto k = static_cast<std::size_t>(
        std::lower_bound(spreadGroups.begin(), spreadGroups.end(), static_cast<std::uint32_t>(group)) -
        spreadGroups.begin());
    return &spreadStarts[k << kGroupShift];
}

void LineStarts::Append(LineSegment segment) {
    lineCount_ = segment.firstLine + segment.lineCount;
    segments_.push_back(std::move(segment));
}

// Segments from first on are new. The one before them is redone too, since its end was the old end
// of the text and now is the next segment's start. Each segment must hold at least one line.
void LineStarts::Seal(std::string_view text, std::size_t first) {
    for (std::size_t k = first > 0 ? first - 1 : 0; k < segments_.size(); ++k) {
        const bool last = k + 1 == segments_.size();
        segments_[k].end = last ? text.size() : segments_[k + 1].groupStarts[0];
    }
    if (first > 0) RelistLastGroup(text, segments_[first - 1]);
    const std::size_t added = segments_.size() - first;
    RunParallel(static_cast<unsigned>(std::max<std::size_t>(added, 1)), [&](unsigned k) {
        if (k < added) ListSpreadGroups(text, segments_[first + k]);
    });
}

void LineStarts::ListSpreadGroups(std::string_view text, LineSegment& segment) {
    for (std::size_t group = 0; group < segment.groupStarts.size(); ++group) {
        if (segment.IsSpread(group)) AddSpreadGroup(text, segment, group);
    }
}

void LineStarts::AddSpreadGroup(std::string_view text, LineSegment& segment, std::size_t group) {
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    const std::uint64_t groupLines = std::min(kLinesPerGroup, segment.lineCount - first);
    segment.spreadGroups.push_back(static_cast<std::uint32_t>(group));
    const std::size_t at = segment.spreadStarts.size();
    // A short last group takes a full run of slots too, or later runs would not start at k <<
    // kGroupShift.
    segment.spreadStarts.resize(at + kLinesPerGroup);
    std::uint64_t* starts = &segment.spreadStarts[at];
    starts[0] = segment.groupStarts[group];
    for (std::uint64_t i = 1; i < groupLines; ++i) starts[i] = SkipLines(text, starts[i - 1], 1);
}

// Only the last group's end can have moved, as the others end where the next one starts. Its old
// list goes first, so it is not listed twice.
void LineStarts::RelistLastGroup(std::string_view text, LineSegment& segment) {
    const std::size_t last = segment.groupStarts.size() - 1;
    if (!segment.spreadGroups.empty() && segment.spreadGroups.back() == last) {
        segment.spreadGroups.pop_back();
        segment.spreadStarts.resize(segment.spreadStarts.size() - kLinesPerGroup);
    }
    if (segment.IsSpread(last)) AddSpreadGroup(text, segment, last);
}

void LineStarts::DropFrom(std::string_view text, std::uint64_t line) {
    while (!segments_.empty() && segments_.back().firstLine >= line) segments_.pop_back();
    if (!segments_.empty() && segments_.back().firstLine + segments_.back().lineCount > line) {
        LineSegment& segment = segments_.back();
        const std::uint64_t local = line - segment.firstLine;
        // Must come before the cuts below, because StartIn reads the old lineCount and
        // groupStarts.
        segment.end = StartIn(text, segment, local);
        segment.lineCount = local;
        // Rounds up: with 256 lines to a group, 256 lines keep one group and 257 keep two. The
        // last one may stay listed though now short; lookups ask IsSpread first.
        const std::size_t groups = (local + kLinesPerGroup - 1) >> kGroupShift;
        segment.groupStarts.resize(groups);
        while (!segment.spreadGroups.empty() && segment.spreadGroups.back() >= groups) {
            segment.spreadGroups.pop_back();
            segment.spreadStarts.resize(segment.spreadStarts.size() - kLinesPerGroup);
        }
    }
    lineCount_ = line;
}

const LineSegment& LineStarts::SegmentOf(std::size_t line) const noexcept {
    if (segments_.size() == 1) return segments_[0];
    auto after = std::upper_bound(segments_.begin(), segments_.end(), line,
                                  [](std::size_t l, const LineSegment& s) { return l < s.firstLine; });
    return *(after - 1);
}

std::uint64_t LineStarts::StartIn(std::string_view text, const LineSegment& segment, std::size_t local) noexcept {
    const std::size_t group = local >> kGroupShift;
    const std::size_t rest = local & (kLinesPerGroup - 1);
    const std::uint64_t groupStart = segment.groupStarts[group];
    if (rest == 0) return groupStart;
    if (segment.IsSpread(group)) return segment.SpreadStarts(group)[rest];
    if (!segment.lowStarts) return SkipLines(text, groupStart, rest);
    // The group spans fewer than 2^16 bytes, so the low bits give the offset.
    const std::uint64_t stepStart = groupStart + static_cast<std::uint16_t>(segment.lowStarts[local >> kStepShift] -
                                                                            static_cast<std::uint16_t>(groupStart));
    // The 16-bit difference wraps as needed: with groupStart 65530 and low bits 10, 10 - 65530 is
    // 16 modulo 65536, so the step starts at 65546.
    return SkipLines(text, stepStart, local & (kLinesPerStep - 1));
}

std::uint64_t LineStarts::LineStart(std::string_view text, std::size_t i) const noexcept {
    const LineSegment& segment = SegmentOf(i);
    return StartIn(text, segment, i - segment.firstLine);
}

std::size_t LineStarts::LineAtOffset(std::string_view text, std::uint64_t offset) const noexcept {
    auto after = std::upper_bound(segments_.begin(), segments_.end(), offset,
                                  [](std::uint64_t o, const LineSegment& s) { return o < s.groupStarts[0]; });
    const LineSegment& segment = *(after - 1);
    const auto group =
        static_cast<std::size_t>(std::upper_bound(segment.groupStarts.begin(), segment.groupStarts.end(), offset) -
                                 segment.groupStarts.begin() - 1);
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    const std::uint64_t groupLines = std::min(kLinesPerGroup, segment.lineCount - first);
    std::uint64_t line = 0;
    std::uint64_t past = groupLines;  // the first line of the group known to start past offset
    while (past - line > 1) {
        const std::uint64_t middle = line + (past - line) / 2;
        if (StartIn(text, segment, static_cast<std::size_t>(first + middle)) <= offset) {
            line = middle;
        } else {
            past = middle;
        }
    }
    return static_cast<std::size_t>(segment.firstLine + first + line);
}

// Breaks are counted 64 bytes at a time while a whole block and the byte after it
// are text, then one by one.
std::uint64_t SkipLines(std::string_view text, std::uint64_t start, std::size_t count) noexcept {
    const char* data = text.data();
    const std::uint64_t size = text.size();
    for (; count > 0 && start + kBlockBytes < size; start += kBlockBytes) {
        const ByteBlock block(data + start);
        const std::uint64_t lf = block.Equal('\n');
        const std::uint64_t cr = block.Equal('\r');
        // A CR in the block's last byte needs a look at the next byte: before an LF it is not
        // counted here, and the LF counts in the next block.
        std::uint64_t breaks = LineEndBits(cr, lf, data[start + kBlockBytes] == '\n');
        const auto found = static_cast<std::size_t>(__builtin_popcountll(breaks));
        if (found < count) {
            count -= found;
            continue;
        }
        // Clears the breaks before the wanted one: with bits 4, 9 and 20 set and count 3, bit 20
        // is left and the result is start + 21.
        for (; count > 1; --count) breaks &= breaks - 1;
        return start + static_cast<std::uint64_t>(__builtin_ctzll(breaks)) + 1;
    }
    for (; count > 0; --count) start = AfterBreak(data, FindBreak(data, start, size), size);
    return start;
}

}  // namespace aerotally
