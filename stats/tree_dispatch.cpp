/*
 * Turns a tree node into the view to open by a chain of checks in which the first match wins, so
 * their order matters.
 */
#include "stats/tree_dispatch.h"

#include "lang/text_ids.h"

namespace aerotally {

TreeSelection DispatchTreeSelection(const NodePosition& node, const Sprache& texts, AddedNode added) {
    if (added == AddedNode::kUntiedMissions) return {SelectedView::UntiedKills, -1, {}};
    if (node.level == 1 && node.hasChildren) {
        if (node.index >= 1) return {SelectedView::SessionReport, node.index - 1, {}};
        return {};
    }
    if (node.level == 2) {
        if (node.parentIndex == 0) return {SelectedView::FileStats, -1, node.text};
        // Index 0 at level 1 is the all-players node, so sessions start at 1: parent index 3 means
        // session 2.
        const std::int64_t session = std::int64_t{node.parentIndex} - 1;
        if (node.text == texts.TextById(text::kChat)) return {SelectedView::SessionChat, session, {}};
        if (added == AddedNode::kSessionKills) return {SelectedView::SessionKills, session, {}};
        return {SelectedView::SessionStats, session, node.text};
    }
    return {};
}

}  // namespace aerotally
