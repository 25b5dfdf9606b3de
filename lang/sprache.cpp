#include "lang/sprache.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "lang/built_in_texts.h"
#include "lang/language_name.h"
#include "lang/text_ids.h"
#include "platform/cp1252.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace aerotally {
namespace {

constexpr std::string_view kMissingText = "Fehler bei Text einlesen!";
constexpr std::string_view kBuiltInName = "Deutsch";

// The program looks up texts below text::kTextCount. Every key read goes back to the file,
// so a broken LENGTH far beyond that would cost quadratic time and unbounded memory.
// Entries past the cap read the error text through TextById, as missing keys do.
constexpr std::int32_t kMaxTexts = 1000;

}  // namespace

Sprache::Sprache(std::string_view languageName, const ProgramDirectories& programDirectory, const Interaction& ui) {
    if (languageName == kBuiltInName) {
        LoadBuiltInTexts();
        return;
    }
    if (NamesProgramDirectoryFile(languageName)) {
        std::filesystem::path file = programDirectory.files / PathFromCp1252(languageName);
        if (FileExists(file)) {
            LoadLanguageFile(file);
            return;
        }
    }
    ui.ShowMessage("The Languagefile does not exist!\nI will load the Standart-Language.");
    LoadBuiltInTexts();
}

Sprache::Sprache() { LoadBuiltInTexts(); }

std::string Sprache::TextById(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < FTexts.size()) return FTexts[static_cast<std::size_t>(index)];
    const auto builtIn = BuiltInTexts();
    if (index >= text::kFirstAppendedText && static_cast<std::size_t>(index) < builtIn.size()) {
        return std::string(builtIn[static_cast<std::size_t>(index)]);
    }
    return std::string(kMissingText);
}

void Sprache::LoadLanguageFile(const std::filesystem::path& file) {
    FTexts.clear();
    IniFile ini(file);
    FTexts.push_back(ini.ReadString("LANGUAGE", "LANGUAGE", ""));
    const std::int32_t count = std::clamp(ini.ReadInteger("LENGTH", "LENGTH", 200), 0, kMaxTexts);
    FTexts.reserve(static_cast<std::size_t>(count) + 1);
    for (std::int32_t key = 0; key < count; ++key) {
        FTexts.push_back(ini.ReadString("TEXT", std::to_string(key), kMissingText));
    }
}

void Sprache::LoadBuiltInTexts() {
    const auto texts = BuiltInTexts();
    FTexts.assign(texts.begin(), texts.end());
}

}  // namespace aerotally
