#pragma once
// A STAT block's lines read one after another straight from the log's text. A line
// of the shape the game and the export write (a stamp, a label, its gap, a whole
// number) is cut and read in one pass over its bytes; any other line is cut first
// and read by the general rules (Holds, StatValueText, StatWholeNumber). Either
// way each line reads exactly as TextLines::at() and those rules give it, errors
// included.

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/errors.h"
#include "stats/stat_block_layout.h"
#include "text/text_file.h"

namespace aerotally {

class StatLineCursor {
public:
    // At line `line` of lines (which may be outside them). The lines from
    // lineLimit on count as past the log's end.
    StatLineCursor(const TextLines& lines, std::int64_t line,
                   std::uint64_t lineLimit = std::numeric_limits<std::uint64_t>::max());

    // The number of the current line.
    [[nodiscard]] std::int64_t line() const noexcept { return line_; }

    // Moves to the next line without reading this one.
    void Skip();
    // The current line; ListIndexError past the log's end.
    [[nodiscard]] std::string_view Line();
    // Whether the current line holds label (not empty); ListIndexError past the
    // log's end.
    [[nodiscard]] bool Holds(std::string_view label);
    // StatWholeNumber of the current line, then moves to the next. Raises
    // ListIndexError past the log's end and IntegerConversionError as StatWholeNumber.
    [[nodiscard]] std::int32_t TakeWholeNumber(const StatLine& stat);

private:
    // Where the current line's label is first met, or that the line has not it;
    // neither when a quick look does not tell.
    struct Look {
        const char* label = nullptr;
        bool absent = false;
    };
    [[nodiscard]] Look FindLabel(std::string_view label);
    // The number after the label at `label` when the rest of the line is of the
    // plain shape; then the cursor is moved to the next line.
    [[nodiscard]] bool TakePlainNumber(const char* label, const StatLine& stat, std::int32_t& number);
    void CheckInText() const {
        if (static_cast<std::uint64_t>(line_) >= lineCount_) throw ListIndexError(line_);
    }
    // Where the current line's break (or the text's end) is, found once.
    [[nodiscard]] const char* LineEnd();
    void MoveTo(const char* nextLine);

    const char* text_;
    const char* end_;  // the text's end
    const char* start_ = nullptr;  // the current line's first byte
    const char* lineEnd_ = nullptr;  // its break or the text's end; null until found
    // What came before the label in the last line whose label was found, which
    // holds no break and not stampLacks_.
    const char* stamp_ = nullptr;
    std::size_t stampSize_ = 0;
    char stampLacks_ = '\0';
    std::int64_t line_;
    std::uint64_t lineCount_;
};

}  // namespace aerotally
