/*
 * Presents the core's three-level log tree to Qt's view and weaves in rows the log itself lacks: a
 * kill feed at the end of flagged sessions and one row after the last session. An index holds just
 * a row and an id for its parent, and queries resolve these against the tree anew. The added rows
 * have no TreeNode and are recognised by position, one past the real children, so rowCount() must
 * count them exactly where isKillNode() and isUntiedNode() find them.
 */
#include "app/navigation_tree_model.h"

#include <utility>

#include "app/qt_text.h"

namespace aerotally::app {
namespace {

// An index names its parent in its internal id, so that it stays the same name
// however the core keeps its nodes: the root's children have 1, the children of
// the root's child k have k + 2, and the root itself 0. The tree has these three
// levels only.
constexpr quintptr kTopLevel = 0;
constexpr quintptr kUnderRoot = 1;
// Root row 3 gives its children the id 5, and taking 2 off again gives the row of their parent.
constexpr quintptr kUnderFirstChild = 2;

}  // namespace

NavigationTreeModel::NavigationTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void NavigationTreeModel::setTree(const std::optional<TreeNode>& root) {
    // The kill flags and captions stay as they are, so a tree of another log needs setAddedNodes()
    // as well.
    beginResetModel();
    tree_ = root;
    endResetModel();
}

void NavigationTreeModel::setAddedNodes(std::vector<bool> sessionKills, const QString& killCaption,
                                        const QString& untiedCaption) {
    // Rows may come and go under many parents at once, hence a full reset; indexes taken before it
    // are void.
    beginResetModel();
    killNodes_ = std::move(sessionKills);
    killCaption_ = killCaption;
    untiedCaption_ = untiedCaption;
    endResetModel();
}

AddedNode NavigationTreeModel::addedNode(const QModelIndex& index) const {
    if (isKillNode(index)) return AddedNode::kSessionKills;
    if (isUntiedNode(index)) return AddedNode::kUntiedMissions;
    return AddedNode::kNone;
}

// The root's row 0 is the all-players node; row k the session k - 1.
bool NavigationTreeModel::hasKillNode(int rootRow) const {
    // Row 0 wraps to a huge number here, but rootRow >= 1 is tested before it is used. Row 3 reads
    // killNodes_[2].
    const auto session = static_cast<std::size_t>(rootRow - 1);
    return rootRow >= 1 && session < killNodes_.size() && killNodes_[session];
}

bool NavigationTreeModel::isKillNode(const QModelIndex& index) const {
    if (!tree_ || !index.isValid() || index.internalId() < kUnderFirstChild) return false;
    const auto parentRow = static_cast<int>(index.internalId() - kUnderFirstChild);
    // killNodes_ may be longer than the tree has sessions, so the parent row is checked before
    // child() is asked for it.
    if (!hasKillNode(parentRow) || static_cast<std::size_t>(parentRow) >= tree_->childCount()) return false;
    // With four children in the log, rows 0 to 3 are theirs and row 4 is the kill feed.
    return static_cast<std::size_t>(index.row()) == tree_->child(static_cast<std::size_t>(parentRow)).childCount();
}

// After the last session, past the log's own nodes.
bool NavigationTreeModel::isUntiedNode(const QModelIndex& index) const {
    return tree_ && !untiedCaption_.isEmpty() && index.isValid() && index.internalId() == kUnderRoot &&
           static_cast<std::size_t>(index.row()) == tree_->childCount();
}

// Empty for the added rows too, since their row equals the child count; callers test for those
// separately.
std::optional<TreeNode> NavigationTreeModel::nodeAt(const QModelIndex& index) const {
    if (!tree_ || !index.isValid()) return std::nullopt;
    const auto row = static_cast<std::size_t>(index.row());
    switch (const quintptr id = index.internalId()) {
        case kTopLevel: return tree_;
        case kUnderRoot: return row < tree_->childCount() ? std::optional(tree_->child(row)) : std::nullopt;
        default: {
            const std::size_t parentRow = id - kUnderFirstChild;
            if (parentRow >= tree_->childCount()) return std::nullopt;
            const TreeNode parent = tree_->child(parentRow);
            return row < parent.childCount() ? std::optional(parent.child(row)) : std::nullopt;
        }
    }
}

QModelIndex NavigationTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!tree_ || row < 0 || column != 0) return {};
    if (!parent.isValid()) return row == 0 ? createIndex(0, 0, kTopLevel) : QModelIndex();
    // rowCount() includes the added rows, so they get ordinary indexes with the same ids as their
    // siblings.
    if (row >= rowCount(parent)) return {};
    switch (parent.internalId()) {
        case kTopLevel: return createIndex(row, 0, kUnderRoot);
        case kUnderRoot: return createIndex(row, 0, kUnderFirstChild + static_cast<quintptr>(parent.row()));
        default: return {};  // no fourth level
    }
}

QModelIndex NavigationTreeModel::parent(const QModelIndex& child) const {
    if (!tree_ || !child.isValid()) return {};
    switch (const quintptr id = child.internalId()) {
        case kTopLevel: return {};
        case kUnderRoot: return createIndex(0, 0, kTopLevel);
        // Row, column and id must equal what index() gave the parent, for Qt compares indexes by
        // these: id 5 leads back to root row 3.
        default: return createIndex(static_cast<int>(id - kUnderFirstChild), 0, kUnderRoot);
    }
}

int NavigationTreeModel::rowCount(const QModelIndex& parent) const {
    if (!tree_ || parent.column() > 0) return 0;
    if (!parent.isValid()) return 1;
    if (parent.internalId() >= kUnderFirstChild) return 0;  // no fourth level
    if (parent.internalId() == kTopLevel)
        return static_cast<int>(tree_->childCount()) + (untiedCaption_.isEmpty() ? 0 : 1);
    const auto node = nodeAt(parent);
    // The untied row has a session's id but no node behind it, and so no children.
    if (!node) return 0;
    const bool withKills = parent.internalId() == kUnderRoot && hasKillNode(parent.row());
    return static_cast<int>(node->childCount()) + (withKills ? 1 : 0);
}

int NavigationTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool NavigationTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant NavigationTreeModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (isKillNode(index)) return killCaption_;
    if (isUntiedNode(index)) return untiedCaption_;
    const auto node = nodeAt(index);
    return node ? QVariant(FromCp1252(node->text())) : QVariant();
}

Qt::ItemFlags NavigationTreeModel::flags(const QModelIndex& index) const {
    const bool untied = isUntiedNode(index);
    if (!nodeAt(index) && !isKillNode(index) && !untied) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Agrees with rowCount(), which gives 0 for these rows; a session goes without the flag even
    // when it is empty.
    if (index.internalId() >= kUnderFirstChild || untied) flags |= Qt::ItemNeverHasChildren;  // players and chats
    return flags;
}

NodePosition NavigationTreeModel::position(const QModelIndex& index) const {
    NodePosition position;
    // Counts the steps up to the root: 0 for the root itself, 1 for its children, 2 for theirs.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ++position.level;
    position.index = index.row();
    position.parentIndex = index.parent().isValid() ? index.parent().row() : -1;
    position.hasChildren = hasChildren(index);
    if (isKillNode(index)) {
        // Back to Windows-1252, the encoding in which the log's own nodes give their text.
        position.text = ToCp1252(killCaption_);
    } else if (isUntiedNode(index)) {
        position.text = ToCp1252(untiedCaption_);
    } else if (const auto node = nodeAt(index)) {
        position.text = node->text();
    }
    return position;
}

}  // namespace aerotally::app
