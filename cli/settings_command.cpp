/*
 * Changes the stored settings from the command line by way of the state that the settings window
 * uses. The callback loads the stored values into a SettingsWindowState, lays the given options
 * over them and hands the result to ConfirmSettings. Loading has to come first, or it would undo
 * the options. At the end the paths of the settings file and of the game files reported back are
 * printed.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "game/settings_window_rules.h"
#include "platform/cp1252.h"
#include "platform/settings_file.h"

namespace aerotally::cli {
namespace {

// Each setting is optional, so that one left out differs from a 0 or an empty name and leaves the
// stored value alone.
struct SettingsOptions {
    std::string programDirectory;
    std::optional<int> log;
    std::optional<int> logTime;
    std::optional<std::string> logFile;  // UTF-8
    std::optional<std::string> minutes;
    std::optional<int> eventLog;
    std::optional<std::string> eventLogFile;  // UTF-8
};

// What the minutes field lets the user type: digits, at most three.
CLI::Validator MinutesField() {
    // In CLI11 an empty result accepts the text, and any other is the error message shown. "120"
    // passes, "1200" is too long and "1x" fails on the x.
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (text.size() > kMinutesMaxLength) return "at most three digits";
            for (char c : text) {
                // MinutesKeyPasses judges keystrokes, where a backspace has its place; in a
                // finished text it has none, so it is refused separately.
                if (c == '\b' || !MinutesKeyPasses(c)) return "only the digits 0 to 9";
            }
            return {};
        },
        "DIGITS");
}

}  // namespace

void AddSettingsCommand(CLI::App& app) {
    auto options = std::make_shared<SettingsOptions>();
    auto* command = app.add_subcommand(
        "settings",
        "Change the log settings as the settings window's OK does: store them in aerotally.ini and,\n"
        "when a game directory is stored, write them into the game's conf.ini and command file.\n"
        "Settings not given keep their stored values. Prints the files it wrote.");
    AddProgramDirectoryOption(*command, options->programDirectory);
    command->add_option("--log", options->log, "console log on (1) or off (0)")->check(CLI::Range(0, 1));
    command->add_option("--logtime", options->logTime, "time on each log line on (1) or off (0)")
        ->check(CLI::Range(0, 1));
    command->add_option("--logfile", options->logFile, "name of the log file the game's console writes");
    command->add_option("--minutes", options->minutes, "minutes between two statistics dumps (1 to 999)")
        ->check(MinutesField());
    command->add_option("--eventlog", options->eventLog, "the game's event log on (1) or off (0)")
        ->check(CLI::Range(0, 1));
    command->add_option("--eventlogfile", options->eventLogFile, "name of the event log file the game writes");
    command->callback([options] {
        const ProgramDirectories programDirectory = ChosenProgramDirectory(options->programDirectory);
        const Interaction ui = TerminalInteraction();
        SettingsWindowState state;
        LoadSettings(state, programDirectory, ui);
        // No option sets the language; its stored name is read into the state so that
        // ConfirmSettings receives it with the rest.
        state.FLanguageName = ReadLanguageName(programDirectory);
        // The range check on the option lets only 0 and 1 through, so comparing with 1 loses
        // nothing. The same holds for the other two switches.
        if (options->log) state.logChecked = *options->log == 1;
        if (options->logTime) state.logTimeChecked = *options->logTime == 1;
        if (options->logFile) state.fileName = Utf8ToCp1252(*options->logFile);
        // Unlike the file names, this text needs no conversion: the validator has let only digits
        // through, which are the same in UTF-8 and Windows-1252.
        if (options->minutes) SetMinutesText(state, *options->minutes, programDirectory, ui);
        if (options->eventLog) state.eventLog.on = *options->eventLog == 1;
        if (options->eventLogFile) state.eventLog.file = Utf8ToCp1252(*options->eventLogFile);
        // The settings file heads the list, followed by the game's files. Nothing is printed until
        // ConfirmSettings has returned, so a failure there lists no paths.
        WrittenFiles written{SettingsFilePath(programDirectory)};
        const WrittenFiles gameFiles = ConfirmSettings(state, programDirectory);
        written.insert(written.end(), gameFiles.begin(), gameFiles.end());
        for (const auto& file : written) std::cout << PathToUtf8(file) << '\n';
    });
}

}  // namespace aerotally::cli
