#pragma once
// The application's error display as the windows take it: a command that raised
// an error ends, the error's message is shown, the program goes on.

#include <exception>
#include <functional>
#include <utility>

namespace aerotally::app {

using ErrorDisplay = std::function<void(const std::exception& error)>;

// Runs a window's command: an error it raises ends it and goes to showError.
template <typename Command>
void RunShowingError(const ErrorDisplay& showError, Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& error) {
        if (showError) showError(error);
    }
}

}  // namespace aerotally::app
