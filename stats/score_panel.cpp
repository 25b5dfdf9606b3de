/*
 * Turns one player's finished statistics into the score panel's content: component names paired
 * with label texts or bar widths. The two builders only read the statistics they are given, keep
 * no state and can run in either order. Both take the radio choice that PanelRadioClass derives
 * from the log, and a caller must pass the same value to both or the labels and bars disagree
 * about the ninth class. Small helpers format the numbers and scale the widths in whole-number
 * arithmetic.
 */
#include "stats/score_panel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "lang/text_ids.h"
#include "platform/conversions.h"

namespace aerotally {
namespace {

// The stems of each kill class's label pair, in kill class order.
constexpr std::array<std::string_view, kKillClassCount> kKillLabelStems{
    "lblAircraft", "lblGroundAircraft", "lblTank", "lblCar", "lblArtillery", "lblFlag", "lblTrain", "lblShip"};

// Up to this many fired, the hit bar's whole-number scale factor stays above 0.
constexpr std::int64_t kHitScaleLimit = 150000;

std::string Number(std::int32_t value) { return std::to_string(value); }

// The accuracy is printed as the statistics hold it, not worked out again from hits.
std::string HitsText(std::int32_t hits, const std::string& what, double accuracy, const Sprache& texts,
                     char decimalSeparator) {
    return Number(hits) + " " + what + " (" + FormatOneDecimal(accuracy, decimalSeparator) + " " +
           texts.TextById(text::kGenauigkeit) + ")";
}

// Limiting before the cast keeps the 64-bit width within int; a negative counter ends as an empty
// bar.
int Clamped(std::int64_t width, int maxWidth) { return static_cast<int>(std::clamp<std::int64_t>(width, 0, maxWidth)); }

// m is the largest of 1 and all kill counters. Up to 100 the whole-number factor
// 100 / m is used as it always was; beyond, the factor would be 0, so the bar is
// scaled directly.
int KillBarWidth(std::int32_t kills, std::int64_t m) {
    // Widened first because a 32-bit kill count times 100 can overflow.
    const std::int64_t count = kills;
    // m must be at least 1, as it divides. With m = 30 the factor is 3, so 30 kills give 90
    // pixels, not 100; with m = 250, 125 kills give 12500 / 250 = 50.
    std::int64_t width = m <= kKillBarMaxWidth ? count * (kKillBarMaxWidth / m) : count * kKillBarMaxWidth / m;
    return Clamped(width, kKillBarMaxWidth);
}

// The fired bar is either full or empty: it is the full length against which the hit bars are
// read.
int FiredBarWidth(std::int32_t fired) { return fired != 0 ? kAmmunitionBarMaxWidth : 0; }

// Up to kHitScaleLimit fired the width is (150000 / fired) * hits / 1000 as it
// always was; beyond, that factor would be 0, so the bar is scaled directly.
int HitBarWidth(std::int32_t hits, std::int32_t fired) {
    // Also keeps a zero fired count out of the divisions below.
    if (hits == 0 || fired == 0) return 0;
    // The division comes first and drops its remainder: 400 fired and 100 hits give 375 * 100 /
    // 1000 = 37. With 300000 fired, 100000 hits give 15000000 / 300000 = 50.
    std::int64_t width = fired <= kHitScaleLimit ? kHitScaleLimit / fired * hits / 1000
                                                 : std::int64_t{hits} * kAmmunitionBarMaxWidth / fired;
    // More hits than shots would overrun the bar: 10 fired and 20 hits give 300, cut to 150.
    return Clamped(width, kAmmunitionBarMaxWidth);
}

}  // namespace

RadioClass PanelRadioClass(const ConsoleLog& log) {
    // Decided for the whole log, so a player without Radio rows still gets the class, with zeros.
    return LogHasRadioRows(log) ? RadioClass::Shown : RadioClass::Hidden;
}

std::vector<PanelLabel> ShowScoreTexts(const PlayerStats& stats, const Sprache& texts, char decimalSeparator,
                                       RadioClass radio) {
    std::vector<PanelLabel> labels{
        {"lblScore", Number(stats.FScore)},
        {"lblName", texts.TextById(text::kPunktewertung) + " " + stats.FPlayerName + " :"},
        {"lblBullets", Number(stats.FFireBullets) + " " + texts.TextById(text::kAbgefeuert)},
        {"lblHitBullets",
         HitsText(stats.FHitBullets, texts.TextById(text::kGetroffen), stats.FBulletAccuracy, texts, decimalSeparator)},
        {"lblHitToAir", HitsText(stats.FHitAirBullets, texts.TextById(text::kAufLuftziele), stats.FAirBulletAccuracy,
                                 texts, decimalSeparator)},
        {"lblSchussProAbschuss", stats.FHitsPerKill},
        {"lblRoskets", Number(stats.FFireRoskets) + " " + texts.TextById(text::kAbgefeuerteRaketen)},
        {"lblHitRoskets", HitsText(stats.FHitRoskets, texts.TextById(text::kGetroffeneRaketen), stats.FRosketAccuracy,
                                   texts, decimalSeparator)},
        {"lblBombs", Number(stats.FFireBombs) + " " + texts.TextById(text::kAbgeworfeneBomben)},
        {"lblHitBombs", HitsText(stats.FHitBombs, texts.TextById(text::kGetroffeneBomben), stats.FBombAccuracy, texts,
                                 decimalSeparator)},
    };
    for (std::size_t k = 0; k < kKillClassCount; ++k) {
        // One index picks both stem and counters, so the stems must follow KillClass: k = 5 puts
        // the AAA kills on lblFlag1 and lblFlag2.
        const std::string stem(kKillLabelStems[k]);
        labels.push_back({stem + "1", Number(stats.FEnemyKills[k])});
        labels.push_back({stem + "2", Number(stats.FFriendKills[k])});
    }
    if (radio == RadioClass::Shown) {
        labels.push_back({"lblRadio1", Number(stats.FEnemyRadioKills)});
        labels.push_back({"lblRadio2", Number(stats.FFriendRadioKills)});
    }
    return labels;
}

std::vector<PanelBar> ShowScoreBars(const PlayerStats& stats, RadioClass radio) {
    std::vector<std::int32_t> enemy(stats.FEnemyKills.begin(), stats.FEnemyKills.end());
    std::vector<std::int32_t> friendly(stats.FFriendKills.begin(), stats.FFriendKills.end());
    if (radio == RadioClass::Shown) {
        enemy.push_back(stats.FEnemyRadioKills);
        friendly.push_back(stats.FFriendRadioKills);
    }
    // Starting at 1 avoids a division by zero when no one has a kill. Both sides share m, so equal
    // counts get equally long bars.
    std::int64_t m = 1;
    for (std::int32_t kills : enemy) m = std::max<std::int64_t>(m, kills);
    for (std::int32_t kills : friendly) m = std::max<std::int64_t>(m, kills);

    std::vector<PanelBar> bars;
    for (std::size_t k = 0; k < enemy.size(); ++k) {
        bars.push_back({"imgBlau" + std::to_string(k + 1), KillBarWidth(enemy[k], m)});
    }
    for (std::size_t k = 0; k < friendly.size(); ++k) {
        bars.push_back({"imgRot" + std::to_string(k + 1), KillBarWidth(friendly[k], m)});
    }
    bars.push_back({"imgBullet1", FiredBarWidth(stats.FFireBullets)});
    bars.push_back({"imgBullet2", HitBarWidth(stats.FHitBullets, stats.FFireBullets)});
    // Air hits are scaled by all bullets fired, like the bar above, so the two can be compared.
    bars.push_back({"imgBullet3", HitBarWidth(stats.FHitAirBullets, stats.FFireBullets)});
    bars.push_back({"imgRoskets1", FiredBarWidth(stats.FFireRoskets)});
    bars.push_back({"imgRoskets2", HitBarWidth(stats.FHitRoskets, stats.FFireRoskets)});
    bars.push_back({"imgBomben1", FiredBarWidth(stats.FFireBombs)});
    bars.push_back({"imgBomben2", HitBarWidth(stats.FHitBombs, stats.FFireBombs)});
    return bars;
}

}  // namespace aerotally
