// aerotally: the desktop program. RunApplication is its entry: the application set
// up, the main window's start-up, then the event loop. An error during start-up is
// shown and ends the program before the window appears.

#include <QApplication>
#include <QStringList>

#include <exception>
#include <filesystem>

#include "app/application_setup.h"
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
    aerotally::app::SetUpApplication();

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
