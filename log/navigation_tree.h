#pragma once
// The navigation tree as plain data: the window copies it into its tree view and
// the command line prints it. Root = the file; its first child is the all-players
// node, then one node per session with its players and a last chat node.

#include <string>
#include <string_view>
#include <vector>

namespace aerotally {

struct TreeNode {
    std::string text;  // Windows-1252
    std::vector<TreeNode> children;
};

// DD.MM.YYYY as MM/DD/YYYY, cut at fixed positions ("//" for an empty date).
[[nodiscard]] std::string TreeDateText(std::string_view date);

}  // namespace aerotally

namespace aerotally {

// What the readers of the tree know of a node: its level (root 0), its index among
// its siblings, its parent's index (-1 for the root), whether it has children, and
// its text.
struct NodePosition {
    int level = 0;
    int index = 0;
    int parentIndex = -1;
    bool hasChildren = false;
    std::string text;
};

}  // namespace aerotally
