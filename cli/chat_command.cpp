/*
 * Prints the chat of one session: the subcommand's callback loads the log, checks the session
 * index against it and writes the chat view's lines to stdout.
 */
#include <cstdint>
#include <memory>
#include <string>

#include "cli/cli_context.h"
#include "log/console_log.h"
#include "stats/chat_view.h"

namespace aerotally::cli {
namespace {

struct ChatOptions {
    std::string log;
    std::int64_t session = 0;
};

void PrintChat(const ChatOptions& options) {
    ConsoleLog log;
    LoadForCli(log, options.log);
    // The index can only be checked once the log is loaded; a wrong one raises before the first
    // line is printed.
    for (const auto& line : SessionChatView(log, CheckedSession(log, options.session)).lines) PrintLine(line.text);
}

}  // namespace

void AddChatCommand(CLI::App& app) {
    // The callback runs inside app.parse, after this function has returned, so the lambda shares
    // ownership of the options.
    auto options = std::make_shared<ChatOptions>();
    auto* command = app.add_subcommand(
        "chat", "Print a session's chat, up to the next session's start; ordinary messages begin with a tab.");
    command->add_option("LOG", options->log, "console log file")->required();
    command->add_option("--session", options->session, "zero-based session index")->required();
    command->callback([options] { PrintChat(*options); });
}

}  // namespace aerotally::cli
