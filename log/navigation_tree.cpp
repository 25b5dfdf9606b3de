#include "log/navigation_tree.h"

#include "log/console_log.h"
#include "log/log_lines.h"

namespace aerotally {

// Level 1: row 0 is the all-players node, row k the session k - 1. Level 2: the
// players of the all-players node, or a session's players and its chat.
std::string TreeNode::text() const {
    const auto& texts = *log_->treeTexts_;
    switch (level_) {
        case 0: return log_->RootText();
        case 1: return row_ == 0 ? texts.allPlayers : log_->SessionNodeText(row_ - 1, texts);
        default: {
            if (parentRow_ == 0) return log_->FAllPlayers[row_];
            const auto players = log_->SessionPlayerIds(parentRow_ - 1);
            return row_ < players.size() ? std::string(log_->index_.playerNames[players[row_]]) : texts.chat;
        }
    }
}

std::size_t TreeNode::childCount() const {
    switch (level_) {
        case 0: return log_->FSessions.size() + 1;
        case 1: return row_ == 0 ? log_->FAllPlayers.size() : log_->SessionPlayerIds(row_ - 1).size() + 1;
        default: return 0;
    }
}

TreeNode TreeNode::child(std::size_t i) const {
    return level_ == 0 ? TreeNode(log_, 1, i, kNoRow) : TreeNode(log_, 2, i, row_);
}

std::string TreeDateText(std::string_view date) {
    std::string text(Sub(date, 4, 2));
    text += "/";
    text += Sub(date, 1, 2);
    text += "/";
    text += Sub(date, 7, 4);
    return text;
}

}  // namespace aerotally
