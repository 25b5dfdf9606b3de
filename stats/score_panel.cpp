/*
 * Turns a player's statistics into the texts and bar widths of the score panel and then lists them
 * under component names. ScorePanelFor does all the formatting and scaling; PanelLabelsByName and
 * PanelBarsByName only read the finished contents, so both views show the same figures. The
 * RadioClass passed to ScorePanelFor decides whether there is a radio row, and the two listing
 * functions follow the number of kill rows they find. Nothing is kept between calls.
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

// The stems of each kill class's label pair, in kill class order, Radio last.
constexpr std::array<std::string_view, kKillClassCount + 1> kKillLabelStems{
    "lblAircraft", "lblGroundAircraft", "lblTank", "lblCar",  "lblArtillery",
    "lblFlag",     "lblTrain",          "lblShip", "lblRadio"};

// Up to this many fired, the hit bar's whole-number scale factor stays above 0.
constexpr std::int64_t kHitScaleLimit = 150000;

std::string Number(std::int32_t value) { return std::to_string(value); }

// The accuracy is taken as given and not worked out from hits, so this text and the bar beside it
// come from separate calculations.
std::string HitsText(std::int32_t hits, const std::string& what, double accuracy, const Sprache& texts,
                     char decimalSeparator) {
    return Number(hits) + " " + what + " (" + FormatOneDecimal(accuracy, decimalSeparator) + " " +
           texts.TextById(text::kGenauigkeit) + ")";
}

// Brings counts that don't fit together into the bar's range: a negative width becomes 0, and more
// hits than shots fired gives a full bar at most.
int Clamped(std::int64_t width, int maxWidth) { return static_cast<int>(std::clamp<std::int64_t>(width, 0, maxWidth)); }

// m is the largest of 1 and all kill counters. Up to 100 the whole-number factor
// 100 / m is used as it always was; beyond, the factor would be 0, so the bar is
// scaled directly.
int KillBarWidth(std::int32_t kills, std::int64_t m) {
    // Widened first, because count * 100 would overflow 32 bits from 21,474,837 kills on.
    const std::int64_t count = kills;
    // Dividing first rounds the factor down, so the longest bar may fall short of 100: with m = 30
    // the factor is 3 and 30 kills give 90. With m = 250, 125 kills give 125 * 100 / 250 = 50. m
    // must be at least 1, or this divides by zero.
    std::int64_t width = m <= kKillBarMaxWidth ? count * (kKillBarMaxWidth / m) : count * kKillBarMaxWidth / m;
    return Clamped(width, kKillBarMaxWidth);
}

// This bar shows only whether anything was fired, not how much; it is the full length against
// which HitBarWidth measures the hits.
int FiredBarWidth(std::int32_t fired) { return fired != 0 ? kAmmunitionBarMaxWidth : 0; }

// Up to kHitScaleLimit fired the width is (150000 / fired) * hits / 1000 as it
// always was; beyond, that factor would be 0, so the bar is scaled directly.
int HitBarWidth(std::int32_t hits, std::int32_t fired) {
    // Without this check, a player who fired nothing would cause a division by zero below.
    if (hits == 0 || fired == 0) return 0;
    // For 100 hits of 400 fired: 150000 / 400 = 375, times 100 is 37500, and 37500 / 1000 gives 37
    // pixels. Both divisions round down, so 7 hits of 7 give 149, not 150. The order of the
    // operations is part of the result.
    std::int64_t width = fired <= kHitScaleLimit ? kHitScaleLimit / fired * hits / 1000
                                                 : std::int64_t{hits} * kAmmunitionBarMaxWidth / fired;
    return Clamped(width, kAmmunitionBarMaxWidth);
}

}  // namespace

RadioClass PanelRadioClass(const ConsoleLog& log) {
    return LogHasRadioRows(log) ? RadioClass::Shown : RadioClass::Hidden;
}

ScorePanelContents ScorePanelFor(const PlayerStats& stats, const Sprache& texts, char decimalSeparator,
                                 RadioClass radio) {
    const auto hits = [&](std::int32_t count, int what, double accuracy) {
        return HitsText(count, texts.TextById(what), accuracy, texts, decimalSeparator);
    };
    // Each hit bar is measured against the fired count of its own weapon. Hits on air targets are
    // also measured against all bullets fired, not against the bullets that hit.
    ScorePanelContents contents{
        .heading = texts.TextById(text::kPunktewertung) + " " + stats.FPlayerName + " :",
        .score = Number(stats.FScore),
        .bullets = {Number(stats.FFireBullets) + " " + texts.TextById(text::kAbgefeuert),
                    FiredBarWidth(stats.FFireBullets)},
        .hitBullets = {hits(stats.FHitBullets, text::kGetroffen, stats.FBulletAccuracy),
                       HitBarWidth(stats.FHitBullets, stats.FFireBullets)},
        .hitToAir = {hits(stats.FHitAirBullets, text::kAufLuftziele, stats.FAirBulletAccuracy),
                     HitBarWidth(stats.FHitAirBullets, stats.FFireBullets)},
        .rockets = {Number(stats.FFireRoskets) + " " + texts.TextById(text::kAbgefeuerteRaketen),
                    FiredBarWidth(stats.FFireRoskets)},
        .hitRockets = {hits(stats.FHitRoskets, text::kGetroffeneRaketen, stats.FRosketAccuracy),
                       HitBarWidth(stats.FHitRoskets, stats.FFireRoskets)},
        .bombs = {Number(stats.FFireBombs) + " " + texts.TextById(text::kAbgeworfeneBomben),
                  FiredBarWidth(stats.FFireBombs)},
        .hitBombs = {hits(stats.FHitBombs, text::kGetroffeneBomben, stats.FBombAccuracy),
                     HitBarWidth(stats.FHitBombs, stats.FFireBombs)},
        .hitsPerKill = stats.FHitsPerKill,
        .kills = {},
    };
    std::vector<std::int32_t> enemy(stats.FEnemyKills.begin(), stats.FEnemyKills.end());
    std::vector<std::int32_t> friendly(stats.FFriendKills.begin(), stats.FFriendKills.end());
    // Both lists grow together, since the loop below reads them with one index. When hidden, the
    // radio counters add no row and don't affect the scale either.
    if (radio == RadioClass::Shown) {
        enemy.push_back(stats.FEnemyRadioKills);
        friendly.push_back(stats.FFriendRadioKills);
    }
    // Starting at 1 keeps the divisor in KillBarWidth above zero when no kills were made. One
    // maximum serves both sides, so their bars compare directly: 20 enemy and 5 friendly kills
    // with m = 20 give 100 and 25 pixels.
    std::int64_t m = 1;
    for (std::int32_t kills : enemy) m = std::max<std::int64_t>(m, kills);
    for (std::int32_t kills : friendly) m = std::max<std::int64_t>(m, kills);
    for (std::size_t k = 0; k < enemy.size(); ++k) {
        contents.kills.push_back(
            {Number(enemy[k]), Number(friendly[k]), KillBarWidth(enemy[k], m), KillBarWidth(friendly[k], m)});
    }
    return contents;
}

std::vector<PanelLabel> PanelLabelsByName(const ScorePanelContents& contents) {
    std::vector<PanelLabel> labels{
        {"lblScore", contents.score},
        {"lblName", contents.heading},
        {"lblBullets", contents.bullets.text},
        {"lblHitBullets", contents.hitBullets.text},
        {"lblHitToAir", contents.hitToAir.text},
        {"lblSchussProAbschuss", contents.hitsPerKill},
        {"lblRoskets", contents.rockets.text},
        {"lblHitRoskets", contents.hitRockets.text},
        {"lblBombs", contents.bombs.text},
        {"lblHitBombs", contents.hitBombs.text},
    };
    // The stems are indexed without a check, so contents may hold at most as many kill rows as
    // kKillLabelStems has entries. A new kill class needs its stem there, at the same position.
    for (std::size_t k = 0; k < contents.kills.size(); ++k) {
        const std::string stem(kKillLabelStems[k]);
        labels.push_back({stem + "1", contents.kills[k].enemy});
        labels.push_back({stem + "2", contents.kills[k].friendly});
    }
    return labels;
}

std::vector<PanelBar> PanelBarsByName(const ScorePanelContents& contents) {
    std::vector<PanelBar> bars;
    // Component names count from 1, so row 0 becomes imgBlau1. Two loops keep all enemy bars ahead
    // of the friendly ones.
    for (std::size_t k = 0; k < contents.kills.size(); ++k) {
        bars.push_back({"imgBlau" + std::to_string(k + 1), contents.kills[k].enemyBar});
    }
    for (std::size_t k = 0; k < contents.kills.size(); ++k) {
        bars.push_back({"imgRot" + std::to_string(k + 1), contents.kills[k].friendlyBar});
    }
    bars.push_back({"imgBullet1", contents.bullets.bar});
    bars.push_back({"imgBullet2", contents.hitBullets.bar});
    bars.push_back({"imgBullet3", contents.hitToAir.bar});
    bars.push_back({"imgRoskets1", contents.rockets.bar});
    bars.push_back({"imgRoskets2", contents.hitRockets.bar});
    bars.push_back({"imgBomben1", contents.bombs.bar});
    bars.push_back({"imgBomben2", contents.hitBombs.bar});
    return bars;
}

}  // namespace aerotally
