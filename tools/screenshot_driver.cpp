// aerotally-screenshots: drives the real windows on the sample log (and on a
// server's evening with four-digit counts) and saves what they show as PNG files,
// for the README. Run it through tools/screenshots.sh, which gives it a display
// with a window manager, a program directory and a home of its own.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <cstdio>
#include <exception>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/progress_window.h"
#include "app/qt_interaction.h"
#include "app/qt_text.h"
#include "app/settings_window.h"
#include "lang/text_ids.h"
#include "platform/program_directory.h"

namespace {

using aerotally::app::FromCp1252;

// QPixmap picks the image format from the suffix of the name, so each name must end in one Qt can
// write, such as .png. A failed write ends the whole run with status 1 through std::exit, so a
// caller never has to check. The path of each finished picture goes to stdout and errors go to
// stderr.
void Save(const QPixmap& picture, const QDir& out, const char* name) {
    const QString file = out.filePath(QString::fromLatin1(name));
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
    std::printf("%s\n", qPrintable(file));
}

// qWait keeps the event loop running for 300 ms, so layouts and repaints still queued after a
// change are carried out before the next picture. A plain sleep would block them.
void Settle() { QTest::qWait(300); }

// Drags a handle sideways by dx pixels, as the mouse would.
void Drag(QWidget& handle, int dx) {
    // The points are in the handle's own coordinates. With dx = 200, a grip at x = 2 is released
    // at x = 202, well outside the handle, which still gets the move because the press came first.
    const QPoint grip = handle.rect().center();
    QTest::mousePress(&handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&handle, grip + QPoint(dx, 0));
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, grip + QPoint(dx, 0));
}

// Searches only the direct children of node, in column 0, for an exact match of the text; with
// duplicates the first row wins. The node must be a valid index, since an invalid one has no
// model. A missing entry ends the run, so the result is always valid.
QModelIndex Child(const QModelIndex& node, const QString& text) {
    const QAbstractItemModel& model = *node.model();
    for (int i = 0; i < model.rowCount(node); ++i) {
        if (model.index(i, 0, node).data().toString() == text) return model.index(i, 0, node);
    }
    std::fprintf(stderr, "no node %s\n", qPrintable(text));
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    aerotally::app::SetUpApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: aerotally-screenshots OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    aerotally::app::MainWindow window;
    try {
        window.startUp(aerotally::ThisProgramDirectory().files / "sample.log");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
        return 1;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    auto& tree = *window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    const QModelIndex root = tree.model()->index(0, 0);
    const QModelIndex overall = tree.model()->index(0, 0, root);
    const QModelIndex session = tree.model()->index(1, 0, root);
    tree.expand(root);
    tree.expand(overall);
    tree.expand(session);
    Settle();
    Save(window.grab(), out, "main-window.png");

    tree.setCurrentIndex(Child(overall, QStringLiteral("=SG2=Dupont")));
    Settle();
    Save(window.grab(), out, "score-panel.png");

    // The chart in the panel's place, as its tab shows it.
    auto& tabs = *window.findChild<QTabBar*>(QStringLiteral("ViewTabs"));
    const QModelIndex petrov = Child(session, QStringLiteral("Petrov_56"));
    tree.setCurrentIndex(petrov);
    tabs.setCurrentIndex(1);
    Settle();
    Save(window.grab(), out, "score-chart.png");
    tabs.setCurrentIndex(0);

    tree.setCurrentIndex(session);
    Settle();
    Save(window.grab(), out, "session-report.png");

    tree.setCurrentIndex(Child(session, FromCp1252(window.texts().TextById(aerotally::text::kChat))));
    Settle();
    Save(window.grab(), out, "chat.png");

    {
        // The progress window of a load, half way, over the main window.
        aerotally::app::ProgressWindow progress(&window);
        progress.show();
        progress.setMessage(FromCp1252(window.texts().TextById(aerotally::text::kSpielerErmitteln)));
        for (int i = 0; i < 5; ++i) progress.countLogin();
        progress.setProgressRange(0, 10, 1);
        for (int i = 0; i < 6; ++i) progress.stepProgress();
        Settle();
        Save(window.screen()->grabWindow(0, window.x(), window.y(), window.frameGeometry().width(),
                                         window.frameGeometry().height()),
             out, "progress-window.png");
    }

    // The tree widened in the maximised window, which shows the chart under the panel.
    window.showMaximized();
    if (!QTest::qWaitFor([&] { return window.isMaximized(); })) {
        std::fprintf(stderr, "the window manager does not maximise the window\n");
        return 1;
    }
    Settle();
    tree.setCurrentIndex(petrov);
    Drag(*window.findChild<QWidget*>(QStringLiteral("treeSplitter")), 200);
    Settle();
    Save(window.grab(), out, "widened-tree.png");
    window.showNormal();
    Settle();

    // A server's evening: counts of four digits and more.
    window.loadLogFile(aerotally::ThisProgramDirectory().files / "server_evening.log");
    const QModelIndex serverRoot = tree.model()->index(0, 0);
    const QModelIndex serverOverall = tree.model()->index(0, 0, serverRoot);
    tree.expand(serverRoot);
    tree.expand(serverOverall);
    tree.setCurrentIndex(Child(serverOverall, QStringLiteral("=SG2=Dupont")));
    Settle();
    Save(window.grab(), out, "score-panel-four-digits.png");

    // An evening beside its event log: a session's kill feed, and a player's fights on their tab.
    window.loadLogFile(aerotally::ThisProgramDirectory().files / "evening" / "evening_console.log");
    const QModelIndex eveningRoot = tree.model()->index(0, 0);
    const QModelIndex night = tree.model()->index(2, 0, eveningRoot);
    tree.expand(eveningRoot);
    tree.expand(night);
    tree.setCurrentIndex(Child(night, FromCp1252(window.texts().TextById(aerotally::text::kAbschuesseKnoten))));
    Settle();
    Save(window.grab(), out, "kill-feed.png");
    tree.setCurrentIndex(Child(night, QStringLiteral("LLv26 Karjala")));
    tabs.setCurrentIndex(2);
    Settle();
    Save(window.grab(), out, "player-fights.png");
    tabs.setCurrentIndex(0);

    aerotally::app::SettingsWindow settings(
        &window, aerotally::ThisProgramDirectory(),
        [](const std::exception& error) { std::fprintf(stderr, "%s\n", error.what()); });
    settings.setCaptions(FromCp1252(window.texts().TextById(aerotally::text::kEinstellungenTitle)),
                         FromCp1252(window.texts().TextById(aerotally::text::kLogAnAus)),
                         FromCp1252(window.texts().TextById(aerotally::text::kZeitMitlogen)),
                         FromCp1252(window.texts().TextById(aerotally::text::kStatistikenAlle)));
    settings.show();
    if (!QTest::qWaitForWindowExposed(&settings)) return 1;
    Settle();
    Save(settings.grab(), out, "settings-window.png");
    return 0;
}
