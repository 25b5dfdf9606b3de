/*
 * Cuts parts out of a log line by positions counted from 1, where 0 means not found, so a missing
 * marker goes through the arithmetic into Sub as an ordinary number.
 */
#include "log/log_lines.h"

#include "text/byte_search.h"

namespace aerotally {

std::size_t FindLinearly(std::string_view line, std::string_view text, std::size_t from) {
    // from must not exceed line.size(): the unsigned difference would wrap round, pass this test
    // and make substr throw.
    if (line.size() - from < text.size()) return std::string_view::npos;
    const std::size_t found = FindBytes(line.substr(from), text);
    return found == std::string_view::npos ? found : found + from;
}

long long Pos(std::string_view t, std::string_view s) {
    auto found = Find(s, t);
    return found == std::string_view::npos ? 0 : static_cast<long long>(found) + 1;
}

std::string_view Sub(std::string_view s, long long position, long long count) {
    if (position < 1 || count < 0 || position > static_cast<long long>(s.size())) return {};
    return s.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(count));
}

std::string_view StampOf(std::string_view line) {
    long long open = Pos("[", line);
    long long close = Pos("]", line);
    return Sub(line, open + 1, close - open - 1);
}

std::string_view TrimControls(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= 32) ++first;
    std::size_t last = text.size();
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
    return text.substr(first, last - first);
}

std::string_view NameLinePlayer(std::string_view nameLine) {
    // In "Name: \tRall" the label is at 1, so the cut starts at 8, the R. The whole line's length
    // serves as the count because Sub stops at the end anyway.
    return TrimControls(Sub(nameLine, Pos(kNameLabel, nameLine) + 7, static_cast<long long>(nameLine.size())));
}

}  // namespace aerotally
