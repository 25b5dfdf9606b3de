#pragma once
// The lines of a text one after another, straight from its bytes: asking the text
// for each line by number would count breaks from the nearest indexed line every
// time.

#include <cstddef>
#include <string_view>

#include "platform/line_breaks.h"
#include "text/byte_masks.h"
#include "text/text_file.h"

namespace aerotally {

// Calls read(i, line) for lines first .. last - 1, walking the text from first's
// start, by the line-break rules the loader cut it with.
template <typename Read>
void WalkLines(const TextLines& lines, std::size_t first, std::size_t last, const Read& read) {
    if (first >= last) return;
    const std::string_view text = lines.text();
    std::size_t start = lines.LineStart(first);
    const char* data = text.data();
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t end = FindBreak(data, start, text.size());
        read(i, text.substr(start, end - start));
        start = end < text.size() ? AfterBreak(data, end, text.size()) : end;
    }
}

}  // namespace aerotally
