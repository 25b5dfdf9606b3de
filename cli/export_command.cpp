/*
 * Exports the part of a console log that the options choose, either to a log file or to an HTML
 * page. CLI11 refuses options that exclude each other, the callback refuses a call that chooses
 * nothing, and SelectedExport turns what is left into one ExportRequest. That request goes to
 * ExportHtmlPage or to RunExport, and the path of the file, with its ending, is printed last.
 */
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "cli/fights_json.h"
#include "export/export_operations.h"
#include "export/export_rules.h"
#include "export/html_page.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"

namespace aerotally::cli {
namespace {

struct ExportOptions {
    std::string log;
    std::string to;
    bool root = false;
    bool overall = false;
    std::string player;  // UTF-8
    std::int64_t session = -1;
    bool chat = false;
    bool html = false;
    std::string events;  // UTF-8; empty: none
    // Handles to the two options, kept because count() tells an option that was given from one
    // that still has its default. The command owns them, and it outlives the callback that reads
    // them.
    CLI::Option* playerOption = nullptr;
    CLI::Option* sessionOption = nullptr;
};

// The export of what the options select: the one the window runs for that node.
ExportRequest SelectedExport(const ExportOptions& options, const ConsoleLog& log, const Sprache& texts) {
    // The order of the tests matters. The callback has already refused a call with none of the
    // four choices, so once root and overall are ruled out, a missing --session means that
    // --player was given.
    if (options.root) return ExportOfRoot();
    if (options.overall) return ExportOfAllPlayers();
    if (options.sessionOption->count() == 0) return ExportOfPlayer(Utf8ToCp1252(options.player));
    // From here on a session was named, and its index is checked once for the three requests
    // below: the chat, one player or the whole session.
    const std::int64_t session = CheckedSession(log, options.session);
    if (options.chat) return ExportOfSessionChat(session, texts);
    if (options.playerOption->count() > 0) return ExportOfSessionLeaf(session, Utf8ToCp1252(options.player));
    return ExportOfSession(session);
}

}  // namespace

void AddExportCommand(CLI::App& app) {
    auto options = std::make_shared<ExportOptions>();
    auto* command = app.add_subcommand(
        "export",
        "Export what a node of the navigation tree stands for into a console log file (the export is\n"
        "appended to the file's lines when it exists) or as an HTML page.");
    command->add_option("LOG", options->log, "console log file")->required();
    command
        ->add_option("--to", options->to,
                     "export file; \".log\" is appended unless its name ends in it or in \".html\"")
        ->required();
    command->add_flag("--html", options->html,
                      "write an HTML page (also when --to ends in \".html\"); \".html\" is appended unless the\n"
                      "name ends in it. The page replaces the file.");
    auto* root = command->add_flag("--root", options->root, "every session with players or chat (the root node)");
    auto* overall =
        command->add_flag("--overall", options->overall, "every session with players (the Gesamtstatistik node)");
    options->playerOption = command->add_option(
        "--player", options->player,
        "alone: every session of the player, with all its players; with --session: the player in that session");
    options->sessionOption = command->add_option(
        "--session", options->session, "zero-based session index: the session, or with --player or --chat a leaf");
    auto* chat = command->add_flag("--chat", options->chat, "with --session: the session's chat");
    AddEventsOption(*command, options->events);
    // An exclusion in CLI11 works in both directions, so each pair is named once. --player and
    // --session are not set against each other, because together they name the player in that
    // session.
    root->excludes(overall, options->playerOption, options->sessionOption, chat);
    overall->excludes(options->playerOption, options->sessionOption, chat);
    chat->needs(options->sessionOption)->excludes(options->playerOption);
    command->callback([options] {
        // None of the four is required by itself, so CLI11 cannot report this case. The error
        // raised here takes the same way through main as CLI11's own parse errors.
        if (!options->root && !options->overall && options->playerOption->count() == 0 &&
            options->sessionOption->count() == 0) {
            throw CLI::RequiredError("one of --root, --overall, --player, --session");
        }
        // Held by pointer so that the callback given to RunExport can free the log early. After
        // that call console may be null, and nothing below may use it.
        auto console = std::make_unique<ConsoleLog>();
        LoadForCli(*console, options->log);
        const Sprache texts;
        const ExportRequest request = SelectedExport(*options, *console, texts);
        // The flag or the ending selects the page: --to a.html needs no --html, and --to a with
        // --html goes to a.html. Without either, a becomes a.log.
        const bool html = options->html || std::string_view(options->to).ends_with(".html");
        const std::filesystem::path chosen = PathFromUtf8(options->to);
        const std::filesystem::path target = html ? WithHtmlEnding(chosen) : WithLogEnding(chosen);
        if (html) {
            // Only the page takes the event log; an export to a log file does not load it. Without
            // --events both optionals stay empty and the page gets a null pointer.
            const std::optional<TiedEvents> tied = LoadTiedEvents(*console, options->events);
            const std::optional<TiedEventLog> events =
                tied ? std::optional<TiedEventLog>({tied->events, tied->tie}) : std::nullopt;
            ExportHtmlPage(request, *console, texts, TerminalInteraction(), target, SystemDecimalSeparator(),
                           events ? &*events : nullptr);
        } else {
            // The log is freed while the export goes to the disk, not after it.
            RunExport(request, *console, texts, TerminalInteraction(), target, [&console] { console.reset(); });
        }
        // Comes after the export has returned, so an export that raises prints no path.
        std::cout << PathToUtf8(target) << '\n';
    });
}

}  // namespace aerotally::cli
