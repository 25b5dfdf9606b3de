/*
 * Times either the core's load of a log or a real MainWindow driven through load, display,
 * selections, reload and closing, and passes each figure to Report under a text key. The
 * benchmark's tables look the figures up by these same keys, so a key renamed here must be renamed
 * there too. In the window run the log's own data decides which tree nodes are selected, and
 * painting is awaited by draining Qt's event queue. The order of the steps matters, since memory
 * and load figures depend on what the process has already done.
 */
#include "bench/window_child.h"

#include <QApplication>
#include <QTabBar>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "bench/child_process.h"
#include "events/event_log.h"
#include "log/console_log.h"
#include "stats/mission_tie.h"

namespace aerotally::bench {
namespace {

using Clock = std::chrono::steady_clock;
using app::MainWindow;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void ReportMilliseconds(std::string_view key, Clock::time_point start) {
    Report(key, Fixed(SecondsSince(start) * 1000, 2));
}

// Takes the parent's clock reading from just before the exec, so the figure also covers process
// start and library loading, which a clock started in main would miss.
void ReportSecondsSinceSpawn(std::string_view key, std::int64_t spawnedAt) {
    Report(key, Fixed(static_cast<double>(MonotonicNanoseconds() - spawnedAt) / 1e9, 3));
}

// Whatever the last command left to paint is painted.
void Settle() { QCoreApplication::processEvents(); }

// The nodes a user picks, by the core's data: the heaviest ones of each kind.
struct ChosenNodes {
    // Stays -1 when the log has no sessions or no player names.
    int filePlayer = -1;  // position in the all-players list of the player with the most STAT blocks
    int biggestSession = -1;  // most lines
    // Most chat lines; the first session when none has any chat.
    int chattiestSession = -1;
};

ChosenNodes ChooseNodes(const ConsoleLog& log) {
    ChosenNodes chosen;
    const auto& sessions = log.sessions();
    if (sessions.empty()) return chosen;
    // Indexed like playerNames, which is what PlayerOf returns.
    std::vector<int> blocksOf(log.index().playerNames.size(), 0);
    for (const StatBlock& block : log.index().blocks) ++blocksOf[log.index().PlayerOf(block)];
    if (!blocksOf.empty()) {
        const auto heaviest =
            static_cast<std::size_t>(std::max_element(blocksOf.begin(), blocksOf.end()) - blocksOf.begin());
        // The tree row follows allPlayers, not the index's own numbering, so the player is looked
        // up again by name.
        const auto& all = log.allPlayers();
        const auto found = std::find(all.begin(), all.end(), log.index().playerNames[heaviest]);
        chosen.filePlayer = static_cast<int>(found - all.begin());
    }
    std::size_t mostLines = 0;
    std::size_t mostChat = 0;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const auto lines = static_cast<std::size_t>(sessions[i].EndLine - sessions[i].BeginLine);
        const std::size_t chat = log.index().ChatLinesBetween(sessions[i].BeginLine + 1, sessions[i].EndLine).size();
        // The test for -1 accepts the first session even with a count of 0, and the strict
        // comparison keeps the earliest of equals: chat counts 0, 4, 4 choose session 1.
        if (chosen.biggestSession < 0 || lines > mostLines) {
            chosen.biggestSession = static_cast<int>(i);
            mostLines = lines;
        }
        if (chosen.chattiestSession < 0 || chat > mostChat) {
            chosen.chattiestSession = static_cast<int>(i);
            mostChat = chat;
        }
    }
    return chosen;
}

// Selects the node as a click would, once its parents are open, and reports how
// long it took until the view it opens is painted.
void TimeSelection(QTreeView& tree, std::string_view key, const QModelIndex& node) {
    // A node the log doesn't have leaves its key unreported, and the table then shows a dash.
    if (!node.isValid()) return;
    std::vector<QModelIndex> parents;
    for (QModelIndex up = node.parent(); up.isValid(); up = up.parent()) parents.push_back(up);
    // Collected from the node upwards, so walked backwards to open the outermost parent first.
    for (auto up = parents.rbegin(); up != parents.rend(); ++up) {
        if (tree.isExpanded(*up)) continue;
        const auto start = Clock::now();
        tree.expand(*up);
        (void)tree.indexAt(QPoint());  // the view lays the opened node out when first asked: now
        Settle();
        if (!up->parent().isValid()) ReportMilliseconds("expand root", start);
    }
    // A fresh clock, so that opening the parents isn't counted as selection time.
    const auto start = Clock::now();
    tree.setCurrentIndex(node);
    Settle();
    ReportMilliseconds(key, start);
}

void TimeSelections(MainWindow& window) {
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    if (tree == nullptr || tree->model() == nullptr) return;
    const QAbstractItemModel& model = *tree->model();
    const ChosenNodes chosen = ChooseNodes(window.log());
    const QModelIndex root = model.index(0, 0);
    const QModelIndex overall = model.index(0, 0, root);
    // Row 0 below the root is the overall node, which shifts sessions by one. Inside a session the
    // players come first, then the chat: session 3 with 8 players is row 4, its players rows 0-7,
    // its chat row 8 and, if present, its kill feed row 9.
    const auto sessionNode = [&](int session) { return model.index(session + 1, 0, root); };
    const auto chatNode = [&](int session) {
        const int players = window.log().sessions()[static_cast<std::size_t>(session)].PlayerCount;
        return model.index(players, 0, sessionNode(session));
    };
    TimeSelection(*tree, "select root", root);
    TimeSelection(*tree, "select Gesamtstatistik", overall);
    TimeSelection(*tree, "select file player", model.index(chosen.filePlayer, 0, overall));
    // The window shows the panel; its chart takes the panel's place when its tab is chosen.
    if (auto* tabs = window.findChild<QTabBar*>(QStringLiteral("ViewTabs")); tabs != nullptr && tabs->isVisible()) {
        // Relies on the file player selected just before. Tab 0 is restored afterwards, outside
        // the timing, so that later selections don't start from the chart.
        const auto start = Clock::now();
        tabs->setCurrentIndex(1);
        Settle();
        ReportMilliseconds("chart tab", start);
        tabs->setCurrentIndex(0);
        Settle();
    }
    // Without sessions the lookups below would index an empty list.
    if (chosen.biggestSession < 0) return;
    TimeSelection(*tree, "select session", sessionNode(chosen.biggestSession));
    TimeSelection(*tree, "select session player", model.index(0, 0, sessionNode(chosen.biggestSession)));
    // After the session's players and its chat, when it has tied missions.
    const int players = window.log().sessions()[static_cast<std::size_t>(chosen.biggestSession)].PlayerCount;
    if (model.rowCount(sessionNode(chosen.biggestSession)) == players + 2) {
        TimeSelection(*tree, "select kill feed", model.index(players + 1, 0, sessionNode(chosen.biggestSession)));
    }
    TimeSelection(*tree, "select chat", chatNode(0));
    TimeSelection(*tree, "select largest chat", chatNode(chosen.chattiestSession));
}

// Showing a window only requests it; the platform exposes it later, through events. The wait ends
// after 10 s in any case, so a display that never exposes the window can't hang the run.
void WaitUntilExposed(QWidget& window) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline && !(window.windowHandle() != nullptr && window.windowHandle()->isExposed())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Settle();
}

}  // namespace

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened to 64 bits before multiplying: 5 s and 250 ns give 5'000'000'250.
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void MeasureCoreLoad(const std::filesystem::path& log, const std::filesystem::path& eventLog) {
    ConsoleLog loaded;
    const auto start = Clock::now();
    loaded.LoadLogFile(log, Sprache(), Interaction{});
    EventLog events;
    // Holds the end of each stage: one entry for the log alone, three with an event log. The last
    // entry therefore closes the total in both cases.
    std::vector<Clock::time_point> steps{Clock::now()};
    if (!eventLog.empty()) {
        events.Load(eventLog);
        steps.push_back(Clock::now());
        (void)TieMissions(loaded, events);
        steps.push_back(Clock::now());
    }
    Report("core load", Fixed(std::chrono::duration<double>(steps.back() - start).count(), 3));
    if (steps.size() > 1) {
        const auto seconds = [](Clock::time_point from, Clock::time_point to) {
            return Fixed(std::chrono::duration<double>(to - from).count(), 3);
        };
        Report("core console", seconds(start, steps[0]));
        Report("core events", seconds(steps[0], steps[1]));
        Report("core tie", seconds(steps[1], steps[2]));
    }
    Report("core peak", std::to_string(StatusBytes("VmHWM:")));
}

int MeasureWindow(int argc, char** argv, const std::filesystem::path& log, const std::filesystem::path& otherLog,
                  std::int64_t spawnedAt) {
    ReportSecondsSinceSpawn("main", spawnedAt);
    // As the program's entry does it.
    QApplication application(argc, argv);
    app::SetUpApplication();
    auto window = std::make_unique<MainWindow>();
    ReportSecondsSinceSpawn("window made", spawnedAt);
    // Read before the log is loaded, as the base the table subtracts from the peak.
    Report("idle rss", std::to_string(StatusBytes("VmRSS:")));
    window->startUp(log);
    // Taken before show(), so painting counts towards "shown" and not towards the load.
    ReportSecondsSinceSpawn("load", spawnedAt);
    window->show();
    WaitUntilExposed(*window);
    ReportSecondsSinceSpawn("shown", spawnedAt);

    TimeSelections(*window);
    // The high-water mark never falls, so it's read before the reloads below, which could raise it
    // beyond what this log alone needs.
    Report("peak", std::to_string(StatusBytes("VmHWM:")));

    auto start = Clock::now();
    window->loadLogFile(otherLog);
    Settle();
    ReportMilliseconds("reload", start);
    start = Clock::now();
    // Brings the measured log back, so that closing is timed with it loaded and not the small
    // sample. Like the first load, it's timed up to the return, without painting.
    window->loadLogFile(log);
    Report("load again", Fixed(SecondsSince(start), 3));
    start = Clock::now();
    // Destroyed here explicitly, to be timed and while the QApplication still exists.
    window.reset();
    ReportMilliseconds("close", start);
    return 0;
}

}  // namespace aerotally::bench
