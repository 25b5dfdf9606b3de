#pragma once
// One worker's part of a text's cut: the line starts and the marked lines of one
// stretch, found in one pass while its bytes are read.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/byte_sources.h"
#include "text/line_starts.h"
#include "text/text_file.h"

namespace aerotally {

// What one worker found in its stretch.
struct Stretch {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t lines = 0;  // lines that start in the stretch
    std::uint64_t lateFrom = 0;  // its lines from here on are shown to the sink after the workers
    std::uint64_t stop = 0;  // where its text ended: end, or at a NUL, or where the bytes ran out
    bool atNul = false;
    std::vector<std::uint64_t> groupStarts;
    std::unique_ptr<std::uint16_t[]> lowStarts;
    std::uint64_t lowCapacity = 0;
    bool hasLowStarts = true;
    std::array<std::vector<std::uint32_t>, kMarkPairs> marked;  // counted from the stretch's line 0

    // Room for the starts of lines averaging kShortLineBytes, made by the thread that
    // keeps the lines: what a worker allocates and the text keeps would stay in that
    // worker's malloc arena, with the pages around it.
    void MakeRoom();
};

// Cuts stretch s of the text at data, whose bytes source puts there, and shows its
// marked lines to sink as stretch `index` (or lists them in s.marked without a
// sink). beginsLine: a line starts at s.begin whatever the byte in front is. A
// line's break is the byte that ends it (an LF, a CR not followed by an LF, the LF
// of a CR LF); the line after starts behind it. The stretch's lines are those that
// start in it.
void CutStretch(char* data, const ByteSource& source, const MarkPairs& pairs, MarkedLineSink* sink, unsigned index,
                bool beginsLine, Stretch& s);

}  // namespace aerotally
