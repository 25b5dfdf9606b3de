/*
 * Holds the program's German texts in one constant array and hands it out as a read-only view. A
 * text is known only by its position, which the number behind each entry repeats for the reader.
 * The array is built at compile time and lasts for the whole run, so no set-up call is needed and
 * nothing has to be freed. The bytes are Windows-1252, not UTF-8, and whoever displays them has to
 * treat them so.
 */
#include "lang/built_in_texts.h"

#include <array>

#include "lang/text_ids.h"

namespace aerotally {
namespace {

// Order is meaning here: a text inserted before entry 22 would move "Gesamtpunkte:" to 23 and
// shift all that follow. Equal texts, such as 62 and 110, keep their own places and must not be
// merged. A hex escape takes in every hex digit after it, so entry 21 is split behind "\xFC":
// joined with "ck." it would read as \xFCc, too large for a char. Entries 112 and 127 are split
// for the same reason. Entry 11 must keep its leading "&", since InfoCaption cuts off the first
// character.
constexpr auto kTexts = std::to_array<std::string_view>({
    "Deusch",  // 0
    "&Datei",  // 1
    "\xD6&ffnen",  // 2
    "-",  // 3
    "&Beenden",  // 4
    "&Optionen",  // 5
    "&Einstellungen",  // 6
    "&Sprache",  // 7
    "&IL2 Exe",  // 8
    "&Info",  // 9
    "&Readme",  // 10
    "&Info...",  // 11
    "IL2 Sturmovik konnte nicht gefunden werden.",  // 12
    "Dieser Pfad ist aber f\xFCr den Betrieb des Programms von Vorteil.",  // 13
    "Bitte geben Sie ihn deshalb an.",  // 14
    "Dies war leider nicht der korrekte IL-2 Sturmovik Pfad!",  // 15
    "Das Programm ist so nicht in der Lage die autom. Konfiguration an IL2 vorzunehmen!",  // 16
    "Sie haben die Eingabe des IL-2 Sturmovik Pfades abgebrochen!",  // 17
    "AeroTALLY ist so nicht in der Lage, die autom. Konfiguration an IL2 vorzunehmen.",  // 18
    "Den Pfad k\xF6nnen Sie auch zu einem sp\xE4teren Zeitpunkt im Programm unter Optionen->IL2 Exe vornehmen!",  // 19
    "F\xFCr den Logzeitraum ist dieser Wert (kleiner 1 Minute) nicht zul\xE4ssig!",  // 20
    "Das Programm setzt den Wert auf den Standart von 2 Minuten zur\xFC"
    "ck.",  // 21
    "Gesamtpunkte:",  // 22
    "Gewehrmunition:",  // 23
    "Raketen:",  // 24
    "Bomben:",  // 25
    "Durchschnittlich pro Abschuss",  // 26
    "ben\xF6tigte Treffer",  // 27
    "Punktewertung",  // 28
    "abgefeuert",  // 29
    "getroffen",  // 30
    "abgefeuerte Raketen",  // 31
    "getroffene Raketen",  // 32
    "abgewurfene Bomben",  // 33
    "getroffene Bomben",  // 34
    "% Genauigkeit",  // 35
    "auf Luftziele",  // 36
    "viel zu viele",  // 37
    "Spiel vom:",  // 38
    "Einsatz vom",  // 39
    "Spieler haben am Spiel teilgenohmen.",  // 40
    "Hier hat nur ein Spieler seine Runden gedreht.",  // 41
    "1 Abschu\xDF wurde erzielt.",  // 42
    "Absch\xFCsse wurden insgesamt erzielt.",  // 43
    "Flugzeugabsch\xFCsse gab es hier leider keine!",  // 44
    "Etwa alle",  // 45
    "Minuten wurde ein Flugzeug abgeschossen.",  // 46
    "Etwa jede Minute wurde ein Flugzeug vom Himmel geholt.",  // 47
    "Rangliste:",  // 48
    "Es wurde",  // 49
    "Stunden und",  // 50
    "Es wurde eine Stunde und",  // 51
    "Minuten am Spiel teilgenohmen.",  // 52
    "Einstellungen",  // 53
    "Log an/aus",  // 54
    "Zeit mitlogen",  // 55
    "Statistiken alle (min.)",  // 56
    "Gesamtstatistik",  // 57
    "&Export",  // 58
    "Chat",  // 59
    "E&xport als ... (*.log)",  // 60
    "Ex&port als ... (*.html)",  // 61
    "&Punkte",  // 62
    "Export als neues Logfile",  // 63
    "Export in ein existierendes Logfile",  // 64
    "Export als HtmL-Datei",  // 65
    "IL2.EXE Datei w\xE4hlen...",  // 66
    "Zieldatei wird geladen",  // 67
    "Export l\xE4uft",  // 68
    "Datei wird gespeichert",  // 69
    "Datei einlesen",  // 70
    "Auswahltask erstellen",  // 71
    "Logins erfassen",  // 72
    "Grundwerte ermitteln",  // 73
    "Spieler ermitteln",  // 74
    "Gesamtspieler ermitteln",  // 75
    "Spiele",  // 76
    "Datum",  // 77
    "Beginn",  // 78
    "Dauer (min.)",  // 79
    "Spieler",  // 80
    "Name",  // 81
    "Absch\xFCsse",  // 82
    "Punkte",  // 83
    "Feindliche Absch\xFCsse",  // 84
    "Eigene Absch\xFCsse",  // 85
    "Genauigkeit (%)",  // 86
    "Gewehr",  // 87
    "Luftziele",  // 88
    "Raketen",  // 89
    "Bomben",  // 90
    "Treffer pro Abschuss",  // 91
    "Flugzeuge",  // 92
    "Flugzeuge am Boden",  // 93
    "Panzer",  // 94
    "Fahrzeuge",  // 95
    "Artillerie",  // 96
    "Flak",  // 97
    "Z\xFCge",  // 98
    "Schiffe",  // 99
    "Punkte im Verlauf des Spiels",  // 100
    "Abgeschossene Feindflugzeuge im Verlauf des Spiels",  // 101
    "Punkte je Spiel",  // 102
    "Auswertung von",  // 103
    "Summe",  // 104
    "In dieser Datei wurde keine Spielsitzung gefunden.",  // 105
    "Das Spiel schreibt Sitzungen erst, nachdem aeroTALLY es vorbereitet hat und das Spiel einmal gestartet "
    "wurde.",  // 106
    "Funkanlagen",  // 107
    "&Aktualisieren",  // 108
    "A&utomatisch aktualisieren",  // 109
    "&Punkte",  // 110
    "&Verlauf",  // 111
    "&Ereignislog \xF6"
    "ffnen...",  // 112
    "Absch\xFCsse",  // 113
    "A&bsch\xFCsse",  // 114
    "Zeit",  // 115
    "Abgeschossen",  // 116
    "von",  // 117
    "geteilt",  // 118
    "Besatzung",  // 119
    "ja",  // 120
    "ausgestiegen",  // 121
    "gefangen",  // 122
    "gefallen",  // 123
    "Abgeschossen hat er:",  // 124
    "Abgeschossen wurde er von:",  // 125
    "Ereignislog",  // 126
    "Die Uhren von Ereignislog und Logfile stimmen nicht \xFC"
    "berein: keine Mission zugeordnet",  // 127
    "Das Ereignislog z\xE4hlt in Spielzeit: keine Mission zugeordnet",  // 128
    "Missionen ohne Sitzung",  // 129
    "Das Ereignislog wird gelesen...",  // 130
});
// The array takes its size from the list, 131 entries for indices 0 to 130, and the build stops
// when kTextCount differs. This catches a forgotten comma, which would silently join two
// neighbouring literals into one text, and an entry added without raising the count. Two swapped
// entries go unnoticed, because the size stays the same.
static_assert(kTexts.size() == text::kTextCount);

}  // namespace

// The span and the views in it point to static storage, so a caller may keep them without copying.
// Indexing a span is not range-checked: the caller must stay below its size.
std::span<const std::string_view> BuiltInTexts() { return kTexts; }

}  // namespace aerotally
