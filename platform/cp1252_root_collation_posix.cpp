#include "platform/cp1252_root_collation.h"

#include <algorithm>
#include <array>

#include "platform/cp1252_root_collation_table.h"

namespace aerotally {

bool CollatesCp1252AsRoot(std::string_view locale) {
    if (locale.empty()) return true;
    // Languages whose ICU collation puts every Windows-1252 character where the root
    // collation has it (they tailor other scripts or nothing at all); the collation
    // tests hold each of them, and each of their regions, against the ICU installed.
    constexpr std::array<std::string_view, 13> kLanguages{"ca", "de", "en", "fr", "ga", "id", "it",
                                                          "lb", "ms", "nl", "pt", "ru", "uk"};
    const std::string_view language = locale.substr(0, locale.find('_'));
    if (std::find(kLanguages.begin(), kLanguages.end(), language) == kLanguages.end()) return false;
    if (language.size() == locale.size()) return true;
    // Canada's French weighs accents from the end of a name; scripts and variants
    // (en_US_POSIX sorts by code) are left to ICU as well.
    if (locale == "fr_CA") return false;
    const std::string_view region = locale.substr(language.size() + 1);
    const auto all = [&](auto isOfKind) { return std::all_of(region.begin(), region.end(), isOfKind); };
    return (region.size() == 2 && all([](char c) { return c >= 'A' && c <= 'Z'; })) ||
           (region.size() == 3 && all([](char c) { return c >= '0' && c <= '9'; }));
}

std::string Cp1252RootSortKey(std::string_view cp1252) {
    std::string key;
    std::string secondary;
    key.reserve(cp1252.size() + 1);
    for (std::size_t i = 0; i < cp1252.size();) {
        const Cp1252CollationWeights* weights = &kCp1252RootWeights[static_cast<unsigned char>(cp1252[i])];
        std::size_t length = 1;
        for (const Cp1252Contraction& contraction : kCp1252RootContractions) {
            if (cp1252.substr(i).starts_with(contraction.characters)) {
                weights = &contraction.weights;
                length = contraction.characters.size();
                break;
            }
        }
        key += weights->primary;
        secondary += weights->secondary;
        i += length;
    }
    key += '\x01';  // below every primary rank: a name that is another's beginning sorts first
    key += secondary;
    return key;
}

}  // namespace aerotally
