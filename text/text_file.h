#pragma once
// A text file read whole and cut into lines: at CR LF, at a lone LF and at a lone
// CR (LF CR is two breaks); a last line without a break is a line, a break at the
// very end adds no empty line; the first NUL byte ends the text.
//
// The bytes are held once, in memory of our own: what was read stays even when
// the file is cut short or written anew afterwards. The lines are an index into
// them: every 256th line's start in full and every 32nd in 16 bits, the lines
// between found by counting breaks from there, which costs under a 160th of the
// text as long as lines average 16 bytes. A text of shorter lines keeps only
// every 256th start. So files of many gigabytes fit in little more than their own
// size.
//
// Large texts are read and cut by several workers at once, each on its own
// stretch, in one pass: while a stretch's bytes are still in the cache its worker
// finds the line breaks and the lines that hold a mark pair, and shows those lines
// to a MarkedLineSink. A file that grows is taken up by reading only what was
// added (ReadGrowth).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/line_starts.h"

namespace aerotally {

// Two bytes in a row whose lines are listed while the text is cut, so that callers
// looking for rare markers need not search every line. '\0' marks nothing; a
// line break is no mark byte.
struct MarkPair {
    char first = '\0';
    char second = '\0';
};
inline constexpr std::size_t kMarkPairs = 2;
using MarkPairs = std::array<MarkPair, kMarkPairs>;

// A line that holds a mark pair, as the cutter shows it.
struct MarkedLine {
    std::uint64_t line = 0;  // counted from the first line of its stretch
    std::string_view text;
    unsigned pairs = 0;  // bit p set: the line holds mark pair p
    // The line after it; nothing when it is the text's last line.
    std::optional<std::string_view> next;
};

// Told about the marked lines while the text is cut. A stretch's lines are those
// that start in it; its line 0 is the first of them.
class MarkedLineSink {
public:
    virtual ~MarkedLineSink() = default;
    // Before the workers start: the text is cut in this many stretches.
    virtual void Split(unsigned stretches) = 0;
    // Every marked line, once, in ascending order within its stretch: from the
    // stretch's worker, or (the few lines at a stretch's end) from the caller after
    // the workers have finished.
    virtual void Marked(unsigned stretch, const MarkedLine& line) = 0;
    // At the end: the number among all lines of each stretch's line 0, and how many
    // of its lines are in the text (lines at and past a NUL byte are not, nor are
    // their marks).
    virtual void Placed(std::span<const std::uint64_t> firstLines, std::span<const std::uint64_t> lineCounts) = 0;
};

// What ReadGrowth found.
struct Growth {
    // The file no longer begins with the bytes that were read (it was cut short,
    // replaced or written anew): nothing was changed, load it whole again.
    bool changed = false;
    // New bytes were read; the lines from firstLine on were cut anew (the lines
    // before it, and their bytes, are as they were).
    bool grown = false;
    std::size_t firstLine = 0;
};

class TextLines {
public:
    TextLines() = default;

    // Raises FileOpenError when the file cannot be opened or read.
    [[nodiscard]] static TextLines ReadFile(const std::filesystem::path& path, const MarkPairs& markPairs = {},
                                            MarkedLineSink* sink = nullptr);
    [[nodiscard]] static TextLines FromBytes(std::string_view bytes, const MarkPairs& markPairs = {},
                                             MarkedLineSink* sink = nullptr);

    // Takes up what was appended to the file this text was read from (ReadFile), when
    // the bytes read before are still the file's. The sink is shown the marked lines
    // from Growth::firstLine on. Raises FileOpenError when the file cannot be read.
    [[nodiscard]] Growth ReadGrowth(const std::filesystem::path& path, MarkedLineSink* sink = nullptr);

    [[nodiscard]] std::size_t size() const noexcept { return starts_.lineCount(); }
    [[nodiscard]] bool empty() const noexcept { return size() == 0; }

    // Unchecked: i < size().
    [[nodiscard]] std::string_view operator[](std::size_t i) const noexcept;
    // Checked: raises ListIndexError(i) when i is outside the lines.
    [[nodiscard]] std::string_view at(std::int64_t i) const;

    // Indices of the lines that hold mark pair p, ascending; none when a sink was
    // shown them instead.
    [[nodiscard]] const std::vector<std::uint32_t>& markedLines(std::size_t p) const noexcept { return marked_[p]; }

    // The readable text (up to the first NUL) and where each line starts in it.
    [[nodiscard]] std::string_view text() const noexcept { return {bytes_.get(), textSize_}; }
    [[nodiscard]] std::uint64_t LineStart(std::size_t i) const noexcept;
    // The line that holds byte offset (offset < text().size()).
    [[nodiscard]] std::size_t LineAtOffset(std::uint64_t offset) const noexcept;

    // True when the text stopped at a NUL byte before the file's end.
    [[nodiscard]] bool cutAtNul() const noexcept { return cutAtNul_; }
    // How many bytes of the file were taken (the text, and after a NUL the rest).
    [[nodiscard]] std::uint64_t fileSize() const noexcept { return fileSize_; }

private:
    class Cutter;
    struct ByteRelease {
        std::size_t size;  // no initializer: it would keep the default constructor from this class
        void operator()(char* bytes) const;
    };
    using Bytes = std::unique_ptr<char[], ByteRelease>;
    // Room for size bytes, of which the first `filled` are written at once.
    [[nodiscard]] static Bytes AllocateBytes(std::size_t size, std::size_t filled);

    void DropLinesFrom(std::size_t line);

    Bytes bytes_;
    std::uint64_t capacity_ = 0;  // bytes the text may grow to without moving
    std::uint64_t textSize_ = 0;
    std::uint64_t fileSize_ = 0;
    LineStarts starts_;
    std::array<std::vector<std::uint32_t>, kMarkPairs> marked_;
    MarkPairs markPairs_{};
    bool cutAtNul_ = false;
    // The file read, to know it again when it grows.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> identity_;
};

}  // namespace aerotally
