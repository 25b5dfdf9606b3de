/*
 * Shows the log settings in a modal dialog and keeps them in state_, which is loaded in the
 * constructor. The user's edits go from the controls into state_, file names and minutes as
 * Windows-1252 text. Where rules may change the state, namely on loading, on minutes edits and on
 * defaults, showState copies it back into the controls. OK hands state_ to ConfirmSettings and
 * closes; Cancel closes without that call.
 */
#include "app/settings_window.h"

#include <QFont>
#include <QPalette>

#include <utility>

#include "app/fitted_text.h"
#include "app/look.h"
#include "app/qt_interaction.h"
#include "app/qt_text.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 265;
constexpr int kClientHeight = 132;
constexpr int kLabelPointSize = 8;

}  // namespace

// One character that does not pass makes the whole input Invalid, and the line edit then refuses
// the user's change as a whole: a pasted text with one such character leaves the field as it was.
// An empty field is Acceptable, since the loop finds nothing to reject. Only characters are
// checked here, not the number they form.
QValidator::State MinutesKeyFilter::validate(QString& input, int& /*position*/) const {
    for (const char key : ToCp1252(input)) {
        if (!MinutesKeyPasses(key)) return Invalid;
    }
    return Acceptable;
}

// CustomizeWindowHint drops the default title bar buttons, so only those named here appear: no
// minimise, maximise or help button. The controls are members with the window as parent; they are
// destroyed before the QDialog base, which then finds no children of its own to delete.
SettingsWindow::SettingsWindow(QWidget* owner, ProgramDirectories programDirectory, ErrorDisplay showError)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      programDirectory_(std::move(programDirectory)),
      showError_(std::move(showError)),
      ui_(QtInteraction(this)),
      logBox_(QStringLiteral("Log an/aus"), this),
      logTimeBox_(QStringLiteral("Zeit mitlogen"), this),
      fileNameLabel_(QStringLiteral("Logfile:"), this),
      fileNameEdit_(this),
      minutesLabel_(QStringLiteral("Statistiken alle (sek):"), this),
      minutesEdit_(this),
      minutesKeyFilter_(this),
      eventLogBox_(QStringLiteral("Eventlog"), this),
      eventLogEdit_(this),
      defaultsButton_(QStringLiteral("Defaults"), this),
      okButton_(QStringLiteral("OK"), this),
      cancelButton_(QStringLiteral("Cancel"), this) {
    setObjectName(QStringLiteral("Form3"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    SetColour(*this, QPalette::Window, WindowColour());
    // Reaches the controls that set no font of their own, which are the line edits. Labels, check
    // boxes and buttons get LabelFont below.
    setFont(WindowFont());

    logBox_.setObjectName(QStringLiteral("cbLog"));
    logBox_.setGeometry(16, 16, 97, 17);
    logBox_.setFont(LabelFont(kLabelPointSize));
    logBox_.setToolTip(QStringLiteral("Loging an/ausschalten"));

    logTimeBox_.setObjectName(QStringLiteral("cbLogtime"));
    logTimeBox_.setGeometry(16, 40, 97, 17);
    logTimeBox_.setFont(LabelFont(kLabelPointSize));
    logTimeBox_.setToolTip(QStringLiteral("Zeit mitlogen an/ausschalten"));

    fileNameLabel_.setObjectName(QStringLiteral("Label1"));
    fileNameLabel_.setGeometry(120, 17, 38, 14);  // up to its field: the text shows whole
    fileNameLabel_.setFont(LabelFont(kLabelPointSize));

    fileNameEdit_.setObjectName(QStringLiteral("txtFilename"));
    fileNameEdit_.setGeometry(160, 14, 89, 21);
    fileNameEdit_.setToolTip(QStringLiteral("Namen des Logfiles eingeben"));

    minutesLabel_.setObjectName(QStringLiteral("Label2"));
    minutesLabel_.setGeometry(120, 41, 102, 14);  // up to its field; a longer text gets a smaller font
    minutesLabel_.setFont(LabelFont(kLabelPointSize));

    minutesEdit_.setObjectName(QStringLiteral("txtMinuten"));
    minutesEdit_.setGeometry(224, 36, 25, 21);
    minutesEdit_.setMaxLength(static_cast<int>(kMinutesMaxLength));
    // The line edit does not take ownership; the filter is a member and lives as long as the
    // window.
    minutesEdit_.setValidator(&minutesKeyFilter_);
    minutesEdit_.setToolTip(QStringLiteral("Statistiken alle ... Minuten erstellen"));

    // The game's event log: a row of its own under the console log's, off until checked.
    eventLogBox_.setObjectName(QStringLiteral("cbEventlog"));
    eventLogBox_.setGeometry(16, 64, 97, 17);
    eventLogBox_.setFont(LabelFont(kLabelPointSize));
    eventLogBox_.setToolTip(QStringLiteral("Ereignis-Log des Spiels (wer wen abgeschossen hat) an/ausschalten"));

    eventLogEdit_.setObjectName(QStringLiteral("txtEventlog"));
    eventLogEdit_.setGeometry(160, 62, 89, 21);
    eventLogEdit_.setToolTip(QStringLiteral("Namen des Ereignis-Logs eingeben"));

    const std::pair<QPushButton*, QRect> buttons[] = {{&defaultsButton_, QRect(16, 92, 57, 25)},
                                                      {&okButton_, QRect(128, 92, 59, 25)},
                                                      {&cancelButton_, QRect(192, 92, 59, 25)}};
    for (const auto& [button, geometry] : buttons) {
        button->setGeometry(geometry);
        button->setFont(LabelFont(kLabelPointSize, true));
    }
    okButton_.setDefault(true);  // Enter confirms, Escape cancels
    defaultsButton_.setObjectName(QStringLiteral("cmdDefault"));
    defaultsButton_.setToolTip(QStringLiteral("Standartwerte wiederherstellen"));
    okButton_.setObjectName(QStringLiteral("cmdOk"));
    cancelButton_.setObjectName(QStringLiteral("cmdCancel"));

    // Each call puts its second control right after its first, so the calls form a chain from the
    // first check box to Cancel. A new control has to be linked in between two neighbours.
    setTabOrder(&logBox_, &logTimeBox_);
    setTabOrder(&logTimeBox_, &fileNameEdit_);
    setTabOrder(&fileNameEdit_, &minutesEdit_);
    setTabOrder(&minutesEdit_, &eventLogBox_);
    setTabOrder(&eventLogBox_, &eventLogEdit_);
    setTabOrder(&eventLogEdit_, &defaultsButton_);
    setTabOrder(&defaultsButton_, &okButton_);
    setTabOrder(&okButton_, &cancelButton_);

    // Only the user's edits reach the rules; what the rules set is shown without
    // running them again.
    connect(&logBox_, &QCheckBox::clicked, this, [this](bool checked) { state_.logChecked = checked; });
    connect(&logTimeBox_, &QCheckBox::clicked, this, [this](bool checked) { state_.logTimeChecked = checked; });
    connect(&fileNameEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.fileName = ToCp1252(text); });
    // Unlike the file names, the minutes are not simply stored: they go through SetMinutesText,
    // and the result is shown again.
    connect(&minutesEdit_, &QLineEdit::textEdited, this, &SettingsWindow::onMinutesEdited);
    connect(&eventLogBox_, &QCheckBox::clicked, this, [this](bool checked) { state_.eventLog.on = checked; });
    connect(&eventLogEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.eventLog.file = ToCp1252(text); });
    connect(&defaultsButton_, &QPushButton::clicked, this, &SettingsWindow::restoreDefaults);
    connect(&okButton_, &QPushButton::clicked, this, &SettingsWindow::confirm);
    // Cancel does not undo the edits in state_. The settings are loaded only in the constructor,
    // so it takes a new window to read them afresh.
    connect(&cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The state must be loaded before showState copies it into the controls. This comes after the
    // connections without harm, as setting a control from code emits neither clicked nor
    // textEdited.
    LoadSettings(state_, programDirectory_, ui_);
    showState();
}

// Only these four texts follow the language; the other labels, the buttons and the tool tips keep
// those given in the constructor.
void SettingsWindow::setCaptions(const QString& caption, const QString& log, const QString& logTime,
                                 const QString& minutes) {
    setWindowTitle(caption);
    logBox_.setText(log);
    logTimeBox_.setText(logTime);
    // Fits from the full label font each time, so a shorter caption after a long one is not left
    // small. The room is the label's fixed width of 102.
    minutesLabel_.setFont(FontFitting(LabelFont(kLabelPointSize), minutes, minutesLabel_.width()));
    minutesLabel_.setText(minutes);
}

// Needs no showState, since no control displays the name; it travels in state_ to the calls that
// take the state.
void SettingsWindow::setLanguageName(std::string languageName) { state_.FLanguageName = std::move(languageName); }

void SettingsWindow::showState() {
    logBox_.setChecked(state_.logChecked);
    logTimeBox_.setChecked(state_.logTimeChecked);
    // A field is only set when its text changes, so the cursor of the one being
    // edited stays where it is.
    const QString fileName = FromCp1252(state_.fileName);
    // Calling setText regardless would move the cursor to the end of the field, even while the
    // user types in the middle of it.
    if (fileNameEdit_.text() != fileName) fileNameEdit_.setText(fileName);
    const QString minutes = FromCp1252(state_.minutes);
    if (minutesEdit_.text() != minutes) minutesEdit_.setText(minutes);
    eventLogBox_.setChecked(state_.eventLog.on);
    const QString eventLogFile = FromCp1252(state_.eventLog.file);
    if (eventLogEdit_.text() != eventLogFile) eventLogEdit_.setText(eventLogFile);
}

// Runs on each change the user makes to the field, not only when it is left. If the rules leave a
// different text in state_, showState writes that over what was typed; setText does not emit
// textEdited, so this does not call itself.
void SettingsWindow::onMinutesEdited(const QString& text) {
    SetMinutesText(state_, ToCp1252(text), programDirectory_, ui_);
    showState();
}

// The window stays open afterwards, so the defaults can still be edited, confirmed or cancelled.
void SettingsWindow::restoreDefaults() {
    LoadDefaultSettings(state_, programDirectory_, ui_);
    showState();
}

void SettingsWindow::confirm() {
    // The window closes with OK whatever happens; an error is shown first.
    RunShowingError(showError_, [&] { (void)ConfirmSettings(state_, programDirectory_); });
    // Stands outside the guarded call, so the dialog ends as accepted even when an error was
    // shown. Code that opens the window cannot tell from its result whether saving worked.
    accept();
}

}  // namespace aerotally::app
