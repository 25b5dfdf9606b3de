#pragma once
// What the game may still be writing of the console log it appends to: the text
// after the last finished line, and a STAT block whose lines reach it. Such a
// block is taken once it is whole; a broken one shows itself so only when the
// lines after it are written (a later block, session or END line read as its rows).

#include <cstdint>

#include "log/line_index.h"
#include "text/text_file.h"

namespace aerotally {

// The first line that may still change, or the lines' count: an UnfinishedFrom.
[[nodiscard]] std::int64_t UnfinishedBlocksFrom(const TextLines& lines, const LineIndex& index);

}  // namespace aerotally
