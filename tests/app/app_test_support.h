#pragma once
// Shared by the Qt tests: modal dialogs answered in turn, so that no dialog ever
// blocks a test, and the program directory and logs they run on.

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/qt_text.h"
#include "game/game_directory.h"
#include "test_support.h"

namespace aerotally::testing {

// Answers the modal dialogs that are shown while it lives, one queued answer
// each, in the order they are shown. A dialog without an answer, or one its
// answer left open, is rejected and counted as unexpected.
//
// The answer is tied to the dialog's own show, not to a clock: it is posted when
// the dialog is shown and so runs in the dialog's own event loop, which exec()
// enters right after the show. A loaded machine changes when that is, never
// which dialog an answer reaches.
class DialogAnswerer : public QObject {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    // Windows' own file dialogs are no Qt widgets to answer: Qt's are shown instead.
    DialogAnswerer() {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        qApp->installEventFilter(this);
    }
    ~DialogAnswerer() override { qApp->removeEventFilter(this); }
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    void Then(Answer answer) { answers_.push_back(std::move(answer)); }

    // A message box: its text is recorded, then it is confirmed.
    void ThenConfirmMessage() {
        Then([this](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            messages_.push_back(box != nullptr ? box->text() : QStringLiteral("<not a message box>"));
            if (box != nullptr) box->accept();
        });
    }

    // A file dialog: file is chosen and confirmed; the dialog's title is recorded.
    void ThenChooseFile(const std::filesystem::path& file) {
        Then([this, file](QWidget* dialog) { ChooseFile(dialog, file); });
    }

    // What ThenChooseFile answers: the file, as typing its name and pressing the
    // button would choose it.
    void ChooseFile(QWidget* dialog, const std::filesystem::path& file) {
        titles_.push_back(dialog->windowTitle());
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (fileDialog == nullptr) return;
        // selectFile() leaves the name box alone while it has the keyboard focus,
        // which it takes when the dialog becomes active: whether that came first
        // must not decide what is chosen.
        if (QWidget* focused = fileDialog->focusWidget()) focused->clearFocus();
        fileDialog->selectFile(QString::fromStdString(file.string()));
        // Public as QDialog's, virtual: QFileDialog's own runs, which checks the
        // choice and asks before an overwrite.
        static_cast<QDialog*>(fileDialog)->accept();
    }

    void ThenCancel() {
        Then([this](QWidget* dialog) {
            titles_.push_back(dialog->windowTitle());
            if (auto* box = qobject_cast<QDialog*>(dialog)) box->reject();
        });
    }

    [[nodiscard]] bool allAnswered() const { return answers_.empty(); }
    [[nodiscard]] int unexpected() const { return unexpected_; }
    [[nodiscard]] const std::vector<QString>& messages() const { return messages_; }
    [[nodiscard]] const std::vector<QString>& titles() const { return titles_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal()) {
                QMetaObject::invokeMethod(
                    this, [this, dialog = QPointer<QWidget>(widget)] { AnswerShown(dialog); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void AnswerShown(QWidget* dialog) {
        if (dialog == nullptr || !dialog->isVisible()) return;  // closed by itself before it blocked anything
        const QPointer<QWidget> shown(dialog);
        if (!answers_.empty()) {
            Answer answer = std::move(answers_.front());
            answers_.pop_front();
            answer(dialog);
            if (shown == nullptr || !shown->isVisible()) return;
        }
        ++unexpected_;
        if (auto* box = qobject_cast<QDialog*>(shown.data()))
            box->reject();
        else
            shown->close();
    }

    std::deque<Answer> answers_;
    std::vector<QString> messages_;
    std::vector<QString> titles_;
    int unexpected_ = 0;
};

// A program directory with the bundled readme and language files, a game
// directory that holds the game's program, and no Wine registry to ask. With
// settings, the language and the game directory are stored already, so the start
// asks nothing.
class ProgramDirectory {
public:
    explicit ProgramDirectory(bool withSettings = true) {
        for (const auto& file : std::filesystem::directory_iterator(AEROTALLY_PROGRAM_FILES)) {
            std::filesystem::copy_file(file.path(), dir_.path() / file.path().filename());
        }
        std::filesystem::create_directories(game());
        testing::WriteBytes(game() / "il2.exe", "");
        // Qt's qputenv, as POSIX setenv is not on Windows; the program reads the names as UTF-8.
        qputenv("AEROTALLY_PROGRAM_DIR", app::FromPath(dir_.path()).toUtf8());
        qputenv("WINEPREFIX", app::FromPath(dir_ / "no-wine-prefix").toUtf8());
        if (withSettings) {
            testing::WriteBytes(dir_ / "aerotally.ini", testing::JoinLines({"[SPRACHE]", "SPRACHE=Deutsch", "[PATH]",
                                                                            "IL2=" + GameDirectoryText(game())}));
        }
    }

    [[nodiscard]] const std::filesystem::path& path() const { return dir_.path(); }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }
    [[nodiscard]] std::filesystem::path game() const { return dir_ / "game"; }

private:
    testing::TempDir dir_;
};

// The window's component of that object name, of type T; the test ends when there is none.
template <typename T = QWidget>
T& Child(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (child == nullptr) qFatal("no component %s", name);
    return *child;
}

}  // namespace aerotally::testing
