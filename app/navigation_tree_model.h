#pragma once
// The navigation tree as the tree view sees it: a read-only item model straight
// over the core's tree. Nothing is copied at a load; a node's index and text are
// made when the view asks for them, so a log of a hundred thousand sessions
// costs the view no more than one of ten.

#include <QAbstractItemModel>
#include <QString>

#include <optional>
#include <vector>

#include "log/navigation_tree.h"

namespace aerotally::app {

class NavigationTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit NavigationTreeModel(QObject* parent = nullptr);

    // Shows the tree of root, or nothing. The tree must stay as it is while it is
    // shown; every index taken before is gone.
    void setTree(const std::optional<TreeNode>& root);
    // Adds a node captioned caption after the last child of each session whose
    // entry is true (sessions counted from 0): the kill feed's node.
    void setKillNodes(std::vector<bool> sessions, const QString& caption);
    // Whether index is such a node.
    [[nodiscard]] bool isKillNode(const QModelIndex& index) const;

    // What the readers of the tree know of the node at index (an index of this model).
    [[nodiscard]] NodePosition position(const QModelIndex& index) const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    [[nodiscard]] std::optional<TreeNode> nodeAt(const QModelIndex& index) const;
    [[nodiscard]] bool hasKillNode(int rootRow) const;

    std::optional<TreeNode> tree_;
    std::vector<bool> killNodes_;  // by session
    QString killCaption_;
};

}  // namespace aerotally::app
