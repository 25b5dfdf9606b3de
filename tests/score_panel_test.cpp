/*
 * Checks how a player's figures become the score panel: hand-filled PlayerStats go through
 * ScorePanelFor, and PanelLabelsByName and PanelBarsByName turn the result into lists of component
 * names with texts or widths. Labels are compared in full and in order, bars mostly by name
 * through a map. The width cases fix the integer scaling, including zero, negative and very large
 * counters. No log file is read, so the counters need not fit together as those of a real session
 * would.
 */
#include <gtest/gtest.h>

#include <map>

#include "stats/score_panel.h"

namespace aerotally {
namespace {

// Looking up a name that the panel does not have adds it with width 0, so an expected 0 does not
// prove that the bar exists. The names themselves are pinned by BarsComeInComponentOrder.
std::map<std::string, int> Bars(const PlayerStats& stats) {
    std::map<std::string, int> widths;
    for (const auto& bar : PanelBarsByName(ScorePanelFor(stats, Sprache(), ','))) widths[bar.component] = bar.width;
    return widths;
}

// Positions are kill class indexes, and classes past the end of a list keep their default. The
// lists must not be longer than the counter arrays, since std::copy does not check.
PlayerStats WithKills(std::vector<std::int32_t> enemy, std::vector<std::int32_t> friendly = {}) {
    PlayerStats stats;
    std::copy(enemy.begin(), enemy.end(), stats.FEnemyKills.begin());
    std::copy(friendly.begin(), friendly.end(), stats.FFriendKills.begin());
    return stats;
}

TEST(ScorePanel, TextsInPanelOrder) {
    PlayerStats stats;
    stats.FPlayerName = "P\xE4lot1";
    stats.FScore = -12;
    stats.FFireBullets = 8;
    stats.FHitBullets = 3;
    stats.FHitAirBullets = 2;
    stats.FFireRoskets = 3;
    stats.FHitRoskets = 1;
    stats.FFireBombs = 0;
    stats.FHitBombs = 0;
    // The accuracies are set by hand beside the counters, and the labels show them rounded to one
    // decimal: 100.0 / 3 reads as 33,3.
    stats.FBulletAccuracy = 37.5;
    stats.FAirBulletAccuracy = 25.0;
    stats.FRosketAccuracy = 100.0 / 3;
    stats.FHitsPerKill = "viel zu viele";
    // Enemy counters run from 1 and friendly ones from 11, so a swapped side or class shows up in
    // the texts.
    for (std::size_t k = 0; k < kKillClassCount; ++k) {
        stats.FEnemyKills[k] = static_cast<std::int32_t>(k + 1);
        stats.FFriendKills[k] = static_cast<std::int32_t>(k + 11);
    }

    std::vector<PanelLabel> expected{
        {"lblScore", "-12"},
        {"lblName", "Punktewertung P\xE4lot1 :"},
        {"lblBullets", "8 abgefeuert"},
        {"lblHitBullets", "3 getroffen (37,5 % Genauigkeit)"},
        {"lblHitToAir", "2 auf Luftziele (25,0 % Genauigkeit)"},
        {"lblSchussProAbschuss", "viel zu viele"},
        {"lblRoskets", "3 abgefeuerte Raketen"},
        {"lblHitRoskets", "1 getroffene Raketen (33,3 % Genauigkeit)"},
        {"lblBombs", "0 abgewurfene Bomben"},
        {"lblHitBombs", "0 getroffene Bomben (0,0 % Genauigkeit)"},
    };
    const char* stems[] = {"lblAircraft",  "lblGroundAircraft", "lblTank",  "lblCar",
                           "lblArtillery", "lblFlag",           "lblTrain", "lblShip"};
    for (std::size_t k = 0; k < kKillClassCount; ++k) {
        expected.push_back({std::string(stems[k]) + "1", std::to_string(k + 1)});
        expected.push_back({std::string(stems[k]) + "2", std::to_string(k + 11)});
    }
    EXPECT_EQ(PanelLabelsByName(ScorePanelFor(stats, Sprache(), ',')), expected);
    EXPECT_EQ(ScorePanelFor(stats, Sprache(), '.').hitBullets.text, "3 getroffen (37.5 % Genauigkeit)");
}

TEST(ScorePanel, BarsComeInComponentOrder) {
    std::vector<std::string> names;
    for (const auto& bar : PanelBarsByName(ScorePanelFor(PlayerStats(), Sprache(), ',')))
        names.push_back(bar.component);
    std::vector<std::string> expected;
    for (int k = 1; k <= 8; ++k) expected.push_back("imgBlau" + std::to_string(k));
    for (int k = 1; k <= 8; ++k) expected.push_back("imgRot" + std::to_string(k));
    for (const char* name :
         {"imgBullet1", "imgBullet2", "imgBullet3", "imgRoskets1", "imgRoskets2", "imgBomben1", "imgBomben2"}) {
        expected.push_back(name);
    }
    EXPECT_EQ(names, expected);
}

TEST(ScorePanel, KillBarsScaleByTheLargestCounter) {
    struct Case {
        PlayerStats stats;
        std::map<std::string, int> widths;
    };
    // Both sides share one scale. Up to a largest counter of 100 the widths fit a whole factor:
    // 100 / 3 = 33, so 1, 2 and 3 give 33, 66 and 99. Past it they fit count * 100 / largest: 50 *
    // 100 / 202 = 24.
    const Case cases[] = {
        {WithKills({1, 2}, {3}), {{"imgBlau1", 33}, {"imgBlau2", 66}, {"imgRot1", 99}, {"imgBlau3", 0}}},
        {WithKills({}), {{"imgBlau1", 0}, {"imgRot8", 0}}},
        {WithKills({0, 0, 0, 0, 0, 0, 0, 1}), {{"imgBlau8", 100}}},
        {WithKills({100, 50}), {{"imgBlau1", 100}, {"imgBlau2", 50}}},
        // Past 100 the bars stay proportional and within their width.
        {WithKills({101, 50}, {202}), {{"imgBlau1", 50}, {"imgBlau2", 24}, {"imgRot1", 100}}},
        {WithKills({2147483647, 1}), {{"imgBlau1", 100}, {"imgBlau2", 0}}},
        // Negative counters give no negative bar and no larger factor.
        {WithKills({-5, 3}), {{"imgBlau1", 0}, {"imgBlau2", 99}}},
    };
    for (const Case& c : cases) {
        auto widths = Bars(c.stats);
        for (const auto& [name, width] : c.widths) EXPECT_EQ(widths[name], width) << name;
    }
}

TEST(ScorePanel, AmmunitionBars) {
    struct Case {
        std::int32_t fired, hits, airHits;
        int firedBar, hitBar, airBar;
    };
    // Widths are cut, not rounded, against a fired bar of 150: 3 * 150 / 8 = 56.25 gives 56, and 2
    // * 150 / 8 = 37.5 gives 37. With -8 fired the fired bar is still full, while the hit bars are
    // 0.
    const Case cases[] = {
        {8, 3, 2, 150, 56, 37},
        {0, 3, 2, 0, 0, 0},
        {150000, 150000, 1000, 150, 150, 1},
        // Past 150000 the bars stay proportional to hits over fired.
        {300000, 150000, 299999, 150, 75, 149},
        {2147483647, 2147483647, 1, 150, 150, 0},
        // Counters that are out of line do not make bars negative or wider than the fired bar.
        {8, -3, 9, 150, 0, 150},
        {-8, 3, 3, 150, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerStats stats;
        stats.FFireBullets = c.fired;
        stats.FHitBullets = c.hits;
        stats.FHitAirBullets = c.airHits;
        stats.FFireRoskets = c.fired;
        stats.FHitRoskets = c.hits;
        stats.FFireBombs = c.fired;
        // Bombs take the air hits as their hits, so imgBomben2 is compared with airBar below and
        // not with hitBar.
        stats.FHitBombs = c.airHits;
        auto widths = Bars(stats);
        SCOPED_TRACE(::testing::Message() << c.fired << " fired, " << c.hits << " hits");
        EXPECT_EQ(widths["imgBullet1"], c.firedBar);
        EXPECT_EQ(widths["imgBullet2"], c.hitBar);
        EXPECT_EQ(widths["imgBullet3"], c.airBar);
        EXPECT_EQ(widths["imgRoskets1"], c.firedBar);
        EXPECT_EQ(widths["imgRoskets2"], c.hitBar);
        EXPECT_EQ(widths["imgBomben1"], c.firedBar);
        EXPECT_EQ(widths["imgBomben2"], c.airBar);
    }
}

}  // namespace
}  // namespace aerotally
