#pragma once
// ProgressWindow (component Form6), shown during a load or an export: a borderless
// picture with a big counter, a one-line message and a progress bar, centred over
// the main window. It holds no state of the work. Messages are painted at once by
// letting the pending events run; counting and stepping, which come once per
// session, are painted at most every few frames. Not modal: the main window
// stays usable.

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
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
    // The counter and the bar as counted, shown now or within one repaint interval.
    void showCountsSoon();
    void showCountsNow();
    void updateCounts();

    QLabel picture_;
    QLabel loginCount_;
    QLabel message_;
    QProgressBar progressBar_;
    int step_ = 1;
    int logins_ = 0;
    int position_ = 0;
    QElapsedTimer sinceShown_;
    QTimer showTimer_;
};

}  // namespace aerotally::app
