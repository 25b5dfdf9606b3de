#pragma once
// Which view a selected tree node opens, decided from the node's level, index,
// parent index and text alone (the tree's layout is fixed by the log model).

#include <cstdint>
#include <string>

#include "lang/sprache.h"
#include "log/navigation_tree.h"

namespace aerotally {

enum class SelectedView {
    Nothing,  // the root, the all-players node, a level-1 node without children
    SessionReport,  // a session node
    SessionChat,  // the chat node of a session
    SessionKills,  // the kill feed's node of a session with tied missions, after its chat node
    UntiedKills,  // the node of the missions outside every session, after the sessions
    FileStats,  // a player under the all-players node
    SessionStats,  // a player under a session node
};

struct TreeSelection {
    SelectedView view = SelectedView::Nothing;
    std::int64_t session = -1;  // for SessionReport, SessionChat and SessionStats
    std::string playerName;  // for FileStats and SessionStats: the node's text
    friend bool operator==(const TreeSelection&, const TreeSelection&) = default;
};

// The nodes that the window adds to the log's tree for the event log shown beside it.
enum class AddedNode : std::uint8_t {
    kNone,  // a node of the log's tree
    kSessionKills,  // a session's kill feed
    kUntiedMissions,  // the missions outside every session
};

// What the view is to show for the node the user selected in the tree. texts: the current text table; a level-2 node
// whose text equals its chat caption counts as the chat node, even when a player bears that name; an added node
// (which the window knows, as a player of the kill feed's caption may bear its name) opens its own view.
[[nodiscard]] TreeSelection DispatchTreeSelection(const NodePosition& node, const Sprache& texts,
                                                  AddedNode added = AddedNode::kNone);

}  // namespace aerotally
