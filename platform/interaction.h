#pragma once
// What a core step needs from the user interface, passed in as callbacks so the same
// code runs under a window, on the terminal and in a test. Every callback may be
// left empty: a message then goes nowhere, a dialog counts as cancelled and
// progress is not shown. Texts are Windows-1252.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace aerotally {

// How long work that runs beside the window may go before the progress window
// is told again, so that the windows repaint and take input. Half of the 100 ms
// after which a window looks hung: the pulse's own painting and the end of a
// step come on top.
inline constexpr std::chrono::milliseconds kProgressPulse{50};

// One progress window, for one load or export. Each operation lets pending window
// messages run before it returns.
struct Progress {
    std::function<void(std::string_view message)> setMessage;
    std::function<void()> countLogin;
    std::function<void(int minimum, int maximum, int step)> setProgressRange;
    std::function<void()> stepProgress;
    std::function<void()> close;  // the window disappears

    void SetMessage(std::string_view message) const {
        if (setMessage) setMessage(message);
    }
    void CountLogin() const {
        if (countLogin) countLogin();
    }
    void SetProgressRange(int minimum, int maximum, int step) const {
        if (setProgressRange) setProgressRange(minimum, maximum, step);
    }
    void StepProgress() const {
        if (stepProgress) stepProgress();
    }
};

struct FileDialogRequest {
    std::string_view title;  // e.g. "IL2.EXE Datei wählen..."
    std::string_view filter;  // in the platform's form "Description|pattern|..."
};

struct Interaction {
    // A plain message box with an OK button; returns once the user has read it.
    std::function<void(std::string_view message)> showMessage;
    // An open-file dialog; no value when the user cancels.
    std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)> chooseFile;
    // Creates and shows a progress window.
    std::function<Progress()> openProgress;

    void ShowMessage(std::string_view message) const {
        if (showMessage) showMessage(message);
    }
    [[nodiscard]] std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) const {
        return chooseFile ? chooseFile(request) : std::nullopt;
    }
};

// Owns a progress window for the span of one operation and closes it on every way
// out, errors included.
class ProgressWindow {
public:
    explicit ProgressWindow(const Interaction& interaction)
        : progress_(interaction.openProgress ? interaction.openProgress() : Progress{}) {}
    ~ProgressWindow() {
        if (progress_.close) progress_.close();
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Closes the window before the operation ends, for a message that follows it.
    void Close() {
        if (progress_.close) progress_.close();
        progress_ = Progress{};
    }

    const Progress* operator->() const { return &progress_; }
    const Progress& get() const { return progress_; }

private:
    Progress progress_;
};

}  // namespace aerotally
