#pragma once
// LanguageWindow (component Form4): the four languages of the user interface and
// an OK button that stores the choice. Modal, without border icons; the rules are
// the core's (lang/language_choice.h).

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <string>

#include "app/error_display.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally::app {

class LanguageWindow : public QDialog {
    Q_OBJECT

public:
    LanguageWindow(QWidget* owner, ProgramDirectories programDirectory, ErrorDisplay showError);

    // The selected entry's text (Windows-1252).
    [[nodiscard]] std::string selectedLanguage() const;

private:
    void onLanguageActivated(int index);
    void confirm();

    const ProgramDirectories programDirectory_;
    const ErrorDisplay showError_;
    const Interaction ui_;

    QComboBox languageBox_;
    QPushButton okButton_;
};

// Shows the language window modally: the chosen name when it closed with OK (its
// handler has stored it already), no value otherwise. The core's LanguageWindow.
[[nodiscard]] std::optional<std::string> ShowLanguageWindow(QWidget* owner, const ProgramDirectories& programDirectory,
                                                            const ErrorDisplay& showError);

}  // namespace aerotally::app
