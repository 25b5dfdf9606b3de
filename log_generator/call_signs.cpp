/*
 * Builds a fixed pool of distinct player names and hands it out as a read-only span. The first
 * call to CallSigns runs MakeCallSigns, which joins the tables below into one list: surnames with
 * tags and numbers, then numbered pilots, then the free names. Later calls return the same list.
 * Nothing here is random, so a name keeps its index from run to run, while adding or removing a
 * table entry shifts the names behind it. Letters such as \xFC are single bytes, as in
 * Windows-1252, and not UTF-8.
 */
#include "log_generator/call_signs.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace aerotally::log_generator {

namespace {

// Hex escapes are cut off from the letters after them ("\xFC" "ber"), which the
// compiler would otherwise read as further hex digits.
// clang-format off: the literals cut off hex escapes, which the formatter would put one to a line
constexpr std::string_view kSurnames[] = {"Hartmann",
                                          "Barkhorn",
                                          "Rall",
                                          "Nowotny",
                                          "Galland",
                                          "Marseille",
                                          "Graf",
                                          "Krupinski",
                                          "Batz",
                                          "M\xF6"
                                          "lders",
                                          "Schr\xF6"
                                          "der",
                                          "M\xFC"
                                          "ller",
                                          "J\xE4"
                                          "ger",
                                          "Wei\xDF",
                                          "B\xF6"
                                          "hm",
                                          "K\xF6"
                                          "hler",
                                          "Fischer",
                                          "Wolf",
                                          "Falke",
                                          "Adler",
                                          "Sturm",
                                          "Kranich",
                                          "Pokryshkin",
                                          "Kozhedub",
                                          "Rechkalov",
                                          "Glinka",
                                          "Sokol",
                                          "Ivanov",
                                          "Petrov",
                                          "Smirnov",
                                          "Orlov",
                                          "Volkov",
                                          "Bader",
                                          "Johnson",
                                          "Tuck",
                                          "Malan",
                                          "Kowalski",
                                          "Novak",
                                          "Horvath",
                                          "Rossi",
                                          "Dupont",
                                          "Lindqvist",
                                          "Virtanen",
                                          "Meyer",
                                          "Kr\xFC"
                                          "ger",
                                          "Hawk",
                                          "Viper",
                                          "Ghost"};

// MakeCallSigns walks this table in steps of 7, so its size matters: 12 shares no factor with 7,
// and four steps reach four different tags. With 14 tags the third step would be back at the first
// tag, and the repeated names would be dropped. A tag goes directly before the surname, so a
// divider such as the underscore in "II./JG3_" has to be part of it.
constexpr std::string_view kSquadronTags[] = {"=JG52=",   "=JG54=", "=JG26=", "II./JG3_", "-UAF-",  "=VVS=",
                                              "=4GvIAP=", "[RAF]",  "=SG2=",  "=ZG76=",   "*KG55*", "=FAF="};

// Names players type themselves, including letter-case twins of pool names.
constexpr std::string_view kFreeNames[] = {"Ivan_77",
                                           "Red Baron",
                                           "Der Alte",
                                           "Old Bear",
                                           "Flying Dutchman",
                                           "Herr M\xFC"
                                           "ller",
                                           "Iron Mike",
                                           "Sky King",
                                           "Der Schwarze Ritter",
                                           "Oma Erna",
                                           "Hans im Gl\xFC"
                                           "ck",
                                           "Mad Max",
                                           "Lone Wolf",
                                           "Major Tom",
                                           "-=Vampir=-",
                                           "--Ace--",
                                           "Iwan-der-Schreckliche",
                                           "Sturmvogel",
                                           "Tempest_V",
                                           "fw190fan",
                                           "Lucky13",
                                           "Zorro",
                                           "xXAceXx",
                                           "Kamikaze",
                                           "Schwalbe",
                                           "Stuka_Pilot",
                                           "Rote_Sonne",
                                           "Tiger",
                                           "TigerMoth",
                                           "Bubi",
                                           "Mister_X",
                                           "Nachtj\xE4"
                                           "ger",
                                           "Gr\xFC"
                                           "nherz",
                                           "Sch\xFC"
                                           "tze",
                                           "Fu\xDF"
                                           "ballgott",
                                           "\xC4"
                                           "rger",
                                           "B\xE4"
                                           "r",
                                           "pilot1",
                                           "pilot7",
                                           "PILOT12",
                                           "=jg52=hartmann",
                                           "sokol",
                                           "tiger",
                                           "ivan_77"};
// clang-format on

constexpr int kNumberedPilots = 30;

// With the present tables no name is dropped: 48 surnames give five names each (indexes 0 to 239),
// the numbered pilots follow from 240 and the free names from 270, 314 names in all.
std::vector<std::string> MakeCallSigns() {
    std::vector<std::string> names;
    const auto add = [&names](std::string name) {
        // Compares whole names byte by byte, so "Tiger" and "tiger" both stay, while an exact
        // repeat is skipped and the first one keeps its place. Each call scans the list so far,
        // which is cheap for a few hundred names but grows with the square of their number.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    };
    // For Hartmann (i = 0) the tag indexes are 0, 7, 2 and 9, giving "=JG52=Hartmann",
    // "[RAF]Hartmann", "=JG26=Hartmann" and "=ZG76=Hartmann"; the next surname starts at tag 5.
    for (std::size_t i = 0; i < std::size(kSurnames); ++i) {
        // Four different tags per surname: 5i, 5i+7, 5i+2, 5i+9 differ modulo 12.
        for (std::size_t j = 0; j < 4; ++j)
            add(std::string(kSquadronTags[(5 * i + 7 * j) % std::size(kSquadronTags)]) + std::string(kSurnames[i]));
        // The remainder is taken before the 10 is added, so the number stays within 10 to 99 and
        // has two digits: Hartmann gets 10, Barkhorn 47, Rall 84, and Nowotny 31 (111 % 90 + 10).
        add(std::string(kSurnames[i]) + "_" + std::to_string(10 + 37 * i % 90));
    }
    // Numbers are not padded, so "Pilot1" is also the beginning of "Pilot10" to "Pilot19", and a
    // search by prefix finds them all.
    for (int i = 1; i <= kNumberedPilots; ++i) add("Pilot" + std::to_string(i));
    // "pilot1", "pilot7" and "PILOT12" from this table differ only in letter case from names added
    // just above, and they survive because add is case-sensitive.
    for (const auto name : kFreeNames) add(std::string(name));
    return names;
}

}  // namespace

std::span<const std::string> CallSigns() {
    // Built once, on the first call; C++ makes other threads that arrive meanwhile wait for it. If
    // building throws, the next call tries again.
    static const std::vector<std::string> names = MakeCallSigns();
    // The span only points into names, which therefore has to stay static: with an ordinary local
    // the caller would be left with freed strings.
    return names;
}

}  // namespace aerotally::log_generator
