/*
 * Runs the start-up steps so that each finds what it needs from the earlier ones: the language
 * name selects the text table, which then serves the captions and the game directory step. Window
 * steps that are not set are skipped.
 */
#include "game/start_up.h"

#include "game/command_files.h"
#include "game/console_config.h"

namespace aerotally {

StartUpResult RunStartUp(const ProgramDirectories& programDirectory, const Interaction& ui,
                         const RegistryReader& registry, const StartUpSteps& steps) {
    std::string languageFile = ChooseStartLanguage(programDirectory, steps.showLanguageWindow);
    if (steps.useLanguage) steps.useLanguage(languageFile);
    Sprache texts(languageFile, programDirectory, ui);
    if (steps.applyCaptions) steps.applyCaptions(texts);
    InitGameDirectory(programDirectory, texts, ui, registry);
    ConfigureConsole(programDirectory);
    PrepareConsoleFiles(programDirectory);
    if (steps.showReadme) steps.showReadme();
    return {std::move(languageFile), std::move(texts)};
}

}  // namespace aerotally
