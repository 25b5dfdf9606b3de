// One evening written in every shape the game and its common mods write logs in:
// the stamps of each Windows locale, the mod's UTC stamps and empty lines, and the
// STAT blocks of game versions 4.1x. Every view reads each like the US English log
// with the blocks of earlier versions, the Radio figures apart.

#include <gtest/gtest.h>

#include <functional>

#include "log/console_log.h"
#include "stats/chat_view.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "stats/session_report.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BlockValues;
using testing::StatBlockLines;

// Plain wall-clock figures. Every shape writes the same ones, so a difference in the results can
// only come from how a stamp is written and read.
struct Moment {
    int year, month, day, hour, minute, second;
};

std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
// The hour is not padded, and both 0 and 12 are written as 12: 18:30:01 gives "6:30:01 PM",
// 0:12:30 gives "12:12:30 AM".
std::string Hour12(const Moment& m) {
    return std::to_string(m.hour % 12 == 0 ? 12 : m.hour % 12) + ":" + Two(m.minute) + ":" + Two(m.second) +
           (m.hour < 12 ? " AM" : " PM");
}
std::string Clock(const Moment& m, char separator = ':') {
    return Two(m.hour) + separator + Two(m.minute) + separator + Two(m.second);
}

// How one kind of log writes its lines. Markers and other lines have formatters of their own
// because in most shapes only the BEGIN and END lines carry a date.
struct Shape {
    const char* name;
    std::function<std::string(const Moment&)> marker;  // the stamp of BEGIN and END lines
    std::function<std::string(const Moment&)> line;  // the stamp of every other line
    // Puts one empty line before and one after each BEGIN and END line.
    bool emptyLinesAroundMarkers = false;
    bool radioRows = false;  // game versions 4.1x
};

// Counted from 0, while Moment counts months from 1, hence the month - 1 wherever a table of names
// is read.
const char* kEnglishMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string UsDate(const Moment& m) {
    return std::string(kEnglishMonths[m.month - 1]) + " " + std::to_string(m.day) + ", " + std::to_string(m.year);
}

// The reference that every other shape is compared with. It leaves both flags off: no empty lines
// and no radio rows.
const Shape kUs{"US English", [](const Moment& m) { return UsDate(m) + " " + Hour12(m); }, Hour12};

std::vector<Shape> Shapes() {
    // Clock cannot be a Shape's formatter itself: a std::function does not see its default
    // separator, so this lambda supplies it.
    const auto clock = [](const Moment& m) { return Clock(m); };
    // Builds a marker formatter for dates with a month name: British gives "09-Jun-2010 18:30:01",
    // French "9 juin 2010 18:30:01". The returned lambda copies only the pointer to the months, so
    // the tables have to be static to outlive this function.
    const auto named = [](const char* const* months, const char* separator, bool twoDigitDay) {
        return [=](const Moment& m) {
            return (twoDigitDay ? Two(m.day) : std::to_string(m.day)) + separator + months[m.month - 1] + separator +
                   std::to_string(m.year) + " " + Clock(m);
        };
    };
    // "d\xE9" "c." is split so that the hex escape ends before the c.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    static const char* french[] = {"janv.",
                                   "f\xE9vr.",
                                   "mars",
                                   "avr.",
                                   "mai",
                                   "juin",
                                   "juil.",
                                   "ao\xFBt",
                                   "sept.",
                                   "oct.",
                                   "nov.",
                                   "d\xE9"
                                   "c."};
    // NOLINTEND(bugprone-suspicious-missing-comma)
    static const char* spanish[] = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    static const char* italian[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    // The first shape has the stamps of kUs and differs in the radio rows alone, which keeps a
    // failure of the STAT blocks apart from one of the stamps.
    return {
        {"US English, 4.1x", kUs.marker, kUs.line, false, true},
        {"German",
         [](const Moment& m) {
             // Day first: 9 June is "09.06.2010". Read month first it would still be a valid date,
             // 6 September.
             return Two(m.day) + "." + Two(m.month) + "." + std::to_string(m.year) + " " + Clock(m);
         },
         clock},
        {"British", named(kEnglishMonths, "-", true), clock, false, true},
        {"French", named(french, " ", false), clock},
        {"Spanish", named(spanish, "-", true), clock},
        {"Italian",
         [](const Moment& m) {
             // The only shape with dots in the clock, in the marker and in the other lines alike:
             // "9-giu-2010 18.30.01".
             return std::to_string(m.day) + "-" + italian[m.month - 1] + "-" + std::to_string(m.year) + " " +
                    Clock(m, '.');
         },
         [](const Moment& m) { return Clock(m, '.'); }},
        {"Polish",
         [](const Moment& m) {
             return std::to_string(m.year) + "-" + Two(m.month) + "-" + Two(m.day) + " " + Clock(m);
         },
         clock},
        {"Czech",
         [](const Moment& m) {
             // Like the German date but without padding: "9.6.2010".
             return std::to_string(m.day) + "." + std::to_string(m.month) + "." + std::to_string(m.year) + " " +
                    Clock(m);
         },
         clock},
        {"Hungarian",
         [](const Moment& m) {
             // A dot follows the day too, so the date ends in ". " before the clock: "2010.06.09.
             // 18:30:01".
             return std::to_string(m.year) + "." + Two(m.month) + "." + Two(m.day) + ". " + Clock(m);
         },
         clock, false, true},
        {"mod, UTC", [](const Moment& m) { return UsDate(m) + " " + Hour12(m) + " UTC +2"; },
         [](const Moment& m) {
             // Here every line has a date, and a fraction follows the seconds. The marker says
             // "UTC +2" and this stamp "UTC", yet both write the Moment's figures unchanged, and
             // the results must equal those of the US log: the zone text shifts nothing.
             return std::to_string(m.year) + "-" + Two(m.month) + "-" + Two(m.day) + " " + Clock(m) + ".123 UTC";
         },
         true, true},
        {"mod, plain clock", [](const Moment& m) { return UsDate(m) + " " + Hour12(m) + " UTC"; },
         [](const Moment& m) { return Clock(m) + " UTC"; }, true},
    };
}

// The evening: a session with chat and two dumps of two players, one past midnight
// with an END line, and one without END whose last line is chat, before the next.
std::vector<std::string> Evening(const Shape& shape) {
    std::vector<std::string> lines;
    // The empty lines, where the shape has them, get no stamp at all.
    const auto marker = [&](const Moment& m, const char* text) {
        if (shape.emptyLinesAroundMarkers) lines.emplace_back();
        lines.push_back("[" + shape.marker(m) + "]\t" + text);
        if (shape.emptyLinesAroundMarkers) lines.emplace_back();
    };
    const auto stamped = [&](const Moment& m, const std::string& text) {
        lines.push_back("[" + shape.line(m) + "]\t" + text);
    };
    // Only score and kills differ from block to block, the other figures are fixed. A reader that
    // took a wrong block therefore shows up in these two, or in the radio figure made from the
    // kills.
    const auto block = [&](const Moment& m, const char* name, int score, int kills) {
        BlockValues values;
        values.score = score;
        values.enemy = {kills, 0, 1, 0, 0, 2, 0, 1};
        values.friendly = {0, 0, 0, 1, 0, 0, 0, 0};
        values.ammo = {1652, 210, 180, 4, 1, 2, 1};
        if (shape.radioRows) {
            // One more than the kills, so that the figure differs from them and is not 0 even for
            // a block without kills.
            values.enemyRadio = kills + 1;
            values.friendRadio = 1;
        }
        for (auto& line : StatBlockLines("", name, values)) {
            // The blocks are made with an empty stamp, and its three characters are cut off to
            // make room for the shape's own stamp and a tab.
            lines.push_back("[" + shape.line(m) + "]\t" + line.substr(3));  // "[] " of the empty stamp
        }
    };
    const auto separator = [&](const Moment& m) { stamped(m, testing::kSep); };
    const char* begin = "------------ BEGIN log session -------------";
    const char* end = "-------------- END log session -------------";

    // Both players are dumped twice here, with higher scores and kills the second time. The later
    // dump is the one that counts for the session; adding the two up would give Pilot1 four kills
    // instead of three.
    marker({2010, 6, 9, 18, 30, 1}, begin);
    stamped({2010, 6, 9, 18, 31, 0}, "Chat: --- Pilot1 joins the game.");
    stamped({2010, 6, 9, 18, 31, 5}, "Chat: Pilot1: \tHallo");
    block({2010, 6, 9, 18, 32, 41}, "Pilot1", 10, 1);
    block({2010, 6, 9, 18, 32, 41}, "=JG3=Bolle", 4, 0);
    separator({2010, 6, 9, 18, 32, 41});
    block({2010, 6, 9, 18, 34, 41}, "Pilot1", 25, 3);
    block({2010, 6, 9, 18, 34, 41}, "=JG3=Bolle", 30, 2);
    separator({2010, 6, 9, 18, 34, 41});
    marker({2010, 6, 9, 19, 5, 10}, end);

    // Lasts from 23:50 to 0:20, which is 30 minutes only if the end falls on the next day. In most
    // shapes the chat line at 0:12:30 has no date to say so.
    marker({2010, 6, 9, 23, 50, 0}, begin);
    block({2010, 6, 9, 23, 55, 0}, "Pilot1", 7, 1);
    separator({2010, 6, 9, 23, 55, 0});
    stamped({2010, 6, 10, 0, 12, 30}, "Chat: =JG3=Bolle: \tgute Nacht");
    marker({2010, 6, 10, 0, 20, 0}, end);

    // No END line follows: the last stamp inside is the chat at 20:45, and the BEGIN at 21:00
    // opens the next session.
    marker({2010, 6, 10, 20, 0, 0}, begin);
    block({2010, 6, 10, 20, 4, 0}, "=JG3=Bolle", 12, 1);
    separator({2010, 6, 10, 20, 4, 0});
    stamped({2010, 6, 10, 20, 45, 0}, "Chat: --- =JG3=Bolle has left the game.");
    // The fourth session holds nothing between BEGIN and END, so the views are also compared for a
    // session without chat and players.
    marker({2010, 6, 10, 21, 0, 0}, begin);
    marker({2010, 6, 10, 21, 10, 0}, end);
    return lines;
}

// Lists a node's own text before those of its children, in their order, so that two trees can be
// compared as flat lists.
std::vector<std::string> TreeTexts(const TreeNode& node) {
    std::vector<std::string> texts{node.text()};
    for (std::size_t i = 0; i < node.childCount(); ++i) Append(texts, TreeTexts(node.child(i)));
    return texts;
}

// What the panel shows of the eight classes of earlier game versions.
auto PanelWithoutRadio(const PlayerStats& stats, const Sprache& texts) { return ScorePanelFor(stats, texts, '.'); }

// The tuple holds references into s, so s has to live until the comparison is done; a temporary
// passed within the same expression does. FEnemyRadioKills is left out because it differs between
// shapes by design and is checked by itself below.
auto Counters(const PlayerStats& s) {
    return std::tie(s.FPlayerName, s.FScore, s.FState, s.FEnemyKills, s.FFriendKills, s.FFireBullets, s.FHitBullets,
                    s.FHitAirBullets, s.FFireRoskets, s.FHitRoskets, s.FFireBombs, s.FHitBombs, s.FBulletAccuracy,
                    s.FHitsPerKill);
}

TEST(LogShapes, EveryShapeReadsLikeTheUsEnglishLog) {
    testing::TempDir dir;
    const Sprache texts;
    const ConsoleLog us = testing::LoadLogLines(dir, Evening(kUs), "evening.log");
    // These fixed values pin down the reference itself. Without them two logs misread in the same
    // way would still agree with each other.
    ASSERT_EQ(us.info().SessionCount, 4);
    ASSERT_EQ(us.sessions()[0].StartDate, "09.06.2010");
    ASSERT_EQ(us.sessions()[0].StartTime, "18:30:01");
    ASSERT_EQ(ComputeSessionSummary(us, 1).FReportMinutes, 30);
    ASSERT_EQ(GetSessionPlayerStats(us, 0, "Pilot1", texts).stats.FFireBullets, 1652);

    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const ConsoleLog log = testing::LoadLogLines(dir, Evening(shape), "evening.log");
        // Asserted, not just expected, because the loop below asks both logs for sessions 0 to 3.
        ASSERT_EQ(log.info().SessionCount, us.info().SessionCount);
        EXPECT_EQ(TreeTexts(*log.tree()), TreeTexts(*us.tree()));
        for (std::int64_t session = 0; session < 4; ++session) {
            SCOPED_TRACE(session);
            const auto summary = ComputeSessionSummary(log, session);
            const auto expected = ComputeSessionSummary(us, session);
            EXPECT_EQ(SummaryView(summary, texts).lines, SummaryView(expected, texts).lines);
            EXPECT_EQ(RankingLines(log, session, texts), RankingLines(us, session, texts));
            EXPECT_EQ(SessionChatView(log, session).lines, SessionChatView(us, session).lines);
            // Both players are asked for in every session, also where they have no block: Pilot1
            // has none in session 2, =JG3=Bolle none in session 1, and session 3 has none at all.
            for (const char* player : {"Pilot1", "=JG3=Bolle"}) {
                const auto stats = GetSessionPlayerStats(log, session, player, texts).stats;
                const auto usStats = GetSessionPlayerStats(us, session, player, texts).stats;
                EXPECT_EQ(Counters(stats), Counters(usStats)) << player;
                EXPECT_EQ(PanelWithoutRadio(stats, texts), PanelWithoutRadio(usStats, texts)) << player;
            }
        }
        for (const char* player : {"Pilot1", "=JG3=Bolle"}) {
            const auto stats = GetFilePlayerStats(log, player, texts);
            EXPECT_EQ(Counters(stats), Counters(GetFilePlayerStats(us, player, texts))) << player;
            // The file's figure adds up the last dump of each session. Pilot1 has 3 kills in the
            // first session and 1 in the second, which gives 4 + 2 = 6; =JG3=Bolle has 2 in the
            // first and 1 in the third, which gives 3 + 2 = 5.
            const int radio = player == std::string("Pilot1") ? 4 + 2 : 3 + 2;  // kills + 1 of each last block
            EXPECT_EQ(stats.FEnemyRadioKills, shape.radioRows ? radio : 0) << player;
        }
        // Asked of the log as a whole, not of a player: the radio class shows only where the
        // blocks have its rows.
        EXPECT_EQ(PanelRadioClass(log), shape.radioRows ? RadioClass::Shown : RadioClass::Hidden);
    }
}

}  // namespace
}  // namespace aerotally
