#include "app/main_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "app/info_window.h"
#include "app/language_window.h"
#include "app/look.h"
#include "app/qt_interaction.h"
#include "app/qt_text.h"
#include "app/settings_window.h"
#include "app/tree_place.h"
#include "export/export_operations.h"
#include "export/export_rules.h"
#include "export/html_page.h"
#include "game/event_log_config.h"
#include "game/game_directory.h"
#include "game/info_rules.h"
#include "game/start_up.h"
#include "lang/language_choice.h"
#include "lang/text_ids.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "platform/settings_file.h"
#include "stats/chat_view.h"
#include "stats/fights.h"
#include "stats/fights_view.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "stats/series_chart.h"
#include "stats/session_report.h"
#include "stats/tree_dispatch.h"
#include "stats/unfinished_blocks.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 816;
constexpr int kClientHeight = 496;
constexpr int kMargin = 8;
// A window this much taller than the score panel shows the chart under it, without
// the tabs; in a lower one the chart takes the panel's place when its tab is chosen.
constexpr int kChartMinimumHeight = 120;
constexpr int kDefaultTreeWidth = 240;
constexpr int kMinimumTreeWidth = 80;
// A session's pilots read within this show with his panel, without the note that they are being read
// (those over the file are read from the load on).
constexpr std::chrono::milliseconds kPilotsWaitedFor{30};

constexpr std::string_view kLogFilter = "Logdateien (*.log)|*.log|Textdateien (*.txt)|*.txt|alle Dateien (*.*)|*.*";
constexpr std::string_view kEventLogFilter = "Ereignislog (*.lst)|*.lst|alle Dateien (*.*)|*.*";
constexpr std::string_view kExportFilter = "Logdateien (*.log)|*.log";
constexpr std::string_view kHtmlExportFilter = "HTML-Dateien (*.html)|*.html";
const QString kOpenDialogTitle = QStringLiteral("Logfile:");

// Marks a load or an export as running for the span of one scope.
template <typename Running>
class RunningScope {
public:
    RunningScope(Running& running, Running what) : running_(running) { running_ = what; }
    ~RunningScope() { running_ = Running::Nothing; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    Running& running_;
};

void LetPendingEventsRun() { QCoreApplication::processEvents(); }

// The Open command's dialog. It is gone when this returns, so that nothing of it
// (its file name completer's popup) stays on screen during the load.
std::optional<std::filesystem::path> ChooseLogFile(QWidget* owner, const QString& title, const QString& directory,
                                                   std::string_view filter) {
    QFileDialog openDialog(owner, title, directory, ToQtFilter(filter));
    openDialog.setObjectName(QStringLiteral("OpenDialog1"));
    openDialog.setAcceptMode(QFileDialog::AcceptOpen);
    openDialog.setFileMode(QFileDialog::ExistingFile);
    openDialog.setOption(QFileDialog::ReadOnly);
    if (openDialog.exec() != QDialog::Accepted || openDialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToPath(openDialog.selectedFiles().constFirst());
}

// The tree as wide as the user left it: wider than its default only while the
// view beside it keeps the score panel's width, never narrower than the minimum.
int TreeWidthFor(int wished, int clientWidth, int viewMinimum) {
    const int widest = clientWidth - 3 * kMargin - viewMinimum;
    return std::clamp(wished, kMinimumTreeWidth, std::max(kDefaultTreeWidth, widest));
}

// Where a window's frame comes to lie inside the screen's free area (without the
// task bar): moved in as far as it fits; one larger than the area keeps its top
// left corner, and with it the title bar, on the screen.
QPoint PlacedOnScreen(QRect frame, const QRect& area) {
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame.topLeft();
}

}  // namespace

MainWindow::MainWindow(ProgramDirectories programDirectory)
    : programDirectory_(std::move(programDirectory)),
      ui_(QtInteraction(this)),
      showError_([this](const std::exception& error) { ShowError(this, error); }),
      client_(this),
      scorePanel_(&client_),
      scoreChart_(&client_),
      textArea_(&client_),
      fightsArea_(&client_),
      killTable_(&client_),
      nodeDelegate_(std::make_unique<NodeDelegate>()),
      treeView_(&client_),
      splitter_(&client_),
      treeWidth_(ReadTreeWidth(programDirectory_, kDefaultTreeWidth)),
      viewTabs_(this),
      treeMenu_(this),
      fileMenu_(text::kDatei, this),
      optionsMenu_(text::kOptionen, this),
      exportMenu_(text::kExport, this),
      infoMenu_(text::kInfo, this),
      openAction_(text::kOeffnen, this),
      openEventsAction_(text::kEreignislogOeffnen, this),
      refreshAction_(text::kAktualisieren, this),
      autoRefreshAction_(text::kAutomatischAktualisieren, this),
      separatorAction_(text::kSeparator, this),
      exitAction_(text::kBeenden, this),
      settingsAction_(text::kEinstellungen, this),
      languageAction_(text::kSprache, this),
      gameProgramAction_(text::kIl2Exe, this),
      exportLogAction_(text::kExportAlsLog, this),
      exportHtmlAction_(text::kExportAlsHtml, this),
      readmeAction_(text::kReadme, this),
      scoringAction_(text::kPunkte, this),
      infoAction_(text::kInfoDots, this),
      popupExportLogAction_(QStringLiteral("&Export als ... (*.log)"), this),
      popupExportHtmlAction_(QStringLiteral("E&xport als ... (*.html)"), this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("aeroTALLY"));
    setFont(WindowFont());
    setCentralWidget(&client_);
    client_.setAutoFillBackground(true);
    SetColour(client_, QPalette::Window, WindowColour());
    client_.installEventFilter(this);

    treeView_.setObjectName(QStringLiteral("TreeView1"));
    treeView_.setHeaderHidden(true);
    treeView_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView_.setIndentation(15);
    treeView_.setUniformRowHeights(true);  // opening a node of many children measures one row, not all
    treeView_.setModel(&treeModel_);
    treeView_.setMouseTracking(true);
    treeView_.setItemDelegate(nodeDelegate_.get());
    // Long node texts are not cut: the column is as wide as they are, and scrolls.
    treeView_.header()->setStretchLastSection(false);
    treeView_.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    treeView_.setContextMenuPolicy(Qt::CustomContextMenu);
    treeView_.viewport()->installEventFilter(this);
    SetColour(treeView_, QPalette::Base, TreeColour());
    connect(treeView_.selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        updateExportEntries();
        onNodeSelected(current);
    });
    connect(&treeView_, &QWidget::customContextMenuRequested, this, &MainWindow::showTreeMenu);
    connect(&splitter_, &SplitterHandle::dragged, this, &MainWindow::moveSplitter);
    connect(&splitter_, &SplitterHandle::released, this, &MainWindow::keepTreeWidth);

    splitter_.setObjectName(QStringLiteral("treeSplitter"));

    textArea_.setObjectName(QStringLiteral("RichEdit1"));
    SetColour(textArea_, QPalette::Base, WindowColour());
    textArea_.raise();  // in front of the score panel
    fightsArea_.setObjectName(QStringLiteral("FightsArea"));
    SetColour(fightsArea_, QPalette::Base, WindowColour());
    fightsArea_.hide();
    killTable_.setObjectName(QStringLiteral("KillFeed"));
    killTable_.setModel(&killModel_);
    killTable_.hide();
    treeView_.setFocus();  // the arrow keys walk the tree from the start

    buildMenus();
    setAcceptDrops(true);

    applyCaptions(texts_);  // the built-in captions until the start-up applies the chosen ones
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    arrangeControls(kClientWidth, kClientHeight);
    const QRect screenArea = screen()->availableGeometry();
    move(PlacedOnScreen(frameGeometry().translated(screenArea.center() - frameGeometry().center()), screenArea));
}

// The components go before the window: none of their last events may reach it.
MainWindow::~MainWindow() {
    client_.removeEventFilter(this);
    treeView_.viewport()->removeEventFilter(this);
    treeView_.disconnect(this);
    treeView_.selectionModel()->disconnect(this);
    splitter_.disconnect(this);
    viewTabs_.disconnect(this);
}

void MainWindow::buildMenus() {
    const auto entry = [](QAction& action, const char* name) { action.setObjectName(QString::fromLatin1(name)); };
    const auto submenu = [this](QMenu& menu, const char* name) {
        menu.menuAction()->setObjectName(QString::fromLatin1(name));
        menuBar()->addMenu(&menu);
    };
    submenu(fileMenu_, "Datei1");
    entry(openAction_, "ffnen1");
    entry(openEventsAction_, "Ereignislogoeffnen1");
    entry(refreshAction_, "Aktualisieren1");
    entry(autoRefreshAction_, "AutomatischAktualisieren1");
    entry(separatorAction_, "N1");
    entry(exitAction_, "Beenden1");
    separatorAction_.setSeparator(true);
    fileMenu_.addActions(
        {&openAction_, &openEventsAction_, &refreshAction_, &autoRefreshAction_, &separatorAction_, &exitAction_});
    refreshAction_.setShortcut(QKeySequence(Qt::Key_F5));
    refreshAction_.setEnabled(false);  // until a log is shown
    openEventsAction_.setEnabled(false);
    autoRefreshAction_.setCheckable(true);
    autoRefreshAction_.setChecked(ReadAutoRefresh(programDirectory_));
    logWatcher_.setActive(autoRefreshAction_.isChecked());
    eventsWatcher_.setActive(autoRefreshAction_.isChecked());

    submenu(optionsMenu_, "Optionen1");
    entry(settingsAction_, "Einstellungen1");
    entry(languageAction_, "Sprache1");
    entry(gameProgramAction_, "IL2Exe1");
    optionsMenu_.addActions({&settingsAction_, &languageAction_, &gameProgramAction_});

    submenu(exportMenu_, "Export1");
    entry(exportLogAction_, "Exportalslog1");
    entry(exportHtmlAction_, "Exportalshtml1");
    exportMenu_.addActions({&exportLogAction_, &exportHtmlAction_});
    exportMenu_.menuAction()->setEnabled(false);

    submenu(infoMenu_, "Info1");
    entry(readmeAction_, "Readme1");
    entry(scoringAction_, "Punkte1");
    entry(infoAction_, "Info2");
    infoMenu_.addActions({&readmeAction_, &scoringAction_, &infoAction_});

    treeMenu_.setObjectName(QStringLiteral("PopupMenu1"));
    entry(popupExportLogAction_, "Exportalslog2");
    entry(popupExportHtmlAction_, "Exportalshtml2");
    treeMenu_.addActions({&popupExportLogAction_, &popupExportHtmlAction_});
    popupExportLogAction_.setEnabled(false);
    popupExportHtmlAction_.setEnabled(false);

    // In the window's own menu bar, which a desktop's global menu would take away with the tabs.
    menuBar()->setNativeMenuBar(false);
    menuBar()->setCornerWidget(&viewTabs_, Qt::TopRightCorner);
    connect(&viewTabs_, &QTabBar::currentChanged, this, [this] { showPlayerViews(); });

    connect(&openAction_, &QAction::triggered, this, [this] { openLogFile(); });
    connect(&openEventsAction_, &QAction::triggered, this, [this] { openEventLogFile(); });
    connect(&refreshAction_, &QAction::triggered, this, [this] { onRefreshChosen(); });
    connect(&autoRefreshAction_, &QAction::toggled, this, [this](bool on) { onAutoRefreshToggled(on); });
    connect(&logWatcher_, &LogWatcher::changed, this, [this] { onLogChanged(); });
    connect(&eventsWatcher_, &LogWatcher::changed, this, [this] { onLogChanged(); });
    connect(&filePilots_, &PilotsReader::ready, this, [this] { onPilotsRead(filePilots_); });
    connect(&sessionPilots_, &PilotsReader::ready, this, [this] { onPilotsRead(sessionPilots_); });
    connect(&exitAction_, &QAction::triggered, this, [this] { close(); });
    connect(&settingsAction_, &QAction::triggered, this, [this] { onSettingsChosen(); });
    connect(&languageAction_, &QAction::triggered, this, [this] { onLanguageChosen(); });
    connect(&gameProgramAction_, &QAction::triggered, this, [this] { onGameProgramChosen(); });
    connect(&exportLogAction_, &QAction::triggered, this, [this] { exportLogFile(); });
    connect(&popupExportLogAction_, &QAction::triggered, this, [this] { exportLogFile(); });
    connect(&exportHtmlAction_, &QAction::triggered, this, [this] { exportHtmlFile(); });
    connect(&popupExportHtmlAction_, &QAction::triggered, this, [this] { exportHtmlFile(); });
    connect(&readmeAction_, &QAction::triggered, this, [this] { onReadmeChosen(); });
    connect(&scoringAction_, &QAction::triggered, this, [this] { onScoringChosen(); });
    connect(&infoAction_, &QAction::triggered, this, [this] { onInfoChosen(); });
}

void MainWindow::startUp(const std::filesystem::path& firstArgument) {
    StartUpSteps steps;
    steps.showLanguageWindow = [this] { return ShowLanguageWindow(this, programDirectory_, showError_); };
    steps.useLanguage = [this](const std::string& languageFile) { qtTranslations_.use(languageFile); };
    steps.applyCaptions = [this](const Sprache& texts) { applyCaptions(texts); };
    steps.showReadme = [this] { showReadme(); };
    StartUpResult started = RunStartUp(
        programDirectory_, ui_, [] { return ReadGameInstallDirectory(); }, steps);
    languageFile_ = std::move(started.languageFile);
    texts_ = std::move(started.texts);
    if (firstArgument.empty()) return;
    LetPendingEventsRun();
    loadLogFile(firstArgument);
}

void MainWindow::applyCaptions(const Sprache& texts) {
    const auto caption = [&texts](int textId) { return FromCp1252(texts.TextById(textId)); };
    for (auto* menu : findChildren<CaptionedMenu*>(Qt::FindDirectChildrenOnly)) {
        menu->showCaption(caption(menu->textId()));
    }
    for (auto* entry : findChildren<CaptionedAction*>(Qt::FindDirectChildrenOnly)) {
        entry->showCaption(caption(entry->textId()));
    }
    viewTabs_.setCaptions(caption(text::kTabPunkte), caption(text::kTabVerlauf), caption(text::kTabAbschuesse));
    scorePanel_.setCaptions(caption(text::kGesamtpunkte), caption(text::kGewehrmunition), caption(text::kRaketen),
                            caption(text::kBomben), caption(text::kDurchschnittProAbschuss),
                            caption(text::kBenoetigteTreffer));
}

// The splitter fills the margin between the tree and the view.
void MainWindow::arrangeControls(int clientWidth, int clientHeight) {
    const int tree = TreeWidthFor(treeWidth_, clientWidth, scorePanel_.width());
    const int view = kMargin + tree + kMargin;
    const int viewWidth = clientWidth - view - kMargin;
    const int height = clientHeight - 2 * kMargin;
    treeView_.setGeometry(kMargin, kMargin, tree, height);
    splitter_.setGeometry(kMargin + tree, kMargin, kMargin, height);
    textArea_.setGeometry(view, kMargin, viewWidth, height);
    fightsArea_.setGeometry(view, kMargin, viewWidth, height);
    killTable_.setGeometry(view, kMargin, viewWidth, height);
    const int panelLeft = view + (viewWidth - scorePanel_.width()) / 2;
    chartUnderPanel_ = height - scorePanel_.height() - kMargin >= kChartMinimumHeight;
    if (chartUnderPanel_) {
        scorePanel_.move(panelLeft, kMargin);
        const int chartTop = 2 * kMargin + scorePanel_.height();
        scoreChart_.setGeometry(view, chartTop, viewWidth, clientHeight - kMargin - chartTop);
    } else {
        scorePanel_.move(panelLeft, kMargin + (height - scorePanel_.height()) / 2);
        scoreChart_.setGeometry(view, kMargin, viewWidth, height);
    }
    showPlayerViews();
}

// A window with room for the chart under the panel needs the tabs only for the fights.
void MainWindow::showPlayerViews() {
    const bool playerShown = textArea_.isHidden() && killTable_.isHidden();
    viewTabs_.setVisible(playerShown && (!chartUnderPanel_ || events_));
    const bool fightsChosen = events_ && viewTabs_.page() == ViewTabs::Page::Fights;
    const bool chartChosen = viewTabs_.page() == ViewTabs::Page::Chart;
    fightsArea_.setVisible(playerShown && fightsChosen);
    scorePanel_.setVisible(!fightsChosen && (chartUnderPanel_ || !chartChosen));
    scoreChart_.setVisible(!fightsChosen && (chartUnderPanel_ || chartChosen));
}

void MainWindow::showTextArea() {
    killTable_.hide();
    textArea_.show();
    showPlayerViews();
}

void MainWindow::moveSplitter(int left) {
    treeWidth_ = TreeWidthFor(left - kMargin, client_.width(), scorePanel_.width());
    arrangeControls(client_.width(), client_.height());
}

void MainWindow::keepTreeWidth() {
    RunShowingError(showError_, [&] { WriteTreeWidth(programDirectory_, treeWidth_); });
}

// The user cannot drag the window's size; maximising and restoring still change
// it. The check waits for the event loop, so that a maximise has its state set.
void MainWindow::keepNormalSize() {
    QTimer::singleShot(0, this, [this] {
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
        const QSize wanted(kClientWidth, kClientHeight);
        if (client_.size() != wanted) resize(size() + wanted - client_.size());
        keepOnScreen();
    });
}

// A window restored from a larger size may reach under the task bar or off the screen.
void MainWindow::keepOnScreen() {
    const QRect frame = frameGeometry();
    const QPoint place = PlacedOnScreen(frame, screen()->availableGeometry());
    if (place != frame.topLeft()) move(place);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &client_ && event->type() == QEvent::Resize) {
        arrangeControls(client_.width(), client_.height());
        keepNormalSize();
    }
    // The tree's own handling of right clicks stays out: the popup selects (showTreeMenu).
    if (watched == treeView_.viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
         event->type() == QEvent::MouseButtonRelease)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::clearTreeAndView() {
    treeModel_.setTree(std::nullopt);
    treeModel_.setAddedNodes({}, {}, {});
    updateExportEntries();
    textArea_.clearView();
    showTextArea();
}

bool MainWindow::loadLogFile(const std::filesystem::path& path) {
    if (busy()) return false;
    {
        const RunningScope running(running_, Running::Load);
        // A log the window follows may be one the game is writing now: what it has
        // not finished waits for a later look, as in every refresh.
        const UnfinishedFrom unfinished = autoRefreshAction_.isChecked() ? UnfinishedBlocksFrom : UnfinishedFrom{};
        log_.LoadLogFile(
            path, texts_, ui_, [this] { clearTreeAndView(); }, unfinished);
    }
    forgetEventLogReadings();
    events_.reset();
    eventsPath_.clear();
    viewTabs_.setFightsTab(false);
    showTree();
    updateExportEntries();
    logWatcher_.watch(path);
    refreshAction_.setEnabled(true);
    openEventsAction_.setEnabled(true);
    updateTitle();
    // The game's event log beside it, when the game folder's conf.ini names one.
    if (const auto beside = EventLogBeside(path)) loadEventLog(*beside);
    return true;
}

bool MainWindow::loadEventLog(const std::filesystem::path& path) {
    if (busy()) return false;
    {
        const RunningScope running(running_, Running::Load);
        EventLog events;
        events.Load(path);
        forgetEventLogReadings();
        events_ = std::move(events);
        eventsPath_ = path;
    }
    eventsWatcher_.watch(path);
    tieEventLog();
    return true;
}

// An event log that is gone for a moment (the game deletes it at a mission's load
// unless told to keep it) stays shown as it was and is looked for again later.
bool MainWindow::refreshEventLog() {
    if (!events_) return false;
    const RunningScope running(running_, Running::Load);
    filePilots_.pause();
    sessionPilots_.pause();
    try {
        if (events_->RefreshFile() != EventLog::Refresh::kUnchanged) {
            forgetEventLogReadings();  // read anew from the log as it is now
            return true;
        }
    } catch (const FileOpenError&) {}
    filePilots_.resume();
    sessionPilots_.resume();
    return false;
}

// Before the event log changes: nothing may read it on.
void MainWindow::forgetEventLogReadings() {
    killModel_.clear();
    filePilots_.forget();
    sessionPilots_.forget();
    sessionPilotsOf_ = -1;
}

void MainWindow::tieEventLog(const ErrorDisplay& showViewError) {
    tie_ = events_ ? TieMissions(log_, *events_) : MissionTie{};
    sessionPilots_.forget();
    sessionPilotsOf_ = -1;
    // Over a gigabyte they take seconds: read at once, while the user looks around.
    if (events_) {
        filePilots_.start(*events_, TiedMissions(tie_));
    } else {
        filePilots_.forget();
    }
    std::vector<bool> killNodes;
    for (const auto& missions : tie_.sessionMissions) killNodes.push_back(!missions.empty());
    const TreePlace place = SaveTreePlace(treeView_);
    {
        const QSignalBlocker quiet(treeView_.selectionModel());
        treeModel_.setAddedNodes(
            std::move(killNodes), FromCp1252(texts_.TextById(text::kAbschuesseKnoten)),
            tie_.untied.empty() ? QString() : FromCp1252(texts_.TextById(text::kMissionenOhneSitzung)));
        if (treeModel_.rowCount() > 0) RestoreTreePlace(treeView_, place);
    }
    viewTabs_.setFightsTab(events_.has_value());
    onNodeSelected(treeView_.currentIndex(), showViewError);
    updateTitle();
}

// The title names the event log shown beside the log, and why none of its missions is tied.
void MainWindow::updateTitle() {
    QString title = QStringLiteral("aeroTALLY");
    if (events_) {
        title += QStringLiteral(" - ") + FromCp1252(texts_.TextById(text::kEreignislog)) + QStringLiteral(": ") +
                 FromPath(eventsPath_.filename());
        if (const auto note = TieNote(tie_.state, texts_)) title += QStringLiteral(" (") + FromCp1252(*note) + ')';
    }
    setWindowTitle(title);
}

bool MainWindow::refreshLogFile() { return refreshLogFile(ui_, showError_); }

bool MainWindow::refreshLogFile(const Interaction& ui, const ErrorDisplay& showViewError) {
    if (busy()) return false;
    const TreePlace place = SaveTreePlace(treeView_);
    const int textScroll = textArea_.verticalScrollBar()->value();
    // A language change empties the tree of a loaded log until the next load.
    const bool treeEmptied = log_.tree().has_value() && treeModel_.rowCount() == 0;
    ConsoleLog::Refresh refresh = ConsoleLog::Refresh::kUnchanged;
    {
        const RunningScope running(running_, Running::Load);
        // What the game is still writing waits for a later look: no view shows it half.
        refresh = log_.RefreshLogFile(
            texts_, ui, [this] { clearTreeAndView(); }, UnfinishedBlocksFrom);
    }
    const bool eventsChanged = refreshEventLog();
    switch (refresh) {
        case ConsoleLog::Refresh::kUnchanged: break;
        case ConsoleLog::Refresh::kReloaded:  // another log now: shown as a load shows it
            treeModel_.setTree(std::nullopt);
            showTree();
            break;
        case ConsoleLog::Refresh::kGrown: {
            if (treeEmptied) break;
            // The tree grew where the model looks: shown anew, quietly, and the view
            // shown is updated once, in place.
            const bool hadTree = treeModel_.rowCount() > 0;
            {
                const QSignalBlocker quiet(treeView_.selectionModel());
                showTree();
                if (hadTree) RestoreTreePlace(treeView_, place);
            }
            onNodeSelected(treeView_.currentIndex(), showViewError);
            textArea_.verticalScrollBar()->setValue(textScroll);
            break;
        }
    }
    if (eventsChanged || refresh != ConsoleLog::Refresh::kUnchanged) {
        if (events_) tieEventLog(showViewError);
    }
    updateExportEntries();
    return true;
}

void MainWindow::onRefreshChosen() {
    try {
        refreshLogFile();
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void MainWindow::onAutoRefreshToggled(bool on) {
    logWatcher_.setActive(on);
    eventsWatcher_.setActive(on);
    try {
        WriteAutoRefresh(programDirectory_, on);
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

// The game writes the shown log: its growth is taken up as it comes. A log that
// is gone for a moment (the game starting it anew) is looked for again later;
// one it began anew without a session yet shows the empty tree without the
// message a load gives: nobody asked for this look, mid-flight. Nor for the
// error of a view: a block the game is still writing is left out until it is
// whole, and one that turned out broken is told when the user selects it.
void MainWindow::onLogChanged() {
    Interaction quiet = ui_;
    quiet.showMessage = nullptr;
    try {
        refreshLogFile(quiet, {});
    } catch (const FileOpenError&) {
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void MainWindow::showTree() {
    if (!log_.tree()) return;
    // Whether the panel has a Radio row is the whole log's property: decided once here,
    // not on every selection (it reads every session's last block).
    panelRadio_ = PanelRadioClass(log_);
    treeModel_.setTree(log_.tree());
    treeView_.setCurrentIndex(treeModel_.index(0, 0));
}

// Export writes the selected node: without one (before a load, after a language
// change, for a log without sessions) it has nothing to act on.
void MainWindow::updateExportEntries() {
    // The event log's nodes have no export of their own.
    const bool nodeSelected =
        treeView_.currentIndex().isValid() && treeModel_.addedNode(treeView_.currentIndex()) == AddedNode::kNone;
    exportMenu_.menuAction()->setEnabled(nodeSelected);
    popupExportLogAction_.setEnabled(nodeSelected);
    popupExportHtmlAction_.setEnabled(nodeSelected);
}

// The popup acts on the node it is opened on, so that node is selected first.
void MainWindow::showTreeMenu(const QPoint& place) {
    const QModelIndex node = treeView_.indexAt(place);
    if (!node.isValid()) return;
    treeView_.setCurrentIndex(node);
    treeMenu_.popup(treeView_.viewport()->mapToGlobal(place));
}

void MainWindow::openLogFile() {
    if (busy()) return;
    const QString directory = FromPath(PathFromCp1252(ReadGameDirectory(programDirectory_)));
    const std::optional<std::filesystem::path> chosen = ChooseLogFile(this, kOpenDialogTitle, directory, kLogFilter);
    if (!chosen) return;
    LetPendingEventsRun();
    try {
        loadLogFile(*chosen);
    } catch (const FileOpenError& error) {
        ShowPlainMessage(this, FromCp1252(error.what()));
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void MainWindow::openEventLogFile() {
    if (busy()) return;
    const QString directory = FromPath(log_.path().parent_path());
    const std::optional<std::filesystem::path> chosen =
        ChooseLogFile(this, FromCp1252(texts_.TextById(text::kEreignislog)), directory, kEventLogFilter);
    if (!chosen) return;
    LetPendingEventsRun();
    try {
        loadEventLog(*chosen);
    } catch (const FileOpenError& error) {
        ShowPlainMessage(this, FromCp1252(error.what()));
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !busy()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (busy() || !event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    RunShowingError(showError_, [&] {
        for (const QUrl& url : urls) {
            if (!url.isLocalFile()) continue;
            LetPendingEventsRun();
            loadLogFile(ToPath(url.toLocalFile()));
        }
    });
}

// Each view is computed whole before it is shown, so an error leaves the view as
// it was.
void MainWindow::onNodeSelected(const QModelIndex& current, const ErrorDisplay& showError) {
    if (!current.isValid() || running_ == Running::Load) return;
    const TreeSelection selection =
        DispatchTreeSelection(treeModel_.position(current), texts_, treeModel_.addedNode(current));
    RunShowingError(showError, [&] {
        switch (selection.view) {
            case SelectedView::Nothing: return;
            case SelectedView::SessionReport: {
                const SessionView report = SessionNodeView(log_, selection.session, texts_);
                if (report.rankingError) std::rethrow_exception(report.rankingError);
                textArea_.showView(report.view);
                showTextArea();
                return;
            }
            case SelectedView::SessionChat: {
                const TextView chat = SessionChatView(log_, selection.session);
                textArea_.showView(chat);
                showTextArea();
                return;
            }
            case SelectedView::SessionKills:
                showKillFeed(tie_.sessionMissions.at(static_cast<std::size_t>(selection.session)), KillTime::kOfDay);
                return;
            case SelectedView::UntiedKills: showKillFeed(tie_.untied, KillTime::kDated); return;
            case SelectedView::FileStats: {
                PlayerView player = FilePlayerView(log_, selection.playerName, texts_);
                showPlayerStats(player.stats, std::move(player.chart));
                showPlayerFights(filePilots_, selection.playerName);
                return;
            }
            case SelectedView::SessionStats: {
                showPlayerStats(GetSessionPlayerStats(log_, selection.session, selection.playerName, texts_).stats,
                                PlayerScoreChart(log_, selection.session, selection.playerName, texts_));
                if (!events_) return;
                if (sessionPilotsOf_ != selection.session) {
                    sessionPilots_.start(*events_,
                                         tie_.sessionMissions.at(static_cast<std::size_t>(selection.session)));
                    sessionPilotsOf_ = selection.session;
                    sessionPilots_.waitFor(kPilotsWaitedFor);
                }
                showPlayerFights(sessionPilots_, selection.playerName);
                return;
            }
        }
    });
}

// A new feed starts in the file's order, whatever the last one was sorted by.
void MainWindow::showKillFeed(std::vector<std::size_t> missions, KillTime time) {
    killModel_.showFeed(*events_, std::move(missions), time, texts_);
    killTable_.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    killTable_.fitColumns();
    textArea_.hide();
    killTable_.show();
    killTable_.raise();
    showPlayerViews();
}

// Pilots not read yet are shown when they are (onPilotsRead).
void MainWindow::showPlayerFights(const PilotsReader& reader, const std::string& player) {
    if (!events_) return;
    const std::vector<PilotStats>* pilots = reader.pilots();
    fightsArea_.showView(pilots ? ShowPlayerFights(PilotNamed(*pilots, player), tie_, texts_)
                                : FightsBeingRead(texts_));
}

void MainWindow::onPilotsRead(const PilotsReader& reader) {
    const QModelIndex current = treeView_.currentIndex();
    if (!current.isValid() || running_ == Running::Load || !events_) return;
    if (const std::exception_ptr error = reader.error()) {
        RunShowingError(showError_, [&] { std::rethrow_exception(error); });
        return;
    }
    const TreeSelection selection =
        DispatchTreeSelection(treeModel_.position(current), texts_, treeModel_.addedNode(current));
    if (selection.view == SelectedView::FileStats) showPlayerFights(filePilots_, selection.playerName);
    if (selection.view == SelectedView::SessionStats && selection.session == sessionPilotsOf_)
        showPlayerFights(sessionPilots_, selection.playerName);
}

void MainWindow::showPlayerStats(const PlayerStats& stats, SeriesChart chart) {
    const ScorePanelContents panel = ScorePanelFor(stats, texts_, SystemDecimalSeparator(), panelRadio_);
    // Hidden before the chart's lines keep the CPUs busy: on X11, hiding a widget may
    // ask the display where the pointer is, and the answer would wait for a free CPU.
    textArea_.hide();
    killTable_.hide();
    showPlayerViews();
    scoreChart_.showChart(std::move(chart));  // before the panel: its lines are drawn meanwhile
    scorePanel_.showContents(panel);
}

void MainWindow::exportLogFile() {
    if (busy()) return;
    const QModelIndex selected = treeView_.currentIndex();
    if (!selected.isValid()) return;  // a language change or a load without sessions left no tree
    const QString chosen =
        QFileDialog::getSaveFileName(this, FromCp1252(texts_.TextById(text::kExportNeuesLogfile)), QString(),
                                     ToQtFilter(kExportFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return;
    const std::filesystem::path target = WithLogEnding(ToPath(chosen));
    const ExportRequest request = DispatchExport(treeModel_.position(selected));
    RunShowingError(showError_, [&] {
        const RunningScope running(running_, Running::Export);  // the log and the tree stay as they are
        RunExport(request, log_, texts_, ui_, target);
    });
}

// The page replaces the chosen file, so the dialog asks before it overwrites one.
void MainWindow::exportHtmlFile() {
    if (busy()) return;
    const QModelIndex selected = treeView_.currentIndex();
    if (!selected.isValid()) return;
    const QString chosen = QFileDialog::getSaveFileName(this, FromCp1252(texts_.TextById(text::kExportHtmlTitle)),
                                                        QString(), ToQtFilter(kHtmlExportFilter));
    if (chosen.isEmpty()) return;
    const std::filesystem::path target = WithHtmlEnding(ToPath(chosen));
    const ExportRequest request = DispatchExport(treeModel_.position(selected));
    RunShowingError(showError_, [&] {
        const RunningScope running(running_, Running::Export);
        const std::optional<TiedEventLog> events =
            events_ ? std::optional<TiedEventLog>({*events_, tie_}) : std::nullopt;
        ExportHtmlPage(request, log_, texts_, ui_, target, SystemDecimalSeparator(), events ? &*events : nullptr);
    });
}

void MainWindow::onLanguageChosen() {
    if (busy()) return;  // the tree stays until the load or export ends
    RunShowingError(showError_, [&] {
        texts_ = ChangeLanguage(
            languageFile_, programDirectory_,
            [this] { return ShowLanguageWindow(this, programDirectory_, showError_); }, ui_);
        qtTranslations_.use(languageFile_);
        applyCaptions(texts_);
        treeModel_.setTree(std::nullopt);
        updateExportEntries();
        textArea_.clearView();
        showTextArea();
    });
}

void MainWindow::showReadme() {
    textArea_.clearView();
    showTextArea();
    if (const auto readme = FindReadme(programDirectory_)) {
        textArea_.loadFile(*readme);
    } else {
        textArea_.showView(MissingReadmeView(ReadMakerAddress(programDirectory_)));
    }
}

void MainWindow::onReadmeChosen() {
    RunShowingError(showError_, [&] { showReadme(); });
}

void MainWindow::onScoringChosen() {
    RunShowingError(showError_, [&] {
        const std::string address = ScoringPageAddress(programDirectory_, languageFile_);
        if (IsWebAddress(address)) QDesktopServices::openUrl(QUrl(FromCp1252(address)));
    });
}

void MainWindow::onInfoChosen() {
    RunShowingError(showError_, [&] {
        InfoWindow info(this, FromCp1252(InfoCaption(texts_.TextById(text::kInfoDots))),
                        ReadMakerAddress(programDirectory_));
        info.exec();
    });
}

void MainWindow::onSettingsChosen() {
    RunShowingError(showError_, [&] {
        SettingsWindow settings(this, programDirectory_, showError_);
        settings.setLanguageName(languageFile_);
        settings.setCaptions(
            FromCp1252(texts_.TextById(text::kEinstellungenTitle)), FromCp1252(texts_.TextById(text::kLogAnAus)),
            FromCp1252(texts_.TextById(text::kZeitMitlogen)), FromCp1252(texts_.TextById(text::kStatistikenAlle)));
        settings.exec();
    });
}

void MainWindow::onGameProgramChosen() {
    RunShowingError(showError_, [&] { (void)ChooseGameProgram(programDirectory_, texts_, ui_); });
}

}  // namespace aerotally::app
