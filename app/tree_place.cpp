/*
 * Records a tree view's current node, expanded nodes and scroll positions as plain rows and texts,
 * and applies them to the view again later. Nodes are stored as paths because model indexes do not
 * outlive a reset of the model. Without a model, saving gives an empty place and restoring does
 * nothing.
 */
#include "app/tree_place.h"

#include <QScrollBar>

namespace aerotally::app {
namespace {

// Climbs from the node to the top level, putting each row in front: the first child of the third
// top-level node gives rows {2, 0}. Of the texts only the node's own is kept.
NodePath PathOf(const QModelIndex& index) {
    NodePath path;
    path.text = index.data().toString();
    for (QModelIndex up = index; up.isValid(); up = up.parent()) path.rows.insert(path.rows.begin(), up.row());
    return path;
}

// The node at path: by its text among its siblings (a player), else by its row (a
// session, whose player count may have changed); else the nearest of its
// ancestors that is still there.
QModelIndex Find(const QAbstractItemModel& model, const NodePath& path) {
    QModelIndex found;
    for (std::size_t level = 0; level < path.rows.size(); ++level) {
        QModelIndex next = model.index(path.rows[level], 0, found);
        // Only the last level is checked by text, as the path holds none for the ancestors. When
        // no sibling has the text, the node in the saved row is taken, if there is one.
        if (level + 1 == path.rows.size() && (!next.isValid() || next.data().toString() != path.text)) {
            for (int row = 0; row < model.rowCount(found); ++row) {
                const QModelIndex sibling = model.index(row, 0, found);
                if (sibling.data().toString() == path.text) {
                    next = sibling;
                    break;
                }
            }
        }
        if (!next.isValid()) return found;
        found = next;
    }
    return found;
}

void CollectExpanded(const QTreeView& view, const QModelIndex& parent, std::vector<NodePath>& expanded) {
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        // What is expanded below a collapsed node is not recorded.
        if (!view.isExpanded(child)) continue;
        expanded.push_back(PathOf(child));
        CollectExpanded(view, child, expanded);
    }
}

}  // namespace

TreePlace SaveTreePlace(const QTreeView& view) {
    TreePlace place;
    if (view.model() == nullptr) return place;
    if (view.currentIndex().isValid()) place.current = PathOf(view.currentIndex());
    CollectExpanded(view, {}, place.expanded);
    place.horizontal = view.horizontalScrollBar()->value();
    place.vertical = view.verticalScrollBar()->value();
    return place;
}

void RestoreTreePlace(QTreeView& view, const TreePlace& place) {
    if (view.model() == nullptr) return;
    const QAbstractItemModel& model = *view.model();
    for (const NodePath& path : place.expanded) {
        const QModelIndex node = Find(model, path);
        if (node.isValid()) view.expand(node);
    }
    if (place.current) {
        const QModelIndex node = Find(model, *place.current);
        if (node.isValid()) view.setCurrentIndex(node);
    }
    // The scroll positions come last, since selecting a node may scroll the view to it.
    view.horizontalScrollBar()->setValue(place.horizontal);
    view.verticalScrollBar()->setValue(place.vertical);
}

}  // namespace aerotally::app
