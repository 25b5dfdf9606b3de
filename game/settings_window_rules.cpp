/*
 * Moves values between the settings window's state, the settings file and the game's files.
 * Loading fills the state from the settings file and passes the minutes through the zero rule.
 * Confirming writes the state to section "USER", then reads that section again to produce
 * "conf.ini" and the command file. The settings file is the only link between those two steps, so
 * saving must come before applying.
 */
#include "game/settings_window_rules.h"

#include <algorithm>
#include <cstdint>

#include "game/console_config.h"
#include "platform/conversions.h"
#include "platform/ini_file.h"
#include "platform/settings_file.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kReplacementMinutes = "2";

void FillControls(SettingsWindowState& state, const LogSettings& values, const ProgramDirectories& programDirectory,
                  const Interaction& ui) {
    state.logChecked = values.log == 1;
    state.logTimeChecked = values.logTime == 1;
    state.fileName = values.logFile;
    // Going through SetMinutesText applies the zero rule to stored values too: a stored 0 brings
    // up the message and becomes "2". FLanguageName should be set by then, since it picks the
    // message's language.
    SetMinutesText(state, std::to_string(values.timeWidth), programDirectory, ui);
}

bool IsZero(std::string_view minutes) {
    // all_of is true for an empty range, so without the first test a field cleared for typing
    // would at once be refused and filled with "2". "10" passes because of its 1, while "000"
    // counts as zero.
    return !minutes.empty() && std::all_of(minutes.begin(), minutes.end(), [](char c) { return c == '0'; });
}

}  // namespace

void LoadSettings(SettingsWindowState& state, const ProgramDirectories& programDirectory, const Interaction& ui) {
    // The zeros apply only where a key is missing or malformed; ConfigureConsole fills such keys
    // with 1 at start-up.
    FillControls(
        state,
        ReadLogSettings(programDirectory, settings::kUserSection,
                        {.log = 0, .logTime = 0, .logFile = std::string(settings::kDefaultLogFile), .timeWidth = 2}),
        programDirectory, ui);
    state.eventLog = ShownEventLogSettings(programDirectory);
}

void LoadDefaultSettings(SettingsWindowState& state, const ProgramDirectories& programDirectory,
                         const Interaction& ui) {
    FillControls(state, ReadLogSettings(programDirectory, settings::kDefaultSection, LogSettings{}), programDirectory,
                 ui);
    state.eventLog = EventLogSettings{};
}

void SetMinutesText(SettingsWindowState& state, std::string_view text, const ProgramDirectories& programDirectory,
                    const Interaction& ui) {
    state.minutes = text;
    ApplyMinutesZeroRule(state, programDirectory, ui);
}

void ApplyMinutesZeroRule(SettingsWindowState& state, const ProgramDirectories& programDirectory,
                          const Interaction& ui) {
    if (!IsZero(state.minutes)) return;
    ui.ShowMessage(ZeroMinutesMessage(state.FLanguageName, programDirectory));
    state.minutes = kReplacementMinutes;
}

std::string ZeroMinutesMessage(std::string_view languageName, const ProgramDirectories& programDirectory) {
    if (languageName == "German") {
        return "F\xFCr den Logzeitraum sind 0 Minuten als Wert nicht zul\xE4ssig!\n"
               "Das Programm setzt den Wert auf den Standart von 2 Minuten.";
    }
    // Every name but exactly "German" gets here, also the empty one that the state holds before
    // the window sets it.
    const IniFile messages(programDirectory.files / "language");
    return messages.ReadString("MESSAGEBOXENG", "MESSAGE9", "This value is not suitable for the log period!") + "\n" +
           messages.ReadString("MESSAGEBOXENG", "MESSAGE10",
                               "Log period has been reset on the standard value of 2 minutes.");
}

bool MinutesKeyPasses(char key) { return (key >= '0' && key <= '9') || key == '\b'; }

void SaveSettings(const SettingsWindowState& state, const ProgramDirectories& programDirectory) {
    const std::int32_t minutes = StrToInt(state.minutes);
    WriteLogSettings(programDirectory, {.log = state.logChecked ? 1 : 0,
                                        .logTime = state.logTimeChecked ? 1 : 0,
                                        .logFile = state.fileName,
                                        .timeWidth = minutes});
    WriteEventLogSettings(programDirectory, state.eventLog);
}

WrittenFiles ApplyConsoleSettings(const ProgramDirectories& programDirectory) {
    const std::string gameDirectory = ReadGameDirectory(programDirectory);
    if (gameDirectory.empty()) return {};
    const LogSettings values = ReadLogSettings(programDirectory, settings::kUserSection, LogSettings{});
    WrittenFiles written{WriteConsoleKeys(gameDirectory, values.log, values.logTime, values.logFile)};
    // The stored name is used here, not the shown one: ShownEventLogSettings would prefer the name
    // already in "conf.ini" and so undo a new one just saved from the window.
    WriteEventLogKeys(gameDirectory, ReadEventLogSettings(programDirectory));
    const WrittenFiles commandFiles =
        WriteCommandFile(gameDirectory, values.timeWidth, OldCommandBackup::RemoveWithCommandFileOnly);
    // The result lists "conf.ini" first, then the files WriteCommandFile reports, in its order.
    written.insert(written.end(), commandFiles.begin(), commandFiles.end());
    return written;
}

WrittenFiles ConfirmSettings(const SettingsWindowState& state, const ProgramDirectories& programDirectory) {
    // When the minutes cannot be converted, the exception leaves here before the next step, so the
    // game's files stay as they were too.
    SaveSettings(state, programDirectory);
    return ApplyConsoleSettings(programDirectory);
}

}  // namespace aerotally
