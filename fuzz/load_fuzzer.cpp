// The whole road of a log: loading it, then every question the main window can
// ask of it (each tree node's view and each node's export), and loading every
// export again. Only the platform's errors are expected; anything else that
// escapes, and every sanitizer report, is a finding. The work per input is capped
// so that one input takes well under a second.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "export/export_operations.h"
#include "export/export_rules.h"
#include "fuzz/fuzz_support.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/errors.h"
#include "stats/chat_view.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "stats/session_report.h"
#include "stats/tree_dispatch.h"

namespace aerotally::fuzzing {
namespace {

constexpr std::size_t kViewedSessions = 8;
constexpr std::size_t kViewedPlayers = 8;  // per session, and under the all-players node
constexpr std::size_t kExportedSessions = 2;
constexpr std::size_t kExportedLeaves = 3;  // per session: players, and the chat node when it comes early

template <typename Action>
void IgnoringPlatformErrors(Action&& action) {
    try {
        action();
    } catch (const PlatformError&) {
        // The window shows these and goes on.
    }
}

void ShowPlayer(const PlayerStats& stats, const Sprache& texts) { (void)ScorePanelFor(stats, texts, ','); }

// What selecting the node shows: the calls of the tree's change handler.
void ShowView(const ConsoleLog& log, const NodePosition& node, const Sprache& texts) {
    const TreeSelection selection = DispatchTreeSelection(node, texts);
    IgnoringPlatformErrors([&] {
        switch (selection.view) {
            case SelectedView::Nothing: break;
            case SelectedView::SessionReport:
                // The ranking also on its own: a summary that fails must not hide it from the fuzzer.
                IgnoringPlatformErrors([&] { (void)RankingLines(log, selection.session, texts); });
                (void)SummaryView(ComputeSessionSummary(log, selection.session), texts);
                break;
            case SelectedView::SessionChat: (void)SessionChatView(log, selection.session); break;
            case SelectedView::FileStats:
                ShowPlayer(GetFilePlayerStats(log, selection.playerName, texts), texts);
                break;
            case SelectedView::SessionStats:
                ShowPlayer(GetSessionPlayerStats(log, selection.session, selection.playerName, texts).stats, texts);
                break;
        }
    });
}

// The node's export into a fresh file, read back like any log.
void Export(const ConsoleLog& log, const NodePosition& node, const Sprache& texts, const std::filesystem::path& target,
            ConsoleLog& reread) {
    const ExportRequest request = DispatchExport(node);
    if (request.kind == ExportKind::None) return;
    IgnoringPlatformErrors([&] {
        RunExport(request, log, texts, Interaction{}, target);
        reread.LoadLogFile(target, texts, Interaction{});
    });
}

NodePosition Position(int level, int index, int parentIndex, const TreeNode& node) {
    return {level, index, parentIndex, node.childCount() > 0, node.text()};
}

void AskEverything(const ConsoleLog& log, const Sprache& texts) {
    const TreeNode root = *log.tree();
    ConsoleLog reread;
    int exports = 0;
    const auto target = [&] { return Scratch() / ("export" + std::to_string(exports++) + ".log"); };

    const NodePosition rootNode = Position(0, 0, -1, root);
    ShowView(log, rootNode, texts);
    const auto wholeLog = target();
    Export(log, rootNode, texts, wholeLog, reread);
    Export(log, rootNode, texts, wholeLog, reread);  // onto the first: appended, with a backup

    const std::size_t sessions = std::min(root.childCount(), kViewedSessions + 1);
    for (std::size_t i = 0; i < sessions; ++i) {
        const TreeNode child = root.child(i);
        const NodePosition sessionNode = Position(1, static_cast<int>(i), 0, child);
        ShowView(log, sessionNode, texts);
        if (i <= kExportedSessions) Export(log, sessionNode, texts, target(), reread);

        const std::size_t leaves = child.childCount();
        for (std::size_t j = 0; j < leaves; ++j) {
            // The chat node is the last; it counts among the capped ones.
            if (j >= kViewedPlayers && j + 1 < leaves) continue;
            const NodePosition leaf = Position(2, static_cast<int>(j), static_cast<int>(i), child.child(j));
            ShowView(log, leaf, texts);
            if (i <= kExportedSessions && (j < kExportedLeaves || j + 1 == leaves)) {
                Export(log, leaf, texts, target(), reread);
            }
        }
    }
}

}  // namespace
}  // namespace aerotally::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    const auto& scratch = fuzzing::Scratch();
    scratch.Clear();
    const auto path = scratch / "input.log";
    fuzzing::WriteBytes(path, fuzzing::AsText(data, size));

    const Sprache texts;
    ConsoleLog log;
    try {
        log.LoadLogFile(path, texts, Interaction{});
    } catch (const PlatformError&) {
        return 0;  // no tree, so nothing to select or export
    }
    if (log.tree()) fuzzing::AskEverything(log, texts);
    return 0;
}
