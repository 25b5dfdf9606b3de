/*
 * Turns kills and pilot figures into display texts without keeping any state. A kill becomes a row
 * of cells, and the sort order is worked out from those same cells, so that rows sort by what is
 * shown. A pilot's counts by opponent become two ranked lists and then text lines; without a
 * pilot, the tie's state decides whether a note stands in their place.
 */
#include "stats/fights_view.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "lang/text_ids.h"
#include "platform/collation_keys.h"

namespace aerotally {
namespace {

constexpr CharFormat kPlain{8, {}, false, false};
constexpr CharFormat kHeading{12, {}, true, true};

std::string FateText(CrewFate fate, const Sprache& texts) {
    switch (fate) {
        case CrewFate::kBailedOut: return texts.TextById(text::kAusgestiegen);
        case CrewFate::kCaptured: return texts.TextById(text::kGefangen);
        case CrewFate::kKilled: return texts.TextById(text::kGefallen);
    }
    return {};
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

// The map hands out names in ascending order and the stable sort keeps that order among equal
// counts: A 1, B 3, C 1 becomes B, A, C.
std::vector<OpponentCount> MostFirst(const std::map<std::string, int>& counts) {
    std::vector<OpponentCount> sorted;
    sorted.reserve(counts.size());
    for (const auto& [name, count] : counts) sorted.push_back({name, count});
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OpponentCount& a, const OpponentCount& b) { return a.count > b.count; });
    return sorted;
}

}  // namespace

KillCells KillFeedHeader(const Sprache& texts) {
    return {texts.TextById(text::kSpalteZeit), texts.TextById(text::kSpalteAbgeschossen),
            texts.TextById(text::kSpalteVon), texts.TextById(text::kSpalteGeteilt),
            texts.TextById(text::kSpalteBesatzung)};
}

KillCells KillFeedRow(const Kill& kill, const Sprache& texts, KillTime time) {
    std::vector<std::string> crew;
    for (const CrewMember& member : kill.crew) {
        crew.push_back("(" + std::to_string(member.seat) + ") " + FateText(member.fate, texts));
    }
    std::string when = kill.time;
    // The right side is built from the old time before it is assigned. A kill without a time shows
    // the date alone, with no trailing space; one without a date keeps just its time.
    if (time == KillTime::kDated && kill.date) when = DateToStr(*kill.date) + (when.empty() ? "" : " ") + when;
    return {when, kill.victim, Joined(kill.by), kill.shared() ? texts.TextById(text::kGeteiltJa) : std::string(),
            Joined(crew)};
}

std::vector<std::size_t> KillFeedOrder(const std::vector<Kill>& feed, std::size_t column, bool descending,
                                       const Sprache& texts) {
    std::vector<std::size_t> order(feed.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Time texts would put 00:10 before 23:50 of the evening before, so this column relies on the
    // feed's own order and never compares cells.
    if (column == 0) {
        if (descending) std::reverse(order.begin(), order.end());
        return order;
    }
    std::vector<std::string> cells;
    cells.reserve(feed.size());
    for (const Kill& kill : feed) cells.push_back(KillFeedRow(kill, texts).at(column));
    std::vector<std::string> keys = CaseInsensitiveSortKeys(cells);
    // Without sort keys the cells' plain bytes are compared instead; moving them is fine, as they
    // are not read again.
    if (keys.empty()) keys = std::move(cells);
    // Descending swaps the operands instead of reversing the result, so equal texts stay in file
    // order both ways.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; });
    return order;
}

PilotFights FightsByOpponent(const PilotStats& pilot) {
    PilotFights fights{MostFirst(pilot.shotDown), MostFirst(pilot.shotDownBy)};
    const std::vector<OpponentCount> others = MostFirst(pilot.lostTo);
    // Appended without sorting again, so other causes follow the pilots even with higher counts: a
    // pilot with 1 stands before an AI with 4.
    fights.losses.insert(fights.losses.end(), others.begin(), others.end());
    return fights;
}

TextView ShowPlayerFights(const PilotStats* pilot, const MissionTie& tie, const Sprache& texts) {
    TextView view;
    if (!pilot) {
        if (const auto note = TieNote(tie.state, texts)) view.lines.push_back({*note, kPlain});
        return view;
    }
    const PilotFights fights = FightsByOpponent(*pilot);
    // An empty list still gets its heading and both blank lines, so the view keeps its shape for a
    // pilot without victories or losses.
    const auto list = [&](int heading, const std::vector<OpponentCount>& opponents) {
        view.lines.push_back({texts.TextById(heading), kHeading});
        view.lines.push_back({"", kPlain});
        for (const OpponentCount& opponent : opponents) {
            view.lines.push_back({std::to_string(opponent.count) + "\t\t" + opponent.name, kPlain});
        }
        view.lines.push_back({"", kPlain});
    };
    list(text::kHatAbgeschossen, fights.victories);
    list(text::kWurdeAbgeschossenVon, fights.losses);
    return view;
}

TextView FightsBeingRead(const Sprache& texts) {
    TextView view;
    view.lines.push_back({texts.TextById(text::kEreignislogWirdGelesen), kPlain});
    return view;
}

std::optional<std::string> TieNote(TieState state, const Sprache& texts) {
    switch (state) {
        case TieState::kTied: return std::nullopt;
        case TieState::kClocksDisagree: return texts.TextById(text::kUhrenUneins);
        case TieState::kGameTime: return texts.TextById(text::kInSpielzeit);
    }
    return std::nullopt;
}

}  // namespace aerotally
