/*
 * Holds fixed phrase tables as constexpr arrays of string views over literals, so the views stay
 * valid for the program's whole run and nothing is allocated or freed. Each array carries its own
 * length, which is what Random::Pick takes through std::size, so a new entry needs no count kept
 * elsewhere but does change what a given seed draws. Accented letters are single bytes above 0x7F:
 * size() counts characters, and the texts are not valid UTF-8. An escape directly followed by
 * another, as in "\xFC\xDF", needs no cut, because the backslash already ends the first one.
 */
#pragma once
// What players say in chat, what the console notes about them and the missions
// a server plays, Windows-1252 bytes. Hex escapes are cut off from the letters after them ("\xFC" "ber"), which
// the compiler would otherwise read as further hex digits.

#include <string_view>

namespace aerotally::log_generator {

// clang-format off: the literals cut off hex escapes, which the formatter would put one to a line
inline constexpr std::string_view kChatTexts[] = {"Hallo",
                                                  "Hallo zusammen!",
                                                  "S! all",
                                                  "gg",
                                                  "Moin",
                                                  "Servus",
                                                  "n'Abend",
                                                  "Wer fliegt mit?",
                                                  "Brauche Begleitschutz \xFC"
                                                  "ber der Br\xFC"
                                                  "cke",
                                                  "Achtung, J\xE4"
                                                  "ger von hinten!",
                                                  "Sch\xF6"
                                                  "ne Gr\xFC\xDF"
                                                  "e aus M\xFC"
                                                  "nchen",
                                                  "Spa\xDF"
                                                  " gehabt, bis morgen",
                                                  "Ich bin m\xFC"
                                                  "de, gute Nacht",
                                                  "verdammt, abgeschossen",
                                                  "Flak \xFC"
                                                  "ber dem Flugplatz!",
                                                  "Wo seid ihr?",
                                                  "Bin gleich wieder da",
                                                  "lag...",
                                                  "check six!",
                                                  "bandits 12 o'clock high",
                                                  "need escort to the bridge",
                                                  "who is on red?",
                                                  "nice shot",
                                                  "thx for the cover",
                                                  "rtb, low fuel",
                                                  "landing, don't strafe the field pls",
                                                  "Privet!",
                                                  "Kak dela?",
                                                  "Bomber auf 3000 Meter, Kurs Nord",
                                                  "Mein Motor ist hin",
                                                  "Gut gemacht!",
                                                  "Danke!",
                                                  "Tsch\xFC"
                                                  "ss",
                                                  "Noch eine Runde?",
                                                  "Karte wechseln?",
                                                  "Stra\xDF"
                                                  "e nach Westen sichern",
                                                  "Das war knapp :-)",
                                                  "heute klappt gar nichts",
                                                  "100% Treffer? Nie im Leben",
                                                  "ok",
                                                  "lol",
                                                  "Rot gegen Blau, 5 Minuten bis Start",
                                                  "Gr\xF6\xDF"
                                                  "te Runde heute!",
                                                  "\xDC"
                                                  "bung macht den Meister",
                                                  "Teamspeak an?",
                                                  "[OT] wer kommt Samstag?"};
// clang-format on

// What a player flies, by role.
inline constexpr std::string_view kFighters[] = {"Bf-109G-6", "Bf-109F-4",      "Fw-190A-5",      "La-5FN", "Yak-9",
                                                 "Yak-3",     "I-16",           "MiG-3",          "LaGG-3", "P-39N",
                                                 "P-40E",     "Spitfire Mk.IX", "Hurricane Mk.II"};
// Random::Pick scales the top 32 bits of one draw by the number of entries, so the order here
// decides which name a seed gives. With these four entries a top half of 0x80000000 gives
// (0x80000000 * 4) >> 32 = 2, which is "Bf-110G-2". Reordering or adding names therefore changes
// the picks made with an existing seed.
inline constexpr std::string_view kAttackers[] = {"Il-2M", "Ju-87D-3", "Bf-110G-2", "Fw-190F-8"};
// A pick uses up exactly one draw whatever the length of its table. Choosing from this table
// instead of the fighters or attackers thus leaves the random stream at the same place, and a
// longer table changes which name comes out but not the draws that follow.
inline constexpr std::string_view kBombers[] = {"He-111H-6", "Pe-2", "Ju-88A-4", "SB-2"};

// Each phrase brings its own article, "a" or "an", and no final stop, so it fits into a sentence
// as it stands; a new entry needs the same form. The order is not that of the kill classes in
// player_counters.h: "a tank" is 0 here but Tank is class 2 there, and "a parked aircraft" is 6
// here but Static Aircraft is class 1, so an index into one must not be used for the other.
inline constexpr std::string_view kGroundTargets[] = {"a tank",        "a truck", "an artillery gun", "an AAA position",
                                                      "a train wagon", "a ship",  "a parked aircraft"};

// As given to the game's "mission LOAD": slashes either way, blanks.
inline constexpr std::string_view kMissionPaths[] = {"net/dogfight/DCG/Afrika_42194205120.mis",
                                                     "Net/dogfight/   1/01_1Net16armySummer1200.mis", "Helsinky.mis",
                                                     "net/dogfight/Kuban 43.mis"};

}  // namespace aerotally::log_generator
