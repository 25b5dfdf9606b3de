#pragma once
// The bar between the navigation tree and the view, which the user drags sideways
// to widen or narrow the tree. It only reports the drag; the window places the
// panes and keeps the position.

#include <QWidget>

#include <optional>

class QMouseEvent;

namespace aerotally::app {

class SplitterHandle : public QWidget {
    Q_OBJECT

public:
    explicit SplitterHandle(QWidget* parent = nullptr);

signals:
    // The handle's left edge is dragged to left, in the parent's coordinates.
    void dragged(int left);
    // The drag ended where the handle now stands.
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<int> grip_;  // where in the handle the drag took hold
};

}  // namespace aerotally::app
