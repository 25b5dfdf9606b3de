#pragma once
// The kinds of line the game writes into its event log, and their names in the
// JSON the command line prints.

#include <cstdint>
#include <string_view>

namespace aerotally {

enum class EventKind : std::uint8_t {
    kText,  // a line of no known kind, kept as it is
    kMissionPlaying,
    kMissionBegin,
    kMissionEnd,
    kResult,
    kTarget,
    kConnected,
    kDisconnected,
    kSelectedArmy,
    kSeatOccupied,
    kTryOccupy,
    kLoadedWeapons,
    kInFlight,
    kLanded,
    kDamagedOnGround,
    kCrashed,
    kShotDown,
    kDestroyed,
    kDamaged,
    kBailedOut,
    kParachuteLanded,
    kKilled,
    kCaptured,
    kWounded,
    kHeavilyWounded,
    kKilledInChute,
    kChuteDestroyed,
    kSmokes,
    kLights,
    kRefly,
    kRemoved,
    kTrackRecord,
};
inline constexpr std::size_t kEventKindCount = static_cast<std::size_t>(EventKind::kTrackRecord) + 1;

// "missionPlaying", "shotDown", ...
[[nodiscard]] std::string_view EventKindName(EventKind kind);

// The kinds whose actor is the one something befell at the hands of others (the
// JSON's "victim" with its "by").
[[nodiscard]] bool NamesAttackers(EventKind kind);

}  // namespace aerotally
