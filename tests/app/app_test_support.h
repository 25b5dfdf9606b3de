#pragma once
// Shared by the Qt tests: modal dialogs answered in turn, so that no dialog ever
// blocks a test, and the program directory and logs they run on.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace aerotally::testing {

// Answers the modal dialogs that open while it lives, one queued answer each, in
// order. A dialog without an answer is rejected and counted as unexpected.
class DialogAnswerer {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    DialogAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    void Then(Answer answer) { answers_.push_back(std::move(answer)); }

    // A message box: its text is recorded, then it is confirmed.
    void ThenConfirmMessage() {
        Then([this](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            messages_.push_back(box != nullptr ? box->text() : QStringLiteral("<not a message box>"));
            if (box != nullptr)
                box->accept();
            else if (auto* other = qobject_cast<QDialog*>(dialog))
                other->reject();
        });
    }

    // A file dialog: file is chosen and confirmed; the dialog's title is recorded.
    void ThenChooseFile(const std::filesystem::path& file) {
        Then([this, file](QWidget* dialog) {
            auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
            titles_.push_back(dialog->windowTitle());
            if (fileDialog == nullptr) {
                if (auto* other = qobject_cast<QDialog*>(dialog)) other->reject();
                return;
            }
            fileDialog->selectFile(QString::fromStdString(file.string()));
            static_cast<QDialog*>(fileDialog)->accept();  // QFileDialog's own accept() checks the choice
        });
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

private:
    void Poll() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        if (answers_.empty()) {
            ++unexpected_;
            if (auto* box = qobject_cast<QDialog*>(dialog))
                box->reject();
            else
                dialog->close();
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(dialog);
    }

    QTimer timer_;
    std::deque<Answer> answers_;
    std::vector<QString> messages_;
    std::vector<QString> titles_;
    int unexpected_ = 0;
};

}  // namespace aerotally::testing
