#pragma once
// The export command's rules: the ".log" and ".html" endings of the chosen file
// name, the export of each thing the user can select, and which of them a tree
// node stands for, decided from its position alone.

#include <cstdint>
#include <filesystem>
#include <string>

#include "lang/sprache.h"
#include "log/navigation_tree.h"

namespace aerotally {

// Appends ".log" unless the file name already ends in exactly ".log" (letter case
// counts): "Auswertung.LOG" becomes "Auswertung.LOG.log", "a" becomes "a.log".
[[nodiscard]] std::filesystem::path WithLogEnding(const std::filesystem::path& chosen);
// The same rule with ".html" for the page export: "Abend.HTML" becomes "Abend.HTML.html".
[[nodiscard]] std::filesystem::path WithHtmlEnding(const std::filesystem::path& chosen);

enum class ExportKind { None, SessionLeaf, Session, Overall, WholeLog, PlayerSessions };

struct ExportRequest {
    ExportKind kind = ExportKind::None;
    std::int64_t session = -1;  // SessionLeaf, Session: zero-based session index
    std::string text;  // SessionLeaf: the leaf's text; PlayerSessions: the player
    friend bool operator==(const ExportRequest&, const ExportRequest&) = default;
};

// The export of what the user selected, named by what it stands for: the tree's
// nodes (below) and the command line's options come to these.
[[nodiscard]] ExportRequest ExportOfRoot();  // every session with players or chat
[[nodiscard]] ExportRequest ExportOfAllPlayers();  // every session with players
[[nodiscard]] ExportRequest ExportOfPlayer(std::string player);  // the player's sessions, with all their players
[[nodiscard]] ExportRequest ExportOfSession(std::int64_t session);
// A leaf under a session: its chat when text is the chat caption, else the player text.
[[nodiscard]] ExportRequest ExportOfSessionLeaf(std::int64_t session, std::string text);
[[nodiscard]] ExportRequest ExportOfSessionChat(std::int64_t session, const Sprache& texts);

// The first of these that holds decides: a leaf under a session node, a session
// node, the all-players node, the root, a player under the all-players node;
// any other node exports nothing.
[[nodiscard]] ExportRequest DispatchExport(const NodePosition& node);

}  // namespace aerotally
