// The main window following a log that the game writes in pieces cut anywhere
// (inside a line, between CR and LF, inside a name and a number): the automatic
// refresh never shows an error, and the tree and the score panel only ever show
// the log as it was before a block or with the block whole.

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app_test_support.h"
#include "platform/conversions.h"
#include "platform/settings_file.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "test_support.h"

namespace aerotally {
namespace {

// Appends a log to disk piece by piece while a main window follows it, and compares the score
// panel's labels with texts computed from the statistics before and after the new blocks. Both
// PanelTexts() functions walk the labels in the same order, so their lists can be compared
// directly. Each piece is written by a stream that closes at once, and the test then waits until
// the window shows or has read it. A dialog answerer without queued answers counts any dialog that
// comes up.
testing::BlockValues Values(int score, std::vector<int> ammo) {
    testing::BlockValues values;
    values.score = score;
    values.enemy = {1, 0, 0, 0, 0, 0, 0, 0};
    values.ammo = std::move(ammo);
    return values;
}

// What the panel shows of the statistics: its label texts.
std::vector<QString> PanelTexts(const PlayerStats& stats, const Sprache& texts) {
    std::vector<QString> shown;
    for (const PanelLabel& label : PanelLabelsByName(ScorePanelFor(stats, texts, SystemDecimalSeparator()))) {
        shown.push_back(app::FromCp1252(label.text));
    }
    return shown;
}

// The empty statistics serve only to list the components in their order by name; their texts are
// thrown away and the real ones read from the window's labels. A missing label would be a null
// pointer here.
std::vector<QString> PanelTexts(app::MainWindow& window) {
    QWidget& panel = *window.findChild<QWidget*>(QStringLiteral("Panel1"));
    std::vector<QString> shown;
    for (const PanelLabel& label :
         PanelLabelsByName(ScorePanelFor(PlayerStats{}, window.texts(), SystemDecimalSeparator()))) {
        shown.push_back(panel.findChild<QLabel*>(QString::fromStdString(label.component))->text());
    }
    return shown;
}

// The automatic refresh runs in its own time, so the waits allow up to 10000 milliseconds and end
// as soon as the condition holds.
class LiveLogTest : public QObject {
    Q_OBJECT

private slots:
    void aLogWrittenInCutPiecesShowsNoErrorAndNoHalfPanel() {
        testing::ProgramDirectory dir;
        std::vector<std::string> lines{testing::BeginLine("Sep 26, 2003 7:30:00 PM")};
        testing::Append(lines, testing::StatBlockLines("7:45:00 PM", "Hartmann", Values(10, {50, 20, 20, 0, 0, 0, 0})));
        // This part is on disk when the window opens and gives Hartmann 10 points; the rest raises
        // him to 30.
        const std::string shown = testing::JoinLines(lines);
        lines.clear();
        testing::Append(lines, testing::StatBlockLines("7:50:00 PM", "Rall", Values(7, {10, 1, 1, 0, 0, 0, 0})));
        testing::Append(lines,
                        testing::StatBlockLines("7:50:00 PM", "Hartmann", Values(30, {90, 40, 30, 0, 0, 3, 12})));
        lines.push_back(testing::EndLine("Sep 26, 2003 7:51:00 PM"));
        const std::string rest = testing::JoinLines(lines);
        const std::string text = shown + rest;

        testing::WriteBytes(dir / "finished.log", text);
        ConsoleLog finished;
        // The finished log is read from a second file, so the expected end state does not depend
        // on the window's own refreshes.
        finished.LoadLogFile(dir / "finished.log", Sprache(), {});
        const std::filesystem::path path = dir / "live.log";
        testing::WriteBytes(path, shown);
        app::MainWindow window;
        window.startUp(path);
        window.show();
        QTreeView& tree = *window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
        // Looked up anew after each refresh: a refresh may show the tree anew.
        const auto session = [&tree] { return tree.model()->index(1, 0, tree.model()->index(0, 0)); };
        tree.setCurrentIndex(tree.model()->index(0, 0, session()));  // Hartmann
        const std::vector<QString> before =
            PanelTexts(GetSessionPlayerStats(window.log(), 0, "Hartmann", window.texts()).stats, window.texts());
        const std::vector<QString> after =
            PanelTexts(GetSessionPlayerStats(finished, 0, "Hartmann", window.texts()).stats, window.texts());
        QCOMPARE(PanelTexts(window), before);
        testing::DialogAnswerer answers;
        window.findChild<QAction*>(QStringLiteral("AutomatischAktualisieren1"))->trigger();

        // Rall's block comes first and has the same labels, so the searches for the later cuts
        // start at Hartmann's name.
        const std::size_t hartmann = rest.find("Hartmann");
        // The offsets must rise, since each piece runs from the last cut to the next. In the
        // fourth, the label with its blank is 11 characters, the two tabs make 13 and the 1 makes
        // 14, so the file ends between the digits of 12.
        std::vector<std::size_t> cuts{rest.find("Ra") + 2,  // inside a Name line
                                      rest.find("Enemy Ship"),  // inside a block
                                      rest.find("\r\n", rest.find("Score", hartmann)) + 1,  // between CR and LF
                                      rest.find("Hit Bombs: \t\t1", hartmann) + 14,  // inside the last number
                                      rest.find("END") - 2,
                                      rest.size() - 1};
        std::size_t written = 0;
        for (std::size_t cut : cuts) {
            std::ofstream(path, std::ios::binary | std::ios::app)
                .write(rest.data() + written, static_cast<std::streamsize>(cut - written));
            written = cut;
            // Waits until the window has read the new bytes. Without this the checks below could
            // pass on the state before the piece.
            QTRY_COMPARE_WITH_TIMEOUT(window.log().lines().fileSize(), shown.size() + written, 10000);
            QCOMPARE(answers.unexpected(), 0);
            const std::vector<QString> now = PanelTexts(window);
            QVERIFY2(now == before || now == after, qPrintable(QStringLiteral("cut at %1").arg(cut)));
            for (int i = 0; i < tree.model()->rowCount(session()); ++i) {
                const QString name = tree.model()->index(i, 0, session()).data().toString();
                // A name cut after two letters would show up here as a player called Ra.
                QVERIFY2(name == "Hartmann" || name == "Rall" || name == "Chat", qPrintable(name));
            }
        }
        std::ofstream(path, std::ios::binary | std::ios::app)
            .write(rest.data() + written, static_cast<std::streamsize>(rest.size() - written));
        // With the last byte written the old state is no longer accepted: the panel has to show
        // the new figures.
        QTRY_VERIFY_WITH_TIMEOUT(PanelTexts(window) == after, 10000);
        QCOMPARE(answers.unexpected(), 0);
    }

    // With the automatic refresh on, a log opened while the game writes a block
    // shows the log without it, until it is whole.
    void aLogOpenedWhileFollowedLeavesOutTheBlockTheGameIsWriting() {
        testing::ProgramDirectory dir;
        // Written before the window exists, so the very first load already runs with the automatic
        // refresh on.
        WriteAutoRefresh(dir.path(), true);
        std::vector<std::string> lines{testing::BeginLine("Sep 26, 2003 7:30:00 PM")};
        testing::Append(lines, testing::StatBlockLines("7:45:00 PM", "Hartmann", Values(10, {50, 20, 20, 0, 0, 0, 0})));
        testing::Append(lines, testing::StatBlockLines("7:50:00 PM", "Rall", Values(7, {10, 1, 1, 0, 0, 0, 12})));
        const std::string text = testing::JoinLines(lines);
        // The last 12 in the text is the final value of Rall's block. The file first ends after
        // its 1, which would read as a complete but wrong number.
        const std::size_t cut = text.rfind("12");
        const std::filesystem::path path = dir / "live.log";
        testing::WriteBytes(path, text.substr(0, cut + 1));
        testing::DialogAnswerer answers;
        app::MainWindow window;
        window.startUp(path);
        QTreeView& tree = *window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
        const auto sessionText = [&tree] {
            return tree.model()->index(1, 0, tree.model()->index(0, 0)).data().toString();
        };
        QCOMPARE(sessionText(), QStringLiteral("Spiel vom: 09/26/2003 - 19:30:00 (1)"));

        std::ofstream(path, std::ios::binary | std::ios::app) << text.substr(cut + 1);
        // The number in brackets counts the players, so it rises from 1 to 2 once Rall's block is
        // whole.
        QTRY_COMPARE_WITH_TIMEOUT(sessionText(), QStringLiteral("Spiel vom: 09/26/2003 - 19:30:00 (2)"), 10000);
        // 12 and not 1 proves that the value was read again after its second digit arrived.
        QCOMPARE(GetSessionPlayerStats(window.log(), 0, "Rall", window.texts()).stats.FHitBombs, 12);
        QCOMPARE(answers.unexpected(), 0);
    }
};

}  // namespace
}  // namespace aerotally

QTEST_MAIN(aerotally::LiveLogTest)
#include "live_log_test.moc"
