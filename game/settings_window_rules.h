#pragma once
// The settings window's rules without its widgets. The window keeps its controls'
// values in a SettingsWindowState, calls these functions from its handlers and
// shows the state again afterwards (without letting that display run the
// handlers a second time: the rules here already did what the change events do).

#include <filesystem>
#include <string>
#include <string_view>

#include "game/command_files.h"
#include "game/event_log_config.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally {

struct SettingsWindowState {
    bool logChecked = false;  // cbLog
    bool logTimeChecked = false;  // cbLogtime
    std::string fileName;  // txtFilename
    std::string minutes;  // txtMinuten
    EventLogSettings eventLog;  // cbEventlog, txtEventlog
    std::string FLanguageName;  // the main window's language name, empty until the window sets it
};

// The minutes field holds at most three characters.
inline constexpr std::size_t kMinutesMaxLength = 3;

// LoadSettings: the controls from section "USER" (defaults 0, 0, "logfile.log",
// 2); a box is checked exactly when its value is 1. Setting the minutes runs the
// zero rule, as the field's change event does. The event log as shown
// (ShownEventLogSettings).
void LoadSettings(SettingsWindowState& state, const ProgramDirectories& programDirectory, const Interaction& ui);

// The Defaults button: the controls from section "DEFAULT"
// (defaults 1, 1, "logfile.log", 2), as LoadSettings fills them; the event log off
// with its default file. Nothing is written.
void LoadDefaultSettings(SettingsWindowState& state, const ProgramDirectories& programDirectory, const Interaction& ui);

// A new text in the minutes field, followed by its change rule.
void SetMinutesText(SettingsWindowState& state, std::string_view text, const ProgramDirectories& programDirectory,
                    const Interaction& ui);

// The change rule of the minutes field, run on every new text: a value of zero ("0",
// also "00" or "000") is refused with a message and replaced by "2".
void ApplyMinutesZeroRule(SettingsWindowState& state, const ProgramDirectories& programDirectory,
                          const Interaction& ui);
// The zero rule's message: German for the language name "German", else the two
// texts of the file "language" in the program directory (section
// "MESSAGEBOXENG") or their English defaults.
[[nodiscard]] std::string ZeroMinutesMessage(std::string_view languageName, const ProgramDirectories& programDirectory);

// The key filter of the minutes field: digits and backspace pass.
[[nodiscard]] bool MinutesKeyPasses(char key);

// SaveSettings: the controls into section "USER", the event log's too. The minutes
// are converted before anything is written, so an empty field raises
// IntegerConversionError and saves nothing.
void SaveSettings(const SettingsWindowState& state, const ProgramDirectories& programDirectory);

// ApplyConsoleSettings: the saved settings into the game's "conf.ini" (the event
// log's keys only when it is on) and command file (the previous one kept as
// "doaerotally.bak"), when a game directory is stored. Returns the game files written.
WrittenFiles ApplyConsoleSettings(const ProgramDirectories& programDirectory);

// The OK button: SaveSettings, then ApplyConsoleSettings.
WrittenFiles ConfirmSettings(const SettingsWindowState& state, const ProgramDirectories& programDirectory);

}  // namespace aerotally
