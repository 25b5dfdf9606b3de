/*
 * Builds the text shown for a session in two parts, a summary and a ranking. Both rest on the same
 * choice of blocks: the log's blocks are walked backwards and just the latest one of each player
 * counts, so kills and scores describe the same state. ComputeSessionSummary gathers the figures,
 * SummaryView turns them into sentences, RankingLines sorts the scores, and SessionNodeView joins
 * the parts. Nothing is kept between calls; each one reads the log anew.
 */
#include "stats/session_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

#include "lang/text_ids.h"
#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/conversions.h"
#include "stats/saturated.h"
#include "stats/stat_block_layout.h"

namespace aerotally {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr CharFormat kPlain{8, kBlack, false, false};
constexpr CharFormat kSummaryHeading{14, kBlack, true, true};
constexpr CharFormat kRankingHeading{12, kBlack, true, true};
// The first three places stand out; the rest are plain.
constexpr std::array<CharFormat, 3> kPodium{{
    {14, {235, 0, 0}, false, false},
    {12, {221, 0, 0}, false, false},
    {10, {148, 0, 0}, false, false},
}};

// Each player's last block in the session, in session player order: the blocks
// read backwards, every name where it is first met.
std::vector<StatBlock> LastBlockPerPlayer(const ConsoleLog& log, std::int64_t session) {
    const auto blocks = log.SessionBlocks(session);
    const auto players = static_cast<std::size_t>(log.SessionAt(session).PlayerCount);
    // Sized for the names of the whole log, not of this session, because PlayerOf's number is used
    // as the index.
    std::vector<bool> met(log.index().playerNames.size(), false);
    std::vector<StatBlock> last;
    // Stops as soon as the session's player count is reached, so older blocks are not visited.
    // With three players and blocks A B A C, the result is C, A, B and the first A is never looked
    // at.
    for (auto block = blocks.rbegin(); block != blocks.rend() && last.size() < players; ++block) {
        const std::uint32_t player = log.index().PlayerOf(*block);
        if (met[player]) continue;
        met[player] = true;
        last.push_back(*block);
    }
    return last;
}

// A player's enemy aircraft kills stand three lines after the separator, or four
// when the block has a State line; a block with neither contributes nothing.
std::int64_t SessionKills(const ConsoleLog& log, std::int64_t session) {
    const auto& lines = log.lines();
    // Summed in 64 bits, so that adding many 32-bit values cannot overflow; ComputeSessionSummary
    // narrows the sum afterwards.
    std::int64_t kills = 0;
    for (const StatBlock& block : LastBlockPerPlayer(log, session)) {
        std::string_view line = lines.at(std::int64_t{block.separatorLine()} + 3);
        // A block without the label in the third line needs a fourth line in the log, even if it
        // ends up adding nothing: at() raises ListIndexError past the end.
        if (!Holds(line, kEnemyAircraftKillLine.label)) line = lines.at(std::int64_t{block.separatorLine()} + 4);
        if (Holds(line, kEnemyAircraftKillLine.label)) kills += StatWholeNumber(line, kEnemyAircraftKillLine);
    }
    return kills;
}

std::int32_t MinutesPlayed(const FileStruktur& entry, std::string_view lastLine) {
    const int start = StrToTime(entry.StartTime);
    const int end = StrToTime(LastLineTime(lastLine));
    // A session that runs past midnight, or ends at its start, gets a day added.
    const int duration = end > start ? end - start : end + kSecondsPerDay - start;
    // Seconds are dropped. From 23:50:00 to 00:10:00 the duration is 600 + 86400 - 85800 = 1200
    // seconds, so 20 minutes. Equal times give a full day, 1440 minutes, which the remainder turns
    // into 0.
    return (duration / 60) % (kSecondsPerDay / 60);
}

std::int32_t MinutesPerKill(std::int32_t minutes, std::int32_t kills) {
    // Keeps the division below from a zero divisor; SummaryView tests for this -1 to choose its
    // sentence.
    if (kills == 0) return -1;
    // Adding 0.5 before floor rounds halves up: 25 minutes and 10 kills give 2.5, then 3. More
    // than two kills a minute give 0.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(minutes) / kills + 0.5));
}

struct RankingEntry {
    std::string_view name;
    std::int32_t score = 0;
};

}  // namespace

SessionSummary ComputeSessionSummary(const ConsoleLog& log, std::int64_t session) {
    const FileStruktur& entry = log.SessionAt(session);
    SessionSummary summary;
    // Read before the times and blocks, so a bad date is the first error raised.
    const Date date = StrToDate(entry.StartDate);
    summary.FReportMinutes = MinutesPlayed(entry, SessionClosingLine(log.lines(), entry));
    summary.FReportPlayers = entry.PlayerCount;
    summary.FReportKills = SaturatedInt32(SessionKills(log, session));
    // Needs the minutes and kills set above, and divides by the kills as already limited to 32
    // bits.
    summary.FReportMinutesPerKill = MinutesPerKill(summary.FReportMinutes, summary.FReportKills);
    summary.FReportDate = DateToStr(date);
    return summary;
}

std::string DurationSentence(std::int32_t minutes, const Sprache& texts) {
    const std::string tail = " " + texts.TextById(text::kMinutenTeilgenommen);
    // The limits belong to the longer form: 59 stays in minutes, 60 is one hour and 0 minutes, 120
    // is 2 hours and 0 minutes, and 135 is 2 hours and 15 minutes.
    if (minutes < 60) return texts.TextById(text::kEsWurde) + " " + std::to_string(minutes) + tail;
    if (minutes < 120) return texts.TextById(text::kEineStundeUnd) + " " + std::to_string(minutes - 60) + tail;
    return texts.TextById(text::kEsWurde) + " " + std::to_string(minutes / 60) + " " +
           texts.TextById(text::kStundenUnd) + " " + std::to_string(minutes % 60) + tail;
}

TextView SummaryView(const SessionSummary& summary, const Sprache& texts) {
    TextView view;
    view.alignment = Alignment::Left;
    auto append = [&view](std::string text, const CharFormat& format = kPlain) {
        view.lines.push_back({std::move(text), format});
    };
    append(texts.TextById(text::kEinsatzVom) + " " + summary.FReportDate + ":", kSummaryHeading);
    append("");
    append(DurationSentence(summary.FReportMinutes, texts));
    // Without players the view ends here, so no sentence about missing kills is added.
    if (summary.FReportPlayers == 0) return view;

    if (summary.FReportPlayers == 1) {
        append(texts.TextById(text::kNurEinSpieler));
    } else {
        append(std::to_string(summary.FReportPlayers) + " " + texts.TextById(text::kSpielerTeilgenommen));
    }
    // Zero kills add no line here, since the -1 in the minutes per kill brings its own sentence
    // below.
    if (summary.FReportKills == 1) {
        append(texts.TextById(text::kEinAbschuss));
    } else if (summary.FReportKills > 1) {
        append(std::to_string(summary.FReportKills) + " " + texts.TextById(text::kAbschuesseInsgesamt));
    }
    if (summary.FReportMinutesPerKill == -1) {
        append(texts.TextById(text::kKeineAbschuesse));
    } else if (summary.FReportMinutesPerKill == 1) {
        append(texts.TextById(text::kJedeMinute));
    } else {
        append(texts.TextById(text::kEtwaAlle) + " " + std::to_string(summary.FReportMinutesPerKill) + " " +
               texts.TextById(text::kMinutenProAbschuss));
    }
    return view;
}

std::vector<TextLine> RankingLines(const ConsoleLog& log, std::int64_t session, const Sprache& texts) {
    std::vector<RankingEntry> entries;
    // The score stands before the State line, so its offset of 2 holds for blocks with and without
    // one, unlike that of the kills.
    for (const StatBlock& block : LastBlockPerPlayer(log, session)) {
        entries.push_back({log.index().BlockPlayerName(block),
                           StatWholeNumber(log.lines().at(std::int64_t{block.separatorLine()} + 2), kScoreLine)});
    }
    // Equal scores keep the session player order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RankingEntry& a, const RankingEntry& b) { return a.score > b.score; });

    std::vector<TextLine> lines{
        {"", kPlain}, {"", kPlain}, {texts.TextById(text::kRangliste), kRankingHeading}, {"", kPlain}};
    for (std::size_t place = 0; place < entries.size(); ++place) {
        // The format follows the position, not the score: with 500, 500 and 300 the tied players
        // get sizes 14 and 12, and the third gets 10.
        const CharFormat& format = place < kPodium.size() ? kPodium[place] : kPlain;
        lines.push_back({std::to_string(entries[place].score) + "\t\t" + std::string(entries[place].name), format});
    }
    return lines;
}

SessionView SessionNodeView(const ConsoleLog& log, std::int64_t session, const Sprache& texts) {
    // Stays outside the try block, so that an error here reaches the caller.
    const SessionSummary summary = ComputeSessionSummary(log, session);
    SessionView shown{SummaryView(summary, texts), {}};
    if (summary.FReportPlayers == 0) return shown;
    try {
        // Completed in a local vector before the view is touched, so a failure while reading
        // scores cannot leave half a ranking behind.
        std::vector<TextLine> ranking = RankingLines(log, session, texts);
        shown.view.lines.insert(shown.view.lines.end(), std::make_move_iterator(ranking.begin()),
                                std::make_move_iterator(ranking.end()));
    } catch (const std::exception&) {
        shown.rankingError = std::current_exception();
    }
    return shown;
}

}  // namespace aerotally
