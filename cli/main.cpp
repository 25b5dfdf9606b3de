// aerotally-cli: the console log's analyses and the game setup on the terminal,
// for admins, scripts and machines without a display.

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/memory_use.h"
#include "platform/terminal.h"

namespace {

// The Add functions only register the commands; app.parse runs the callback of the one chosen. The
// handlers below therefore catch wrong usage as well as failures inside a command.
int Run(int argc, char** argv) {
    aerotally::ReturnFreedMemoryPromptly();
    aerotally::UseUtf8Output();
    CLI::App app{
        "aeroTALLY on the command line: reads a flight simulator console log and prints its\n"
        "sessions, players, statistics, score series, reports and chat, or exports them as a log\n"
        "again or as a web page; reads the game's event log (who shot down whom)."};
    app.set_version_flag("--version", std::string("aerotally-cli ") + AEROTALLY_VERSION);
    app.require_subcommand(1);
    app.allow_windows_style_options(false);  // "/x" is a file name, on Windows too
    aerotally::cli::AddTreeCommand(app);
    aerotally::cli::AddStatsCommand(app);
    aerotally::cli::AddSeriesCommand(app);
    aerotally::cli::AddReportCommand(app);
    aerotally::cli::AddChatCommand(app);
    aerotally::cli::AddExportCommand(app);
    aerotally::cli::AddFollowCommand(app);
    aerotally::cli::AddEventsCommand(app);
    aerotally::cli::AddSetupCommand(app);
    aerotally::cli::AddSettingsCommand(app);
    std::vector<std::string> arguments = aerotally::Utf8Arguments(argc, argv);
    std::vector<char*> utf8Argv;
    utf8Argv.reserve(arguments.size());
    // These pointers lead into the strings of arguments, which must neither change nor go away
    // before parse has returned.
    for (auto& argument : arguments) utf8Argv.push_back(argument.data());
    try {
        app.parse(static_cast<int>(utf8Argv.size()), utf8Argv.data());
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here too, since CLI11 raises them as parse errors; exit
        // prints their text and returns 0 for them.
        return app.exit(error);
    } catch (const aerotally::cli::IndexOutOfRange& error) {
        // An index the log lacks gives 2, so that scripts can tell it from the 1 of a file or
        // system error.
        std::cerr << error.what() << '\n';
        return 2;
    } catch (const aerotally::PlatformError& error) {
        // The text of a PlatformError is in Windows-1252 and must be converted for the terminal;
        // the index messages above are plain ASCII.
        std::cerr << aerotally::Cp1252ToUtf8(error.what()) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Run's own handlers cover only what parse raises; failures while the arguments are
        // converted or the commands registered end up here.
        return Run(argc, argv);
    } catch (const std::exception& error) {
        // Anything else (an allocation that failed, say) ends the command the same way.
        std::cerr << error.what() << '\n';
        return 1;
    }
}
