/*
 * Turns what the user selected into an ExportRequest and completes the chosen file name. The small
 * factories fill the request, and DispatchExport picks one of them from a tree node's position. In
 * the tree the all-players node has index 0 and the sessions follow it, so a session's index in
 * the request is one less than its index in the tree.
 */
#include "export/export_rules.h"

#include <string_view>
#include <utility>

#include "lang/text_ids.h"
#include "platform/cp1252.h"

namespace aerotally {

namespace {

std::filesystem::path WithEnding(const std::filesystem::path& chosen, std::string_view ending) {
    // Just the last path component is compared: "x.log/a" becomes "x.log/a.log".
    const std::string name = PathToUtf8(chosen.filename());
    if (std::string_view(name).ends_with(ending)) return chosen;
    std::filesystem::path target = chosen;
    target += std::string(ending);
    return target;
}

}  // namespace

std::filesystem::path WithLogEnding(const std::filesystem::path& chosen) { return WithEnding(chosen, ".log"); }

std::filesystem::path WithHtmlEnding(const std::filesystem::path& chosen) { return WithEnding(chosen, ".html"); }

ExportRequest ExportOfRoot() { return {ExportKind::WholeLog, -1, {}}; }

ExportRequest ExportOfAllPlayers() { return {ExportKind::Overall, -1, {}}; }

ExportRequest ExportOfPlayer(std::string player) { return {ExportKind::PlayerSessions, -1, std::move(player)}; }

ExportRequest ExportOfSession(std::int64_t session) { return {ExportKind::Session, session, {}}; }

ExportRequest ExportOfSessionLeaf(std::int64_t session, std::string text) {
    return {ExportKind::SessionLeaf, session, std::move(text)};
}

ExportRequest ExportOfSessionChat(std::int64_t session, const Sprache& texts) {
    return ExportOfSessionLeaf(session, texts.TextById(text::kChat));
}

ExportRequest DispatchExport(const NodePosition& node) {
    // A leaf under the first session has parentIndex 1 and gives session 0. Children of the
    // all-players node have parentIndex 0 and fall through to the level 2 test.
    if (!node.hasChildren && node.parentIndex >= 1) return ExportOfSessionLeaf(node.parentIndex - 1, node.text);
    if (node.level == 1 && node.index != 0) return ExportOfSession(node.index - 1);
    if (node.level == 1) return ExportOfAllPlayers();
    if (node.level == 0) return ExportOfRoot();
    if (node.level == 2 && node.parentIndex == 0) return ExportOfPlayer(node.text);
    return {};
}

}  // namespace aerotally
