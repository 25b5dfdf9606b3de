#pragma once
// The text table: every caption, label, tree text, report phrase and progress
// message by its index, from the built-in German texts or from a language file in
// the program directory. Texts are Windows-1252.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interaction.h"
#include "platform/program_directory.h"

namespace aerotally {

class Sprache {
public:
    // "Deutsch" gives the built-in table; any other name is the language file
    // programDirectory / name. A missing file (or a name that holds a path
    // separator or "..", which names no file here) shows the missing-file message
    // through ui and gives the built-in table.
    Sprache(std::string_view languageName, const ProgramDirectories& programDirectory, const Interaction& ui);

    // The built-in German table, without looking at any file.
    Sprache();

    // A copy of the entry; "Fehler bei Text einlesen!" for an index outside the table,
    // except for the texts appended after the first 76, which a language file written
    // before them lacks: those read as the built-in German text.
    [[nodiscard]] std::string TextById(int index) const;
    [[nodiscard]] std::size_t size() const { return FTexts.size(); }

    void LoadLanguageFile(const std::filesystem::path& file);
    void LoadBuiltInTexts();

private:
    std::vector<std::string> FTexts;
};

}  // namespace aerotally
