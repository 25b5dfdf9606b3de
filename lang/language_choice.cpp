/*
 * Settles which language name is in force and turns a position in the language list into that
 * name. KeepLanguageSelection tests a selection against the language files, and ConfirmLanguage
 * stores it. ChooseStartLanguage and ChangeLanguage get their name from the window callback and
 * keep the earlier one when it returns none.
 */
#include "lang/language_choice.h"

#include "platform/cp1252.h"
#include "platform/file_system.h"
#include "platform/settings_file.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kBuiltInLanguage = "Deutsch";

std::string_view LanguageAt(int selected) {
    // Positions outside the list, such as -1, fall back to entry 0.
    const bool inList = selected >= 0 && static_cast<std::size_t>(selected) < kLanguageNames.size();
    return kLanguageNames[inList ? static_cast<std::size_t>(selected) : 0];
}

}  // namespace

std::string_view LanguageCode(std::string_view languageName) {
    // Paired with kLanguageNames by position. A name added there without a code here still
    // compiles and gets an empty code.
    constexpr std::array<std::string_view, kLanguageNames.size()> kCodes{"de", "en", "fr", "es"};
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
        if (languageName == kLanguageNames[i]) return kCodes[i];
    }
    return kCodes[0];
}

int KeepLanguageSelection(int selected, const ProgramDirectories& programDirectory, const Interaction& ui) {
    const std::string_view language = LanguageAt(selected);
    if (NamesProgramDirectoryFile(language) && FileExists(programDirectory.files / PathFromCp1252(language)))
        return selected;
    // The built-in language needs no file, so a missing one is no reason to refuse it.
    if (language == kBuiltInLanguage) return selected;
    ui.ShowMessage(kMissingLanguageFileMessage);
    return 0;
}

std::string ConfirmLanguage(int selected, const ProgramDirectories& programDirectory) {
    std::string language(LanguageAt(selected));
    WriteLanguageName(programDirectory, language);
    return language;
}

std::string ChooseStartLanguage(const ProgramDirectories& programDirectory, const LanguageWindow& showLanguageWindow) {
    std::string languageFile = ReadLanguageName(programDirectory);
    if (languageFile.empty() && showLanguageWindow) {
        if (auto chosen = showLanguageWindow()) languageFile = std::move(*chosen);
    }
    return languageFile;
}

Sprache ChangeLanguage(std::string& languageFile, const ProgramDirectories& programDirectory,
                       const LanguageWindow& showLanguageWindow, const Interaction& ui) {
    if (showLanguageWindow) {
        if (auto chosen = showLanguageWindow()) languageFile = std::move(*chosen);
    }
    // The table is built anew even when the window returned no name, then from the unchanged
    // languageFile.
    return Sprache(languageFile, programDirectory, ui);
}

}  // namespace aerotally
