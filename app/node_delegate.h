#pragma once
// How the navigation tree draws and explains its nodes: the node under the mouse
// is underlined in the link colour (hot tracking), and a node whose text the tree
// does not show whole (cut by its edge or scrolled away) shows it as a tooltip.

#include <QStyledItemDelegate>

namespace aerotally::app {

class NodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace aerotally::app
