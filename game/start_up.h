#pragma once
// What the main window does at its creation before it is first shown, in this
// order: the language (the language window when none is stored), the text table,
// the captions, the game directory, the game's console configuration and command
// files, and the readme. The first error ends the sequence and propagates: the
// program shows it and ends.

#include <filesystem>
#include <functional>
#include <string>

#include "game/game_directory.h"
#include "lang/language_choice.h"
#include "lang/sprache.h"
#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally {

// The steps that belong to the window.
struct StartUpSteps {
    LanguageWindow showLanguageWindow;  // shown only when no language is stored
    std::function<void(const std::string&)> useLanguage;  // the window's own texts follow the language name
    std::function<void(const Sprache&)> applyCaptions;  // captions the menus and labels from the new text table
    std::function<void()> showReadme;  // the readme in the text area, as the menu's Readme entry shows it
};

struct StartUpResult {
    std::string languageFile;  // the chosen language's name, which names its file
    Sprache texts;  // the text table of that language
};

[[nodiscard]] StartUpResult RunStartUp(const ProgramDirectories& programDirectory, const Interaction& ui,
                                       const RegistryReader& registry, const StartUpSteps& steps);

}  // namespace aerotally
