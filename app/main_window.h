#pragma once
// TForm1, the main window: the navigation tree on the left, the text area and the
// score panel behind it on the right, the main menu and the tree's popup menu. It
// owns the loaded log and the text table; every command calls the core and shows
// what the core gives.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "app/error_display.h"
#include "app/score_panel.h"
#include "app/text_area.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "log/navigation_tree.h"
#include "platform/interaction.h"

namespace aerotally::app {

// The directory of the executable, or AEROTALLY_PROGRAM_DIR when that is set.
[[nodiscard]] std::filesystem::path ProgramDirectory();

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(std::filesystem::path programDirectory = ProgramDirectory());
    ~TForm1() override;

    // The start-up sequence: language, text table, captions, game setup, readme,
    // then the log named by firstArgument when it is not empty. An error ends it
    // and is the caller's to show; the program then ends without the window.
    void StartUp(const std::filesystem::path& firstArgument);

    // Loads a log and shows its tree; the export entries are enabled once it has
    // run through. Refused (false, nothing done) while a load or an export runs.
    bool LoadLogFile(const std::filesystem::path& path);

    [[nodiscard]] const ConsoleLog& log() const { return log_; }
    [[nodiscard]] const Sprache& texts() const { return FSprache; }
    // A load or an export runs.
    [[nodiscard]] bool busy() const { return running_ != Running::Nothing; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void ApplyCaptions(const Sprache& texts);
    void ShowReadme();
    void ArrangeControls(int clientWidth, int clientHeight);
    void KeepNormalSize();
    void ShowTree();
    void EnableExport();
    [[nodiscard]] NodePosition SelectedNodePosition(QTreeWidgetItem& item) const;

    void OpenLogFile();
    void ExportLogFile();
    void TreeView1Change(QTreeWidgetItem* current);
    void ShowPlayerStats(const PlayerStats& stats);
    void Sprache1Click();
    void IL2Exe1Click();
    void Readme1Click();
    void Punkte1Click();
    void Info2Click();
    void Einstellungen1Click();

    const std::filesystem::path programDirectory_;
    const Interaction ui_;
    const ErrorDisplay showError_;
    ConsoleLog log_;
    std::string FLanguageFile;
    Sprache FSprache;
    // Loads and exports let events run, so commands arrive in their midst: no load
    // or language change may start then, and no view may read a half-loaded log.
    enum class Running { Nothing, Load, Export };
    Running running_ = Running::Nothing;

    QWidget client_;
    ScorePanel Panel1;
    TextArea RichEdit1;
    std::unique_ptr<QStyledItemDelegate> hotTracking_;  // outlives the tree that draws with it
    QTreeWidget TreeView1;
    QMenu PopupMenu1;
    QMenu DateiMenu_, OptionenMenu_, ExportMenu_, InfoMenu_;
    QAction ffnen1, N1, Beenden1;
    QAction Einstellungen1, Sprache1, IL2Exe1;
    QAction Exportalslog1, Exportalshtml1;
    QAction Readme1, Punkte1, Info2;
    QAction Exportalslog2, Exportalshtml2;
};

}  // namespace aerotally::app
