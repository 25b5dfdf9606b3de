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
#include "stats/tree_dispatch.h"

namespace aerotally::app {

class NavigationTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit NavigationTreeModel(QObject* parent = nullptr);

    // Shows the tree of root, or nothing. The tree must stay as it is while it is
    // shown; every index taken before is gone.
    void setTree(const std::optional<TreeNode>& root);
    // Adds the event log's nodes: one captioned killCaption after the last child of
    // each session whose entry is true (sessions counted from 0), its kill feed;
    // and, unless untiedCaption is empty, one after the last session for the
    // missions outside every session.
    void setAddedNodes(std::vector<bool> sessionKills, const QString& killCaption, const QString& untiedCaption);
    // Which of them index is.
    [[nodiscard]] AddedNode addedNode(const QModelIndex& index) const;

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
    [[nodiscard]] bool isKillNode(const QModelIndex& index) const;
    [[nodiscard]] bool isUntiedNode(const QModelIndex& index) const;

    std::optional<TreeNode> tree_;
    std::vector<bool> killNodes_;  // by session
    QString killCaption_;
    QString untiedCaption_;  // empty: no such node
};

}  // namespace aerotally::app
