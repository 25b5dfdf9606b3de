#pragma once
// The score panel's content as data, from a player's statistics: every text and
// bar width in a field of its own, for the window and the HTML page alike, and
// the bars' colours they both draw with.

#include <string>
#include <vector>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/text_view.h"
#include "stats/player_stats.h"

namespace aerotally {

inline constexpr int kKillBarMaxWidth = 100;
inline constexpr int kAmmunitionBarMaxWidth = 150;

inline constexpr Rgb kFiredBarColor{0, 128, 255};
inline constexpr Rgb kHitBarColor{0, 255, 255};
inline constexpr Rgb kAirHitBarColor{230, 255, 255};
inline constexpr Rgb kEnemyBarColor{0, 0, 255};
inline constexpr Rgb kFriendBarColor{255, 0, 0};

// A figure of the left column: its text (Windows-1252) and the width of its bar in pixels.
struct PanelFigure {
    std::string text;
    int bar = 0;
    friend bool operator==(const PanelFigure&, const PanelFigure&) = default;
};

// A kill class's row: the enemy count over the friendly count, each with its bar.
struct PanelKillRow {
    std::string enemy;
    std::string friendly;
    int enemyBar = 0;
    int friendlyBar = 0;
    friend bool operator==(const PanelKillRow&, const PanelKillRow&) = default;
};

struct ScorePanelContents {
    std::string heading;  // "Punktewertung <player> :"
    std::string score;
    PanelFigure bullets;  // fired; its bar is full when any was
    PanelFigure hitBullets;
    PanelFigure hitToAir;
    PanelFigure rockets;
    PanelFigure hitRockets;
    PanelFigure bombs;
    PanelFigure hitBombs;
    std::string hitsPerKill;
    // In kill class order; a ninth row, the Radio class, when it is shown.
    std::vector<PanelKillRow> kills;
    friend bool operator==(const ScorePanelContents&, const ScorePanelContents&) = default;
};

// A ninth kill class, Radio, in logs of game versions 4.1x.
enum class RadioClass { Hidden, Shown };

// Shown when the log has the Radio rows of game versions 4.1x; a log of earlier
// versions keeps the eight classes.
[[nodiscard]] RadioClass PanelRadioClass(const ConsoleLog& log);

// Percentages carry decimalSeparator (callers pass SystemDecimalSeparator()). The
// kill bars share one scale, the Radio class's counters included when it is shown;
// every width lies between 0 and its bar's maximum.
[[nodiscard]] ScorePanelContents ScorePanelFor(const PlayerStats& stats, const Sprache& texts, char decimalSeparator,
                                               RadioClass radio = RadioClass::Hidden);

// The contents under the names of the window's components (lblScore, imgBlau1, ...):
// the keys of the command line's JSON, and the handles the window's tests find
// its widgets by.
struct PanelLabel {
    std::string component;
    std::string text;  // Windows-1252
    friend bool operator==(const PanelLabel&, const PanelLabel&) = default;
};
struct PanelBar {
    std::string component;
    int width = 0;  // pixels
    friend bool operator==(const PanelBar&, const PanelBar&) = default;
};
// Score, name, ammunition, hits per kill, then each kill class's enemy ("1") and
// friendly ("2") label, lblRadio1 and lblRadio2 last when the Radio class is shown.
[[nodiscard]] std::vector<PanelLabel> PanelLabelsByName(const ScorePanelContents& contents);
// imgBlau1..8 and imgRot1..8 (..9 with the Radio class), then imgBullet1..3,
// imgRoskets1..2, imgBomben1..2.
[[nodiscard]] std::vector<PanelBar> PanelBarsByName(const ScorePanelContents& contents);

}  // namespace aerotally
