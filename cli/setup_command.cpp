/*
 * Runs the preparation of the game from the terminal and prints the files concerned. The callback
 * stores a given game directory, loads the texts, finds the game directory, and then sets up the
 * console and its files. These last two steps receive just the program directory, not the game
 * directory found before them, so the order of the calls has to stay.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "cli/cli_context.h"
#include "game/command_files.h"
#include "game/console_config.h"
#include "game/game_directory.h"
#include "lang/sprache.h"
#include "platform/cp1252.h"
#include "platform/registry.h"
#include "platform/settings_file.h"

namespace aerotally::cli {
namespace {

struct SetupOptions {
    std::string programDirectory;
    std::string gameDirectory;
    // Lets the callback ask whether --game-dir was given. The command owns the option, so this
    // pointer must not be deleted.
    CLI::Option* gameDirectoryOption = nullptr;
};

// The texts of the stored language; the built-in ones when none is stored yet,
// since there is no language window to ask.
Sprache StoredLanguageTexts(const ProgramDirectories& programDirectory, const Interaction& ui) {
    const std::string language = ReadLanguageName(programDirectory);
    return language.empty() ? Sprache() : Sprache(language, programDirectory, ui);
}

}  // namespace

void AddSetupCommand(CLI::App& app) {
    auto options = std::make_shared<SetupOptions>();
    auto* command = app.add_subcommand(
        "setup",
        "Prepare the game as every start of the program does: find the game directory (stored, registry\n"
        "or Wine prefix), switch on its console log in conf.ini and install the statistics command\n"
        "files. Prints the files it wrote; exits with 1 when no game directory was found.");
    AddProgramDirectoryOption(*command, options->programDirectory);
    options->gameDirectoryOption = command
                                       ->add_option("--game-dir", options->gameDirectory,
                                                    "store this game directory first, as the IL2 Exe command does")
                                       ->check(ExistingDirectory());
    command->callback([options] {
        const ProgramDirectories programDirectory = ChosenProgramDirectory(options->programDirectory);
        const Interaction ui = TerminalInteraction();
        // count() is how often the option was given on the command line, 0 when it was left out.
        if (options->gameDirectoryOption->count() > 0) {
            // A relative path is resolved against the current directory before it is stored, so
            // that it still holds when a later run starts elsewhere: "game" given in /opt is
            // stored as /opt/game.
            StoreGameDirectory(programDirectory, std::filesystem::absolute(PathFromUtf8(options->gameDirectory)));
        }
        const Sprache texts = StoredLanguageTexts(programDirectory, ui);
        WrittenFiles written{SettingsFilePath(programDirectory)};
        const std::string gameDirectory = InitGameDirectory(programDirectory, texts, ui, ReadGameInstallDirectory);
        // An empty result adds no path to the list.
        if (auto config = ConfigureConsole(programDirectory)) written.push_back(*config);
        const WrittenFiles consoleFiles = PrepareConsoleFiles(programDirectory);
        written.insert(written.end(), consoleFiles.begin(), consoleFiles.end());
        for (const auto& file : written) std::cout << PathToUtf8(file) << '\n';
        // Thrown after the printing, so the paths are shown even when no game directory was found.
        // RuntimeError is a ParseError, so Run passes it to app.exit, which returns its code 1
        // without a message.
        if (gameDirectory.empty()) throw CLI::RuntimeError(1);
    });
}

}  // namespace aerotally::cli
