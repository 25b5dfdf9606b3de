#pragma once
// TForm6, the progress window of a load or an export: a borderless picture with a
// big counter, a one-line message and a progress bar, centred over the main
// window. It holds no state of the work; every operation paints at once by
// letting the pending events run. Not modal: the main window stays usable.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace aerotally::app {

class TForm6 : public QWidget {
    Q_OBJECT

public:
    // Centred over owner (or the screen without one); shown by the caller.
    explicit TForm6(QWidget* owner = nullptr);

    void SetMessage(const QString& text);
    void CountLogin();
    void SetProgressRange(int minimum, int maximum, int step);
    void StepProgress();

private:
    QLabel Image1;
    QLabel lblLogins;
    QLabel lblNachricht;
    QProgressBar ProgressBar1;
    int step_ = 1;
};

}  // namespace aerotally::app
