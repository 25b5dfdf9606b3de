#pragma once
// The console log's line kinds, recognised by fixed marker texts anywhere in a
// line (case-sensitive, nothing trimmed), and the parts the readers take from them.

#include <string_view>

#include "platform/text_file.h"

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

[[nodiscard]] inline bool Holds(std::string_view line, std::string_view marker) {
    return line.find(marker) != std::string_view::npos;
}

// The text between the first "[" and the first "]"; empty when "]" is missing or
// comes before "[" (and everything before "]" when only "[" is missing).
[[nodiscard]] std::string_view StampOf(std::string_view line);

// The player of a Name line: from one character past "Name: " (the game's tab) to
// the end, with characters of code 32 and below trimmed at both ends.
[[nodiscard]] std::string_view PlayerNameOf(std::string_view nameLine);

// Characters of code 32 and below removed at both ends.
[[nodiscard]] std::string_view TrimControls(std::string_view text);

// Text positions counted from 1, as the readers cut them: Sub(s, p, n) is at most
// n characters from position p, empty when p < 1, p is past the end or n < 0.
[[nodiscard]] std::string_view Sub(std::string_view s, long long position, long long count);
// Position of the first occurrence of t in s, counted from 1; 0 when absent.
[[nodiscard]] long long Pos(std::string_view t, std::string_view s);

}  // namespace aerotally
