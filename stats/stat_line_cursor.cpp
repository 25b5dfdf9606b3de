#include "stats/stat_line_cursor.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "log/log_lines.h"
#include "platform/errors.h"
#include "platform/line_breaks.h"
#include "text/byte_masks.h"

namespace aerotally {
namespace {

// The first byte in [from, end) that is c, a CR or an LF, or end: eight bytes a
// step, since a STAT line's stamp before its label is only some dozen bytes.
const char* FindByteOrBreak(const char* from, const char* end, char c) {
    const std::uint64_t wanted = SpreadByte(c);
    for (; end - from >= 8; from += 8) {
        const std::uint64_t word = LoadWord(from);
        const std::uint64_t hits = ZeroBytes(word ^ wanted) | LineBreakBytes(word);
        if (hits != 0) return from + (std::countr_zero(hits) >> 3);
    }
    for (; from != end; ++from) {
        if (*from == c || IsLineBreak(*from)) return from;
    }
    return end;
}

// Whether the n bytes at a and b are the same. Labels and stamps are 8 to 32
// bytes: compared as four words (the ones at the back overlapping those at the
// front), without a loop or a call of the C library.
bool SameBytes(const char* a, const char* b, std::size_t n) {
    if (n < 8 || n > 32) return std::equal(a, a + n, b);
    const std::size_t front = n > 16 ? 8 : 0;  // the second word
    const std::size_t back = n > 16 ? n - 16 : n - 8;  // the third
    return ((LoadWord(a) ^ LoadWord(b)) | (LoadWord(a + front) ^ LoadWord(b + front)) |
            (LoadWord(a + back) ^ LoadWord(b + back)) | (LoadWord(a + n - 8) ^ LoadWord(b + n - 8))) == 0;
}

// Whether c is among the n bytes at bytes, looked at as SameBytes does.
bool HoldsByte(const char* bytes, std::size_t n, char c) {
    if (n < 8) {
        for (std::size_t k = 0; k < n; ++k) {
            if (bytes[k] == c) return true;
        }
        return false;
    }
    const std::uint64_t wanted = SpreadByte(c);
    for (std::size_t k = 0; k + 8 < n; k += 8) {
        if (ZeroBytes(LoadWord(bytes + k) ^ wanted) != 0) return true;
    }
    return ZeroBytes(LoadWord(bytes + n - 8) ^ wanted) != 0;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsGapByte(char c) { return c == ' ' || c == '\t'; }
// Where the line after the one that ends at lineEnd (its break, or the text's end)
// starts.
const char* NextLineStart(const char* lineEnd, const char* end) {
    if (lineEnd == end) return end;
    return lineEnd + AfterBreak(lineEnd, 0, static_cast<std::size_t>(end - lineEnd));
}

// How many places that begin like a label are tried.
constexpr int kPlainCandidates = 4;

// Nine digits always fit in 32 bits.
constexpr std::ptrdiff_t kPlainDigits = 9;

}  // namespace

StatLineCursor::StatLineCursor(const TextLines& lines, std::int64_t line, std::uint64_t lineLimit)
    : text_(lines.text().data()),
      end_(text_ + lines.text().size()),
      line_(line),
      lineCount_(std::min<std::uint64_t>(lines.size(), lineLimit)) {
    // A block that starts outside the text has none of its lines in it.
    if (line < 0 || static_cast<std::uint64_t>(line) >= lineCount_) {
        lineCount_ = 0;
        start_ = end_;
        return;
    }
    start_ = text_ + lines.LineStart(static_cast<std::size_t>(line));
}

const char* StatLineCursor::LineEnd() {
    if (lineEnd_ == nullptr) {
        lineEnd_ = text_ + FindBreak(text_, static_cast<std::uint64_t>(start_ - text_),
                                     static_cast<std::uint64_t>(end_ - text_));
    }
    return lineEnd_;
}

void StatLineCursor::MoveTo(const char* nextLine) {
    start_ = nextLine;
    lineEnd_ = nullptr;
    ++line_;
}

void StatLineCursor::Skip() {
    if (static_cast<std::uint64_t>(line_) >= lineCount_) {
        ++line_;
        return;
    }
    MoveTo(NextLineStart(LineEnd(), end_));
}

std::string_view StatLineCursor::Line() {
    CheckInText();
    return {start_, static_cast<std::size_t>(LineEnd() - start_)};
}

StatLineCursor::Look StatLineCursor::FindLabel(std::string_view label) {
    const char first = label.front();
    const char* from = start_;
    // A block's lines mostly begin alike. When this one begins with the stamp of
    // the last label found and the stamp has not the label's first character, the
    // search starts after it.
    if (stamp_ != nullptr && static_cast<std::size_t>(end_ - start_) >= stampSize_ &&
        SameBytes(start_, stamp_, stampSize_) && (first == stampLacks_ || !HoldsByte(start_, stampSize_, first))) {
        from += stampSize_;
    }
    const char* at = from != end_ && *from == first ? from : FindByteOrBreak(from, end_, first);
    for (int candidate = 0;; ++candidate) {
        if (at == end_ || *at != first) {
            lineEnd_ = at;
            return {.absent = true};
        }
        if (static_cast<std::size_t>(end_ - at) >= label.size() && SameBytes(at, label.data(), label.size())) {
            if (candidate == 0) {
                stamp_ = start_;
                stampSize_ = static_cast<std::size_t>(at - start_);
                stampLacks_ = first;
            }
            return {.label = at};
        }
        // A line with many places that begin like the label is left to the
        // general search, which takes time linear in the line's length.
        if (candidate == kPlainCandidates) return {};
        at = FindByteOrBreak(at + 1, end_, first);
    }
}

bool StatLineCursor::TakePlainNumber(const char* label, const StatLine& stat, std::int32_t& number) {
    // A run of blanks and tabs that is the gap or does not begin with it: past the
    // gap the value would begin with more of them.
    const char* const gap = label + stat.label.size();
    const char* value = gap;
    while (value != end_ && IsGapByte(*value)) ++value;
    if (static_cast<std::size_t>(value - gap) > stat.gap.size() && SameBytes(gap, stat.gap.data(), stat.gap.size())) {
        return false;
    }
    // An optional sign and one to nine digits up to the line's break or the text's end.
    const bool negative = value != end_ && *value == '-';
    if (value != end_ && (negative || *value == '+')) ++value;
    const char* const digits = value;
    std::int32_t read = 0;
    for (; value != end_ && IsDigit(*value) && value - digits < kPlainDigits; ++value) {
        read = read * 10 + (*value - '0');
    }
    if (value == digits || (value != end_ && !IsLineBreak(*value))) return false;
    number = negative ? -read : read;
    MoveTo(NextLineStart(value, end_));
    return true;
}

bool StatLineCursor::Holds(std::string_view label) {
    CheckInText();
    const Look look = FindLabel(label);
    if (look.label != nullptr) return true;
    if (look.absent) return false;
    return aerotally::Holds(Line(), label);
}

std::int32_t StatLineCursor::TakeWholeNumber(const StatLine& stat) {
    CheckInText();
    std::int32_t number = 0;
    if (const Look look = FindLabel(stat.label); look.label != nullptr && TakePlainNumber(look.label, stat, number)) {
        return number;
    }
    number = StatWholeNumber(Line(), stat);
    Skip();
    return number;
}

}  // namespace aerotally
