/*
 * Implements the core's Interaction with Qt dialogs and a progress window, all placed over one
 * owner widget. The core's texts are converted from CP1252 on the way in, and a chosen file goes
 * back as a path. The callbacks hold owner as a plain pointer, so it must outlive their use.
 */
#include "app/qt_interaction.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

#include <memory>

#include "app/progress_window.h"
#include "app/qt_text.h"

namespace aerotally::app {
namespace {

void ShowMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, owner);
    // exec() runs its own event loop and returns only when the box is closed.
    box.exec();
}

Progress OpenProgressWindow(QWidget* owner) {
    // The callbacks share the window; close destroys it, later calls find none.
    auto window = std::make_shared<std::unique_ptr<ProgressWindow>>(std::make_unique<ProgressWindow>(owner));
    (*window)->show();
    // Lets the new window's pending events run before the caller's work begins.
    QCoreApplication::processEvents();
    Progress progress;
    progress.setMessage = [window](std::string_view message) {
        if (*window) (*window)->setMessage(FromCp1252(message));
    };
    progress.countLogin = [window] {
        if (*window) (*window)->countLogin();
    };
    progress.setProgressRange = [window](int minimum, int maximum, int step) {
        if (*window) (*window)->setProgressRange(minimum, maximum, step);
    };
    progress.stepProgress = [window] {
        if (*window) (*window)->stepProgress();
    };
    // Empties the slot that all callbacks share, so a second close does nothing.
    progress.close = [window] { window->reset(); };
    return progress;
}

}  // namespace

Interaction QtInteraction(QWidget* owner) {
    Interaction ui;
    ui.showMessage = [owner](std::string_view message) { ShowPlainMessage(owner, FromCp1252(message)); };
    ui.chooseFile = [owner](const FileDialogRequest& request) -> std::optional<std::filesystem::path> {
        const QString chosen =
            QFileDialog::getOpenFileName(owner, FromCp1252(request.title), QString(), ToQtFilter(request.filter));
        // A cancelled dialog returns an empty string, which becomes nullopt.
        if (chosen.isEmpty()) return std::nullopt;
        return ToPath(chosen);
    };
    ui.openProgress = [owner] { return OpenProgressWindow(owner); };
    return ui;
}

void ShowPlainMessage(QWidget* owner, const QString& text) { ShowMessageBox(owner, QMessageBox::NoIcon, text); }

void ShowError(QWidget* owner, const std::exception& error) {
    ShowMessageBox(owner, QMessageBox::Critical, FromCp1252(error.what()));
}

QString ToQtFilter(std::string_view platformFilter) {
    const QStringList parts = FromCp1252(platformFilter).split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs; a last part without a partner is dropped, and an empty filter gives an empty
    // string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(%1)").arg(patterns);
        // A description that already ends in its patterns is kept, so "Logs (*.log)|*.log" does
        // not show them twice. The two-argument arg() fills both places in one pass, leaving a
        // "%2" inside the description as text.
        filters << (description.endsWith(suffix) ? description : QStringLiteral("%1 %2").arg(description, suffix));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace aerotally::app
