#pragma once
// A small text file (an INI file, a Wine prefix's registry) read whole and cut into
// lines by the text rules of line_breaks.h in one plain pass. Logs, which may be
// gigabytes, are read by the text engine (text/text_file.h) instead.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/line_breaks.h"

namespace aerotally {

class SmallTextFile {
public:
    SmallTextFile() = default;
    explicit SmallTextFile(std::string bytes);

    // Raises FileOpenError when the file cannot be opened or read.
    [[nodiscard]] static SmallTextFile Read(const std::filesystem::path& path);

    // The text up to its first NUL.
    [[nodiscard]] std::string_view text() const noexcept { return TextBeforeNul(bytes_); }
    [[nodiscard]] std::size_t size() const noexcept { return lines_.size(); }
    // Unchecked: i < size().
    [[nodiscard]] std::string_view operator[](std::size_t i) const noexcept {
        return std::string_view(bytes_).substr(lines_[i].first, lines_[i].second);
    }

private:
    std::string bytes_;
    std::vector<std::pair<std::size_t, std::size_t>> lines_;  // start and length
};

// The bytes of a file that is no regular one (a pipe), up to its end; raises
// FileOpenError(path) when they cannot be read.
[[nodiscard]] std::string ReadStreamToEnd(file_io::SharedReader& stream, const std::filesystem::path& path);

}  // namespace aerotally
