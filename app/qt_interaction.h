#pragma once
// The core's Interaction under Qt: plain message boxes, file dialogs and the
// progress window, all owned by the main window; and the application's error
// display.

#include <QString>

#include <exception>
#include <string_view>

#include "platform/interaction.h"

class QWidget;

namespace aerotally::app {

// owner: the window the message boxes, dialogs and progress windows belong to.
[[nodiscard]] Interaction QtInteraction(QWidget* owner);

// A plain message box with an OK button and the application's title.
void ShowPlainMessage(QWidget* owner, const QString& text);

// The application's error display: the error's message in a message box. The
// command that raised it ends; the program goes on (except at start-up).
void ShowError(QWidget* owner, const std::exception& error);

// The platform's filter form "Description|pattern;pattern|..." in Qt's form
// "Description (pattern pattern);;...". A description that already ends in its
// patterns in parentheses is kept as it is.
[[nodiscard]] QString ToQtFilter(std::string_view platformFilter);

}  // namespace aerotally::app
