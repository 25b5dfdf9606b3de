/*
 * Prints a log's navigation tree depth first, each parent before its children.
 */
#include <memory>
#include <string>

#include "cli/cli_context.h"
#include "log/console_log.h"

namespace aerotally::cli {
namespace {

void PrintNode(const TreeNode& node, int level) {
    // Two spaces per level: the root has none, its grandchildren have four.
    PrintLine(std::string(static_cast<std::size_t>(level) * 2, ' ') + node.text());
    for (std::size_t i = 0; i < node.childCount(); ++i) PrintNode(node.child(i), level + 1);
}

}  // namespace

void AddTreeCommand(CLI::App& app) {
    auto log = std::make_shared<std::string>();
    auto* command = app.add_subcommand("tree", "Print the navigation tree of a log, one node per line.");
    command->add_option("LOG", *log, "console log file")->required();
    command->callback([log] {
        ConsoleLog console;
        LoadForCli(console, *log);
        // A log without a tree prints nothing, and the command still succeeds.
        if (console.tree()) PrintNode(*console.tree(), 0);
    });
}

}  // namespace aerotally::cli
