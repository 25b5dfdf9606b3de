#pragma once
// A text read while its writer still appends to it: its last line is finished
// once its line break was read (a CR alone will do: an LF after it adds no line).

#include <cstddef>
#include <string_view>

#include "text/text_file.h"

namespace aerotally {

// The lines of lines that are finished: all but a last one without its break.
// Nothing after a NUL byte is read, so the line before it is finished too.
[[nodiscard]] inline std::size_t FinishedLineCount(const TextLines& lines) {
    const std::string_view text = lines.text();
    if (lines.empty() || lines.cutAtNul() || text.ends_with('\n') || text.ends_with('\r')) return lines.size();
    return lines.size() - 1;
}

}  // namespace aerotally
