/*
 * Turns a left-button drag into the left edge the handle should take, from press through moves to
 * release.
 */
#include "app/splitter_handle.h"

#include <QMouseEvent>

namespace aerotally::app {

SplitterHandle::SplitterHandle(QWidget* parent) : QWidget(parent) { setCursor(Qt::SplitHCursor); }

void SplitterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    grip_ = event->position().toPoint().x();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!grip_) return;
    // With the grip at 3 and the pointer at 10 in a handle standing at 200, left is 210 - 3 = 207.
    emit dragged(mapToParent(event->position().toPoint()).x() - *grip_);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !grip_) return;
    grip_.reset();
    emit released();
}

}  // namespace aerotally::app
