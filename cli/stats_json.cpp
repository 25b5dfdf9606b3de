/*
 * Turns a player's statistics into a JSON object that keeps insertion order, so the keys are
 * printed in the order they are assigned here. Enemy and friendly kills go through one helper and
 * thus have the same keys. The state and hits-per-kill texts are converted from Windows-1252,
 * since the JSON library writes out only valid UTF-8.
 */
#include "cli/stats_json.h"

#include "platform/cp1252.h"

namespace aerotally::cli {
namespace {

// The eight kill classes and the Radio class of game versions 4.1x (0 without it).
Json KillsJson(const std::array<std::int32_t, kKillClassCount>& kills, std::int32_t radio) {
    // A braced list becomes a JSON object when its elements are pairs that start with a string;
    // one element of another shape would turn the whole list into an array.
    return {{"aircraft", kills[KillIndex(KillClass::Aircraft)]},
            {"staticAircraft", kills[KillIndex(KillClass::StaticAircraft)]},
            {"tank", kills[KillIndex(KillClass::Tank)]},
            {"car", kills[KillIndex(KillClass::Car)]},
            {"artillery", kills[KillIndex(KillClass::Artillery)]},
            {"aaa", kills[KillIndex(KillClass::AAA)]},
            {"wagon", kills[KillIndex(KillClass::Wagon)]},
            {"ship", kills[KillIndex(KillClass::Ship)]},
            {"radio", radio}};
}

}  // namespace

Json StatsJson(const PlayerStats& stats) {
    Json json;
    json["score"] = stats.FScore;
    json["state"] = Cp1252ToUtf8(stats.FState);
    json["enemy"] = KillsJson(stats.FEnemyKills, stats.FEnemyRadioKills);
    json["friend"] = KillsJson(stats.FFriendKills, stats.FFriendRadioKills);
    json["fireBullets"] = stats.FFireBullets;
    json["hitBullets"] = stats.FHitBullets;
    json["hitAirBullets"] = stats.FHitAirBullets;
    json["fireRockets"] = stats.FFireRoskets;
    json["hitRockets"] = stats.FHitRoskets;
    json["fireBombs"] = stats.FFireBombs;
    json["hitBombs"] = stats.FHitBombs;
    json["bulletAccuracy"] = stats.FBulletAccuracy;
    json["airBulletAccuracy"] = stats.FAirBulletAccuracy;
    json["rocketAccuracy"] = stats.FRosketAccuracy;
    json["bombAccuracy"] = stats.FBombAccuracy;
    json["hitsPerKill"] = Cp1252ToUtf8(stats.FHitsPerKill);
    return json;
}

}  // namespace aerotally::cli
