/*
 * Lets the user pick a language in a fixed-size modal dialog and stores the choice on OK. A pick
 * in the box first passes through KeepLanguageSelection, which may put another entry back. confirm
 * stores the entry that is current by then and closes the window, and ShowLanguageWindow wraps the
 * whole exchange and returns the chosen name.
 */
#include "app/language_window.h"

#include <QFont>
#include <QPalette>

#include <utility>

#include "app/look.h"
#include "app/qt_interaction.h"
#include "app/qt_text.h"
#include "lang/language_choice.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 162;
constexpr int kClientHeight = 62;
const QPoint kScreenPosition(500, 249);

}  // namespace

LanguageWindow::LanguageWindow(QWidget* owner, ProgramDirectories programDirectory, ErrorDisplay showError)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      programDirectory_(std::move(programDirectory)),
      showError_(std::move(showError)),
      ui_(QtInteraction(this)),
      languageBox_(this),
      okButton_(QStringLiteral("OK"), this) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Language"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    move(kScreenPosition);
    setAutoFillBackground(true);
    SetColour(*this, QPalette::Window, WindowColour());

    languageBox_.setObjectName(QStringLiteral("ComboBox1"));
    languageBox_.setGeometry(8, 8, 145, 21);
    languageBox_.clear();
    for (std::string_view name : kLanguageNames) languageBox_.addItem(FromCp1252(name));
    // The first entry is preselected whatever language is in use, so OK without a pick confirms
    // that one.
    languageBox_.setCurrentIndex(0);

    okButton_.setObjectName(QStringLiteral("Button1"));
    okButton_.setGeometry(8, 37, 145, 20);
    QFont font = LabelFont();
    font.setBold(true);
    okButton_.setFont(font);

    // activated is emitted for the user's choices only, so the setCurrentIndex in
    // onLanguageActivated does not call the handler again.
    connect(&languageBox_, &QComboBox::activated, this, &LanguageWindow::onLanguageActivated);
    connect(&okButton_, &QPushButton::clicked, this, &LanguageWindow::confirm);
}

// Returns the shown text converted back to Windows-1252, while confirm passes the entry's index.
std::string LanguageWindow::selectedLanguage() const { return ToCp1252(languageBox_.currentText()); }

void LanguageWindow::onLanguageActivated(int index) {
    const int kept = KeepLanguageSelection(index, programDirectory_, ui_);
    if (kept != index) languageBox_.setCurrentIndex(kept);
}

void LanguageWindow::confirm() {
    // The window closes with OK whatever happens; an error is shown first.
    RunShowingError(showError_, [&] { (void)ConfirmLanguage(languageBox_.currentIndex(), programDirectory_); });
    // Reached after a std::exception too, since RunShowingError catches it; the caller then still
    // gets the selected name, even if storing it failed.
    accept();
}

std::optional<std::string> ShowLanguageWindow(QWidget* owner, const ProgramDirectories& programDirectory,
                                              const ErrorDisplay& showError) {
    LanguageWindow window(owner, programDirectory, showError);
    // Closing by Escape rejects the dialog, which gives no value and stores nothing.
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.selectedLanguage();
}

}  // namespace aerotally::app
