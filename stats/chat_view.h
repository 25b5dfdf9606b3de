#pragma once
// A session's chat: ordinary messages behind a tab in black, system messages (the
// text begins with three hyphens) in red. The view runs past the session's END
// line up to the next BEGIN marker, or to the end of the log for the last session.

#include <cstdint>

#include "log/console_log.h"
#include "platform/text_view.h"

namespace aerotally {

inline constexpr Rgb kSystemChatColor{221, 0, 0};

// Raises ListIndexError for a session outside the table.
[[nodiscard]] TextView SessionChatView(const ConsoleLog& log, std::int64_t session);

}  // namespace aerotally
