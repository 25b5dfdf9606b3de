#pragma once
// ProgressWindow (component Form6), shown during a load or an export: a borderless
// picture with a big counter, a one-line message and a progress bar, centred over
// the main window. It holds no state of the work; every operation paints at once
// by letting the pending events run. Not modal: the main window stays usable.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace aerotally::app {

class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    // Centred over owner (or the screen without one); shown by the caller.
    explicit ProgressWindow(QWidget* owner = nullptr);

    void setMessage(const QString& text);
    void countLogin();
    void setProgressRange(int minimum, int maximum, int step);
    void stepProgress();

private:
    QLabel picture_;
    QLabel loginCount_;
    QLabel message_;
    QProgressBar progressBar_;
    int step_ = 1;
};

}  // namespace aerotally::app
