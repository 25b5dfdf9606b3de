// aerotally: the desktop program. RunApplication is its entry: the application with the
// title "aeroTALLY", the main window's start-up, then the event loop. An error
// during start-up is shown and ends the program before the window appears.

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <exception>
#include <filesystem>

#include "app/main_window.h"
#include "app/qt_interaction.h"
#include "app/qt_text.h"
#include "platform/memory_use.h"

namespace {

// The first argument with its double quotes removed, as the platform hands it over.
std::filesystem::path FirstArgument(const QStringList& arguments) {
    if (arguments.size() < 2) return {};
    QString first = arguments[1];
    first.remove(QLatin1Char('"'));
    return aerotally::app::ToPath(first);
}

int RunApplication(int argc, char** argv) {
    aerotally::ReturnFreedMemoryPromptly();
    QApplication application(argc, argv);
    // The name also titles the message boxes. No display name is set: the platform
    // would append it to every window's caption, and the captions stand as given.
    QApplication::setApplicationName(QStringLiteral("aeroTALLY"));
    QApplication::setApplicationVersion(QStringLiteral(AEROTALLY_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icon.png")));

    aerotally::app::MainWindow window;
    try {
        window.startUp(FirstArgument(QApplication::arguments()));
    } catch (const std::exception& error) {
        aerotally::app::ShowError(nullptr, error);
        return 1;
    }
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) { return RunApplication(argc, argv); }
