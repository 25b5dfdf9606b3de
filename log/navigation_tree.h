#pragma once
// The navigation tree: the window shows it in its tree view and the command line
// prints it. Root = the file; its first child is the all-players node, then one
// node per session with its players and a last chat node. Its nodes are views of
// the loaded log, made when asked for: a log of a hundred thousand sessions keeps
// no half a million nodes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace aerotally {

class ConsoleLog;

// A node of the tree of a log: a small value that reads the log when asked, so it
// is valid as long as the log keeps the tree (until its next load, or a refresh
// that grows the tree, after which the same node may have more children).
class TreeNode {
public:
    [[nodiscard]] std::string text() const;  // Windows-1252
    [[nodiscard]] std::size_t childCount() const;
    // Unchecked: i < childCount().
    [[nodiscard]] TreeNode child(std::size_t i) const;

private:
    friend class ConsoleLog;
    static constexpr std::size_t kNoRow = ~std::size_t{0};
    TreeNode(const ConsoleLog* log, int level, std::size_t row, std::size_t parentRow)
        : log_(log), level_(level), row_(row), parentRow_(parentRow) {}

    const ConsoleLog* log_;
    int level_;  // root 0
    std::size_t row_;  // among its siblings
    std::size_t parentRow_;  // of a level 2 node: its parent's row; otherwise kNoRow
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
