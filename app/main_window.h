#pragma once
// MainWindow (component Form1): the navigation tree on the left, the text area and
// the score panel behind it on the right, the main menu with the view's tabs in its
// corner and the tree's popup menu.
// It owns the loaded log and the text table; every command calls the core and
// shows what the core gives.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTreeView>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/captioned_menu.h"
#include "app/error_display.h"
#include "app/kill_feed_model.h"
#include "app/kill_feed_table.h"
#include "app/log_watcher.h"
#include "app/navigation_tree_model.h"
#include "app/node_delegate.h"
#include "app/pilots_reader.h"
#include "app/qt_translations.h"
#include "app/score_panel.h"
#include "app/series_chart_view.h"
#include "app/splitter_handle.h"
#include "app/text_area.h"
#include "app/view_tabs.h"
#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "log/navigation_tree.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"
#include "stats/mission_tie.h"

namespace aerotally::app {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(ProgramDirectories programDirectory = ThisProgramDirectory());
    ~MainWindow() override;

    // The start-up sequence: language, text table, captions, game setup, readme,
    // then the log named by firstArgument when it is not empty. An error ends it
    // and is the caller's to show; the program then ends without the window.
    void startUp(const std::filesystem::path& firstArgument);

    // Loads a log and shows its tree; the export entries are enabled once it has
    // run through. Refused (false, nothing done) while a load or an export runs.
    bool loadLogFile(const std::filesystem::path& path);
    // Takes up what the game added to the shown log, keeping the user's place in
    // the tree and updating the shown view; a log written anew is loaded again.
    // Refused (false) while a load or an export runs.
    bool refreshLogFile();

    // Opens the game's event log beside the shown log and ties its missions to the
    // log's sessions. Raises FileOpenError when it cannot be read. Refused (false)
    // while a load or an export runs.
    bool loadEventLog(const std::filesystem::path& path);

    [[nodiscard]] const ConsoleLog& log() const { return log_; }
    // The event log shown beside the log, if any, and how its missions are tied.
    [[nodiscard]] const std::optional<EventLog>& eventLog() const { return events_; }
    [[nodiscard]] const MissionTie& missionTie() const { return tie_; }
    [[nodiscard]] const Sprache& texts() const { return texts_; }
    // A load or an export runs.
    [[nodiscard]] bool busy() const { return running_ != Running::Nothing; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void applyCaptions(const Sprache& texts);
    void showReadme();
    void arrangeControls(int clientWidth, int clientHeight);
    // Shows the player's views the tabs and the window's height leave room for, and
    // the tabs when they choose; call it when the text area comes or goes.
    void showPlayerViews();
    void showTextArea();
    void keepNormalSize();
    void keepOnScreen();
    void showTree();
    void updateExportEntries();
    void showTreeMenu(const QPoint& place);
    void moveSplitter(int left);
    void keepTreeWidth();

    void openLogFile();
    void openEventLogFile();
    // The shown event log's missions tied anew to the log's sessions: the tree's kill
    // feed nodes and the window's title follow.
    void tieEventLog() { tieEventLog(showError_); }
    void tieEventLog(const ErrorDisplay& showViewError);
    void updateTitle();
    // Takes up the event log's growth; true when it changed.
    bool refreshEventLog();
    void showKillFeed(std::vector<std::size_t> missions, KillTime time);
    void showPlayerFights(const PilotsReader& reader, const std::string& player);
    void onPilotsRead(const PilotsReader& reader);
    void forgetEventLogReadings();
    void onRefreshChosen();
    void onAutoRefreshToggled(bool on);
    void onLogChanged();
    // refreshLogFile(), telling the user through ui and showing an error of the
    // view shown anew through showViewError.
    bool refreshLogFile(const Interaction& ui, const ErrorDisplay& showViewError);
    void clearTreeAndView();
    void exportLogFile();
    void exportHtmlFile();
    void onNodeSelected(const QModelIndex& current) { onNodeSelected(current, showError_); }
    void onNodeSelected(const QModelIndex& current, const ErrorDisplay& showError);
    void showPlayerStats(const PlayerStats& stats, SeriesChart chart);
    void onLanguageChosen();
    void onGameProgramChosen();
    void onReadmeChosen();
    void onScoringChosen();
    void onInfoChosen();
    void onSettingsChosen();

    const ProgramDirectories programDirectory_;
    const Interaction ui_;
    const ErrorDisplay showError_;
    ConsoleLog log_;
    std::optional<EventLog> events_;
    std::filesystem::path eventsPath_;
    MissionTie tie_;
    // Over every tied mission, for the players under Gesamtstatistik: read from the tie on.
    PilotsReader filePilots_{PilotsReader::Priority::kBackground};
    // Of the session whose players are being looked at: read when one of them is chosen.
    PilotsReader sessionPilots_{PilotsReader::Priority::kAwaited};
    std::int64_t sessionPilotsOf_ = -1;
    RadioClass panelRadio_ = RadioClass::Hidden;  // of the shown tree's log
    std::string languageFile_;
    Sprache texts_;
    QtTranslations qtTranslations_;  // follows languageFile_
    // Loads and exports let events run, so commands arrive in their midst: no load
    // or language change may start then, and no view may read a half-loaded log.
    enum class Running { Nothing, Load, Export };
    Running running_ = Running::Nothing;

    QWidget client_;
    ScorePanel scorePanel_;
    SeriesChartView scoreChart_;  // under the panel or in its place, behind the text area with it
    TextArea textArea_;
    TextArea fightsArea_;  // a player's fights, on their tab
    KillFeedModel killModel_;  // reads the event log: cleared before it changes
    KillFeedTable killTable_;  // a kill feed, in the text area's place
    std::unique_ptr<NodeDelegate> nodeDelegate_;  // outlives the tree that draws with it
    NavigationTreeModel treeModel_;  // outlives the tree that shows it
    QTreeView treeView_;
    SplitterHandle splitter_;
    int treeWidth_;  // as the user left the splitter; the window may allow less
    bool chartUnderPanel_ = false;  // the window has room for both, so the tabs are not needed
    ViewTabs viewTabs_;
    QMenu treeMenu_;
    CaptionedMenu fileMenu_, optionsMenu_, exportMenu_, infoMenu_;
    CaptionedAction openAction_, openEventsAction_, refreshAction_, autoRefreshAction_, separatorAction_, exitAction_;
    LogWatcher logWatcher_;
    LogWatcher eventsWatcher_;
    CaptionedAction settingsAction_, languageAction_, gameProgramAction_;
    CaptionedAction exportLogAction_, exportHtmlAction_;
    CaptionedAction readmeAction_, scoringAction_, infoAction_;
    QAction popupExportLogAction_, popupExportHtmlAction_;
};

}  // namespace aerotally::app
