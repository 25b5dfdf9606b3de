#pragma once
// The text rules, for every reader and writer of lines: a line ends at CR LF, at a
// lone LF or at a lone CR (LF CR is two breaks); a last line without a break is a
// line, a break at the very end adds no empty line; the first NUL byte ends the
// text. Every line the program writes ends with CR LF.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace aerotally {

[[nodiscard]] constexpr bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Where the line after the one whose break is at data[pos] starts (pos < end):
// behind the LF of a CR LF, else behind the break.
[[nodiscard]] constexpr std::size_t AfterBreak(const char* data, std::size_t pos, std::size_t end) {
    return data[pos] == '\r' && pos + 1 < end && data[pos + 1] == '\n' ? pos + 2 : pos + 1;
}

// The same for up to 64 bytes at once, by the masks of their CRs and LFs (bit i
// for byte i): the bytes that end a line are every LF and every CR that no LF
// follows. lfNext tells whether the byte after bit 63 is an LF.
[[nodiscard]] constexpr std::uint64_t LineEndBits(std::uint64_t cr, std::uint64_t lf, bool lfNext) {
    return lf | (cr & ~((lf >> 1) | (std::uint64_t{lfNext} << 63)));
}

// The text of bytes: all of them up to the first NUL.
[[nodiscard]] constexpr std::string_view TextBeforeNul(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

// Appends line and CR LF.
inline void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

}  // namespace aerotally
