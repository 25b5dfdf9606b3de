/*
 * Holds helpers the commands share: text output in UTF-8, a directory check for options, log
 * loading and the session index check. Messages go to stderr and so stay out of redirected
 * results.
 */
#include <filesystem>
#include <iostream>
#include <system_error>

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

CLI::Validator ExistingDirectory() {
    return CLI::Validator(
        [](const std::string& name) -> std::string {
            std::error_code error;
            const auto status = std::filesystem::status(PathFromUtf8(name), error);
            // A status that cannot be read counts as a missing directory.
            if (error || !std::filesystem::exists(status)) return "Directory does not exist: " + name;
            if (!std::filesystem::is_directory(status)) return "Directory is actually a file: " + name;
            return {};
        },
        "DIR");
}

void LoadForCli(ConsoleLog& log, const std::string& path) {
    log.LoadLogFile(PathFromUtf8(path), Sprache(), TerminalInteraction());
}

std::int64_t CheckedSession(const ConsoleLog& log, std::int64_t session) {
    // With 3 sessions, 0 to 2 pass and 3 throws; a log without sessions lets no index pass. The
    // sign is tested before the cast to unsigned.
    if (session < 0 || static_cast<std::uint64_t>(session) >= log.sessions().size()) throw SessionIndexOutOfRange();
    return session;
}

}  // namespace aerotally::cli
