// panel_geometry LOG PLAYER: the window's score panel on one player of a log, as
// boxes. Starts the main window as the program does (program directory from
// AEROTALLY_PROGRAM_DIR), selects PLAYER under the log's overall statistics and
// prints one line per component of the panel that shows: its name, whether it is a
// bar, a picture or a text, and its box in the panel. The Windows build's lines are
// compared with the Linux build's (panel_comparison.sh).

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include <cstdio>
#include <exception>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/qt_text.h"

namespace {

const char* KindOf(const QWidget& component) {
    const auto* label = qobject_cast<const QLabel*>(&component);
    if (label == nullptr) return "bar";
    return label->pixmap().isNull() ? "text" : "picture";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    aerotally::app::SetUpApplication();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: panel_geometry LOG PLAYER\n");
        return 2;
    }
    aerotally::app::MainWindow window;
    try {
        window.startUp(aerotally::app::ToPath(arguments[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
        return 1;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    auto& tree = *window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    const QModelIndex overall = tree.model()->index(0, 0, tree.model()->index(0, 0));
    const QModelIndexList players =
        tree.model()->match(tree.model()->index(0, 0, overall), Qt::DisplayRole, arguments[2], 1, Qt::MatchExactly);
    if (players.isEmpty()) {
        std::fprintf(stderr, "no player %s\n", qPrintable(arguments[2]));
        return 1;
    }
    tree.setCurrentIndex(players.first());
    QTest::qWait(300);

    const auto* panel = window.findChild<QWidget*>(QStringLiteral("Panel1"));
    if (panel == nullptr || !panel->isVisible()) {
        std::fprintf(stderr, "the score panel does not show\n");
        return 1;
    }
    for (const QWidget* component : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!component->isVisible() || component->objectName().isEmpty()) continue;
        const QRect box = component->geometry();
        std::printf("%s %s %d %d %d %d\n", qPrintable(component->objectName()), KindOf(*component), box.x(), box.y(),
                    box.width(), box.height());
    }
    return 0;
}
