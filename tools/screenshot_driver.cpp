// aerotally-screenshots: drives the real windows on the sample log (and on a
// server's evening with four-digit counts) and saves what they show as PNG files,
// for the README. Run it through tools/screenshots.sh, which gives it a display
// with a window manager, a program directory and a home of its own.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <exception>

#include "app/main_window.h"
#include "app/progress_window.h"
#include "app/qt_interaction.h"
#include "app/qt_text.h"
#include "app/settings_window.h"
#include "lang/text_ids.h"

namespace {

using aerotally::app::FromCp1252;

void Save(const QPixmap& picture, const QDir& out, const char* name) {
    const QString file = out.filePath(QString::fromLatin1(name));
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
    std::printf("%s\n", qPrintable(file));
}

void Settle() { QTest::qWait(300); }

// Drags a handle sideways by dx pixels, as the mouse would.
void Drag(QWidget& handle, int dx) {
    const QPoint grip = handle.rect().center();
    QTest::mousePress(&handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&handle, grip + QPoint(dx, 0));
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, grip + QPoint(dx, 0));
}

QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text) {
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == text) return node->child(i);
    }
    std::fprintf(stderr, "no node %s\n", qPrintable(text));
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("aeroTALLY"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: aerotally-screenshots OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    aerotally::app::MainWindow window;
    try {
        window.startUp(aerotally::app::ProgramDirectory() / "sample.log");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
        return 1;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    auto& tree = *window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QTreeWidgetItem* root = tree.topLevelItem(0);
    QTreeWidgetItem* overall = root->child(0);
    QTreeWidgetItem* session = root->child(1);
    tree.expandItem(root);
    tree.expandItem(overall);
    tree.expandItem(session);
    Settle();
    Save(window.grab(), out, "main-window.png");

    tree.setCurrentItem(Child(overall, QStringLiteral("=SG2=Dupont")));
    Settle();
    Save(window.grab(), out, "score-panel.png");

    tree.setCurrentItem(session);
    Settle();
    Save(window.grab(), out, "session-report.png");

    tree.setCurrentItem(Child(session, FromCp1252(window.texts().TextById(aerotally::text::kChat))));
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

    // The tree widened in the maximised window.
    window.showMaximized();
    if (!QTest::qWaitFor([&] { return window.isMaximized(); })) {
        std::fprintf(stderr, "the window manager does not maximise the window\n");
        return 1;
    }
    Settle();
    tree.setCurrentItem(session);
    Drag(*window.findChild<QWidget*>(QStringLiteral("treeSplitter")), 200);
    Settle();
    Save(window.grab(), out, "widened-tree.png");
    window.showNormal();
    Settle();

    // A server's evening: counts of four digits and more.
    window.loadLogFile(aerotally::app::ProgramDirectory() / "server_evening.log");
    QTreeWidgetItem* serverOverall = tree.topLevelItem(0)->child(0);
    tree.expandItem(tree.topLevelItem(0));
    tree.expandItem(serverOverall);
    tree.setCurrentItem(Child(serverOverall, QStringLiteral("=SG2=Dupont")));
    Settle();
    Save(window.grab(), out, "score-panel-four-digits.png");

    aerotally::app::SettingsWindow settings(&window, aerotally::app::ProgramDirectory(),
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
