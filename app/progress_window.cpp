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

TForm6::TForm6(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      Image1(this),
      lblLogins(this),
      lblNachricht(this),
      ProgressBar1(this) {
    setObjectName(QStringLiteral("Form6"));
    setFixedSize(kClientWidth, kClientHeight);

    Image1.setObjectName(QStringLiteral("Image1"));
    Image1.setGeometry(0, 0, 258, 158);
    Image1.setScaledContents(true);
    Image1.setPixmap(QPixmap(QStringLiteral(":/res/progress.jpg")));

    lblLogins.setObjectName(QStringLiteral("lblLogins"));
    lblLogins.setGeometry(77, 16, 105, 32);
    lblLogins.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblLogins.setFont(ArialBold(27));
    lblLogins.setText(QStringLiteral("0"));

    lblNachricht.setObjectName(QStringLiteral("lblNachricht"));
    lblNachricht.setGeometry(16, 64, 225, 19);
    lblNachricht.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblNachricht.setFont(ArialBold(16));

    ProgressBar1.setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1.setGeometry(16, 104, 225, 24);
    ProgressBar1.setRange(0, 100);
    ProgressBar1.setTextVisible(false);
    ProgressBar1.hide();

    const QRect area = owner != nullptr ? owner->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

void TForm6::SetMessage(const QString& text) {
    lblNachricht.setText(text);
    LetPendingEventsRun();
}

void TForm6::CountLogin() {
    lblLogins.setText(QString::number(lblLogins.text().toInt() + 1));
    LetPendingEventsRun();
}

void TForm6::SetProgressRange(int minimum, int maximum, int step) {
    ProgressBar1.show();
    ProgressBar1.setMinimum(minimum);
    ProgressBar1.setMaximum(maximum);
    step_ = step;
    ProgressBar1.setValue(0);
    LetPendingEventsRun();
}

void TForm6::StepProgress() {
    ProgressBar1.setValue(std::min(ProgressBar1.value() + step_, ProgressBar1.maximum()));
    LetPendingEventsRun();
}

}  // namespace aerotally::app
