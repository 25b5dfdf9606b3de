#pragma once
// SettingsWindow (component Form3): console log on or off, time logging, the log
// file's name and the minutes between statistics dumps; the game's event log on
// or off and its file's name. Modal; OK saves the
// settings and passes them on to the game at once. The rules are the core's
// (game/settings_window_rules.h): the window keeps their state and shows it.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QValidator>

#include <filesystem>
#include <string>

#include "app/error_display.h"
#include "game/settings_window_rules.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally::app {

// Only characters the core's key filter lets pass get into
// the minutes field, whether typed, pasted or dropped.
class MinutesKeyFilter : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    // Centred over owner; the controls come from the settings file (LoadSettings),
    // so a stored zero for the minutes shows its message already here.
    SettingsWindow(QWidget* owner, ProgramDirectories programDirectory, ErrorDisplay showError);

    // The window caption, cbLog, cbLogtime and Label2, in this order (texts 53 to 56).
    void setCaptions(const QString& caption, const QString& log, const QString& logTime, const QString& minutes);

    // FLanguageName: the main window's language name (Windows-1252).
    void setLanguageName(std::string languageName);

private:
    void showState();
    void onMinutesEdited(const QString& text);
    void restoreDefaults();
    void confirm();

    const ProgramDirectories programDirectory_;
    const ErrorDisplay showError_;
    const Interaction ui_;
    SettingsWindowState state_;

    QCheckBox logBox_;
    QCheckBox logTimeBox_;
    QLabel fileNameLabel_;
    QLineEdit fileNameEdit_;
    QLabel minutesLabel_;
    QLineEdit minutesEdit_;
    MinutesKeyFilter minutesKeyFilter_;
    QCheckBox eventLogBox_;
    QLineEdit eventLogEdit_;
    QPushButton defaultsButton_;
    QPushButton okButton_;
    QPushButton cancelButton_;
};

}  // namespace aerotally::app
