#include "events/event_line.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace aerotally {
namespace {

struct Phrase {
    std::string_view text;
    EventKind kind;
    bool on = false;
};

// Lines that end in their phrase, with the aircraft, seat or object before it.
constexpr std::array kActorEndings{
    Phrase{" in flight", EventKind::kInFlight},
    Phrase{" damaged on the ground", EventKind::kDamagedOnGround},
    Phrase{" landed", EventKind::kLanded},
    Phrase{" crashed", EventKind::kCrashed},
    Phrase{" successfully bailed out", EventKind::kParachuteLanded},
    Phrase{" bailed out", EventKind::kBailedOut},
    Phrase{" was killed", EventKind::kKilled},
    Phrase{" was captured", EventKind::kCaptured},
    Phrase{" was wounded", EventKind::kWounded},
    Phrase{" was heavily wounded", EventKind::kHeavilyWounded},
    Phrase{" turned wingtip smokes on", EventKind::kSmokes, true},
    Phrase{" turned wingtip smokes off", EventKind::kSmokes},
    Phrase{" turned landing lights on", EventKind::kLights, true},
    Phrase{" turned landing lights off", EventKind::kLights},
    Phrase{" removed", EventKind::kRemoved},
};

// Lines that end in their phrase, with a user before it (later servers may add
// blanks after it).
constexpr std::array kUserEndings{
    Phrase{" has connected", EventKind::kConnected},
    Phrase{" has disconnected", EventKind::kDisconnected},
    Phrase{" entered refly menu", EventKind::kRefly},
    Phrase{" started NTRK record", EventKind::kTrackRecord, true},
    Phrase{" stopped NTRK record", EventKind::kTrackRecord},
};

// What comes before " by ": the one something befell before it, its attackers
// (or the user who took a seat) after it. The longer phrases that end like
// shorter ones come first.
constexpr std::string_view kBy = " by ";
constexpr std::array kByPhrases{
    Phrase{" shot down", EventKind::kShotDown},
    Phrase{" seat occupied", EventKind::kSeatOccupied},
    Phrase{" was killed in his chute", EventKind::kKilledInChute},
    Phrase{" was killed", EventKind::kKilled},
    Phrase{" has chute destroyed", EventKind::kChuteDestroyed},
    Phrase{" destroyed", EventKind::kDestroyed},
    Phrase{" damaged", EventKind::kDamaged},
};

constexpr std::string_view kMissionLabel = "Mission: ";
constexpr std::string_view kPlaying = " is Playing";
constexpr char kSenderOpen = '\xAB';  // « and » in Windows-1252
constexpr char kSenderClose = '\xBB';

// Where phrase last starts in text before position `before`, or npos. Most places
// differ from the phrase in their first byte, which is all they cost.
std::size_t FindLast(std::string_view text, std::string_view phrase, std::size_t before = std::string_view::npos) {
    if (phrase.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = std::min(before, text.size() - phrase.size() + 1); i-- > 0;) {
        if (text[i] == phrase[0] && std::memcmp(text.data() + i + 1, phrase.data() + 1, phrase.size() - 1) == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// text.ends_with(phrase), told by the last byte for most phrases that it is not.
bool EndsWith(std::string_view text, std::string_view phrase) {
    return text.size() >= phrase.size() && text.back() == phrase.back() &&
           std::memcmp(text.data() + text.size() - phrase.size(), phrase.data(), phrase.size()) == 0;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char digit : digits.substr(0, 9)) value = value * 10 + (digit - '0');
    return value;
}

// A map coordinate as Java prints a float: digits, a point, an exponent, a sign.
std::optional<double> Coordinate(std::string_view token) {
    if (token.empty() || token.find_first_not_of("0123456789.-+Ee") != std::string_view::npos) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

std::string_view NextToken(std::string_view& rest) {
    const std::size_t blank = rest.find(' ');
    const std::string_view token = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return token;
}

// The position suffix: " at " and two or three coordinates, and what a mod adds
// after them (extra), cut off head.
std::optional<MapPosition> TakePosition(std::string_view& head, std::string_view& extra) {
    const std::size_t at = FindLast(head, " at ");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = head.substr(at + 4);
    const auto x = Coordinate(NextToken(rest));
    const auto y = x ? Coordinate(NextToken(rest)) : std::nullopt;
    if (!y) return std::nullopt;
    MapPosition position{*x, *y, std::nullopt};
    std::string_view afterY = rest;
    if (!rest.empty()) {
        if (const auto altitude = Coordinate(NextToken(rest))) {
            position.altitude = altitude;
            afterY = rest;
        }
    }
    extra = afterY;
    head = head.substr(0, at);
    return position;
}

// "Mission: <path> is Playing" and "Mission: RED WON" and the like.
// The mission a "Mission: <path> is Playing" body names.
std::optional<std::string_view> PlayingMission(std::string_view body) {
    if (!body.starts_with(kMissionLabel)) return std::nullopt;
    const std::string_view rest = body.substr(kMissionLabel.size());
    if (!rest.ends_with(kPlaying)) return std::nullopt;
    return rest.substr(0, rest.size() - kPlaying.size());
}

bool ReadMissionLine(std::string_view body, EventLine& event) {
    if (body == "Mission BEGIN") {
        event.kind = EventKind::kMissionBegin;
        return true;
    }
    if (body == "Mission END") {
        event.kind = EventKind::kMissionEnd;
        return true;
    }
    if (const auto mission = PlayingMission(body)) {
        event.kind = EventKind::kMissionPlaying;
        event.detail = *mission;
        return true;
    }
    if (!body.starts_with(kMissionLabel)) return false;
    const std::string_view rest = body.substr(kMissionLabel.size());
    // UP servers add " [<next mission>,<difficulty>,<delay>]" to the result.
    const std::string_view result = rest.substr(0, rest.find(" ["));
    const std::size_t blank = result.find(' ');
    if (result == "COMPLETE" || result == "FAILED" ||
        (blank != std::string_view::npos && blank > 0 && result.substr(blank) == " WON")) {
        event.kind = EventKind::kResult;
        event.detail = rest;
        return true;
    }
    return false;
}

// "Target <n> Complete" and "Target <n> Failed".
bool ReadTargetLine(std::string_view body, EventLine& event) {
    constexpr std::string_view kTarget = "Target ";
    if (!body.starts_with(kTarget)) return false;
    const std::string_view rest = body.substr(kTarget.size());
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos || !AllDigits(rest.substr(0, blank))) return false;
    const std::string_view outcome = rest.substr(blank + 1);
    if (outcome != "Complete" && outcome != "Failed") return false;
    event.kind = EventKind::kTarget;
    event.number = DigitsValue(rest.substr(0, blank));
    event.on = outcome == "Complete";
    return true;
}

// The attackers after "by ": one name, or two joined by " and " where both halves
// end like a name.
void ReadAttackers(std::string_view names, EventLine& event) {
    for (std::size_t at = names.find(" and "); at != std::string_view::npos; at = names.find(" and ", at + 1)) {
        const std::string_view first = names.substr(0, at);
        const std::string_view second = names.substr(at + 5);
        if (EndsLikeActor(first) && EndsLikeActor(second)) {
            event.by = {ReadActor(first), ReadActor(second)};
            event.byCount = 2;
            return;
        }
    }
    event.by[0] = ReadActor(names);
    event.byCount = 1;
}

// "<aircraft> loaded weapons '<loadout>' fuel <n>%".
bool ReadLoadout(std::string_view head, EventLine& event) {
    constexpr std::string_view kLoaded = " loaded weapons '";
    constexpr std::string_view kFuel = "' fuel ";
    if (!head.ends_with('%')) return false;
    const std::size_t fuel = FindLast(head, kFuel);
    if (fuel == std::string_view::npos) return false;
    const std::string_view percent = head.substr(fuel + kFuel.size(), head.size() - fuel - kFuel.size() - 1);
    const std::size_t loaded = FindLast(head.substr(0, fuel), kLoaded);
    if (loaded == std::string_view::npos || !AllDigits(percent)) return false;
    event.kind = EventKind::kLoadedWeapons;
    event.actor = ReadActor(head.substr(0, loaded));
    event.detail = head.substr(loaded + kLoaded.size(), fuel - loaded - kLoaded.size());
    event.number = DigitsValue(percent);
    return true;
}

bool ReadEnding(std::string_view head, EventLine& event) {
    for (const Phrase& phrase : kActorEndings) {
        if (EndsWith(head, phrase.text)) {
            event.kind = phrase.kind;
            event.on = phrase.on;
            event.actor = ReadActor(head.substr(0, head.size() - phrase.text.size()));
            return true;
        }
    }
    const std::string_view trimmed = head.substr(0, head.find_last_not_of(' ') + 1);
    for (const Phrase& phrase : kUserEndings) {
        if (EndsWith(trimmed, phrase.text)) {
            event.kind = phrase.kind;
            event.on = phrase.on;
            event.actor = UserActor(trimmed.substr(0, trimmed.size() - phrase.text.size()));
            return true;
        }
    }
    return false;
}

// The phrases with names on both sides, found from the right.
bool ReadBetween(std::string_view head, EventLine& event) {
    for (std::size_t by = FindLast(head, kBy); by != std::string_view::npos; by = FindLast(head, kBy, by)) {
        const std::string_view before = head.substr(0, by);
        const std::string_view after = head.substr(by + kBy.size());
        for (const Phrase& phrase : kByPhrases) {
            if (!EndsWith(before, phrase.text)) continue;
            event.kind = phrase.kind;
            event.actor = ReadActor(before.substr(0, before.size() - phrase.text.size()));
            if (phrase.kind == EventKind::kSeatOccupied) {
                event.user = after;
            } else {
                ReadAttackers(after, event);
            }
            return true;
        }
    }
    constexpr std::string_view kTrying = " is trying to occupy seat ";
    if (const std::size_t at = FindLast(head, kTrying); at != std::string_view::npos) {
        event.kind = EventKind::kTryOccupy;
        event.user = head.substr(0, at);
        event.actor = ReadActor(head.substr(at + kTrying.size()));
        return true;
    }
    constexpr std::string_view kArmy = " selected army ";
    if (const std::size_t at = FindLast(head, kArmy); at != std::string_view::npos) {
        event.kind = EventKind::kSelectedArmy;
        event.actor = UserActor(head.substr(0, at));
        event.detail = head.substr(at + kArmy.size());
        return true;
    }
    return ReadLoadout(head, event);
}

std::string_view TakeSender(std::string_view body, std::string_view& sender) {
    if (!body.starts_with(kSenderOpen)) return body;
    const std::size_t close = body.find(kSenderClose);
    if (close == std::string_view::npos) return body;
    sender = body.substr(1, close - 1);
    body = body.substr(close + 1);
    return body.starts_with(' ') ? body.substr(1) : body;
}

}  // namespace

bool IsMissionHeader(const EventStamp& stamp) {
    std::string_view sender;
    return PlayingMission(TakeSender(stamp.body, sender)).has_value();
}

EventLine ReadEventLine(std::string_view line) {
    EventLine event;
    event.stamp = ReadEventStamp(line);
    const std::string_view body = TakeSender(event.stamp.body, event.sender);
    if (ReadMissionLine(body, event) || ReadTargetLine(body, event)) return event;
    std::string_view head = body;
    std::string_view extra;
    event.position = TakePosition(head, extra);
    const bool read = ReadEnding(head, event) || ReadBetween(head, event);
    // Only the smoke lines of some mods carry text after their coordinates.
    if (read && (extra.empty() || event.kind == EventKind::kSmokes)) return event;
    EventLine text;
    text.stamp = event.stamp;
    text.detail = event.stamp.body;
    return text;
}

}  // namespace aerotally
