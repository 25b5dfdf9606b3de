#include <iostream>

#include "cli/cli_context.h"
#include "lang/sprache.h"
#include "platform/cp1252.h"

namespace aerotally::cli {

Interaction TerminalInteraction() {
    Interaction ui;
    ui.showMessage = [](std::string_view message) { std::cerr << Cp1252ToUtf8(message) << '\n'; };
    return ui;
}

void PrintLine(std::string_view cp1252) { std::cout << Cp1252ToUtf8(cp1252) << '\n'; }

void LoadForCli(ConsoleLog& log, const std::string& path) { log.LoadLogFile(path, Sprache(), TerminalInteraction()); }

std::int64_t CheckedSession(const ConsoleLog& log, std::int64_t session) {
    if (session < 0 || static_cast<std::uint64_t>(session) >= log.sessions().size()) throw SessionIndexOutOfRange();
    return session;
}

}  // namespace aerotally::cli
