#pragma once
// The score panel's content as data: the label texts and the bar widths that the
// window puts on its components, by component name, from a player's statistics.

#include <string>
#include <vector>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "stats/player_stats.h"

namespace aerotally {

inline constexpr int kKillBarMaxWidth = 100;
inline constexpr int kAmmunitionBarMaxWidth = 150;

struct PanelLabel {
    std::string component;  // e.g. "lblScore"
    std::string text;  // Windows-1252
    friend bool operator==(const PanelLabel&, const PanelLabel&) = default;
};

struct PanelBar {
    std::string component;  // e.g. "imgBlau1"
    int width = 0;  // pixels
    friend bool operator==(const PanelBar&, const PanelBar&) = default;
};

// A ninth kill class, Radio, in logs of game versions 4.1x.
enum class RadioClass { Hidden, Shown };

// Shown when the log has the Radio rows of game versions 4.1x; a log of earlier
// versions keeps the eight classes.
[[nodiscard]] RadioClass PanelRadioClass(const ConsoleLog& log);

// The labels in the order the panel fills them: score, name, ammunition, hits per
// kill, then the sixteen kill labels (enemy "1" and friendly "2" of each class, in
// kill class order), and lblRadio1 and lblRadio2 when the Radio class is shown.
// Percentages carry decimalSeparator (callers pass SystemDecimalSeparator()).
[[nodiscard]] std::vector<PanelLabel> ShowScoreTexts(const PlayerStats& stats, const Sprache& texts,
                                                     char decimalSeparator, RadioClass radio = RadioClass::Hidden);

// The bar widths: imgBlau1..8 and imgRot1..8 (enemy and friendly kills; ..9 with
// the Radio class, whose counters then take part in the kill bars' scale), then
// imgBullet1..3, imgRoskets1..2, imgBomben1..2. Every width lies between 0 and its
// bar's maximum.
[[nodiscard]] std::vector<PanelBar> ShowScoreBars(const PlayerStats& stats, RadioClass radio = RadioClass::Hidden);

}  // namespace aerotally
