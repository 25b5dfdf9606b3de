#include "app/main_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>

#include "app/info_window.h"
#include "app/language_window.h"
#include "app/qt_interaction.h"
#include "app/qt_text.h"
#include "app/settings_window.h"
#include "export/export_operations.h"
#include "export/export_rules.h"
#include "game/game_directory.h"
#include "game/info_rules.h"
#include "game/settings_file.h"
#include "game/start_up.h"
#include "lang/language_choice.h"
#include "lang/text_ids.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "stats/chat_view.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "stats/session_report.h"
#include "stats/tree_dispatch.h"

namespace aerotally::app {
namespace {

constexpr int kClientWidth = 816;
constexpr int kClientHeight = 496;
const QColor kBackground(179, 149, 115);
const QColor kTreeBackground(187, 187, 187);

constexpr std::string_view kLogFilter = "Logdateien (*.log)|*.log|Textdateien (*.txt)|*.txt|alle Dateien (*.*)|*.*";
constexpr std::string_view kExportFilter = "Logdateien (*.log)|*.log";
const QString kOpenDialogTitle = QStringLiteral("Logfile:");

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Hot tracking: the node under the mouse is drawn underlined in the link colour.
class HotTrackDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_MouseOver) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
        }
    }
};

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

void AddNode(QTreeWidgetItem& parent, const TreeNode& node) {
    auto item = std::make_unique<QTreeWidgetItem>(QStringList{FromCp1252(node.text)});
    for (const TreeNode& child : node.children) AddNode(*item, child);
    parent.addChild(item.release());
}

void LetPendingEventsRun() { QCoreApplication::processEvents(); }

}  // namespace

std::filesystem::path ProgramDirectory() {
    if (const char* overridden = std::getenv("AEROTALLY_PROGRAM_DIR"); overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return ExecutableDirectory();
}

TForm1::TForm1(std::filesystem::path programDirectory)
    : programDirectory_(std::move(programDirectory)),
      ui_(QtInteraction(this)),
      showError_([this](const std::exception& error) { ShowError(this, error); }),
      client_(this),
      Panel1(&client_),
      RichEdit1(&client_),
      hotTracking_(std::make_unique<HotTrackDelegate>()),
      TreeView1(&client_),
      PopupMenu1(this),
      DateiMenu_(this),
      OptionenMenu_(this),
      ExportMenu_(this),
      InfoMenu_(this),
      ffnen1(this),
      N1(this),
      Beenden1(this),
      Einstellungen1(this),
      Sprache1(this),
      IL2Exe1(this),
      Exportalslog1(this),
      Exportalshtml1(this),
      Readme1(this),
      Punkte1(this),
      Info2(this),
      Exportalslog2(QStringLiteral("&Export als ... (*.log)"), this),
      Exportalshtml2(QStringLiteral("E&xport als ... (*.html)"), this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("aeroTALLY"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setCentralWidget(&client_);
    client_.setAutoFillBackground(true);
    SetColour(client_, QPalette::Window, kBackground);
    client_.installEventFilter(this);

    TreeView1.setObjectName(QStringLiteral("TreeView1"));
    TreeView1.setHeaderHidden(true);
    TreeView1.setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1.setIndentation(15);
    TreeView1.setMouseTracking(true);
    TreeView1.setItemDelegate(hotTracking_.get());
    TreeView1.setContextMenuPolicy(Qt::CustomContextMenu);
    TreeView1.viewport()->installEventFilter(this);
    SetColour(TreeView1, QPalette::Base, kTreeBackground);
    connect(&TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeView1Change(current); });
    connect(&TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& place) { PopupMenu1.popup(TreeView1.viewport()->mapToGlobal(place)); });

    RichEdit1.setObjectName(QStringLiteral("RichEdit1"));
    SetColour(RichEdit1, QPalette::Base, kBackground);
    RichEdit1.raise();  // in front of the score panel

    BuildMenus();
    setAcceptDrops(true);

    ApplyCaptions(FSprache);  // the built-in captions until the start-up applies the chosen ones
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    ArrangeControls(kClientWidth, kClientHeight);
    move(screen()->availableGeometry().center() - frameGeometry().center());
}

// The components go before the window: none of their last events may reach it.
TForm1::~TForm1() {
    client_.removeEventFilter(this);
    TreeView1.viewport()->removeEventFilter(this);
    TreeView1.disconnect(this);
}

void TForm1::BuildMenus() {
    const auto entry = [](QAction& action, const char* name) { action.setObjectName(QString::fromLatin1(name)); };
    const auto submenu = [this](QMenu& menu, const char* name) {
        menu.menuAction()->setObjectName(QString::fromLatin1(name));
        menuBar()->addMenu(&menu);
    };
    submenu(DateiMenu_, "Datei1");
    entry(ffnen1, "ffnen1");
    entry(N1, "N1");
    entry(Beenden1, "Beenden1");
    N1.setSeparator(true);
    DateiMenu_.addActions({&ffnen1, &N1, &Beenden1});

    submenu(OptionenMenu_, "Optionen1");
    entry(Einstellungen1, "Einstellungen1");
    entry(Sprache1, "Sprache1");
    entry(IL2Exe1, "IL2Exe1");
    OptionenMenu_.addActions({&Einstellungen1, &Sprache1, &IL2Exe1});

    submenu(ExportMenu_, "Export1");
    entry(Exportalslog1, "Exportalslog1");
    entry(Exportalshtml1, "Exportalshtml1");
    ExportMenu_.addActions({&Exportalslog1, &Exportalshtml1});
    ExportMenu_.menuAction()->setEnabled(false);
    Exportalshtml1.setEnabled(false);  // no HTML export format exists

    submenu(InfoMenu_, "Info1");
    entry(Readme1, "Readme1");
    entry(Punkte1, "Punkte1");
    entry(Info2, "Info2");
    InfoMenu_.addActions({&Readme1, &Punkte1, &Info2});

    PopupMenu1.setObjectName(QStringLiteral("PopupMenu1"));
    entry(Exportalslog2, "Exportalslog2");
    entry(Exportalshtml2, "Exportalshtml2");
    PopupMenu1.addActions({&Exportalslog2, &Exportalshtml2});
    Exportalslog2.setEnabled(false);
    Exportalshtml2.setEnabled(false);

    connect(&ffnen1, &QAction::triggered, this, [this] { OpenLogFile(); });
    connect(&Beenden1, &QAction::triggered, this, [this] { close(); });
    connect(&Einstellungen1, &QAction::triggered, this, [this] { Einstellungen1Click(); });
    connect(&Sprache1, &QAction::triggered, this, [this] { Sprache1Click(); });
    connect(&IL2Exe1, &QAction::triggered, this, [this] { IL2Exe1Click(); });
    connect(&Exportalslog1, &QAction::triggered, this, [this] { ExportLogFile(); });
    connect(&Exportalslog2, &QAction::triggered, this, [this] { ExportLogFile(); });
    connect(&Readme1, &QAction::triggered, this, [this] { Readme1Click(); });
    connect(&Punkte1, &QAction::triggered, this, [this] { Punkte1Click(); });
    connect(&Info2, &QAction::triggered, this, [this] { Info2Click(); });
}

void TForm1::StartUp(const std::filesystem::path& firstArgument) {
    StartUpSteps steps;
    steps.showLanguageWindow = [this] { return ShowLanguageWindow(this, programDirectory_, showError_); };
    steps.applyCaptions = [this](const Sprache& texts) { ApplyCaptions(texts); };
    steps.showReadme = [this] { ShowReadme(); };
    StartUpResult started = RunStartUp(programDirectory_, ui_, [] { return ReadGameInstallDirectory(); }, steps);
    FLanguageFile = std::move(started.languageFile);
    FSprache = std::move(started.texts);
    if (firstArgument.empty()) return;
    LetPendingEventsRun();
    LoadLogFile(firstArgument);
}

void TForm1::ApplyCaptions(const Sprache& texts) {
    std::vector<QString> panelCaptions;  // Label1, Label3, Label9, Label10, Label7, Label8
    aerotally::ApplyCaptions(texts, [&](std::string_view component, const std::string& text) {
        const QString name = QString::fromLatin1(component.data(), static_cast<qsizetype>(component.size()));
        if (auto* entry = findChild<QAction*>(name)) {
            entry->setText(FromCp1252(text));
            if (entry == &N1) N1.setSeparator(text == "-");
        } else {
            panelCaptions.push_back(FromCp1252(text));
        }
    });
    if (panelCaptions.size() == 6) {
        Panel1.SetCaptions(panelCaptions[0], panelCaptions[1], panelCaptions[2], panelCaptions[3], panelCaptions[4],
                           panelCaptions[5]);
    }
}

void TForm1::ArrangeControls(int clientWidth, int clientHeight) {
    TreeView1.setGeometry(8, 8, 240, clientHeight - 16);
    RichEdit1.setGeometry(256, 8, clientWidth - 264, clientHeight - 16);
    Panel1.move(256 + (clientWidth - 264 - Panel1.width()) / 2, 8 + (clientHeight - 16 - Panel1.height()) / 2);
}

// The user cannot drag the window's size; maximising and restoring still change
// it. The check waits for the event loop, so that a maximise has its state set.
void TForm1::KeepNormalSize() {
    QTimer::singleShot(0, this, [this] {
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
        const QSize wanted(kClientWidth, kClientHeight);
        if (client_.size() != wanted) resize(size() + wanted - client_.size());
    });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &client_ && event->type() == QEvent::Resize) {
        ArrangeControls(client_.width(), client_.height());
        KeepNormalSize();
    }
    // A right click opens the popup menu without changing the selection.
    if (watched == TreeView1.viewport() && (event->type() == QEvent::MouseButtonPress ||
                                             event->type() == QEvent::MouseButtonDblClick ||
                                             event->type() == QEvent::MouseButtonRelease)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::LoadLogFile(const std::filesystem::path& path) {
    if (busy()) return false;
    {
        const RunningScope running(running_, Running::Load);
        log_.LoadLogFile(path, FSprache, ui_, [this] {
            TreeView1.clear();
            RichEdit1.Clear();
            RichEdit1.show();
        });
    }
    ShowTree();
    EnableExport();
    return true;
}

void TForm1::ShowTree() {
    if (!log_.tree()) return;
    const TreeNode& tree = *log_.tree();
    auto root = std::make_unique<QTreeWidgetItem>(QStringList{FromCp1252(tree.text)});
    for (const TreeNode& child : tree.children) AddNode(*root, child);
    QTreeWidgetItem* shown = root.get();
    TreeView1.addTopLevelItem(root.release());
    TreeView1.setCurrentItem(shown);
}

void TForm1::EnableExport() {
    ExportMenu_.menuAction()->setEnabled(true);
    Exportalslog2.setEnabled(true);
}

void TForm1::OpenLogFile() {
    if (busy()) return;
    const QString directory = FromPath(PathFromCp1252(ReadGameDirectory(programDirectory_)));
    QFileDialog OpenDialog1(this, kOpenDialogTitle, directory, ToQtFilter(kLogFilter));
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setOption(QFileDialog::ReadOnly);
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty()) return;
    const std::filesystem::path chosen = ToPath(OpenDialog1.selectedFiles().constFirst());
    LetPendingEventsRun();
    try {
        LoadLogFile(chosen);
    } catch (const FileOpenError& error) {
        ShowPlainMessage(this, FromCp1252(error.what()));
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !busy()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    if (busy() || !event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    try {
        for (const QUrl& url : urls) {
            if (!url.isLocalFile()) continue;
            LetPendingEventsRun();
            LoadLogFile(ToPath(url.toLocalFile()));
        }
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

NodePosition TForm1::SelectedNodePosition(QTreeWidgetItem& item) const {
    const auto indexOf = [this](QTreeWidgetItem* node) {
        return node->parent() != nullptr ? node->parent()->indexOfChild(node) : TreeView1.indexOfTopLevelItem(node);
    };
    NodePosition position;
    for (QTreeWidgetItem* up = item.parent(); up != nullptr; up = up->parent()) ++position.level;
    position.index = indexOf(&item);
    position.parentIndex = item.parent() != nullptr ? indexOf(item.parent()) : -1;
    position.hasChildren = item.childCount() > 0;
    position.text = ToCp1252(item.text(0));
    return position;
}

// Each view is computed whole before it is shown, so an error leaves the view as
// it was.
void TForm1::TreeView1Change(QTreeWidgetItem* current) {
    if (current == nullptr || running_ == Running::Load) return;
    const TreeSelection selection = DispatchTreeSelection(SelectedNodePosition(*current), FSprache);
    try {
        switch (selection.view) {
            case SelectedView::Nothing:
                return;
            case SelectedView::SessionReport: {
                const SessionSummary summary = ComputeSessionSummary(log_, selection.session);
                const TextView report = ShowSessionSummary(summary, FSprache);
                std::vector<TextLine> ranking;
                if (summary.FReportPlayers != 0) ranking = ShowSessionRanking(log_, selection.session, FSprache);
                RichEdit1.Show(report);
                RichEdit1.Append(ranking);
                RichEdit1.show();
                return;
            }
            case SelectedView::SessionChat: {
                const TextView chat = ShowSessionChat(log_, selection.session);
                RichEdit1.Show(chat);
                RichEdit1.show();
                return;
            }
            case SelectedView::FileStats:
                ShowPlayerStats(GetFilePlayerStats(log_, selection.playerName, FSprache));
                return;
            case SelectedView::SessionStats:
                ShowPlayerStats(GetSessionPlayerStats(log_, selection.session, selection.playerName, FSprache).stats);
                return;
        }
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void TForm1::ShowPlayerStats(const PlayerStats& stats) {
    const std::vector<PanelLabel> labels = ShowScoreTexts(stats, FSprache, SystemDecimalSeparator());
    const std::vector<PanelBar> bars = ShowScoreBars(stats);
    RichEdit1.hide();
    Panel1.ShowTexts(labels);
    Panel1.ShowBars(bars);
}

void TForm1::ExportLogFile() {
    if (busy()) return;
    QTreeWidgetItem* selected = TreeView1.currentItem();
    if (selected == nullptr) return;  // a language change or a load without sessions left no tree
    const QString chosen = QFileDialog::getSaveFileName(this, FromCp1252(FSprache.TextById(text::kExportNeuesLogfile)),
                                                        QString(), ToQtFilter(kExportFilter), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return;
    const std::filesystem::path target = WithLogEnding(ToPath(chosen));
    const ExportRequest request = DispatchExport(SelectedNodePosition(*selected));
    try {
        const RunningScope running(running_, Running::Export);  // the log and the tree stay as they are
        RunExport(request, log_, FSprache, ui_, target);
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void TForm1::Sprache1Click() {
    if (busy()) return;  // the tree stays until the load or export ends
    try {
        FSprache = ChangeLanguage(
            FLanguageFile, programDirectory_,
            [this] { return ShowLanguageWindow(this, programDirectory_, showError_); }, ui_);
    } catch (const std::exception& error) {
        ShowError(this, error);
        return;
    }
    ApplyCaptions(FSprache);
    TreeView1.clear();
    RichEdit1.Clear();
    RichEdit1.show();
}

void TForm1::ShowReadme() {
    RichEdit1.Clear();
    RichEdit1.show();
    if (const auto readme = FindReadme(programDirectory_)) {
        RichEdit1.LoadFile(*readme);
    } else {
        RichEdit1.Show(MissingReadmeView(ReadMakerAddress(programDirectory_)));
    }
}

void TForm1::Readme1Click() {
    try {
        ShowReadme();
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void TForm1::Punkte1Click() {
    try {
        const std::string address = ScoringPageAddress(programDirectory_, FLanguageFile);
        if (IsWebAddress(address)) QDesktopServices::openUrl(QUrl(FromCp1252(address)));
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void TForm1::Info2Click() {
    try {
        TForm2 info(this, FromCp1252(InfoCaption(FSprache.TextById(text::kInfoDots))),
                    ReadMakerAddress(programDirectory_));
        info.exec();
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void TForm1::Einstellungen1Click() {
    try {
        TForm3 settings(this, programDirectory_, showError_);
        settings.SetLanguageName(FLanguageFile);
        settings.SetCaptions(FromCp1252(FSprache.TextById(text::kEinstellungenTitle)),
                             FromCp1252(FSprache.TextById(text::kLogAnAus)),
                             FromCp1252(FSprache.TextById(text::kZeitMitlogen)),
                             FromCp1252(FSprache.TextById(text::kStatistikenAlle)));
        settings.exec();
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void TForm1::IL2Exe1Click() {
    try {
        (void)ChooseGameProgram(programDirectory_, FSprache, ui_);
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

}  // namespace aerotally::app
