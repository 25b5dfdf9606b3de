/*
 * Restyles the item under the mouse and decides when an item needs a tooltip. Painting and
 * helpEvent() both take their options from initStyleOption(), so the text is measured in the font
 * it is drawn with.
 */
#include "app/node_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace aerotally::app {

void NodeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_MouseOver) {
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
}

bool NodeDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    // Qt's common style insets item text by this margin on both sides. With left 40, margin 3 and
    // a text 100 wide, right is 146, so a viewport 140 wide brings up the tooltip.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int right = text.left() + margin + item.fontMetrics.horizontalAdvance(item.text) + margin;
    if (text.left() < 0 || right > view->viewport()->width()) {
        // Qt hides the tooltip once the mouse leaves option.rect.
        QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
    } else {
        QToolTip::hideText();
    }
    return true;
}

}  // namespace aerotally::app
