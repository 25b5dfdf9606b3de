#pragma once
// The console log's line kinds, recognised by fixed marker texts anywhere in a
// line (case-sensitive, nothing trimmed), and the parts the readers take from them.

#include <cstring>
#include <string_view>

#include "text/text_file.h"

namespace aerotally {

inline constexpr std::string_view kBeginMarker = "------------ BEGIN log session -------------";
inline constexpr std::string_view kEndMarker = "-------------- END log session -------------";
inline constexpr std::string_view kSeparator = "-------------------------------------------------------";
inline constexpr std::string_view kNameLabel = "Name: ";
inline constexpr std::string_view kChatLabel = "Chat: ";
inline constexpr std::string_view kSystemChatLabel = "Chat: ---";

// Byte pairs that the line kinds cannot do without: every frame marker (BEGIN, END,
// separator) holds "--", every chat line "Ch". Only lines with them need the
// marker search.
inline constexpr std::size_t kFrameMarks = 0;
inline constexpr std::size_t kChatMarks = 1;
inline constexpr MarkPairs kLineKindMarks{{{'-', '-'}, {'C', 'h'}}};

// Where text first occurs in line at or after from, or npos, in time linear in
// the line's length.
[[nodiscard]] std::size_t FindLinearly(std::string_view line, std::string_view text, std::size_t from);

// Where text first occurs in line, or npos. Mostly the first few places that
// start like text tell the answer; a line with many of them (runs of dashes
// against the separator, say) is searched linearly, where string_view::find would
// compare the text at each of them.
[[nodiscard]] inline std::size_t Find(std::string_view line, std::string_view text) {
    if (text.empty()) return 0;
    constexpr int kPlainCandidates = 64;
    std::size_t pos = 0;
    for (int candidate = 0; candidate < kPlainCandidates; ++candidate, ++pos) {
        if (line.size() - pos < text.size()) return std::string_view::npos;
        const auto* first =
            static_cast<const char*>(std::memchr(line.data() + pos, text[0], line.size() - text.size() + 1 - pos));
        if (first == nullptr) return std::string_view::npos;
        pos = static_cast<std::size_t>(first - line.data());
        if (std::memcmp(first + 1, text.data() + 1, text.size() - 1) == 0) return pos;
    }
    return FindLinearly(line, text, pos);
}

[[nodiscard]] inline bool Holds(std::string_view line, std::string_view marker) {
    return Find(line, marker) != std::string_view::npos;
}

// A marker between runs of dashes (BEGIN, END), looked for by the text between
// them: looking for its dashes would try every dash of a separator line.
class DashFramedMarker {
public:
    constexpr explicit DashFramedMarker(std::string_view marker)
        : marker_(marker),
          lead_(marker.find_first_not_of('-')),
          middle_(marker.substr(lead_, marker.find_last_not_of('-') + 1 - lead_)) {}

    // Exactly Holds(line, marker).
    [[nodiscard]] bool In(std::string_view line) const {
        for (std::size_t at = Find(line, middle_); at != std::string_view::npos;) {
            if (at >= lead_ && line.substr(at - lead_, marker_.size()) == marker_) return true;
            const std::size_t next = Find(line.substr(at + 1), middle_);
            at = next == std::string_view::npos ? next : at + 1 + next;
        }
        return false;
    }

private:
    std::string_view marker_;
    std::size_t lead_;
    std::string_view middle_;
};
inline constexpr DashFramedMarker kBeginFrame{kBeginMarker};
inline constexpr DashFramedMarker kEndFrame{kEndMarker};

// The text between the first "[" and the first "]"; empty when "]" is missing or
// comes before "[" (and everything before "]" when only "[" is missing).
[[nodiscard]] std::string_view StampOf(std::string_view line);

// The player of a Name line: from one character past "Name: " (the game's tab) to
// the end, with characters of code 32 and below trimmed at both ends.
[[nodiscard]] std::string_view NameLinePlayer(std::string_view nameLine);

// Characters of code 32 and below removed at both ends.
[[nodiscard]] std::string_view TrimControls(std::string_view text);

// Text positions counted from 1, as the readers cut them: Sub(s, p, n) is at most
// n characters from position p, empty when p < 1, p is past the end or n < 0.
[[nodiscard]] std::string_view Sub(std::string_view s, long long position, long long count);
// Position of the first occurrence of t in s, counted from 1; 0 when absent.
[[nodiscard]] long long Pos(std::string_view t, std::string_view s);

}  // namespace aerotally
