#pragma once
// A text file read whole and cut into lines: at CR LF, at a lone LF and at a lone
// CR (LF CR is two breaks); a last line without a break is a line, a break at the
// very end adds no empty line; the first NUL byte ends the text.
//
// The bytes are held once; the lines are an index into them: every 64th line's
// start in full and each line's start in 16 bits, which costs less than an eighth
// of the text as long as lines average 16 bytes. A text of shorter lines (at worst
// nothing but line breaks) keeps only every 64th start and finds the lines between
// by counting breaks from there. So files of many gigabytes fit in little more
// than their own size. Large files are read and cut by several threads at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace aerotally {

// Two bytes in a row whose lines are listed while the text is cut, so that callers
// looking for rare markers need not search every line. '\0' marks nothing.
struct MarkPair {
    char first = '\0';
    char second = '\0';
};
inline constexpr std::size_t kMarkPairs = 2;
using MarkPairs = std::array<MarkPair, kMarkPairs>;

class TextLines {
public:
    TextLines() = default;

    // Raises FileOpenError when the file cannot be opened or read.
    [[nodiscard]] static TextLines ReadFile(const std::filesystem::path& path, const MarkPairs& markPairs = {});
    [[nodiscard]] static TextLines FromBytes(std::string_view bytes, const MarkPairs& markPairs = {});

    [[nodiscard]] std::size_t size() const noexcept { return lineCount_; }
    [[nodiscard]] bool empty() const noexcept { return lineCount_ == 0; }

    // Unchecked: i < size().
    [[nodiscard]] std::string_view operator[](std::size_t i) const noexcept;
    // Checked: raises ListIndexError(i) when i is outside the lines.
    [[nodiscard]] std::string_view at(std::int64_t i) const;

    // Indices of the lines that hold mark pair p, ascending.
    [[nodiscard]] const std::vector<std::uint32_t>& markedLines(std::size_t p) const noexcept { return marked_[p]; }

    // The readable text (up to the first NUL) and where each line starts in it.
    [[nodiscard]] std::string_view text() const noexcept { return {bytes_.get(), textSize_}; }
    [[nodiscard]] std::uint64_t LineStart(std::size_t i) const noexcept;
    // The line that holds byte offset (offset < text().size()).
    [[nodiscard]] std::size_t LineAtOffset(std::uint64_t offset) const noexcept;

    // True when the text stopped at a NUL byte before the file's end.
    [[nodiscard]] bool cutAtNul() const noexcept { return cutAtNul_; }

private:
    class Cutter;
    struct ByteRelease {
        std::size_t size;  // no initializer: it would keep the default constructor from this class
        void operator()(char* bytes) const;
    };
    using Bytes = std::unique_ptr<char[], ByteRelease>;
    [[nodiscard]] static Bytes AllocateBytes(std::size_t size);

    [[nodiscard]] std::uint64_t GroupEnd(std::size_t group) const noexcept;
    [[nodiscard]] bool IsSpread(std::size_t group) const noexcept;
    [[nodiscard]] const std::uint64_t* SpreadStarts(std::size_t group) const noexcept;
    [[nodiscard]] std::uint64_t SkipLines(std::uint64_t start, std::size_t count) const noexcept;

    Bytes bytes_;
    std::uint64_t textSize_ = 0;
    std::uint64_t lineCount_ = 0;
    std::vector<std::uint64_t> groupStarts_;  // [g]: where line g * 64 starts
    std::vector<std::uint16_t> lowStarts_;    // low 16 bits of each line's start; empty for short lines
    // A group whose lines spread over many bytes (long lines) has each start
    // listed, so that no line costs more than a bounded scan.
    std::vector<std::uint32_t> spreadGroups_;  // ascending
    std::vector<std::uint64_t> spreadStarts_;  // 64 a spread group, in the order of spreadGroups_
    std::array<std::vector<std::uint32_t>, kMarkPairs> marked_;
    bool cutAtNul_ = false;
};

// Appends line and CR LF: every line the program writes ends that way.
void AppendLine(std::string& out, std::string_view line);

}  // namespace aerotally
