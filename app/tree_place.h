#pragma once
// Where the user is in the navigation tree, kept over a refresh of the tree: the
// selected node, the expanded nodes and the scroll positions. Nodes are found again
// by their rows, and a player node (whose row may change when a session gets new
// players) by its text among its siblings.

#include <QString>
#include <QTreeView>

#include <optional>
#include <vector>

namespace aerotally::app {

struct NodePath {
    std::vector<int> rows;  // from the top level down
    QString text;
};

struct TreePlace {
    std::optional<NodePath> current;
    std::vector<NodePath> expanded;
    int horizontal = 0;
    int vertical = 0;
};

[[nodiscard]] TreePlace SaveTreePlace(const QTreeView& view);
// Expands and selects what is still there; a selected node that is gone leaves its
// parent selected.
void RestoreTreePlace(QTreeView& view, const TreePlace& place);

}  // namespace aerotally::app
