/*
 * Works out what the program's information displays need: the readme to open, the text shown in
 * its place, the scoring page's address, a caption, and whether a text can count as a web address.
 * The functions keep no state; those taking the program directory read the settings anew at each
 * call.
 */
#include "game/info_rules.h"

#include <algorithm>

#include "game/file_name_match.h"
#include "lang/language_choice.h"
#include "platform/settings_file.h"

namespace aerotally {
namespace fs = std::filesystem;
namespace {

// Only text is folded, so prefix has to be lower case already. The size check keeps std::equal
// from reading past the end of text.
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == (t >= 'A' && t <= 'Z' ? static_cast<char>(t + 0x20) : t); });
}

}  // namespace

std::string ReadmeFileName(std::string_view languageName) {
    std::string name = "readme ";
    name += languageName;
    name += ".txt";
    return name;
}

std::optional<fs::path> FindReadme(const ProgramDirectories& programDirectory) {
    const std::string language = ReadLanguageName(programDirectory, kReadmeDefaultLanguage);
    // A language name that fails this test is never made into a file name.
    if (!NamesProgramDirectoryFile(language)) return std::nullopt;
    return FindFileIgnoringCase(programDirectory.files, ReadmeFileName(language));
}

TextView MissingReadmeView(std::string_view makerAddress) {
    TextView view;
    view.alignment = Alignment::Center;
    for (std::string_view line :
         {std::string_view("Es ist kein Readme-File im Programmverzeichnis vorhanden!"), std::string_view(),
          std::string_view("Die neueste Version von aeroTALLY finden sie auf:"), makerAddress}) {
        view.lines.push_back({std::string(line), {}});
    }
    return view;
}

std::string ScoringPageAddress(const ProgramDirectories& programDirectory, std::string_view languageFile) {
    std::string address = ReadScorePagesAddress(programDirectory);
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Only the exact name "Deutsch" selects the German page; any other value, an empty one
    // included, gets the English one.
    address += languageFile == "Deutsch" ? kGermanScoringPage : kEnglishScoringPage;
    return address;
}

// Drops the first character, whatever it is; the empty case is kept apart because substr(1) would
// throw on it.
std::string InfoCaption(std::string_view text) { return std::string(text.empty() ? text : text.substr(1)); }

bool IsWebAddress(std::string_view text) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringAsciiCase(text, scheme)) rest = text.substr(scheme.size());
    }
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

}  // namespace aerotally
