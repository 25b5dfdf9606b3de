#pragma once
// The Info menu's rules: which readme the text area shows (and what it shows when
// there is none), which scoring page and maker's address go to the browser, and
// the Info window's caption.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/program_directory.h"
#include "platform/text_view.h"

namespace aerotally {

inline constexpr std::string_view kReadmeDefaultLanguage = "DEUTSCH";
inline constexpr std::string_view kGermanScoringPage = "/tut_punkte.php3";
inline constexpr std::string_view kEnglishScoringPage = "/tut_score.php3";

// "readme " + languageName + ".txt"
[[nodiscard]] std::string ReadmeFileName(std::string_view languageName);

// The readme of the language stored under "SPRACHE"/"SPRACHE" (default "DEUTSCH")
// in the program directory, its name matched without regard to letter case. No
// value when there is none, or when the language name could point outside the
// program directory.
[[nodiscard]] std::optional<std::filesystem::path> FindReadme(const ProgramDirectories& programDirectory);

// The text area without a readme: four centred lines ending in the maker's address.
[[nodiscard]] TextView MissingReadmeView(std::string_view makerAddress);

// The menu's scoring entry: the German scoring page when languageFile is "Deutsch" (exactly),
// the English one for every other name, on the site stored under "WEB"/"SCOREPAGES".
[[nodiscard]] std::string ScoringPageAddress(const ProgramDirectories& programDirectory, std::string_view languageFile);

// The Info window's caption: the text without its first character (the menu's
// accelerator sign in the built-in text "&Info...").
[[nodiscard]] std::string InfoCaption(std::string_view text);

// True for an http or https address, the only ones handed to the browser (a
// hand-edited setting must not make the shell open a local program or file).
[[nodiscard]] bool IsWebAddress(std::string_view text);

}  // namespace aerotally
