#include "stats/chat_view.h"

#include <algorithm>
#include <string_view>

#include "log/log_lines.h"

namespace aerotally {
namespace {

constexpr CharFormat kMessageFormat{8, {0, 0, 0}, false, false};
constexpr CharFormat kSystemMessageFormat{8, kSystemChatColor, false, false};

// Appends the chat line's message and returns the chat text taken from the line.
std::string_view AppendMessage(TextView& view, std::string_view line) {
    if (Holds(line, kSystemChatLabel)) {
        // From the first of the three hyphens on.
        std::string_view message = line.substr(Find(line, kSystemChatLabel) + kChatLabel.size());
        view.lines.push_back({std::string(message), kSystemMessageFormat});
        return message;
    }
    std::string_view message = line.substr(Find(line, kChatLabel) + kChatLabel.size());
    view.lines.push_back({"\t" + std::string(message), kMessageFormat});
    return message;
}

}  // namespace

TextView SessionChatView(const ConsoleLog& log, std::int64_t session) {
    const auto& lines = log.lines();
    const auto& beginLines = log.index().beginLines;
    TextView view;
    view.alignment = Alignment::Left;
    // Only lines that hold the BEGIN marker can end the view; between them, every
    // chat line is shown.
    const std::int32_t beginLine = log.SessionAt(session).BeginLine;
    auto nextBegin = std::upper_bound(beginLines.begin(), beginLines.end(), beginLine);
    auto first = static_cast<std::size_t>(beginLine) + 1;
    while (first < lines.size()) {
        const std::size_t stop = nextBegin == beginLines.end() ? lines.size() : static_cast<std::size_t>(*nextBegin);
        for (std::int32_t chat :
             log.index().ChatLinesBetween(static_cast<std::int64_t>(first), static_cast<std::int64_t>(stop) - 1)) {
            AppendMessage(view, lines[static_cast<std::size_t>(chat)]);
        }
        if (stop >= lines.size()) break;
        // A chat line ends the view only when its chat text holds the marker.
        std::string_view line = lines[stop];
        if (!Holds(line, kChatLabel) || Holds(AppendMessage(view, line), kBeginMarker)) break;
        first = stop + 1;
        ++nextBegin;
    }
    return view;
}

}  // namespace aerotally
