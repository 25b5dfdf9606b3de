// The window beside an event log: the one that conf.ini names in the folder the log
// was opened from, a session's kill feed under "Abschüsse", a player's fights on
// their tab, the event log's growth, and nothing tied when the clocks disagree.

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "app/pilots_reader.h"
#include "app/qt_text.h"
#include "app/text_area.h"
#include "app_test_support.h"
#include "evening_logs.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::ProgramDirectory;

using testing::Child;

// Runs a main window over a console log and an event log written into a temporary game folder,
// then reads the tree, the kill table and the fights tab back through their object names. The
// files go to disk first, startUp() loads the console log and looks for the event log by itself,
// and a test then makes a tree node current and checks the view that opens. A player's figures
// over the file are read on another thread, so those checks wait for the text. One test drives
// that reader directly, without a window.
QTreeView& Tree(app::MainWindow& window) { return Child<QTreeView>(window, "TreeView1"); }

// Sessions count from 0, while row 0 under the root is the node over the whole file, so session 1
// is row 2. A refresh may rebuild the tree, so the index is asked for again at each use and not
// kept.
QModelIndex Session(app::MainWindow& window, int session) {
    const QAbstractItemModel& model = *Tree(window).model();
    return model.index(session + 1, 0, model.index(0, 0));
}

// The texts stand in row order, so a position in the list is also the child's row, which
// ChildNamed() relies on. In Qt an invalid node means the model's own root, so it would give the
// top-level rows and not an empty list.
QStringList Children(app::MainWindow& window, const QModelIndex& node) {
    QStringList texts;
    const QAbstractItemModel& model = *Tree(window).model();
    for (int i = 0; i < model.rowCount(node); ++i) texts << model.index(i, 0, node).data().toString();
    return texts;
}

// Takes the first child with that text. A missing one ends the whole run through qFatal(), because
// QVERIFY returns without a value and cannot stand in a function that returns an index.
QModelIndex ChildNamed(app::MainWindow& window, const QModelIndex& node, const QString& text) {
    const int row = static_cast<int>(Children(window, node).indexOf(text));
    if (row < 0) qFatal("no node %s", qPrintable(text));
    return Tree(window).model()->index(row, 0, node);
}

// The bytes C3 BC are the UTF-8 form of the letter ü, written as escapes so that the text does not
// depend on the encoding the source is read in.
const QString kKills = QString::fromUtf8("Absch\xC3\xBCsse");

// The evening's pair in the game folder, conf.ini naming the event log.
fs::path WriteEvening(const ProgramDirectory& dir, int clockOffset = 0) {
    testing::WriteBytes(dir.game() / "conf.ini", testing::JoinLines({"[game]", "eventlog=eventlog.lst"}));
    // The offset goes into the event log alone; the console log below is written the same for any
    // value. With 0 the missions tie to the sessions, with 433 the clocks count as disagreeing.
    testing::WriteBytes(dir.game() / "eventlog.lst", testing::EveningEventLog(clockOffset));
    const fs::path console = dir.game() / "eventlog.log";
    testing::WriteBytes(console, testing::EveningConsoleLog());
    return console;
}

QString Cell(const QTableView& table, int row, int column) {
    return table.model()->index(row, column).data().toString();
}

// Where a test has both, the program directory is declared ahead of the window, so it is destroyed
// later and the files outlive the window that reads them.
class FightsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheKillFeedUnderEachSessionWithTiedMissions() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteEvening(dir));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("aeroTALLY - Ereignislog: eventlog.lst"));
        QCOMPARE(window.centralWidget()->size(), QSize(816, 496));
        QCOMPARE(Children(window, Session(window, 0)).back(), kKills);
        // Skipping the three rows before the chat and comparing the whole remainder proves that
        // the kill feed comes last and that nothing follows it.
        QCOMPARE(Children(window, Session(window, 1)).mid(3), (QStringList{QStringLiteral("Chat"), kKills}));

        // Making the node current is what opens its view: the table takes the place of both the
        // text area and the tabs.
        Tree(window).setCurrentIndex(ChildNamed(window, Session(window, 1), kKills));
        auto& table = Child<QTableView>(window, "KillFeed");
        QVERIFY(table.isVisible());
        QVERIFY(!Child(window, "RichEdit1").isVisible());
        QVERIFY(!Child(window, "ViewTabs").isVisible());
        QCOMPARE(table.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("von"));
        QCOMPARE(table.model()->rowCount(), 3);
        // In the file's order across midnight, not by the clock's text.
        QCOMPARE(Cell(table, 0, 0), QStringLiteral("23:59:00"));
        QCOMPARE(Cell(table, 0, 1), QStringLiteral("=Bb=4xSH:Bf-109G-2"));
        QCOMPARE(Cell(table, 0, 4), QStringLiteral("(0) gefallen"));
        QCOMPARE(Cell(table, 1, 0), QStringLiteral("00:10:00"));
        QCOMPARE(Cell(table, 1, 3), QStringLiteral("ja"));
        // Sorting by the attacker puts the gunner's own kill first.
        QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(table.horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        QCOMPARE(Cell(table, 0, 2), QStringLiteral("II/KG26.Warsong:Ju-88A-4"));
        // The node has no export of its own.
        QVERIFY(!Child<QAction>(window, "Exportalslog2").isEnabled());
    }

    void showsAPlayersFightsOnTheirTabBesideTheScorePanel() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteEvening(dir));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto& tabs = Child<QTabBar>(window, "ViewTabs");
        auto& fights = Child<app::TextArea>(window, "FightsArea");

        Tree(window).setCurrentIndex(ChildNamed(window, Session(window, 1), QStringLiteral("LLv26 Karjala")));
        // The third tab exists only with an event log; aLogWithoutEventLogShowsNoneOfIt() counts
        // two.
        QCOMPARE(tabs.count(), 3);
        QCOMPARE(tabs.tabText(2), QString::fromUtf8("A&bsch\xC3\xBCsse"));
        QVERIFY(Child(window, "Panel1").isVisible());
        // Alt+B is the accelerator set by the ampersand before the b in the tab's caption.
        QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
        QVERIFY(fights.isVisible());
        QVERIFY(!Child(window, "Panel1").isVisible());
        QCOMPARE(fights.geometry(), QRect(256, 8, 552, 480));
        const QString session = fights.document()->toPlainText();
        // The line is the count, two tabs and the opponent. The closing line break pins the whole
        // name, so a longer name with the same beginning would not pass.
        QVERIFY2(session.startsWith(QStringLiteral("Abgeschossen hat er:\n\n1\t\t=Bb=4xSH\n")), qPrintable(session));
        QVERIFY2(session.contains(QStringLiteral("Abgeschossen wurde er von:")), qPrintable(session));

        // Over the file: both missions of his, each opponent with his count.
        const QAbstractItemModel& model = *Tree(window).model();
        // Row 0 of the root is the node over the whole file. The tab chosen for the previous
        // player stays in front, so the fights show at once, though their text may come later.
        Tree(window).setCurrentIndex(
            ChildNamed(window, model.index(0, 0, model.index(0, 0)), QStringLiteral("=Bb=4xSH")));
        QVERIFY(fights.isVisible());
        // Read from the load on, on a thread of their own: shown once read.
        QTRY_VERIFY2(fights.document()->toPlainText().contains(
                         QStringLiteral("1\t\tLLv26 Karjala\n\nAbgeschossen wurde er von:\n\n1\t\tLLv26 Karjala")),
                     qPrintable(fights.document()->toPlainText()));
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
        QVERIFY(Child(window, "Panel1").isVisible());
        QVERIFY(!fights.isVisible());
    }

    void takesUpTheEventLogsGrowthOnRefresh() {
        ProgramDirectory dir;
        app::MainWindow window;
        const fs::path console = WriteEvening(dir);
        // The first session only: the second mission comes later.
        const std::string whole = testing::EveningEventLog();
        // Cuts just before the second mission's first line. Were the marker not found, substr()
        // would take the whole log and the check for a missing kill feed below would fail.
        testing::WriteBytes(dir.game() / "eventlog.lst", whole.substr(0, whole.find("[Jun 9, 2010 11:45")));
        window.startUp(console);
        QVERIFY(!Children(window, Session(window, 1)).contains(kKills));
        const QAbstractItemModel& model = *Tree(window).model();
        Tree(window).setCurrentIndex(
            ChildNamed(window, model.index(0, 0, model.index(0, 0)), QStringLiteral("=Bb=4xSH")));
        auto& fights = Child<app::TextArea>(window, "FightsArea");
        QTRY_VERIFY(fights.document()->toPlainText().startsWith(QStringLiteral("Abgeschossen hat er:\n\n1\t\tLLv26")));
        // A count right after the heading ending in "von:" would mean that he was shot down, which
        // happens only in the mission still held back.
        QVERIFY(!fights.document()->toPlainText().contains(QStringLiteral("von:\n\n1")));
        testing::WriteBytes(dir.game() / "eventlog.lst", whole);
        // The console log has not changed here; the refresh has to notice the growth of the event
        // log by itself.
        QVERIFY(window.refreshLogFile());
        QCOMPARE(Children(window, Session(window, 1)).back(), kKills);
        // His figures over the file are read anew: shot down in the second mission.
        QTRY_VERIFY(fights.document()->toPlainText().contains(QStringLiteral("von:\n\n1\t\tLLv26 Karjala")));
        // Deleted by the game for a moment: what was read stays shown.
        fs::remove(dir.game() / "eventlog.lst");
        // The refresh still reports success with the event log gone, and the kill feed node must
        // survive it.
        QVERIFY(window.refreshLogFile());
        QCOMPARE(Children(window, Session(window, 1)).back(), kKills);
    }

    void tiesNothingAndSaysSoWhenTheClocksDisagree() {
        ProgramDirectory dir;
        app::MainWindow window;
        window.startUp(WriteEvening(dir, 433));
        QVERIFY2(window.windowTitle().contains(QStringLiteral("stimmen nicht")), qPrintable(window.windowTitle()));
        QVERIFY(!Children(window, Session(window, 0)).contains(kKills));
        QVERIFY(!Children(window, Session(window, 1)).contains(kKills));
        // The window is not shown in this test, so the text is read straight from the area's
        // document. It carries the explanation in place of the figures.
        Tree(window).setCurrentIndex(ChildNamed(window, Session(window, 0), QStringLiteral("=Bb=4xSH")));
        QVERIFY(Child<app::TextArea>(window, "FightsArea")
                    .document()
                    ->toPlainText()
                    .startsWith(QStringLiteral("Die Uhren von Ereignislog und Logfile stimmen nicht")));
    }

    // After the sessions: the kills of the missions of no session, dated.
    void listsTheMissionsOutsideEverySessionOnTheirOwn() {
        // One run: the offset given to the event log, the number of kills expected outside the
        // sessions, and the first cell of the first row.
        struct Case {
            int clockOffset;
            int kills;
            QString first;
        };
        // With 433 neither session has a kill feed of its own, so the list grows from one kill to
        // six.
        for (const Case& c :
             {Case{0, 1, QStringLiteral("10.06.2010 02:10:00")}, Case{433, 6, QStringLiteral("09.06.2010 20:27:43")}}) {
            ProgramDirectory dir;
            app::MainWindow window;
            window.startUp(WriteEvening(dir, c.clockOffset));
            const QModelIndex root = Tree(window).model()->index(0, 0);
            // Four children are the node over the file, the two sessions and this list. The list
            // is there in both runs, since even with matching clocks one kill belongs to no
            // session.
            QCOMPARE(Children(window, root).size(), 4);
            QCOMPARE(Children(window, root).back(), QStringLiteral("Missionen ohne Sitzung"));
            Tree(window).setCurrentIndex(ChildNamed(window, root, QStringLiteral("Missionen ohne Sitzung")));
            auto& table = Child<QTableView>(window, "KillFeed");
            QCOMPARE(table.model()->rowCount(), c.kills);
            // Under a session the first column holds a clock time alone; here it needs the date
            // too, as no session above it gives one.
            QCOMPARE(Cell(table, 0, 0), c.first);
            QVERIFY(!Child<QAction>(window, "Exportalslog2").isEnabled());
        }
    }

    // A feed of thousands of kills shows its first rows and reads on as the view
    // scrolls; sorting reads it whole.
    void readsAHugeFeedAsItIsScrolled() {
        ProgramDirectory dir;
        app::MainWindow window;
        const fs::path console = WriteEvening(dir);
        // The first line carries the date; the kill lines after it have a clock time only. Time
        // and attacker are the same in all of them, so the rows differ by the victim's number.
        std::string events = "[Jun 9, 2010 8:05:00 PM] Mission: net/dogfight/a.mis is Playing\r\n";
        for (int i = 0; i < 3000; ++i)
            events += "[8:10:00 PM] r0100" + std::to_string(i) + " shot down by A:Yak-3 at 1.0 2.0\r\n";
        testing::WriteBytes(dir.game() / "eventlog.lst", events);
        window.startUp(console);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Tree(window).setCurrentIndex(ChildNamed(window, Session(window, 0), kKills));
        auto& table = Child<QTableView>(window, "KillFeed");
        // The model counts the rows fetched so far, not the kills in the log, so the number must
        // lie strictly between 0 and 3000.
        const int first = table.model()->rowCount();
        QVERIFY2(first > 0 && first < 3000, qPrintable(QString::number(first)));
        // Victims are numbered from 0 in file order, so the last fetched row carries the row count
        // less one.
        QCOMPARE(Cell(table, first - 1, 1), QStringLiteral("r0100%1").arg(first - 1));
        table.scrollToBottom();
        QTRY_VERIFY(table.model()->rowCount() > first);
        // Sorting a part would give a wrong first row, so the model must hold all 3000 kills
        // afterwards.
        table.sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(table.model()->rowCount(), 3000);
        // The names compare as text: after the shared r0100, 999 beats 2999 because 9 is greater
        // than 2.
        QCOMPARE(Cell(table, 0, 1), QStringLiteral("r0100999"));
    }

    // Paused while the log is read anew, taken up again after; forgotten when it changed.
    void readsThePilotsOnAThreadOfTheirOwn() {
        // The events and the mission list are declared ahead of the reader and so outlive it and
        // its thread.
        EventLog events;
        events.LoadBytes(testing::EveningEventLog());
        const std::vector<std::size_t> missions{0, 1};
        const std::vector<PilotStats> expected = PilotStatistics(events, missions);
        app::PilotsReader reader(app::PilotsReader::Priority::kBackground);
        // The spy is connected before the start; connected later, it could miss the signal of a
        // quick reading.
        QSignalSpy ready(&reader, &app::PilotsReader::ready);
        // Pausing and resuming straight after the start must neither lose the reading nor report
        // it twice: exactly one signal is expected.
        reader.start(events, missions);
        reader.pause();
        reader.resume();
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(reader.pilots() != nullptr);
        QCOMPARE(reader.pilots()->size(), expected.size());
        QCOMPARE(QString::fromStdString(reader.pilots()->back().name), QString::fromStdString(expected.back().name));
        QCOMPARE(reader.pilots()->back().victories, expected.back().victories);
        reader.pause();  // read already: kept
        QVERIFY(reader.pilots() != nullptr);

        reader.start(events, missions);
        reader.forget();
        QVERIFY(reader.pilots() == nullptr);
        // Gives a signal that is already queued, or a thread still running, 50 milliseconds to
        // show up before the count is compared again.
        QTest::qWait(50);
        QCOMPARE(ready.count(), 1);  // nothing told of a reading forgotten
    }

    // Writes the console log alone, without WriteEvening(), so the title stays plain, no session
    // gets a kill feed and the player has two tabs.
    void aLogWithoutEventLogShowsNoneOfIt() {
        ProgramDirectory dir;
        app::MainWindow window;
        const fs::path console = dir.game() / "plain.log";
        testing::WriteBytes(console, testing::EveningConsoleLog());
        window.startUp(console);
        QCOMPARE(window.windowTitle(), QStringLiteral("aeroTALLY"));
        QVERIFY(!window.eventLog());
        QVERIFY(!Children(window, Session(window, 1)).contains(kKills));
        Tree(window).setCurrentIndex(ChildNamed(window, Session(window, 1), QStringLiteral("=Bb=4xSH")));
        QCOMPARE(Child<QTabBar>(window, "ViewTabs").count(), 2);
    }
};

}  // namespace
}  // namespace aerotally

// The application object has to exist before the first widget. qExec() returns the number of
// failed tests, so a failure gives a nonzero exit code.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    aerotally::FightsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "fights_window_test.moc"
