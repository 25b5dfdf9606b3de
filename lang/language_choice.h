#pragma once
// Choosing the language of the user interface: at the first start, when no
// language is stored, and from the menu; the language window's rules. The
// windows themselves show and read the widgets; these functions hold the rules.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lang/language_name.h"
#include "lang/sprache.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally {

// The language window's list, in its order; the first entry is selected when it opens.
inline constexpr std::array<std::string_view, 4> kLanguageNames{"Deutsch", "English", "Francais", "Espan\xF4l"};

// The two-letter code of a language of the list ("de", "en", "fr", "es"), for
// the toolkit's own texts; "de" for any other name, which gets the built-in
// German table.
[[nodiscard]] std::string_view LanguageCode(std::string_view languageName);

inline constexpr std::string_view kMissingLanguageFileMessage =
    "Das Sprachfile f\xFCr diese Sprache befindet sich nicht im Verzeichnis.\n"
    "W\xE4hlen Sie bitte eine andere Sprache!";

// Shows the language window modally. The chosen name when the window closed with
// OK (whose handler has already stored it), no value otherwise.
using LanguageWindow = std::function<std::optional<std::string>()>;

// The selection (an index into kLanguageNames) to keep after the user picked an
// entry of the language window's list. A language other than "Deutsch" without its file gives the
// missing-file message and the first entry again.
[[nodiscard]] int KeepLanguageSelection(int selected, const ProgramDirectories& programDirectory,
                                        const Interaction& ui);

// The language window's OK button: stores the selected entry as the language name and returns it.
std::string ConfirmLanguage(int selected, const ProgramDirectories& programDirectory);

// The start-up language choice: the stored name, or, when none is stored, what
// the language window gives (empty when it was not confirmed).
[[nodiscard]] std::string ChooseStartLanguage(const ProgramDirectories& programDirectory,
                                              const LanguageWindow& showLanguageWindow);

// The menu's language change without its widgets: the window, then
// a new text table for languageFile, also when the window was not confirmed. The
// main window then captions its menus and labels anew and empties its tree and text area.
[[nodiscard]] Sprache ChangeLanguage(std::string& languageFile, const ProgramDirectories& programDirectory,
                                     const LanguageWindow& showLanguageWindow, const Interaction& ui);

}  // namespace aerotally
