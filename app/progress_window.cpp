#include "app/progress_window.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <chrono>

#include "app/look.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 258;
constexpr int kClientHeight = 157;
// A big log counts a hundred thousand sessions in a fraction of a second: painting
// each count would cost many times the work. About 30 frames a second look as live.
constexpr std::chrono::milliseconds kRepaintInterval{33};

QFont BoldLabelFont(int pixelHeight) {
    QFont font = LabelFont();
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
    // Read as an image: a pixmap read from a file would stay in Qt's pixmap cache
    // long after the window has gone.
    picture_.setPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/res/progress.png"))));

    loginCount_.setObjectName(QStringLiteral("lblLogins"));
    loginCount_.setGeometry(77, 16, 105, 32);
    loginCount_.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    loginCount_.setFont(BoldLabelFont(27));
    loginCount_.setText(QStringLiteral("0"));

    message_.setObjectName(QStringLiteral("lblNachricht"));
    message_.setGeometry(16, 64, 225, 19);
    message_.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_.setFont(BoldLabelFont(16));

    progressBar_.setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_.setGeometry(16, 104, 225, 24);
    progressBar_.setRange(0, 100);
    progressBar_.setTextVisible(false);
    progressBar_.hide();

    showTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, [this] { updateCounts(); });

    const QRect area = owner != nullptr ? owner->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

void ProgressWindow::setMessage(const QString& text) {
    message_.setText(text);
    showCountsNow();
}

void ProgressWindow::countLogin() {
    ++logins_;
    showCountsSoon();
}

void ProgressWindow::setProgressRange(int minimum, int maximum, int step) {
    progressBar_.show();
    progressBar_.setMinimum(minimum);
    progressBar_.setMaximum(maximum);
    step_ = step;
    position_ = 0;
    showCountsNow();
}

// A full bar is shown at once: it is the last thing a load shows.
void ProgressWindow::stepProgress() {
    position_ = std::min(position_ + step_, progressBar_.maximum());
    if (position_ == progressBar_.maximum()) {
        showCountsNow();
    } else {
        showCountsSoon();
    }
}

void ProgressWindow::showCountsSoon() {
    if (sinceShown_.isValid() && !sinceShown_.hasExpired(kRepaintInterval.count())) {
        // Shown when the interval is over, should no further call come by then.
        if (!showTimer_.isActive())
            showTimer_.start(kRepaintInterval - std::chrono::milliseconds(sinceShown_.elapsed()));
        return;
    }
    showCountsNow();
}

void ProgressWindow::showCountsNow() {
    showTimer_.stop();
    updateCounts();
    LetPendingEventsRun();
    sinceShown_.start();
}

void ProgressWindow::updateCounts() {
    loginCount_.setText(QString::number(logins_));
    if (!progressBar_.isHidden()) progressBar_.setValue(position_);
}

}  // namespace aerotally::app
