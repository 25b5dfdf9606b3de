#pragma once
// What the follow commands share, so that server scripts can run them as they run
// tail -F: a file is looked at once a second; Ctrl+C (SIGINT), SIGTERM and a closed
// output pipe end the command quietly, with status 0.

#include <functional>
#include <string_view>

namespace aerotally::cli {

// Calls look() now and then once a second, until the command is asked to stop
// or look() returns false.
void FollowUntilStopped(const std::function<bool()>& look);

// Prints line and a line break on stdout at once; false when nobody reads the
// output any more.
[[nodiscard]] bool PrintFollowed(std::string_view line);

}  // namespace aerotally::cli
