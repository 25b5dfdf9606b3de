#pragma once
// The application's error display as the windows take it: a command that raised
// an error ends, the error's message is shown, the program goes on.

#include <exception>
#include <functional>

namespace aerotally::app {

using ErrorDisplay = std::function<void(const std::exception& error)>;

}  // namespace aerotally::app
