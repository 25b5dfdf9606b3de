/*
 * Gives commands a shared --program-dir option and turns its text into the directories they work
 * on.
 */
#include "cli/cli_context.h"
#include "platform/cp1252.h"

namespace aerotally::cli {

void AddProgramDirectoryOption(CLI::App& command, std::string& given) {
    command
        .add_option("--program-dir", given,
                    "the program directory, which holds aerotally.ini (default: this program's own; for an\n"
                    "installed copy its files in share/aerotally/ and the settings in ~/.config/aerotally/)")
        ->check(ExistingDirectory());
}

ProgramDirectories ChosenProgramDirectory(const std::string& given) {
    // Leaving the option out leaves the string empty, which selects this program's own
    // directories.
    if (given.empty()) return ThisProgramDirectory();
    return ProgramDirectories(PathFromUtf8(given));
}

}  // namespace aerotally::cli
