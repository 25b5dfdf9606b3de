#include "export/export_rules.h"

#include <string_view>

#include "platform/cp1252.h"

namespace aerotally {

std::filesystem::path WithLogEnding(const std::filesystem::path& chosen) {
    constexpr std::string_view kEnding = ".log";
    const std::string name = PathToUtf8(chosen.filename());
    if (std::string_view(name).ends_with(kEnding)) return chosen;
    std::filesystem::path target = chosen;
    target += std::string(kEnding);
    return target;
}

ExportRequest DispatchExport(const NodePosition& node) {
    if (!node.hasChildren && node.parentIndex >= 1) {
        return {ExportKind::SessionLeaf, node.parentIndex - 1, node.text};
    }
    if (node.level == 1 && node.index != 0) return {ExportKind::Session, node.index - 1, {}};
    if (node.level == 1) return {ExportKind::Overall, -1, {}};
    if (node.level == 0) return {ExportKind::WholeLog, -1, {}};
    if (node.level == 2 && node.parentIndex == 0) return {ExportKind::PlayerSessions, -1, node.text};
    return {};
}

}  // namespace aerotally
