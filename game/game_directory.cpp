/*
 * Finds, checks and stores the directory of the game, and builds the paths of files in it.
 * FindGameDirectory tries the stored directory, then the registry, then the user, and stops at the
 * first that gives a result. InitGameDirectory stores that result, while ChooseGameProgram skips
 * the search and stores the user's pick directly.
 */
#include "game/game_directory.h"

#include <initializer_list>

#include "game/file_name_match.h"
#include "lang/text_ids.h"
#include "platform/cp1252.h"
#include "platform/settings_file.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

// The separator goes between texts only, so with "!\n" two texts A and B become "A!\nB", without a
// mark after B.
std::string JoinTexts(const Sprache& texts, std::initializer_list<int> ids, std::string_view separator) {
    std::string message;
    for (int id : ids) {
        if (!message.empty()) message += separator;
        message += texts.TextById(id);
    }
    return message;
}

std::optional<fs::path> AskForGameProgram(const Sprache& texts, const Interaction& ui) {
    const std::string title = texts.TextById(text::kIl2ExeWaehlen);
    return ui.ChooseFile({title, kGameProgramFilter});
}

std::string AskUserForGameDirectory(const Sprache& texts, const Interaction& ui) {
    ui.ShowMessage(JoinTexts(texts, {text::kIl2NotFound, text::kPathIsUseful, text::kPleaseGivePath}, "\n"));
    const auto chosen = AskForGameProgram(texts, ui);
    if (!chosen) {
        ui.ShowMessage(JoinTexts(texts, {text::kPathCancelled, text::kNoAutoConfigCancelled, text::kPathLater}, "\n"));
        return {};
    }
    std::string directory = GameDirectoryText(chosen->parent_path());
    // The picked file's own name is not compared; what counts is that its directory holds the
    // game's program.
    if (HoldsGameProgram(directory)) return directory;
    ui.ShowMessage(JoinTexts(texts, {text::kWrongPath, text::kNoAutoConfig}, "!\n"));
    return {};
}

}  // namespace

// Strips every trailing separator before adding one, so "C:\IL2", "C:\IL2\" and "C:\IL2/" all give
// "C:\IL2\" on Windows, and a root such as "C:\" comes out unchanged.
std::string GameDirectoryText(const fs::path& directory) {
    std::string text = PathToCp1252(directory);
    // Windows takes "/" as a separator too.
    auto isSeparator = [](char c) { return c == '/' || c == static_cast<char>(fs::path::preferred_separator); };
    while (!text.empty() && isSeparator(text.back())) text.pop_back();
    text += static_cast<char>(fs::path::preferred_separator);
    return text;
}

fs::path GameFilePath(std::string_view gameDirectory, std::string_view name) {
    std::string path(gameDirectory);
    path += name;
    return PathFromCp1252(path);
}

bool HoldsGameProgram(std::string_view gameDirectory) {
    // Joining first and splitting again tests the very path the other game files are built from.
    // For "C:\IL2" without its separator, that means looking for "IL2il2.exe" in "C:\".
    const fs::path program = GameFilePath(gameDirectory, kGameProgram);
    return FindFileIgnoringCase(program.parent_path(), PathToCp1252(program.filename())).has_value();
}

std::string FindGameDirectory(std::string_view candidate, const Sprache& texts, const Interaction& ui,
                              const RegistryReader& registry) {
    // A stored directory that lost the game is looked up again like an empty one.
    if (!candidate.empty() && HoldsGameProgram(candidate)) return std::string(candidate);
    // An empty RegistryReader counts as no value; calling it would throw.
    if (auto value = registry ? registry() : std::nullopt) return std::move(*value);
    return AskUserForGameDirectory(texts, ui);
}

std::string InitGameDirectory(const ProgramDirectories& programDirectory, const Sprache& texts, const Interaction& ui,
                              const RegistryReader& registry) {
    std::string directory = FindGameDirectory(ReadGameDirectory(programDirectory), texts, ui, registry);
    // An empty result replaces a stale stored directory too, so steps that read it later find none
    // and do nothing.
    WriteGameDirectory(programDirectory, directory);
    return directory;
}

bool ChooseGameProgram(const ProgramDirectories& programDirectory, const Sprache& texts, const Interaction& ui) {
    const auto chosen = AskForGameProgram(texts, ui);
    // Cancelling leaves the stored directory as it was.
    if (!chosen) return false;
    StoreGameDirectory(programDirectory, chosen->parent_path());
    return true;
}

void StoreGameDirectory(const ProgramDirectories& programDirectory, const fs::path& directory) {
    WriteGameDirectory(programDirectory, GameDirectoryText(directory));
}

}  // namespace aerotally
