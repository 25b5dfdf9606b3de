#pragma once
// The export command's two rules: the ".log" ending of the chosen file name, and
// which export operation a tree node gets, decided from its position alone.

#include <cstdint>
#include <filesystem>
#include <string>

#include "log/navigation_tree.h"

namespace aerotally {

// Appends ".log" unless the file name already ends in exactly ".log" (letter case
// counts): "Auswertung.LOG" becomes "Auswertung.LOG.log", "a" becomes "a.log".
[[nodiscard]] std::filesystem::path WithLogEnding(const std::filesystem::path& chosen);

enum class ExportKind { None, SessionLeaf, Session, Overall, WholeLog, PlayerSessions };

struct ExportRequest {
    ExportKind kind = ExportKind::None;
    std::int64_t session = -1;  // SessionLeaf, Session: zero-based session index
    std::string text;           // SessionLeaf: the leaf's text; PlayerSessions: the player
    friend bool operator==(const ExportRequest&, const ExportRequest&) = default;
};

// The first of these that holds decides: a leaf under a session node, a session
// node, the all-players node, the root, a player under the all-players node;
// any other node exports nothing.
[[nodiscard]] ExportRequest DispatchExport(const NodePosition& node);

}  // namespace aerotally
