#pragma once
// One player's counters in a session as the game keeps them: cumulative, hits
// never above shots, air hits never above hits.

#include <array>
#include <string_view>

#include "log_generator/random.h"

namespace aerotally::log_generator {

enum class Role { Fighter, Attacker, Bomber };

inline constexpr int kKillClasses = 8;  // Aircraft, Static Aircraft, Tank, Car, Artillery, AAA, Wagon, Ship

struct PlayerCounters {
    int score = 0;
    std::string_view state = "Landed at Airfield";
    std::array<int, kKillClasses> enemyKills{};
    std::array<int, kKillClasses> friendKills{};
    int enemyRadioKills = 0;  // game versions 4.1x
    int friendRadioKills = 0;
    int fireBullets = 0;
    int hitBullets = 0;
    int hitAirBullets = 0;
    int fireRoskets = 0;
    int hitRoskets = 0;
    int fireBombs = 0;
    int hitBombs = 0;
};

[[nodiscard]] Role RandomRole(Random& random);

// Two minutes of play: the state may change, and in flight the counters grow.
void PlayInterval(PlayerCounters& stats, Role role, Random& random);
// Two minutes of destroying radio stations, which game versions 4.1x count.
void PlayRadioInterval(PlayerCounters& stats, Random& random);

}  // namespace aerotally::log_generator
