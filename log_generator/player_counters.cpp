/*
 * Moves one player's cumulative counters forward by chance, an interval at a time. PlayInterval
 * lets the state change first and then, for a player in flight, hands the role's loadout to Shoot
 * and Kill, which add to the totals. PlayRadioInterval makes its own rolls against the state as it
 * then stands. The caller's Random feeds every roll, so adding, removing or reordering one changes
 * the rest of a seeded run.
 */
#include "log_generator/player_counters.h"

namespace aerotally::log_generator {

namespace {

constexpr std::string_view kInFlight = "In Flight";

struct Loadout {
    int gunOdds;  // fires its guns in 1 of gunOdds intervals
    int minShots, maxShots;
    int minHitPercent, maxHitPercent;
    int minAirPercent, maxAirPercent;  // share of the hits that strike aircraft
    int rosketOdds, maxRoskets;  // rosketOdds 0: carries none
    int bombOdds, minBombs, maxBombs;  // bombOdds 0: carries none
    // 1 in n intervals in flight scores an enemy kill of each kill class; 0: never.
    std::array<int, kKillClasses> killOdds;
};

// Indexed by the numeric value of Role, so the rows must keep the enum's order.
constexpr Loadout kLoadouts[] = {
    {2, 20, 400, 2, 25, 40, 100, 0, 0, 0, 0, 0, {6, 30, 0, 25, 0, 40, 50, 0}},  // Role::Fighter
    {1, 50, 600, 5, 30, 0, 30, 3, 8, 4, 1, 4, {20, 12, 5, 4, 8, 8, 10, 40}},  // Role::Attacker
    {3, 10, 300, 2, 12, 70, 100, 0, 0, 3, 4, 16, {60, 6, 15, 10, 8, 20, 6, 25}}};  // Role::Bomber

// In the order of killOdds; a friendly kill costs double, so an aircraft gives 10 or takes 20.
constexpr std::array<int, kKillClasses> kKillPoints = {10, 4, 5, 2, 4, 4, 2, 8};
// Friendly kills are that much rarer than enemy ones.
constexpr int kFriendlyFireRarity = 40;

// Widens before multiplying so the product cannot overflow, and rounds down: 20 shots at 2 percent
// give 0 hits. Up to 100 percent the result never exceeds a non-negative value.
int Percent(int value, int percent) { return static_cast<int>(static_cast<long long>(value) * percent / 100); }

void ChangeState(PlayerCounters& stats, Random& random) {
    // Taking off ends the step, so a player cannot start and land in one interval.
    if (stats.state != kInFlight) {
        if (random.OneIn(2)) stats.state = kInFlight;
        return;
    }
    // Five of the 30 outcomes end the flight; the other 25 leave it going.
    switch (random.Below(30)) {
        case 0:
        case 1:
            stats.state = "KIA";
            stats.score -= random.Between(1, 10);
            break;
        case 2:
            stats.state = "Bailed Out";
            stats.score -= random.Between(0, 5);
            break;
        case 3:
        case 4:
            stats.state = "Landed at Airfield";
            stats.score += random.Between(0, 5);
            break;
        default: break;
    }
}

void Shoot(PlayerCounters& stats, const Loadout& loadout, Random& random) {
    if (random.OneIn(loadout.gunOdds)) {
        const int shots = random.Between(loadout.minShots, loadout.maxShots);
        const int hits = Percent(shots, random.Between(loadout.minHitPercent, loadout.maxHitPercent));
        stats.fireBullets += shots;
        stats.hitBullets += hits;
        stats.hitAirBullets += Percent(hits, random.Between(loadout.minAirPercent, loadout.maxAirPercent));
    }
    if (loadout.rosketOdds != 0 && random.OneIn(loadout.rosketOdds)) {
        // At least two are fired, so maxRoskets must be 2 or more; of 8, at most 4 hit.
        const int roskets = random.Between(2, loadout.maxRoskets);
        stats.fireRoskets += roskets;
        stats.hitRoskets += random.Between(0, roskets / 2);
    }
    if (loadout.bombOdds != 0 && random.OneIn(loadout.bombOdds)) {
        const int bombs = random.Between(loadout.minBombs, loadout.maxBombs);
        stats.fireBombs += bombs;
        stats.hitBombs += random.Between(0, bombs);
    }
}

void Kill(PlayerCounters& stats, const Loadout& loadout, Random& random) {
    for (int kind = 0; kind < kKillClasses; ++kind) {
        const int odds = loadout.killOdds[kind];
        if (odds == 0) continue;
        if (random.OneIn(odds)) {
            ++stats.enemyKills[kind];
            stats.score += kKillPoints[kind];
        }
        // A roll of its own, so both kinds can count in one interval. At enemy odds of 6, this is
        // 1 in 240.
        if (random.OneIn(odds * kFriendlyFireRarity)) {
            ++stats.friendKills[kind];
            stats.score -= 2 * kKillPoints[kind];
        }
    }
}

}  // namespace

Role RandomRole(Random& random) {
    // 0 to 5 is a fighter, 6 to 8 an attacker and 9 a bomber: 60, 30 and 10 percent.
    const auto pick = random.Below(10);
    return pick < 6 ? Role::Fighter : pick < 9 ? Role::Attacker : Role::Bomber;
}

void PlayInterval(PlayerCounters& stats, Role role, Random& random) {
    ChangeState(stats, random);
    // Tested after the change: a player who has just taken off already scores, one who has just
    // landed or died does not.
    if (stats.state != kInFlight) return;
    const Loadout& loadout = kLoadouts[static_cast<int>(role)];
    Shoot(stats, loadout, random);
    Kill(stats, loadout, random);
}

void PlayRadioInterval(PlayerCounters& stats, Random& random) {
    if (stats.state != kInFlight) return;
    // The score stays the other counters' own, so a log reads alike in both layouts.
    if (random.OneIn(60)) ++stats.enemyRadioKills;
    if (random.OneIn(900)) ++stats.friendRadioKills;
}

}  // namespace aerotally::log_generator
