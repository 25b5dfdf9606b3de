// The main window end to end, offscreen: start-up, loads from the command line and
// from drops, the views a tree selection opens, the exports of both menus, the
// language change and what an error leaves on screen. Every modal dialog is
// answered by the test.

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/progress_window.h"
#include "app/qt_text.h"
#include "app/series_chart_view.h"
#include "app/text_area.h"
#include "app_test_support.h"
#include "export/html_page.h"
#include "game/game_directory.h"
#include "game/info_rules.h"
#include "lang/language_choice.h"
#include "lang/text_ids.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/settings_file.h"
#include "stats/chat_view.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "stats/series_chart.h"
#include "stats/session_report.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using app::FromCp1252;
using testing::ProgramDirectory;

using testing::Child;

// Builds small logs in a temporary program directory, loads them into a real main window and
// checks the widgets against what the core functions compute from the same log. Helpers find
// widgets by object name and tree nodes by position and text; making a node current opens its view
// within the same call, so the checks can follow directly. Modal dialogs block the call that opens
// them, so their answers are queued beforehand. What depends on timers, on the game's file growing
// or on the window system is waited for. The program's own main() sets up the screen before Qt
// starts.
testing::BlockValues Values(int score, std::vector<int> enemy, std::vector<int> friendly, std::vector<int> ammo) {
    testing::BlockValues values;
    values.score = score;
    values.enemy = std::move(enemy);
    values.friendly = std::move(friendly);
    values.ammo = std::move(ammo);
    return values;
}

// Two sessions: Hartmann and Rall with chat, then Hartmann alone.
std::vector<std::string> TwoSessionLog() {
    // The tests count on these figures: Hartmann has 120 points here and 10 in the second session,
    // 130 over the file, and his largest counter is 3. Two players stand before the chat node,
    // which is therefore row 2 of the first session.
    std::vector<std::string> lines{testing::BeginLine("Sep 25, 2003 8:01:07 PM"),
                                   "[8:01:10 PM] Chat: Hartmann: Horrido!",
                                   "[8:01:12 PM] Chat: --- Rall joins the game."};
    testing::Append(lines, testing::StatBlockLines("8:30:00 PM", "Hartmann",
                                                   Values(120, {3, 0, 1, 0, 0, 2, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0},
                                                          {800, 300, 200, 4, 1, 2, 1})));
    testing::Append(lines, testing::StatBlockLines(
                               "8:30:00 PM", "Rall",
                               Values(50, {1, 0, 0, 0, 0, 0, 0, 0}, std::vector<int>(8, 0), {100, 10, 5, 0, 0, 0, 0})));
    lines.push_back(testing::EndLine("Sep 25, 2003 8:31:07 PM"));
    lines.push_back(testing::BeginLine("Sep 26, 2003 7:30:00 PM"));
    testing::Append(lines, testing::StatBlockLines(
                               "7:45:00 PM", "Hartmann",
                               Values(10, {1, 0, 0, 0, 0, 0, 0, 0}, std::vector<int>(8, 0), {50, 20, 20, 0, 0, 0, 0})));
    // Has to stay the last element: the tests of a running session take it off with pop_back().
    lines.push_back(testing::EndLine("Sep 26, 2003 7:46:00 PM"));
    return lines;
}

// A name already in use is written over, which is how a test lets the game begin its log anew.
fs::path WriteLog(const ProgramDirectory& dir, std::string_view name, const std::vector<std::string>& lines) {
    const fs::path path = dir / name;
    testing::WriteBytes(path, testing::JoinLines(lines));
    return path;
}

QTreeView& Tree(app::MainWindow& window) { return Child<QTreeView>(window, "TreeView1"); }
app::TextArea& TextArea(app::MainWindow& window) { return Child<app::TextArea>(window, "RichEdit1"); }

QModelIndex Root(app::MainWindow& window) { return Tree(window).model()->index(0, 0); }
// A loaded log is one top-level node, however many files were dropped; an emptied tree has none.
int TopLevelCount(app::MainWindow& window) { return Tree(window).model()->rowCount(); }
QString Text(const QModelIndex& node) { return node.data().toString(); }

// The node under the root at level-1 index session, then (optionally) its child
// with that text.
QModelIndex Node(app::MainWindow& window, int level1Index, const QString& child = {}) {
    // Level 1 starts with the node over the whole file, so the first session is 1 here but 0 in
    // the core functions: Node(window, 1) goes with GetSessionPlayerStats(log, 0, ...).
    const QAbstractItemModel& model = *Tree(window).model();
    const QModelIndex node = model.index(level1Index, 0, Root(window));
    if (!node.isValid()) qFatal("no level-1 node %d", level1Index);
    if (child.isEmpty()) return node;
    for (int i = 0; i < model.rowCount(node); ++i) {
        if (Text(model.index(i, 0, node)) == child) return model.index(i, 0, node);
    }
    // Ends the whole run, as a helper that returns an index cannot use QVERIFY. A caller therefore
    // gets a valid node or does not come back.
    qFatal("no node %s", qPrintable(child));
}

// The view changes inside this call, and so does any error box it causes: an answer has to be
// queued before selecting.
void Select(app::MainWindow& window, const QModelIndex& node) { Tree(window).setCurrentIndex(node); }

// A right click as the platform delivers it: the press, then the context menu request.
void RightClick(QTreeView& tree, QPoint place) {
    // A simulated press does not bring the context menu request along, so that event is sent
    // separately, with the place in both viewport and screen coordinates.
    QTest::mousePress(tree.viewport(), Qt::RightButton, {}, place);
    QContextMenuEvent request(QContextMenuEvent::Mouse, place, tree.viewport()->mapToGlobal(place));
    QApplication::sendEvent(tree.viewport(), &request);
    QTest::mouseRelease(tree.viewport(), Qt::RightButton, {}, place);
}

// Drags a handle sideways by dx pixels with the left button.
void Drag(QWidget& handle, int dx) {
    // The places are in the handle's own coordinates, starting from its centre; a negative dx
    // pulls to the left.
    const QPoint grip = handle.rect().center();
    QTest::mousePress(&handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&handle, grip + QPoint(dx, 0));
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, grip + QPoint(dx, 0));
}

bool ActionEnabled(app::MainWindow& window, const char* name) { return Child<QAction>(window, name).isEnabled(); }

// The text area holds exactly these lines, each in its format.
void ExpectShows(app::TextArea& area, const std::vector<TextLine>& lines, Qt::Alignment alignment) {
    // A failed QCOMPARE leaves this helper only: the failure is recorded, but the calling test
    // goes on with its next line.
    const QTextDocument& document = *area.document();
    // Checked first, so that the loop below cannot walk past the last block.
    QCOMPARE(document.blockCount(), int(lines.size()));
    QTextBlock block = document.begin();
    for (const TextLine& line : lines) {
        QCOMPARE(block.text(), FromCp1252(line.text));
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignment);
        // An empty line has no fragment to take a format from, so the block's own character format
        // stands in for it.
        const QTextCharFormat format =
            block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
        QCOMPARE(format.fontPointSize(), double(line.format.size));
        QCOMPARE(format.foreground().color(),
                 QColor(line.format.color.red, line.format.color.green, line.format.color.blue));
        QCOMPARE(format.fontWeight() == QFont::Bold, line.format.bold);
        QCOMPARE(format.fontUnderline(), line.format.underline);
        block = block.next();
    }
}

// The panel shows exactly the texts and bar widths the core computed.
void ExpectPanelShows(app::MainWindow& window, const PlayerStats& stats) {
    QWidget& panel = Child(window, "Panel1");
    // The expected texts are computed with the window's own language and the system's decimal
    // separator, so the comparison holds on a machine with any regional setting.
    const ScorePanelContents contents = ScorePanelFor(stats, window.texts(), SystemDecimalSeparator());
    for (const PanelLabel& label : PanelLabelsByName(contents)) {
        QCOMPARE(Child<QLabel>(panel, label.component.c_str()).text(), FromCp1252(label.text));
    }
    for (const PanelBar& bar : PanelBarsByName(contents)) {
        QCOMPARE(Child(panel, bar.component.c_str()).width(), bar.width);
    }
    // Text area and panel occupy the same place in the normal window, so right labels are not
    // enough: the text area must be out of the way.
    QVERIFY(!TextArea(window).isVisible());
    QVERIFY(panel.isVisible());
}

void DropFiles(app::MainWindow& window, const std::vector<fs::path>& files) {
    // The events only point to this object, so it has to live until both have been delivered.
    QMimeData data;
    QList<QUrl> urls;
    for (const fs::path& file : files) urls << QUrl::fromLocalFile(app::FromPath(file));
    data.setUrls(urls);
    const QPoint place(400, 200);
    // Qt sends a drop only to a widget that accepted the drag, so the test checks the acceptance
    // before it sends the drop.
    QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

// Many short sessions of up to three players from a small pool (one of them
// named like the chat node, one with a Windows-1252 letter), each with a chat
// line; every seventh session has no END line.
std::vector<std::string> ManySessionsLog(int sessions) {
    // The byte E4 is ä in Windows-1252, so loading has to convert the name before the tree can
    // show it.
    const std::vector<std::string> pool{"Hartmann", "Rall", "B\xE4r", "Chat", "Petrov_56"};
    std::vector<std::string> lines;
    for (int i = 0; i < sessions; ++i) {
        // Hours run from 1 to 11 and minutes get a leading zero below 10. Session 75 gives 1 + 9 =
        // 10 and minute 15, so 10:15:00 PM; session 5 gives 6:05:00 PM.
        const std::string clock =
            std::to_string(1 + i % 11) + ":" + (i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + ":00 PM";
        lines.push_back(testing::BeginLine("Oct " + std::to_string(1 + i % 28) + ", 2003 " + clock));
        lines.push_back("[" + clock + "] Chat: Rall: Runde " + std::to_string(i));
        // Session 7 has 7 % 4 = 3 players, from pool places 2, 3 and 4. Three neighbouring places
        // out of five cannot repeat a name within one session.
        for (int k = 0; k < i % 4; ++k) {
            testing::Append(lines, testing::StatBlockLines(clock, pool[static_cast<std::size_t>(i + k) % pool.size()]));
        }
        // Sessions 0, 7, 14 and so on stay open, so the next BEGIN line has to close them.
        if (i % 7 != 0) lines.push_back(testing::EndLine("Oct 1, 2003 " + clock));
    }
    return lines;
}

// The texts of a menu's entries, without its separators.
QStringList EntryTexts(const QMenu& menu) {
    // A separator has no text and hence no accelerator; kept in the list, it would fail the check
    // that each entry has one.
    QStringList texts;
    for (const QAction* entry : menu.actions()) {
        if (!entry->isSeparator()) texts << entry->text();
    }
    return texts;
}

// The tree as `aerotally-cli tree` prints it: two blanks of indent per level.
void AppendTreeLines(const QAbstractItemModel& model, const QModelIndex& node, int level, QStringList& lines) {
    // A node is added before its children, so the list runs in printing order. The root gets no
    // indent, a session two blanks and a player four.
    lines << QString(qsizetype{2} * level, QLatin1Char(' ')) + node.data().toString();
    for (int i = 0; i < model.rowCount(node); ++i) AppendTreeLines(model, model.index(i, 0, node), level + 1, lines);
}

// What the progress window painted, in order: each new text of its message and
// counter, and the bar's last position.
class PaintedProgress : public QObject {
public:
    // Installed on the application, the filter sees the events of any widget in this thread, so it
    // also catches a progress window that is created later, inside the load.
    PaintedProgress() { qApp->installEventFilter(this); }
    ~PaintedProgress() override { qApp->removeEventFilter(this); }

    QStringList messages;
    QStringList counts;
    // Counts each paint of the counter, also with an unchanged text, while counts takes a text
    // only when it differs from the last one.
    int countPaints = 0;
    // -1 means that the bar has not been painted yet.
    int barValue = -1;
    int barMaximum = -1;

protected:
    // Returns false throughout, so the watched widgets still get their events and paint as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        // Empty texts and repeats of the last one are skipped. The same text painted twice in a
        // row is one entry, but a text that came back later would be a second one.
        const auto record = [](QStringList& texts, const QString& text) {
            if (!text.isEmpty() && (texts.isEmpty() || texts.constLast() != text)) texts << text;
        };
        if (watched->objectName() == QLatin1String("lblNachricht")) {
            // The cast is unchecked and rests on the object name alone; the widget with this name
            // has to stay a QLabel.
            record(messages, static_cast<QLabel*>(watched)->text());
        } else if (watched->objectName() == QLatin1String("lblLogins")) {
            ++countPaints;
            record(counts, static_cast<QLabel*>(watched)->text());
        } else if (watched->objectName() == QLatin1String("ProgressBar1")) {
            // Overwritten at each paint, so what remains after the load is the position the user
            // saw last.
            barValue = static_cast<QProgressBar*>(watched)->value();
            barMaximum = static_cast<QProgressBar*>(watched)->maximum();
        }
        return false;
    }
};

}  // namespace

// The tests share no state: each makes its own program directory, and its own window where it
// needs one. The directory is declared first and is therefore removed last, after the window that
// writes its settings there.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartAsksForTheLanguageAndTheGameThenShowsTheReadme() {
        // With false the start finds neither a language nor a game directory, so both questions
        // come up. The other tests leave the argument out and start without them.
        ProgramDirectory dir(false);
        testing::DialogAnswerer answers;
        // The answers are used in the order they are queued, so this order is also the order in
        // which the three dialogs must appear.
        answers.Then([](QWidget* languageWindow) {
            QCOMPARE(languageWindow->windowTitle(), QStringLiteral("Language"));
            QCOMPARE(Child<QComboBox>(*languageWindow, "ComboBox1").currentText(), QStringLiteral("Deutsch"));
            Child<QPushButton>(*languageWindow, "Button1").click();
        });
        answers.ThenConfirmMessage();  // no game directory known
        answers.ThenChooseFile(dir.game() / "il2.exe");

        app::MainWindow window;
        // Returns only after the three dialogs have been answered.
        window.startUp({});
        window.show();
        // A widget has the keyboard focus only in an active window, so the check below needs more
        // than an exposed one.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), &Tree(window));  // the arrow keys walk the tree
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.unexpected(), 0);
        // titles() records the file dialogs alone: the question for il2.exe is at 0 although two
        // other dialogs came before it.
        QCOMPARE(answers.titles().at(0), FromCp1252(Sprache().TextById(text::kIl2ExeWaehlen)));

        // Both answers must have reached the settings on disk, not just the running window.
        QCOMPARE(ReadLanguageName(dir.path()), std::string("Deutsch"));
        QCOMPARE(ReadGameDirectory(dir.path()), GameDirectoryText(dir.game()));
        for (const char* file : {"conf.ini", "rcu", "doaerotally"}) QVERIFY2(fs::exists(dir.game() / file), file);

        QCOMPARE(window.windowTitle(), QStringLiteral("aeroTALLY"));
        QCOMPARE(Child<QAction>(window, "Datei1").text(), QStringLiteral("&Datei"));
        QCOMPARE(Child<QAction>(window, "ffnen1").text(), QString::fromUtf8("\xC3\x96&ffnen"));
        QVERIFY(Child<QAction>(window, "N1").isSeparator());
        QCOMPARE(Child<QAction>(window, "N1").text(), QString());  // a separator shows no "-"
        QCOMPARE(Child<QAction>(window, "Exportalslog2").text(), QStringLiteral("&Export als ... (*.log)"));
        // Every menu and entry of the menu bar has its caption.
        for (QAction* menu : window.menuBar()->actions()) {
            QVERIFY2(!menu->text().isEmpty(), qPrintable(menu->objectName()));
            for (QAction* entry : menu->menu()->actions()) {
                QVERIFY2(entry->isSeparator() || !entry->text().isEmpty(), qPrintable(entry->objectName()));
            }
        }
        QVERIFY(!ActionEnabled(window, "Export1"));
        QVERIFY(!ActionEnabled(window, "Exportalslog2"));
        QCOMPARE(Child<QLabel>(Child(window, "Panel1"), "Label1").text(), QStringLiteral("Gesamtpunkte:"));
        QVERIFY(TextArea(window).isVisible());
        QVERIFY(TextArea(window).toPlainText().contains(QStringLiteral("aeroTALLY 1.2")));
        QCOMPARE(TopLevelCount(window), 0);

        // The widths add up as 8 + 240 + 8 + 552 + 8 = 816 and the heights as 8 + 480 + 8 = 496.
        // Text area and panel have the same rectangle, as one of them shows at a time.
        QCOMPARE(window.centralWidget()->size(), QSize(816, 496));
        QCOMPARE(Child(window, "TreeView1").geometry(), QRect(8, 8, 240, 480));
        QCOMPARE(Child(window, "RichEdit1").geometry(), QRect(256, 8, 552, 480));
        QCOMPARE(Child(window, "Panel1").geometry(), QRect(256, 8, 552, 480));
        QVERIFY(!Child(window, "ViewTabs").isVisible());  // nothing to choose beside the readme
    }

    // The window keeps the score panel's size and place, so the chart takes the panel's
    // place when its tab is chosen; a maximised window shows it under the panel, without tabs.
    void theChartIsOneTabAwayAndUnderThePanelInAMaximisedWindow() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteLog(dir, "test.log", TwoSessionLog()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget& panel = Child(window, "Panel1");
        auto& chart = Child<app::SeriesChartView>(window, "ScoreChart");
        auto& tabs = Child<QTabBar>(window, "ViewTabs");
        QCOMPARE(window.centralWidget()->size(), QSize(816, 496));
        // frameGeometry() includes title bar and borders, so the window must fit the screen with
        // its frame and not just with its client area.
        QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));

        Select(window, Node(window, 1, QStringLiteral("Hartmann")));
        QVERIFY(tabs.isVisible());
        QCOMPARE(tabs.count(), 2);
        QCOMPARE(tabs.tabText(0), QStringLiteral("&Punkte"));
        QCOMPARE(tabs.tabText(1), QStringLiteral("&Verlauf"));
        QCOMPARE(tabs.currentIndex(), 0);
        QVERIFY(panel.isVisible());
        QVERIFY(!chart.isVisible());
        QCOMPARE(panel.geometry(), QRect(256, 8, 552, 480));

        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
        QVERIFY(chart.isVisible());
        QVERIFY(!panel.isVisible());
        // The chart takes over the panel's rectangle exactly, so switching tabs moves nothing
        // else.
        QCOMPARE(chart.geometry(), QRect(256, 8, 552, 480));
        QCOMPARE(chart.chart()->title, std::string("Punkte im Verlauf des Spiels"));
        // The choice stays for the next player; a report covers both and needs no tabs.
        Select(window, Node(window, 0, QStringLiteral("Hartmann")));
        QVERIFY(chart.isVisible());
        // The same tab shows another chart here: over the file the score is drawn per session,
        // within a session over its course.
        QCOMPARE(chart.chart()->title, std::string("Punkte je Spiel"));
        Select(window, Node(window, 1));
        QVERIFY(TextArea(window).isVisible());
        QVERIFY(!tabs.isVisible());
        Select(window, Node(window, 1, QStringLiteral("Rall")));
        QVERIFY(tabs.isVisible());
        QVERIFY(chart.isVisible());
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);  // the tabs answer to their accelerators
        QVERIFY(panel.isVisible());
        QVERIFY(!chart.isVisible());

        // Maximised, the tree keeps its width and the panel its size, centred at the top of the
        // text area's place; the chart under it takes the rest, whichever tab was chosen last.
        tabs.setCurrentIndex(1);
        window.setWindowState(Qt::WindowMaximized);
        // The window system applies the new state later, so the test waits until the client area
        // has outgrown the normal 496 pixels.
        QTRY_VERIFY(window.centralWidget()->height() > 496);
        QTest::qWait(50);  // the size check of the normal state has run
        const QSize client = window.centralWidget()->size();
        QVERIFY(window.isMaximized());
        QCOMPARE(Child(window, "TreeView1").geometry(), QRect(8, 8, 240, client.height() - 16));
        // 264 is the 256 pixels left of the text area plus the margin of 8 at its right.
        QCOMPARE(Child(window, "RichEdit1").geometry(), QRect(256, 8, client.width() - 264, client.height() - 16));
        // The space left over is split evenly. A client width of 1280 leaves 1280 - 264 - 552 =
        // 464, half of it is 232, and the panel starts at 488.
        QCOMPARE(panel.geometry(), QRect(256 + (client.width() - 264 - 552) / 2, 8, 552, 480));
        // The chart begins at 8 + 480 + 8 = 496. Its height is the client's less 504, which is
        // that start plus the lower margin of 8.
        QCOMPARE(chart.geometry(), QRect(256, 496, client.width() - 264, client.height() - 504));
        QVERIFY(panel.isVisible());
        QVERIFY(chart.isVisible());
        QVERIFY(!tabs.isVisible());

        window.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(window.centralWidget()->size(), QSize(816, 496));
        QVERIFY(tabs.isVisible());
        // The chart tab was chosen before maximising and is in front again, so the panel is hidden
        // as before.
        QVERIFY(!panel.isVisible());
        // As a drag on the border would, and off the screen's lower right: the size and the
        // place on the screen come back.
        const QRect screen = window.screen()->availableGeometry();
        // The upper left corner lies 300 and 200 pixels inside the screen's lower right one, so a
        // window of 1000 by 800 sticks out by about 700 and 600.
        window.setGeometry(QRect(screen.bottomRight() - QPoint(300, 200), QSize(1000, 800)));
        // Size and place are put right after the geometry call has returned, so both are waited
        // for.
        QTRY_COMPARE(window.centralWidget()->size(), QSize(816, 496));
        QTRY_VERIFY(screen.contains(window.frameGeometry()));
    }

    // A letter picks exactly one entry of an open menu, and Alt with a letter one of the
    // menu bar or of the view's tabs beside it, in every bundled language.
    void everyMenuEntryHasAnAcceleratorOfItsOwnInEveryLanguage() {
        for (const std::string_view language : kLanguageNames) {
            ProgramDirectory dir;
            // Written before the window is made: with the language and the game directory already
            // set, startUp() has nothing to ask.
            testing::WriteBytes(dir / "aerotally.ini",
                                testing::JoinLines({"[SPRACHE]", "SPRACHE=" + std::string(language), "[PATH]",
                                                    "IL2=" + GameDirectoryText(dir.game())}));
            app::MainWindow window;
            window.startUp({});
            const Sprache texts(std::string(language), dir.path(), Interaction{});
            // Proves that the language was really taken up. Otherwise the loop could check the
            // same captions again under another name.
            QCOMPARE(Child<QAction>(window, "Datei1").text(), FromCp1252(texts.TextById(text::kDatei)));

            std::vector<std::pair<QString, QStringList>> menus;
            QStringList bar;
            for (const QAction* entry : window.menuBar()->actions()) {
                bar << entry->text();
                menus.emplace_back(entry->text(), EntryTexts(*entry->menu()));
            }
            const auto& tabs = Child<QTabBar>(window, "ViewTabs");
            // The tabs go into the menu bar's list because Alt with a letter reaches both, so a
            // letter used in one is taken for the other.
            for (int i = 0; i < tabs.count(); ++i) bar << tabs.tabText(i);
            menus.emplace_back(QStringLiteral("the menu bar"), bar);
            menus.emplace_back(QStringLiteral("the popup"), EntryTexts(Child<QMenu>(window, "PopupMenu1")));
            for (const auto& [menu, entries] : menus) {
                // Starts empty for each menu, since the same letter may be used again in another
                // one.
                QSet<int> keys;
                for (const QString& entry : entries) {
                    // mnemonic() gives Alt with the letter after the ampersand, or an empty
                    // sequence for a caption without one, which the first check catches.
                    const QKeySequence key = QKeySequence::mnemonic(entry);
                    const QString where = FromCp1252(std::string(language)) + ", " + menu + ": " + entry;
                    QVERIFY2(!key.isEmpty(), qPrintable(where));
                    QVERIFY2(!keys.contains(key[0].toCombined()), qPrintable(where));
                    keys.insert(key[0].toCombined());
                }
            }
        }
    }

    void loadsTheCommandLineArgumentAndEveryDroppedFile() {
        ProgramDirectory dir;
        const fs::path first = WriteLog(dir, "first.log", TwoSessionLog());
        app::MainWindow window;
        testing::DialogAnswerer answers;
        window.startUp(first);
        // The root's number counts sessions, a session's number counts players.
        QCOMPARE(Text(Root(window)), QStringLiteral("first.log (2)"));
        QCOMPARE(Tree(window).currentIndex(), Root(window));
        QCOMPARE(Text(Node(window, 0)), QStringLiteral("Gesamtstatistik"));
        QCOMPARE(Text(Node(window, 1)), QStringLiteral("Spiel vom: 09/25/2003 - 20:01:07 (2)"));
        QCOMPARE(Text(Tree(window).model()->index(2, 0, Node(window, 1))), QStringLiteral("Chat"));
        QVERIFY(ActionEnabled(window, "Export1"));
        QVERIFY(ActionEnabled(window, "Exportalslog2"));
        QVERIFY(ActionEnabled(window, "Exportalshtml1"));
        QVERIFY(ActionEnabled(window, "Exportalshtml2"));

        // One BEGIN line is enough to make a session, and it sets this log apart from third.log
        // with its two.
        const fs::path second = WriteLog(dir, "second.log", {testing::BeginLine("Oct 1, 2003 9:00:00 PM")});
        const fs::path third = WriteLog(dir, "third.log", TwoSessionLog());
        // The files are loaded one after the other and each replaces the one before, so a single
        // root remains, with the name of the last.
        DropFiles(window, {second, third});
        QCOMPARE(TopLevelCount(window), 1);
        QCOMPARE(Text(Root(window)), QStringLiteral("third.log (2)"));

        // The Open command: cancelling changes nothing, a chosen file replaces the shown one.
        answers.ThenCancel();
        Child<QAction>(window, "ffnen1").trigger();
        QCOMPARE(Text(Root(window)), QStringLiteral("third.log (2)"));
        answers.ThenChooseFile(first);
        // The dialog, and with it its completer's popup, is gone while the load runs.
        int dialogsDuringTheLoad = -1;
        // With an interval of 0 the timer fires whenever events are handled, and so also inside
        // the load, while the progress window lets them through.
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (window.findChild<app::ProgressWindow*>() != nullptr) {
                // The maximum keeps a single sighting, even if the dialog is gone at the next
                // look.
                dialogsDuringTheLoad = std::max(dialogsDuringTheLoad, int(window.findChildren<QFileDialog*>().size()));
            }
        });
        probe.start(0);
        Child<QAction>(window, "ffnen1").trigger();
        probe.stop();
        QCOMPARE(dialogsDuringTheLoad, 0);
        QCOMPARE(answers.titles(), (std::vector<QString>{QStringLiteral("Logfile:"), QStringLiteral("Logfile:")}));
        QCOMPARE(Text(Root(window)), QStringLiteral("first.log (2)"));

        // A file that cannot be opened stops the drop: the files after it stay unloaded.
        answers.ThenConfirmMessage();
        // The missing file comes first, so second.log would be shown now if the drop had gone on
        // after the error.
        DropFiles(window, {dir / "missing.log", second});
        QVERIFY(answers.allAnswered());
        QVERIFY(answers.messages().at(0).contains(QStringLiteral("missing.log")));
        QCOMPARE(Text(Root(window)), QStringLiteral("first.log (2)"));
        QCOMPARE(answers.unexpected(), 0);
    }

    void aGrowingLogIsFollowedWithoutLosingTheUsersPlace() {
        ProgramDirectory dir;
        std::vector<std::string> lines = TwoSessionLog();
        lines.pop_back();  // the second session is still running
        const fs::path path = WriteLog(dir, "live.log", lines);
        app::MainWindow window;
        window.startUp(path);
        window.show();
        // The F5 key sent further down is a shortcut, and Qt serves shortcuts in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(!Child<QAction>(window, "AutomatischAktualisieren1").isChecked());
        QCOMPARE(Child<QAction>(window, "Aktualisieren1").shortcut(), QKeySequence(Qt::Key_F5));

        // The user opens both sessions and looks at Hartmann in the second one.
        QTreeView& tree = Tree(window);
        const QAbstractItemModel& model = *tree.model();
        const QModelIndex root = model.index(0, 0);
        tree.expand(root);
        tree.expand(model.index(1, 0, root));
        tree.expand(model.index(2, 0, root));
        tree.setCurrentIndex(model.index(0, 0, model.index(2, 0, root)));
        ExpectPanelShows(window, GetSessionPlayerStats(window.log(), 1, "Hartmann", window.texts()).stats);

        // The game writes a new block for Rall, then one for Hartmann, into the second session.
        auto append = [&](const std::vector<std::string>& more) {
            // The stream closes at the end of the lambda, so the lines are on disk before the
            // refresh looks at the file.
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out << testing::JoinLines(more);
        };
        // Rall's block goes before Hartmann's. The order of the players may change with it, so the
        // place has to be kept by name and not by row.
        append(testing::StatBlockLines(
            "7:50:00 PM", "Rall", Values(7, std::vector<int>(8, 0), std::vector<int>(8, 0), {10, 1, 1, 0, 0, 0, 0})));
        append(testing::StatBlockLines(
            "7:50:00 PM", "Hartmann",
            Values(30, {2, 0, 0, 0, 0, 0, 0, 0}, std::vector<int>(8, 0), {90, 40, 30, 0, 0, 0, 0})));
        QTest::keyClick(&Tree(window), Qt::Key_F5);

        // The indexes from before the refresh may no longer be valid, so root and session are
        // looked up again.
        const QModelIndex second = model.index(2, 0, model.index(0, 0));
        QCOMPARE(second.data().toString(), QStringLiteral("Spiel vom: 09/26/2003 - 19:30:00 (2)"));
        QVERIFY(tree.isExpanded(model.index(0, 0)));
        QVERIFY(tree.isExpanded(model.index(1, 0, model.index(0, 0))));
        QVERIFY(tree.isExpanded(second));
        QCOMPARE(tree.currentIndex().parent(), second);  // Hartmann, now first of the session again
        QCOMPARE(tree.currentIndex().data().toString(), QStringLiteral("Hartmann"));
        const PlayerStats now = GetSessionPlayerStats(window.log(), 1, "Hartmann", window.texts()).stats;
        // The second session had 10 points for him and the new block says 30. The result is 30 and
        // not 40: a later block replaces the earlier one.
        QCOMPARE(now.FScore, 30);
        ExpectPanelShows(window, now);

        // Switched on, the file is followed by itself, and the choice is kept.
        Child<QAction>(window, "AutomatischAktualisieren1").trigger();
        // The choice is written to the settings as soon as it is made, not when the window closes.
        QVERIFY(ReadAutoRefresh(dir.path()));
        // The chat is the last child of a session, behind however many players there are.
        tree.setCurrentIndex(model.index(model.rowCount(second) - 1, 0, second));  // the chat
        append({"[7:51:00 PM] Chat: Hartmann: noch einer"});
        QTRY_VERIFY_WITH_TIMEOUT(TextArea(window).toPlainText().contains(QStringLiteral("noch einer")), 10000);
        QCOMPARE(tree.currentIndex().data().toString(), QStringLiteral("Chat"));
    }

    // The game begins its log anew: while the log holds no session, the automatic
    // refresh empties the tree without a word; a refresh asked for tells why it is empty.
    void aLogBegunAnewWithoutASessionIsShownEmptyQuietlyUnlessTheUserAsked() {
        ProgramDirectory dir;
        const fs::path path = WriteLog(dir, "live.log", TwoSessionLog());
        app::MainWindow window;
        window.startUp(path);
        window.show();
        // Opens the panel first, so that the check for a visible text area below shows a real
        // change.
        Select(window, Node(window, 1, QStringLiteral("Rall")));
        testing::DialogAnswerer answers;
        Child<QAction>(window, "AutomatischAktualisieren1").trigger();

        // Takes the place of the two sessions with a log that has a chat line but no BEGIN line.
        WriteLog(dir, "live.log", {"[8:00:00 PM] Chat: --- Rall joins the game."});
        QTRY_COMPARE_WITH_TIMEOUT(TopLevelCount(window), 0, 10000);
        QCOMPARE(window.log().info().SessionCount, 0);
        QCOMPARE(answers.unexpected(), 0);  // no message box came up
        QVERIFY(TextArea(window).isVisible());
        QVERIFY(TextArea(window).document()->isEmpty());
        QVERIFY(!ActionEnabled(window, "Export1"));

        Child<QAction>(window, "AutomatischAktualisieren1").trigger();  // off: only the user looks now
        WriteLog(dir, "live.log", {"[9:00:00 PM] Chat: --- Hartmann joins the game."});
        // Queued before the trigger, since the message box blocks the refresh until it is
        // answered.
        answers.ThenConfirmMessage();
        Child<QAction>(window, "Aktualisieren1").trigger();
        QVERIFY(answers.allAnswered());
        // The message is made of two texts with a line break between them, the reason first and
        // the advice after it.
        QCOMPARE(answers.messages().at(0), FromCp1252(window.texts().TextById(text::kKeineSpielsitzung) + "\n" +
                                                      window.texts().TextById(text::kSpielErstVorbereiten)));
        QCOMPARE(answers.unexpected(), 0);
        QCOMPARE(TopLevelCount(window), 0);
    }

    // The game writes a STAT block in pieces: a look that finds the shown player's
    // block half written keeps the view without a word, the next look shows it whole.
    void aBlockTheGameIsStillWritingKeepsTheViewUntilItIsWhole() {
        ProgramDirectory dir;
        std::vector<std::string> lines = TwoSessionLog();
        lines.pop_back();  // the second session is still running
        const fs::path path = WriteLog(dir, "live.log", lines);
        app::MainWindow window;
        window.startUp(path);
        window.show();
        Select(window, Node(window, 2, QStringLiteral("Hartmann")));
        // Taken before the block is written; the panel has to stay at exactly these figures while
        // it is incomplete.
        const PlayerStats before = GetSessionPlayerStats(window.log(), 1, "Hartmann", window.texts()).stats;
        testing::DialogAnswerer answers;
        Child<QAction>(window, "AutomatischAktualisieren1").trigger();

        const std::string block = testing::JoinLines(testing::StatBlockLines(
            "7:50:00 PM", "Hartmann",
            Values(30, {2, 0, 0, 0, 0, 0, 0, 0}, std::vector<int>(8, 0), {90, 40, 30, 0, 0, 0, 0})));
        // Four characters into the label, so the file ends after "Enem", in the middle of a line
        // and before the rest of the counters.
        const std::size_t half = block.find("Enemy Tank") + 4;
        const auto append = [&](std::string_view bytes) {
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out << bytes;
        };
        const std::size_t linesBefore = window.log().lines().size();
        append(std::string_view(block).substr(0, half));
        // The log's line count grows even though the view does not change, so it shows that the
        // half block has been read. Without this wait the old panel would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(window.log().lines().size() > linesBefore, 10000);
        QCOMPARE(answers.unexpected(), 0);  // no error box came up
        ExpectPanelShows(window, before);

        append(std::string_view(block).substr(half));
        // The score label is the signal that the whole block has arrived; the complete panel is
        // compared after it.
        QTRY_COMPARE_WITH_TIMEOUT(Child<QLabel>(window, "lblScore").text(), QStringLiteral("30"), 10000);
        ExpectPanelShows(window, GetSessionPlayerStats(window.log(), 1, "Hartmann", window.texts()).stats);
        QCOMPARE(answers.unexpected(), 0);
    }

    void aCommandLineFileThatCannotBeOpenedEndsTheStartUp() {
        ProgramDirectory dir;
        app::MainWindow window;
        // The error leaves startUp() as an exception, without a message box. With a dropped file
        // the window itself reports the failure and keeps the shown log.
        QVERIFY_THROWS_EXCEPTION(FileOpenError, window.startUp(dir / "missing.log"));
    }

    void aLoadAskedForDuringALoadIsRefused() {
        ProgramDirectory dir;
        const fs::path first = WriteLog(dir, "first.log", TwoSessionLog());
        const fs::path second = WriteLog(dir, "second.log", TwoSessionLog());
        app::MainWindow window;
        window.startUp({});
        bool refused = false;
        // Runs inside the first load, when its progress window lets the events run.
        QTimer::singleShot(0, &window, [&] { refused = !window.loadLogFile(second); });
        QVERIFY(window.loadLogFile(first));
        QVERIFY(refused);
        QCOMPARE(Text(Root(window)), QStringLiteral("first.log (2)"));
        // The busy mark has to be gone after the load, or each later one would be refused as well.
        QVERIFY(!window.busy());
    }

    void playersShowTheScorePanelTheCoreComputed() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteLog(dir, "test.log", TwoSessionLog()));
        window.show();

        Select(window, Node(window, 1, QStringLiteral("Hartmann")));
        // Tree row 1 is session 0 of the core.
        ExpectPanelShows(window, GetSessionPlayerStats(window.log(), 0, "Hartmann", window.texts()).stats);
        QCOMPARE(Child<QLabel>(window, "lblScore").text(), QStringLiteral("120"));
        QCOMPARE(Child(window, "imgBullet1").width(), 150);
        QCOMPARE(Child(window, "imgBlau1").width(), 99);  // 3 kills, the largest counter: 33 pixels each

        Select(window, Node(window, 0, QStringLiteral("Hartmann")));
        ExpectPanelShows(window, GetFilePlayerStats(window.log(), "Hartmann", window.texts()));
        // 120 points from the first session and 10 from the second.
        QCOMPARE(Child<QLabel>(window, "lblScore").text(), QStringLiteral("130"));
    }

    // Under the panel the chart of the player's score: over the session, or over the sessions.
    void playersShowTheirScoreChart() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteLog(dir, "test.log", TwoSessionLog()));
        window.show();
        const auto& view = Child<app::SeriesChartView>(window, "ScoreChart");

        Select(window, Node(window, 1, QStringLiteral("Hartmann")));
        QVERIFY(view.chart().has_value());
        const SeriesChart session = PlayerScoreChart(window.log(), 0, "Hartmann", window.texts());
        QCOMPARE(view.chart()->title, std::string("Punkte im Verlauf des Spiels"));
        QCOMPARE(view.chart()->lines.size(), std::size_t{1});
        QCOMPARE(view.chart()->lines[0].points.size(), session.lines[0].points.size());
        // The curve has to end at the session's final score, the same 120 that the panel shows.
        QCOMPARE(view.chart()->lines[0].points.back().y, std::int64_t{120});

        Select(window, Node(window, 0, QStringLiteral("Hartmann")));
        QCOMPARE(view.chart()->title, std::string("Punkte je Spiel"));

        Select(window, Node(window, 1));  // the report covers panel and chart
        QVERIFY(TextArea(window).isVisible());
        // The text area's rectangle covers the chart's whole place, so nothing of the chart can be
        // seen beside a report.
        QVERIFY(TextArea(window).geometry().contains(view.geometry()));
    }

    void sessionAndChatNodesShowTheirTexts() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteLog(dir, "test.log", TwoSessionLog()));
        window.show();
        Select(window, Node(window, 1, QStringLiteral("Rall")));  // the panel first: the text area must come back

        Select(window, Node(window, 1));
        // A session's report is two core results in one text: the summary first, the ranking after
        // it. The expected lines are put together in that order.
        std::vector<TextLine> report = SummaryView(ComputeSessionSummary(window.log(), 0), window.texts()).lines;
        const std::vector<TextLine> ranking = RankingLines(window.log(), 0, window.texts());
        report.insert(report.end(), ranking.begin(), ranking.end());
        QVERIFY(TextArea(window).isVisible());
        ExpectShows(TextArea(window), report, Qt::AlignLeft);
        // Guards against two empty or equally wrong texts: the ranking must really have a line
        // with the points, two tabs and the name.
        QVERIFY(TextArea(window).toPlainText().contains(QStringLiteral("120\t\tHartmann")));

        Select(window, Node(window, 1, QStringLiteral("Chat")));
        ExpectShows(TextArea(window), SessionChatView(window.log(), 0).lines, Qt::AlignLeft);
        QCOMPARE(TextArea(window).document()->firstBlock().text(), QStringLiteral("\tHartmann: Horrido!"));
    }

    void bothExportEntriesWriteTheNodeTheMenuWasOpenedOn() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteLog(dir, "test.log", TwoSessionLog()));
        window.show();
        QTreeView& tree = Tree(window);
        // The nodes under a closed root have no rectangle to click on, so it is opened first.
        tree.expand(Root(window));
        QCOMPARE(tree.currentIndex(), Root(window));

        // A right click below the nodes opens nothing and keeps the selection.
        auto& popup = Child<QMenu>(window, "PopupMenu1");
        // This place near the lower edge is empty only because the tree is shorter than its
        // viewport.
        RightClick(tree, tree.viewport()->rect().bottomLeft() + QPoint(20, -5));
        QVERIFY(!popup.isVisible());
        QCOMPARE(tree.currentIndex(), Root(window));

        // On the second session (Hartmann alone) it selects that node before the popup opens.
        RightClick(tree, tree.visualRect(Node(window, 2)).center());
        // The selection has to change before the menu appears, since the export entries write the
        // current node.
        QCOMPARE(tree.currentIndex(), Node(window, 2));
        QTRY_VERIFY(popup.isVisible());
        popup.close();

        // The keyboard reaches both entries: "e" the log, "x" the page.
        testing::DialogAnswerer answers;
        for (const Qt::Key key : {Qt::Key_E, Qt::Key_X}) {
            RightClick(tree, tree.visualRect(Node(window, 2)).center());
            QTRY_VERIFY(popup.isVisible());
            // The key press opens a modal file dialog and returns only after it is closed, so the
            // cancelling answer is queued first.
            answers.ThenCancel();
            QTest::keyClick(&popup, key);
            QVERIFY(answers.allAnswered());
        }
        QCOMPARE(answers.titles(), (std::vector<QString>{QStringLiteral("Export als neues Logfile"),
                                                         QStringLiteral("Export als HtmL-Datei")}));

        // Matched by order: the popup's entry, triggered first, gets popup.log, and the entry of
        // the main menu gets the name without an ending.
        answers.ThenChooseFile(dir / "popup.log");
        answers.ThenChooseFile(dir / "main");  // the ".log" ending is added
        Child<QAction>(window, "Exportalslog2").trigger();
        Child<QAction>(window, "Exportalslog1").trigger();
        QVERIFY(answers.allAnswered());
        // Places 0 and 1 belong to the two cancelled dialogs above, so the first real export is at
        // 2.
        QCOMPARE(answers.titles().at(2), QStringLiteral("Export als neues Logfile"));

        const std::string exported = testing::ReadBytes(dir / "popup.log");
        // Both halves are needed: the second session has Hartmann alone, so Rall in the file would
        // mean that the first one was exported too.
        QVERIFY(exported.find("Name: \tHartmann") != std::string::npos);
        QVERIFY(exported.find("Rall") == std::string::npos);
        QCOMPARE(testing::ReadBytes(dir / "main.log"), exported);

        // The page of the same node from both HTML entries, its ending added by the ".html" rule.
        answers.ThenChooseFile(dir / "main-page");
        answers.ThenChooseFile(dir / "popup-page.html");
        Child<QAction>(window, "Exportalshtml1").trigger();
        Child<QAction>(window, "Exportalshtml2").trigger();
        QVERIFY(answers.allAnswered());
        // Two cancelled dialogs and two log exports came before it, so the first page export is at
        // 4.
        QCOMPARE(answers.titles().at(4), QStringLiteral("Export als HtmL-Datei"));
        const std::string page = testing::ReadBytes(dir / "main-page.html");
        QCOMPARE(page,
                 MakeHtmlPage({ExportKind::Session, 1, {}}, window.log(), window.texts(), SystemDecimalSeparator()));
        QCOMPARE(testing::ReadBytes(dir / "popup-page.html"), page);

        // What the program exported opens again like a log of the game.
        QVERIFY(window.loadLogFile(dir / "main.log"));
        // One session was exported, so the reopened file counts 1 where the original counted 2.
        QCOMPARE(Text(Root(window)), QStringLiteral("main.log (1)"));
        QCOMPARE(answers.unexpected(), 0);
    }

    void longNodeTextsShowWholeAndTheTreeKeepsItsWidth() {
        ProgramDirectory dir;
        {
            // This window lives in a block of its own, so it is closed and gone before the saved
            // width is read and a second window starts from it.
            app::MainWindow window;
            window.startUp(WriteLog(dir, "test.log", TwoSessionLog()));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTreeView& tree = Tree(window);
            tree.expand(Root(window));
            QTRY_VERIFY(tree.horizontalScrollBar()->maximum() > 0);  // the session nodes are wider than 240

            // A cut node explains itself, a whole one does not.
            const auto tipOver = [&](const QModelIndex& node) {
                // Hides the tip of the previous call and waits until it is gone, so that it cannot
                // be taken for the answer to this one.
                QToolTip::hideText();
                (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
                const QPoint place = tree.visualRect(node).center();
                QHelpEvent help(QEvent::ToolTip, place, tree.viewport()->mapToGlobal(place));
                QApplication::sendEvent(tree.viewport(), &help);
                // An empty text means that no tip came up.
                return QToolTip::isVisible() ? QToolTip::text() : QString();
            };
            QCOMPARE(tipOver(Node(window, 1)), QStringLiteral("Spiel vom: 09/25/2003 - 20:01:07 (2)"));
            QCOMPARE(tipOver(Node(window, 0)), QString());

            // The splitter narrows the tree and the view takes the room; it widens the tree
            // only while the view keeps the score panel's width.
            QWidget& splitter = Child(window, "treeSplitter");
            QCOMPARE(splitter.geometry(), QRect(248, 8, 8, 480));
            // 240 - 100 leaves 140. The view then starts at 8 + 140 + 8 = 156 and is 816 - 156 - 8
            // = 652 wide, which is 100 more than before.
            Drag(splitter, -100);
            QCOMPARE(tree.geometry(), QRect(8, 8, 140, 480));
            QCOMPARE(TextArea(window).geometry(), QRect(156, 8, 652, 480));
            QCOMPARE(Child(window, "Panel1").pos(), QPoint(156 + (652 - 552) / 2, 8));
            Drag(splitter, 300);
            // The pull would give 440, but beside the panel's 552 pixels and the three gaps of 8,
            // a client width of 816 leaves 240.
            QCOMPARE(tree.width(), 240);
            // From 240 back to 180, a width that is neither the starting one nor a limit and so
            // can come only from the saved setting.
            Drag(splitter, -60);
        }
        QCOMPARE(ReadTreeWidth(dir.path(), 0), 180);  // kept where the last drag left it

        app::MainWindow again;
        QCOMPARE(Tree(again).geometry(), QRect(8, 8, 180, 480));
    }

    void aLanguageChangeEmptiesTheTreeAndRecaptions() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteLog(dir, "test.log", TwoSessionLog()));
        window.show();
        // A player's panel is open before the change, so the text area has to be brought back to
        // the front.
        Select(window, Node(window, 1, QStringLiteral("Rall")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));  // Qt's own texts
        testing::DialogAnswerer answers;
        answers.Then([](QWidget* languageWindow) {
            auto& list = Child<QComboBox>(*languageWindow, "ComboBox1");
            list.setCurrentIndex(1);
            // Setting the index from code does not emit activated(), which Qt keeps for a choice
            // by the user, so the test emits it itself.
            emit list.activated(1);
            Child<QPushButton>(*languageWindow, "Button1").click();
        });
        Child<QAction>(window, "Sprache1").trigger();
        QVERIFY(answers.allAnswered());

        const Sprache english("English", dir.path(), Interaction{});
        QCOMPARE(ReadLanguageName(dir.path()), std::string("English"));
        // Qt's own translations have to change along with the program's, or its standard dialogs
        // would stay German.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(window.texts().TextById(text::kDatei), english.TextById(text::kDatei));
        QCOMPARE(Child<QAction>(window, "Datei1").text(), FromCp1252(english.TextById(text::kDatei)));
        QCOMPARE(Child<QAction>(window, "Info2").text(), FromCp1252(english.TextById(text::kInfoDots)));
        QCOMPARE(Child<QLabel>(window, "Label1").text(), FromCp1252(english.TextById(text::kGesamtpunkte)));
        // Comparing with the English texts alone would also pass if these were the German ones;
        // this line shows that the caption really changed.
        QVERIFY(Child<QAction>(window, "Datei1").text() != QStringLiteral("&Datei"));
        QCOMPARE(Child<QAction>(window, "Exportalslog2").text(), QStringLiteral("&Export als ... (*.log)"));
        QCOMPARE(TopLevelCount(window), 0);
        QVERIFY(TextArea(window).isVisible());
        QVERIFY(TextArea(window).document()->isEmpty());
        QCOMPARE(answers.unexpected(), 0);

        // Without a node Export has nothing to act on; a new tree brings it back.
        QVERIFY(!ActionEnabled(window, "Export1"));
        QVERIFY(!ActionEnabled(window, "Exportalslog2"));
        // The log is still on disk, only its tree was emptied, so loading it again needs no new
        // file.
        QVERIFY(window.loadLogFile(dir / "test.log"));
        QVERIFY(ActionEnabled(window, "Export1"));
        QVERIFY(ActionEnabled(window, "Exportalslog2"));
    }

    void anErrorInAViewKeepsThePreviousView() {
        ProgramDirectory dir;
        std::vector<std::string> lines = TwoSessionLog();
        lines.push_back(testing::BeginLine("Sep 27, 2003 7:30:00 PM"));
        std::vector<std::string> broken = testing::StatBlockLines("7:45:00 PM", "Broken");
        broken[2] = "[7:45:00 PM] Score: \tviel";
        testing::Append(lines, broken);
        lines.push_back(testing::EndLine("Sep 27, 2003 7:46:00 PM"));
        app::MainWindow window;
        // The load itself succeeds, because the score is read only when a view needs it. The error
        // then belongs to the selection and not to the start.
        window.startUp(WriteLog(dir, "test.log", lines));
        window.show();
        testing::DialogAnswerer answers;

        Select(window, Node(window, 1, QStringLiteral("Hartmann")));
        answers.ThenConfirmMessage();
        Select(window, Node(window, 3, QStringLiteral("Broken")));
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.messages().at(0), QString::fromUtf8("'viel' ist kein g\xC3\xBCltiger Integerwert"));
        // The tree stands on the broken player now, but the panel must still show all of
        // Hartmann's figures, not a mixture of both.
        ExpectPanelShows(window, GetSessionPlayerStats(window.log(), 0, "Hartmann", window.texts()).stats);

        Select(window, Node(window, 1, QStringLiteral("Chat")));
        // Kept as the text to compare with: the failing report must not leave its first lines in
        // the area.
        const QString chat = TextArea(window).toPlainText();
        answers.ThenConfirmMessage();
        Select(window, Node(window, 3));  // its ranking cannot read the score
        QVERIFY(answers.allAnswered());
        QCOMPARE(TextArea(window).toPlainText(), chat);
        QCOMPARE(answers.unexpected(), 0);
    }

    void theReadmeIsShownAsPlainTextOrReplacedByTheMissingMessage() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp({});
        // Written after the start, so the command has to read the file again and cannot show a
        // text kept from before.
        testing::WriteBytes(dir / "readme Deutsch.txt", "F\xFCr alle\r\n\r\nzweite Zeile\r\n");
        Child<QAction>(window, "Readme1").trigger();
        const CharFormat plain;
        // Three lines, as the line break at the end of the file adds no empty fourth one. The byte
        // FC is ü in Windows-1252.
        ExpectShows(TextArea(window), {{"F\xFCr alle", plain}, {"", plain}, {"zweite Zeile", plain}}, Qt::AlignLeft);

        fs::remove(dir / "readme Deutsch.txt");
        Child<QAction>(window, "Readme1").trigger();
        // The alignment tells the two apart as well: the readme stands at the left, the message in
        // its place is centred.
        ExpectShows(TextArea(window), MissingReadmeView(ReadMakerAddress(dir.path())).lines, Qt::AlignHCenter);
    }

    void aLogOfManySessionsShowsItsFinalCountAndTheCoresTree() {
        ProgramDirectory dir;
        constexpr int kSessions = 3000;
        const fs::path path = WriteLog(dir, "many.log", ManySessionsLog(kSessions));
        app::MainWindow window;
        // Starts without a file, so that the recorder can be installed before the load begins and
        // misses none of its paints.
        window.startUp({});
        window.show();
        PaintedProgress painted;
        QElapsedTimer loading;
        loading.start();
        QVERIFY(window.loadLogFile(path));
        // Read at once, as the limit for the paints below grows with it: a load of 2000
        // milliseconds allows 20 + 100 = 120.
        const qint64 elapsed = loading.elapsed();

        QCOMPARE(painted.messages,
                 (QStringList{QStringLiteral("Datei einlesen"), QStringLiteral("Logins erfassen"),
                              QStringLiteral("Grundwerte ermitteln"), QStringLiteral("Spieler ermitteln"),
                              QStringLiteral("Gesamtspieler ermitteln"), QStringLiteral("Auswahltask erstellen")}));
        // However few of the counts were painted, the last one has to be the full number of
        // sessions.
        QCOMPARE(painted.counts.constLast(), QString::number(kSessions));
        // Counted once per session, painted a few times a second only.
        QVERIFY2(painted.countPaints <= 20 + elapsed / 20, qPrintable(QString::number(painted.countPaints)));
        QCOMPARE(painted.barMaximum, kSessions + 5);
        // The bar must have been painted at its end, not merely set to it.
        QCOMPARE(painted.barValue, painted.barMaximum);

        // The command line program reads the same file in a process of its own, which makes its
        // output a second source for the whole tree.
        QProcess cli;
        cli.start(QStringLiteral(AEROTALLY_CLI), {QStringLiteral("tree"), app::FromPath(path)});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QStringList shown;
        AppendTreeLines(*Tree(window).model(), Root(window), 0, shown);
        QCOMPARE(TopLevelCount(window), 1);
        // The output ends with a line break; skipping empty parts drops the blank entry that
        // splitting makes of it.
        const QStringList printed =
            QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Compared first, because a difference in length is easier to understand than the first
        // unequal line.
        QCOMPARE(shown.size(), printed.size());
        QCOMPARE(shown, printed);
        QCOMPARE(Tree(window).currentIndex(), Root(window));
        QVERIFY(!Tree(window).isExpanded(Root(window)));
    }

    void theProgressWindowCountsAndShowsItsBarOnlyWhenAsked() {
        app::ProgressWindow progress;
        progress.show();
        auto& bar = Child<QProgressBar>(progress, "ProgressBar1");
        QCOMPARE(progress.size(), QSize(258, 157));
        // The counter starts with a visible 0, while the bar stays hidden until it is given a
        // range.
        QCOMPARE(Child<QLabel>(progress, "lblLogins").text(), QStringLiteral("0"));
        QVERIFY(!bar.isVisible());
        progress.countLogin();
        progress.countLogin();
        progress.setMessage(QStringLiteral("Logins erfassen"));
        QCOMPARE(Child<QLabel>(progress, "lblLogins").text(), QStringLiteral("2"));
        QCOMPARE(Child<QLabel>(progress, "lblNachricht").text(), QStringLiteral("Logins erfassen"));
        progress.setProgressRange(0, 8, 1);
        QVERIFY(bar.isVisible());
        // Eight steps of 1 from 0 reach the maximum of 8 exactly.
        for (int i = 0; i < 8; ++i) progress.stepProgress();
        QCOMPARE(bar.value(), 8);
        QCOMPARE(bar.maximum(), 8);
    }
};

}  // namespace aerotally

// Offscreen, the screen is a laptop's of 1920 × 1080 pixels at 150 % above a 48-pixel
// task bar, in Qt's pixels: the window's smallest place to be maximised in. Other
// platforms (Windows under Wine) keep the display they were given.
int main(int argc, char** argv) {
    // Declared ahead of the application and so removed after it; the screen file is there for as
    // long as Qt runs.
    const aerotally::testing::TempDir screen;
    // Matches the plain name only: a setting that already names a screen file of its own is left
    // as it is.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        aerotally::testing::WriteBytes(
            screen / "screen.json",
            R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 688}]})");
        // Has to happen before the application is constructed, because Qt reads the variable then
        // and a later change has no effect.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + aerotally::app::FromPath(screen / "screen.json").toUtf8());
    }
    QApplication application(argc, argv);
    aerotally::MainWindowTest test;
    // The number of failed tests becomes the exit code, so 0 means that all of them passed.
    return QTest::qExec(&test, argc, argv);
}
#include "main_window_test.moc"
