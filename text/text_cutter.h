#pragma once
// The cut of a text's bytes into lines, by several workers at once, each on its own
// stretch (stretch_cut.h); the result is exactly that of one pass. For TextLines'
// reading and growth only.

#include <cstdint>
#include <span>
#include <vector>

#include "text/byte_sources.h"
#include "text/stretch_cut.h"
#include "text/text_file.h"

namespace aerotally {

class TextLines::Cutter {
public:
    // Cuts bytes [from, size) of the buffer, where a line starts at from, into lines
    // numbered from firstLine and adds them to lines, whose lines end before from.
    static void Cut(TextLines& lines, std::uint64_t from, std::uint64_t size, std::uint64_t firstLine, bool growing,
                    MarkedLineSink* sink, const ByteSource& source);

private:
    [[nodiscard]] static std::vector<Stretch> Split(std::uint64_t from, std::uint64_t size);
    static void EndText(TextLines& lines, std::vector<Stretch>& stretches, std::uint64_t size);
    // Adds the stretches' lines; the number among all lines of each one's line 0.
    [[nodiscard]] static std::vector<std::uint64_t> Place(TextLines& lines, std::vector<Stretch>& stretches,
                                                          std::uint64_t firstLine, bool growing);
    static void MarkLateLines(const TextLines& lines, std::vector<Stretch>& stretches,
                              std::span<const std::uint64_t> firstLines, MarkedLineSink* sink);
    static void GatherMarks(TextLines& lines, const std::vector<Stretch>& stretches,
                            std::span<const std::uint64_t> firstLines);
};

}  // namespace aerotally
