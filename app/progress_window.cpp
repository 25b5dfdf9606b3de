#include "app/progress_window.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFont>
#include <QPixmap>
#include <QScreen>

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 258;
constexpr int kClientHeight = 157;

QFont ArialBold(int pixelHeight) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(pixelHeight);
    return font;
}

void LetPendingEventsRun() { QCoreApplication::processEvents(); }

}  // namespace

ProgressWindow::ProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      picture_(this),
      loginCount_(this),
      message_(this),
      progressBar_(this) {
    setObjectName(QStringLiteral("Form6"));
    setFixedSize(kClientWidth, kClientHeight);

    picture_.setObjectName(QStringLiteral("Image1"));
    picture_.setGeometry(0, 0, 258, 158);
    picture_.setScaledContents(true);
    picture_.setPixmap(QPixmap(QStringLiteral(":/res/progress.jpg")));

    loginCount_.setObjectName(QStringLiteral("lblLogins"));
    loginCount_.setGeometry(77, 16, 105, 32);
    loginCount_.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    loginCount_.setFont(ArialBold(27));
    loginCount_.setText(QStringLiteral("0"));

    message_.setObjectName(QStringLiteral("lblNachricht"));
    message_.setGeometry(16, 64, 225, 19);
    message_.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_.setFont(ArialBold(16));

    progressBar_.setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_.setGeometry(16, 104, 225, 24);
    progressBar_.setRange(0, 100);
    progressBar_.setTextVisible(false);
    progressBar_.hide();

    const QRect area = owner != nullptr ? owner->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

void ProgressWindow::setMessage(const QString& text) {
    message_.setText(text);
    LetPendingEventsRun();
}

void ProgressWindow::countLogin() {
    loginCount_.setText(QString::number(loginCount_.text().toInt() + 1));
    LetPendingEventsRun();
}

void ProgressWindow::setProgressRange(int minimum, int maximum, int step) {
    progressBar_.show();
    progressBar_.setMinimum(minimum);
    progressBar_.setMaximum(maximum);
    step_ = step;
    progressBar_.setValue(0);
    LetPendingEventsRun();
}

void ProgressWindow::stepProgress() {
    progressBar_.setValue(std::min(progressBar_.value() + step_, progressBar_.maximum()));
    LetPendingEventsRun();
}

}  // namespace aerotally::app
