/*
 * Writes small console logs with known stat blocks, loads them and compares the figures read for a
 * player with the ones put in. The helpers at the top fill blocks with numbers that follow from
 * one base value, the fixture turns blocks into sessions and loads them, and the tests ask for a
 * player's stats in one session, in the whole file or for many names at once. The rule behind most
 * tests is that a player's last block in a session is the one that counts, and that the file's
 * figures are the sum of those blocks. Others cover malformed or cut-off blocks, the two block
 * layouts, derived accuracies, and logs long enough to be split among workers. All fixture tests
 * load into the same log object, so a second load in a test replaces the first.
 */
#include <gtest/gtest.h>

#include "platform/concurrency.h"
#include "platform/errors.h"
#include "stats/player_stats.h"
#include "stats/stat_block_layout.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::BlockValues;
using testing::EndLine;
using testing::StatBlockLines;

// The text expected for hits per kill when there is no usable quotient: no aircraft kills, or no
// air hits.
constexpr const char* kVielZuViele = "viel zu viele";

// Only the score and state are set; the other counters keep the defaults of BlockValues. A null
// state leaves the State line out of the block altogether, which moves the lines after it up by
// one.
BlockValues Values(int score, const char* state = "In Flight") {
    BlockValues values;
    values.score = score;
    values.state = state;
    return values;
}

// Every counter of the block set to a different value, so a line read one place
// off shows.
BlockValues Distinct(int base, const char* state) {
    // With base 100 the score is 100, enemy kills are 101 to 108, friendly kills 111 to 118 and
    // ammunition 121 to 127. No number occurs twice in a block, and bases 100 apart keep two
    // blocks from sharing one.
    BlockValues values = Values(base, state);
    for (int k = 0; k < 8; ++k) {
        values.enemy[static_cast<std::size_t>(k)] = base + 1 + k;
        values.friendly[static_cast<std::size_t>(k)] = base + 11 + k;
    }
    // The order is bullets fired, bullets hit, air hits, rockets fired, rockets hit, bombs fired,
    // bombs hit. ExpectCounters relies on the same order.
    for (int k = 0; k < 7; ++k) values.ammo[static_cast<std::size_t>(k)] = base + 21 + k;
    return values;
}

// A block as game versions 4.1x write it: Radio rows, and a blank and one tab
// after "Fire Bullets:".
BlockValues Game41(BlockValues values, int enemyRadio, int friendRadio) {
    values.enemyRadio = enemyRadio;
    values.friendRadio = friendRadio;
    // The gap after this one label is shorter than in the export's form, so a reader that cuts a
    // fixed width here would lose the first digit of the value.
    values.fireBulletsGap = " \t";
    return values;
}

// The counterpart of Distinct: both must be changed together, since the offsets 1, 11 and 21 are
// written out in each. Radio kills, state and derived values are not checked here, so tests that
// care about them do so themselves.
void ExpectCounters(const PlayerStats& stats, int base) {
    EXPECT_EQ(stats.FScore, base);
    for (std::size_t k = 0; k < kKillClassCount; ++k) {
        EXPECT_EQ(stats.FEnemyKills[k], base + 1 + static_cast<int>(k)) << "enemy " << k;
        EXPECT_EQ(stats.FFriendKills[k], base + 11 + static_cast<int>(k)) << "friend " << k;
    }
    EXPECT_EQ(stats.FFireBullets, base + 21);
    EXPECT_EQ(stats.FHitBullets, base + 22);
    EXPECT_EQ(stats.FHitAirBullets, base + 23);
    EXPECT_EQ(stats.FFireRoskets, base + 24);
    EXPECT_EQ(stats.FHitRoskets, base + 25);
    EXPECT_EQ(stats.FFireBombs, base + 26);
    EXPECT_EQ(stats.FHitBombs, base + 27);
}

// Holds one log per test. GoogleTest builds a fresh fixture for each test, so nothing loaded in
// one test reaches the next.
class PlayerStatsTest : public ::testing::Test {
protected:
    // The reference returned is to log_ itself. After another Load, a reference from an earlier
    // call shows the new log, so a test must finish with one log before it loads the next.
    const ConsoleLog& Load(const std::vector<std::string>& lines) {
        log_ = testing::LoadLogLines(dir_, lines);
        return log_;
    }

    // One session per entry, each holding the given blocks.
    const ConsoleLog& LoadSessions(const std::vector<std::vector<std::vector<std::string>>>& sessions) {
        // Sessions carry the same BEGIN and END times and differ only by their position, which is
        // the session index the tests ask for. Each one gets an END line; tests that need an open
        // session or a block at an edge build their lines by hand.
        std::vector<std::string> lines;
        for (const auto& blocks : sessions) {
            lines.push_back(BeginLine("Sep 25, 2003 8:01:07 PM"));
            for (const auto& block : blocks) Append(lines, block);
            lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
        }
        return Load(lines);
    }

    // Declared before log_, so the log is destroyed first, while its directory object still
    // exists.
    testing::TempDir dir_;
    Sprache texts_;
    ConsoleLog log_;
};

// Pilot1 has two blocks with another player's between them. The result must be the later block
// alone, score 200, neither the first one's 100 nor the sum of 300.
TEST_F(PlayerStatsTest, SessionTakesThePlayersLastBlockWithEveryField) {
    const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Distinct(100, "Landed")),
                                     StatBlockLines("8:03:07 PM", "Other", Distinct(500, "Other state")),
                                     StatBlockLines("8:05:07 PM", "Pilot1", Distinct(200, "In Flight"))}});
    auto result = GetSessionPlayerStats(log, 0, "Pilot1", texts_);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.stats.FPlayerName, "Pilot1");
    EXPECT_EQ(result.stats.FState, "In Flight");
    ExpectCounters(result.stats, 200);
}

// The State line normally stands between the score and the first kill line. Were the usual places
// used here, the first enemy counter would come out as 102 instead of 101, and the rest would be
// one off as well.
TEST_F(PlayerStatsTest, BlockWithoutStateLineReadsItsKillsOneLineEarlier) {
    const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Distinct(100, nullptr))}});
    auto result = GetSessionPlayerStats(log, 0, "Pilot1", texts_);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.stats.FState, "no State");
    ExpectCounters(result.stats, 100);
}

// A missing player is no error: the name asked for is filled in, the counters are zero and found
// is false. Having a block in session 0 does not help him in session 1.
TEST_F(PlayerStatsTest, PlayerWithoutBlockInTheSessionGetsZeros) {
    const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Distinct(100, "Landed"))},
                                    {StatBlockLines("8:03:07 PM", "Other", Distinct(100, "Landed"))}});
    auto result = GetSessionPlayerStats(log, 1, "Pilot1", texts_);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.stats.FPlayerName, "Pilot1");
    EXPECT_EQ(result.stats.FScore, 0);
    EXPECT_EQ(result.stats.FState, "no State");
    EXPECT_EQ(result.stats.FEnemyKills, (std::array<std::int32_t, kKillClassCount>{}));
    EXPECT_EQ(result.stats.FHitBombs, 0);
    EXPECT_EQ(result.stats.FBulletAccuracy, 0);
    EXPECT_EQ(result.stats.FHitsPerKill, kVielZuViele);

    EXPECT_FALSE(GetSessionPlayerStats(log, 0, "Nobody", texts_).found);
    // Sessions are counted from 0, so with two of them index 2 is the first that does not exist.
    // Unlike an unknown name, it throws.
    EXPECT_THROW((void)GetSessionPlayerStats(log, 2, "Pilot1", texts_), ListIndexError);
}

TEST_F(PlayerStatsTest, ManyPlayersOfASessionAtOnceAreEachTheirOwn) {
    const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Distinct(100, "Landed"))},
                                    {StatBlockLines("8:03:07 PM", "Pilot1", Distinct(200, "Landed")),
                                     StatBlockLines("8:03:07 PM", "Pilot2", Distinct(300, nullptr)),
                                     StatBlockLines("8:05:07 PM", "Pilot1", Distinct(400, "In Flight")),
                                     StatBlockLines("8:05:07 PM", "Pilot3", Distinct(500, "Bailed"))}});
    // Names of the session, twice, of another session only and of none.
    const std::vector<std::string_view> names{"Pilot2", "Pilot1", "Pilot3", "Pilot1", "Nobody"};
    // The answer has one entry per name, in the order asked, with a repeated name answered twice.
    // The single-player call serves as the reference for each entry.
    const auto all = GetSessionPlayersStats(log, 1, names, texts_);
    ASSERT_EQ(all.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto one = GetSessionPlayerStats(log, 1, names[k], texts_);
        EXPECT_EQ(all[k].found, one.found) << k;
        EXPECT_EQ(all[k].stats.FPlayerName, one.stats.FPlayerName) << k;
        EXPECT_EQ(all[k].stats.FState, one.stats.FState) << k;
        EXPECT_EQ(all[k].stats.FScore, one.stats.FScore) << k;
        EXPECT_EQ(all[k].stats.FEnemyKills, one.stats.FEnemyKills) << k;
        EXPECT_EQ(all[k].stats.FHitBombs, one.stats.FHitBombs) << k;
    }
    // Pilot1's later block wins here too: 400, not 200.
    ExpectCounters(all[1].stats, 400);
    EXPECT_FALSE(all[4].found);
    EXPECT_THROW((void)GetSessionPlayersStats(log, 2, names, texts_), ListIndexError);
}

TEST_F(PlayerStatsTest, NameMatchesAfterTrimmingButIsCaseSensitive) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    auto block = StatBlockLines("8:03:07 PM", "", Values(42));
    // This imitates a Name line with extra tabs before the name and a blank after it. The block
    // keeps its usual length, so the score is still found one line further down.
    block[1] = "[8:03:07 PM] Name: \t\tPilot1 ";
    Append(lines, block);
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    const auto& log = Load(lines);

    auto exact = GetSessionPlayerStats(log, 0, "Pilot1", texts_);
    EXPECT_TRUE(exact.found);
    EXPECT_EQ(exact.stats.FScore, 42);
    EXPECT_FALSE(GetSessionPlayerStats(log, 0, "pilot1", texts_).found);
    // Only the name in the log is trimmed. The name asked for is compared as it stands, so a
    // trailing blank in it prevents a match.
    EXPECT_FALSE(GetSessionPlayerStats(log, 0, "Pilot1 ", texts_).found);
}

// The search for a session's blocks begins on the line after BEGIN and includes the END line. A
// block counts for the session if its separator lies in that range, even when its remaining lines
// come after END.
TEST_F(PlayerStatsTest, SeparatorOnBeginLineIsNeverExaminedButOneOnEndLineIs) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM") + " " + testing::kSep};
    auto atBegin = StatBlockLines("8:01:07 PM", "AtBegin", Values(1));
    // The block's own separator line is skipped, because the separator has already been put on the
    // BEGIN line.
    lines.insert(lines.end(), atBegin.begin() + 1, atBegin.end());
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM") + " " + testing::kSep);
    // The block of the separator on the END line lies after the session's end.
    auto atEnd = StatBlockLines("8:45:12 PM", "AtEnd", Values(2));
    lines.insert(lines.end(), atEnd.begin() + 1, atEnd.end());
    const auto& log = Load(lines);

    EXPECT_FALSE(GetSessionPlayerStats(log, 0, "AtBegin", texts_).found);
    auto result = GetSessionPlayerStats(log, 0, "AtEnd", texts_);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.stats.FScore, 2);
}

// The first session gives 100, since its later block replaces the 1000; the second has no block of
// his; the third gives 200.
TEST_F(PlayerStatsTest, FileSumsTheLastBlockOfEverySessionThePlayerIsIn) {
    const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Distinct(1000, "Landed")),
                                     StatBlockLines("8:05:07 PM", "Pilot1", Distinct(100, "First"))},
                                    {StatBlockLines("8:03:07 PM", "Other", Distinct(5000, "Other"))},
                                    {StatBlockLines("8:03:07 PM", "Pilot1", Distinct(200, "Third"))}});
    auto stats = GetFilePlayerStats(log, "Pilot1", texts_);
    EXPECT_EQ(stats.FPlayerName, "Pilot1");
    EXPECT_EQ(stats.FState, "Third");
    EXPECT_EQ(stats.FScore, 300);
    EXPECT_EQ(stats.FEnemyKills[KillIndex(KillClass::Aircraft)], 101 + 201);
    // Ship is the last of the eight kill classes, index 7, so its friendly value is base + 11 + 7,
    // which is 118 and 218.
    EXPECT_EQ(stats.FFriendKills[KillIndex(KillClass::Ship)], 118 + 218);
    EXPECT_EQ(stats.FHitBombs, 127 + 227);
    // The ratio is formed from the summed counters, not by adding up the sessions' ratios: 346 air
    // hits over 302 kills give 1 in whole numbers.
    EXPECT_EQ(stats.FHitsPerKill, std::to_string((123 + 223) / (101 + 201)));
}

// The sum over the file takes exactly the block each session takes: blocks at the
// sessions' edges, between sessions and in a session without END line.
TEST_F(PlayerStatsTest, FileSumTakesEachSessionsOwnLastBlock) {
    // Puts the block's separator on a BEGIN or END line by replacing the block's first line, so
    // the name still follows directly after it.
    const auto withSeparatorOn = [](std::string line, std::vector<std::string> block) {
        block.front() = line + " " + testing::kSep;
        return block;
    };
    std::vector<std::string> lines;
    Append(lines, StatBlockLines("7:00:00 PM", "Pilot1", Values(90000)));  // before every session
    lines.push_back(BeginLine("Sep 25, 2003 8:01:07 PM"));
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", Values(1)));
    // The separator on the END line makes this the session's last block, so 2 replaces the 1
    // above.
    Append(lines,
           withSeparatorOn(EndLine("Sep 25, 2003 8:45:12 PM"), StatBlockLines("8:45:12 PM", "Pilot1", Values(2))));
    Append(lines, StatBlockLines("8:50:00 PM", "Pilot1", Values(10)));  // between two sessions
    lines.push_back(BeginLine("Sep 25, 2003 9:01:07 PM"));
    Append(lines, StatBlockLines("9:03:07 PM", "Other", Values(7)));
    lines.push_back(EndLine("Sep 25, 2003 9:45:12 PM"));
    lines.push_back(BeginLine("Sep 25, 2003 10:01:07 PM"));
    Append(lines, StatBlockLines("10:03:07 PM", "Pilot1", Values(100)));  // no END: the session runs to the next BEGIN
    // This block belongs to no session. The open session before it ends ahead of this BEGIN line,
    // and the new session is searched only from the line after it, so the 5000 must not appear in
    // either.
    Append(lines, withSeparatorOn(BeginLine("Sep 25, 2003 11:01:07 PM"),
                                  StatBlockLines("11:01:07 PM", "Pilot1", Values(5000))));
    Append(lines, StatBlockLines("11:03:07 PM", "Other", Values(8)));
    lines.push_back(EndLine("Sep 25, 2003 11:45:12 PM"));
    const auto& log = Load(lines);

    ASSERT_EQ(log.sessions().size(), 4u);
    std::int32_t sessionSum = 0;
    for (std::int64_t session = 0; session < 4; ++session) {
        sessionSum += GetSessionPlayerStats(log, session, "Pilot1", texts_).stats.FScore;
    }
    // Only the END-line block and the block of the open session count. The other scores of Pilot1
    // are chosen so large or so different that a block taken wrongly would show in the sum.
    EXPECT_EQ(sessionSum, 2 + 100);
    EXPECT_EQ(GetFilePlayerStats(log, "Pilot1", texts_).FScore, sessionSum);
    EXPECT_EQ(GetFilePlayerStats(log, "Other", texts_).FScore, 7 + 8);
}

// A long log: the player in runs of sessions with gaps of every size between, his
// blocks read on several workers. Each session's own last block is found, and of two
// bad blocks the first in the file raises its error.
TEST_F(PlayerStatsTest, FileOfManySessionsTakesEachLastBlockAndFailsAtTheFirstBadOne) {
    const AtLeastWorkersForTests seams(2);
    constexpr int kSessions = 3000;
    // Leaving out every seventh session makes gaps of one, the first 30 of each 500 make gaps of
    // about thirty, and nothing is played from 1500 to 2530. The last nine sessions are all
    // played, so the log ends with an unbroken run.
    const auto playsIn = [](int session) {
        return (session % 7 != 3 && session % 500 >= 30 && (session < 1500 || session > 2500)) || session > 2990;
    };
    std::vector<std::vector<std::vector<std::string>>> sessions(kSessions);
    for (int session = 0; session < kSessions; ++session) {
        sessions[static_cast<std::size_t>(session)].push_back(StatBlockLines("8:02:00 PM", "Other", Values(1)));
        if (!playsIn(session)) continue;
        // A decoy that is not the last block. The real one scores the session's own index, so a
        // wrong score also tells which session it came from.
        sessions[static_cast<std::size_t>(session)].push_back(StatBlockLines("8:03:07 PM", "Pilot1", Values(-1)));
        sessions[static_cast<std::size_t>(session)].push_back(StatBlockLines("8:05:07 PM", "Pilot1", Values(session)));
    }
    const auto& log = LoadSessions(sessions);

    std::vector<std::int64_t> expected;
    // The sum stays below 4.5 million, far from the 32-bit limit, so the capping of large sums
    // plays no part here.
    std::int64_t sum = 0;
    for (int session = 0; session < kSessions; ++session) {
        if (!playsIn(session)) continue;
        expected.push_back(session);
        sum += session;
    }
    // One entry is expected for each session he plays in, in ascending order, with none for the
    // gaps.
    const std::vector<SessionBlockLine> lastBlocks = LastBlockPerSession(log, "Pilot1");
    std::vector<std::int64_t> found;
    for (const SessionBlockLine& last : lastBlocks) found.push_back(last.session);
    EXPECT_EQ(found, expected);
    // Sized before the call, because the callback assigns by index and does not append. Each k has
    // its own element.
    std::vector<std::int32_t> scores(lastBlocks.size());
    const PlayerStats total = SumPlayerBlocks(log, lastBlocks, "Pilot1", texts_,
                                              [&](std::size_t k, PlayerStats&& stats) { scores[k] = stats.FScore; });
    for (std::size_t k = 0; k < lastBlocks.size(); ++k) {
        ASSERT_EQ(scores[k], GetSessionPlayerStats(log, found[k], "Pilot1", texts_).stats.FScore) << found[k];
    }
    EXPECT_EQ(total.FScore, sum);
    EXPECT_EQ(GetFilePlayerStats(log, "Pilot1", texts_).FScore, sum);

    for (const int bad : {2993, 1100}) {
        sessions[static_cast<std::size_t>(bad)].back()[2] += "x" + std::to_string(bad);
    }
    // From here on, log refers to the broken log too, as both names stand for the same object.
    const auto& broken = LoadSessions(sessions);
    try {
        (void)GetFilePlayerStats(broken, "Pilot1", texts_);
        ADD_FAILURE() << "no error";
    } catch (const IntegerConversionError& error) {
        EXPECT_STREQ(error.what(), "'1100x1100' ist kein g\xFCltiger Integerwert");
    }
}

// A log of very many blocks is walked in runs by several workers: a session whose
// blocks two runs share takes its last block, once.
TEST_F(PlayerStatsTest, SessionAcrossTheWalkersRunsTakesItsLastBlockOnce) {
    const AtLeastWorkersForTests seams(2);
    // These blocks consist of a separator and a name only. That is enough for a search that looks
    // at names, and their values are never asked for.
    const auto others = [](std::vector<std::string>& lines, int count) {
        for (int i = 0; i < count; ++i) {
            lines.push_back(std::string("[8:04:00 PM] ") + testing::kSep);
            lines.push_back("[8:04:00 PM] Name: \tOther");
        }
    };
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", Values(5)));
    others(lines, 30'000);
    // The first session has 30,001 blocks, this one 80,002 and the last 30,001. An even split in
    // two falls after block 70,002, inside this session, with a Pilot1 block on either side of it.
    // The result must be one entry with the later score, 2, not two entries.
    lines.push_back(BeginLine("Sep 26, 2003 8:01:07 PM"));
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", Values(1)));
    others(lines, 80'000);
    Append(lines, StatBlockLines("8:05:07 PM", "Pilot1", Values(2)));
    lines.push_back(BeginLine("Sep 27, 2003 8:01:07 PM"));
    others(lines, 30'000);
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", Values(7)));
    const auto& log = Load(lines);

    std::vector<std::pair<std::int64_t, std::int32_t>> found;
    for (const SessionBlockLine& last : LastBlockPerSession(log, "Pilot1")) {
        // The name follows one line after the separator and the score two lines after it.
        found.emplace_back(last.session, StatWholeNumber(log.lines().at(last.separatorLine + 2), kScoreLine));
    }
    EXPECT_EQ(found, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 5}, {1, 2}, {2, 7}}));
    EXPECT_EQ(GetFilePlayerStats(log, "Pilot1", texts_).FScore, 5 + 2 + 7);
}

TEST_F(PlayerStatsTest, FileStateIsThatOfTheLastSessionWhoseBlockHasOne) {
    struct Case {
        const char* states[3];
        const char* expected;
    };
    // In the second case the later sessions have blocks without a State line, and these must not
    // wipe out "First". Their scores still count, so the sum is 3 in each case.
    for (const Case& c : {Case{{"First", nullptr, "Third"}, "Third"}, Case{{"First", nullptr, nullptr}, "First"},
                          Case{{nullptr, nullptr, nullptr}, "no State"}}) {
        std::vector<std::vector<std::vector<std::string>>> sessions;
        for (const char* state : c.states)
            sessions.push_back({StatBlockLines("8:03:07 PM", "Pilot1", Values(1, state))});
        const auto& log = LoadSessions(sessions);
        auto stats = GetFilePlayerStats(log, "Pilot1", texts_);
        EXPECT_EQ(stats.FState, c.expected);
        EXPECT_EQ(stats.FScore, 3);
    }
}

// The only block stands before the first BEGIN line and so belongs to no session. Asking over the
// whole file returns zeros and does not throw.
TEST_F(PlayerStatsTest, PlayerOutsideEverySessionGetsZerosOverTheFile) {
    std::vector<std::string> lines = StatBlockLines("7:00:00 PM", "Early", Distinct(100, "Landed"));
    lines.push_back(BeginLine("Sep 25, 2003 8:01:07 PM"));
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    const auto& log = Load(lines);
    auto stats = GetFilePlayerStats(log, "Early", texts_);
    EXPECT_EQ(stats.FScore, 0);
    EXPECT_EQ(stats.FEnemyKills[KillIndex(KillClass::Aircraft)], 0);
    EXPECT_EQ(stats.FState, "no State");
    EXPECT_EQ(stats.FHitsPerKill, kVielZuViele);
}

TEST_F(PlayerStatsTest, DerivedValues) {
    struct Case {
        std::vector<int> ammo;  // fire, hit, hit air bullets, fire, hit rockets, fire, hit bombs
        int aircraftKills;
        double bullet, air, rocket, bomb;
        const char* hitsPerKill;
    };
    // In the first case 3 of 8 bullets hit, 37.5 percent; the 7 air hits are also measured against
    // the 8 fired, 87.5; rockets give 1 of 4 and bombs 2 of 2. Hits per kill are air hits over
    // aircraft kills, 7 / 2 = 3, cut towards zero, so -7 / 2 gives -3. With nothing fired the
    // accuracies are 0, yet hits per kill remain 3, as they do not depend on shots.
    const Case cases[] = {
        {{8, 3, 7, 4, 1, 2, 2}, 2, 37.5, 87.5, 25.0, 100.0, "3"},
        {{0, 3, 7, 0, 1, 0, 2}, 2, 0, 0, 0, 0, "3"},  // nothing fired: no accuracy
        {{8, 3, 7, 0, 0, 0, 0}, 0, 37.5, 87.5, 0, 0, kVielZuViele},
        {{8, 3, 0, 0, 0, 0, 0}, 2, 37.5, 0, 0, 0, kVielZuViele},
        {{8, 3, -7, 0, 0, 0, 0}, 2, 37.5, -87.5, 0, 0, "-3"},
    };
    for (const Case& c : cases) {
        BlockValues values = Values(0);
        values.ammo = c.ammo;
        values.enemy[KillIndex(KillClass::Aircraft)] = c.aircraftKills;
        const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", values)}});
        auto stats = GetSessionPlayerStats(log, 0, "Pilot1", texts_).stats;
        EXPECT_DOUBLE_EQ(stats.FBulletAccuracy, c.bullet);
        EXPECT_DOUBLE_EQ(stats.FAirBulletAccuracy, c.air);
        EXPECT_DOUBLE_EQ(stats.FRosketAccuracy, c.rocket);
        EXPECT_DOUBLE_EQ(stats.FBombAccuracy, c.bomb);
        EXPECT_EQ(stats.FHitsPerKill, c.hitsPerKill);
    }
}

TEST_F(PlayerStatsTest, AccuracyOfHugeCountersDoesNotOverflow) {
    BlockValues values = Values(0);
    // Multiplying the hits by 100 in 32-bit arithmetic would overflow, since 100,000,000,000 is
    // far above 2,147,483,647.
    values.ammo = {2000000000, 1000000000, 0, 0, 0, 0, 0};
    const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", values)}});
    EXPECT_DOUBLE_EQ(GetSessionPlayerStats(log, 0, "Pilot1", texts_).stats.FBulletAccuracy, 50.0);
}

// The two scores add up to 4,000,000,000. The sum must stop at the 32-bit maximum instead of
// wrapping round to -294,967,296.
TEST_F(PlayerStatsTest, FileSumThatDoesNotFitStaysAtTheLargestValue) {
    const auto& log = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Values(2000000000))},
                                    {StatBlockLines("8:03:07 PM", "Pilot1", Values(2000000000))}});
    EXPECT_EQ(GetFilePlayerStats(log, "Pilot1", texts_).FScore, 2147483647);
}

TEST_F(PlayerStatsTest, LineWithoutItsLabelIsCutAtTheFixedOffset) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    auto block = StatBlockLines("8:03:07 PM", "Pilot1", Values(1));
    // "Points:" is as long as "Score: " and no time stamp stands before it, so the fixed cut lands
    // exactly on 12.
    block[2] = "Points:12";  // no "Score: ": the value starts 8 characters from the line's start
    Append(lines, block);
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    const auto& log = Load(lines);
    EXPECT_EQ(GetSessionPlayerStats(log, 0, "Pilot1", texts_).stats.FScore, 12);
}

TEST_F(PlayerStatsTest, RadioRowsOfLaterGameVersionsAreReadAtTheirPlaces) {
    // Radio rows and a missing State line each shift the lines behind them, so both layouts are
    // tried with and without a state. The cast is needed because a bare nullptr has another type
    // than the string, and the list could not be deduced.
    for (const char* state : {"In Flight", static_cast<const char*>(nullptr)}) {
        const auto& log =
            LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Game41(Distinct(100, state), 7, 8))},
                          {StatBlockLines("8:03:07 PM", "Pilot1", Game41(Distinct(200, state), 70, 80))}});
        const auto session = GetSessionPlayerStats(log, 1, "Pilot1", texts_).stats;
        ExpectCounters(session, 200);
        EXPECT_EQ(session.FEnemyRadioKills, 70);
        EXPECT_EQ(session.FFriendRadioKills, 80);
        EXPECT_TRUE(session.hasRadioRows);
        // Radio kills are summed over the sessions like the other counters: 7 + 70 and 8 + 80.
        const auto file = GetFilePlayerStats(log, "Pilot1", texts_);
        EXPECT_EQ(file.FScore, 300);
        EXPECT_EQ(file.FFireBullets, 121 + 221);
        EXPECT_EQ(file.FEnemyRadioKills, 77);
        EXPECT_EQ(file.FFriendRadioKills, 88);
        EXPECT_TRUE(LogHasRadioRows(log));
        // Without a block of the player, the session's layout still counts.
        EXPECT_TRUE(GetSessionPlayerStats(log, 0, "Nobody", texts_).stats.hasRadioRows);
    }
    // The older layout reports zero Radio kills and also says that there are no such rows, which
    // keeps "none scored" apart from "not recorded".
    const auto& earlier = LoadSessions({{StatBlockLines("8:03:07 PM", "Pilot1", Distinct(100, "In Flight"))}});
    const auto stats = GetSessionPlayerStats(earlier, 0, "Pilot1", texts_).stats;
    ExpectCounters(stats, 100);
    EXPECT_EQ(stats.FEnemyRadioKills, 0);
    EXPECT_FALSE(stats.hasRadioRows);
    EXPECT_FALSE(LogHasRadioRows(earlier));
}

// A long log is looked through by several workers: Radio rows in any one session,
// the first, one in the middle or the last, make the log one with Radio rows.
TEST_F(PlayerStatsTest, RadioRowsAreFoundInAnySessionOfALongLog) {
    const AtLeastWorkersForTests seams(2);
    constexpr int kSessions = 3000;
    // The value -1 matches no session and gives the log without Radio rows, for which the answer
    // must be false.
    for (const int radioSession : {-1, 0, 1700, kSessions - 1}) {
        std::vector<std::vector<std::vector<std::string>>> sessions(kSessions);
        for (int session = 0; session < kSessions; ++session) {
            const BlockValues values = session == radioSession ? Game41(Values(session), 1, 2) : Values(session);
            sessions[static_cast<std::size_t>(session)].push_back(StatBlockLines("8:03:07 PM", "Pilot1", values));
        }
        EXPECT_EQ(LogHasRadioRows(LoadSessions(sessions)), radioSession >= 0) << radioSession;
    }
}

TEST(StatBlockLayout, ValueFollowsTheExportsGapOrAnyRunOfBlanksAndTabs) {
    // Eight enemy and eight friendly kill lines come first, so the ammunition lines start at index
    // 16.
    const StatLine& fireBullets = kCounterLines[16];
    const StatLine& tank = kCounterLines[2];
    // If the text after the label begins with the full gap of the export, just that gap is cut and
    // anything beyond it stays in the value, as in " 3". Otherwise the whole run of blanks and
    // tabs is skipped: two blanks before the tabs do not match the gap, so the value is "3".
    const struct {
        std::string_view line;
        const StatLine& stat;
        std::string_view value;
    } cases[] = {
        {"[8:03:07 PM] Fire Bullets: \t\t1652", fireBullets, "1652"},  // the export's gap
        {"[8:03:07 PM] Fire Bullets: \t1652", fireBullets, "1652"},  // the game's: no digit lost
        {"Fire Bullets:\t1652", fireBullets, "1652"},
        {"Enemy Tank Kill:  \t\t 3", tank, "3"},
        {"Enemy Tank Kill: \t 3", tank, " 3"},  // after the export's gap, as ever
        {"Fire Bullets: \t\t\t5", fireBullets, "\t5"},  // which then fails as ever
        {"Enemy Tank Kill:", tank, ""},
        {"Score: 12", kScoreLine, "12"},
        {"State: In Flight", kStateLine, "In Flight"},
        {"State: \t\tIn Flight", kStateLine, "\tIn Flight"},
        {"Points:12", kScoreLine, "12"},  // no label: cut 8 characters from the line's start
    };
    for (const auto& c : cases) EXPECT_EQ(StatValueText(c.line, c.stat), c.value) << c.line;
}

TEST_F(PlayerStatsTest, ValueThatIsNoWholeNumberFailsWithItsText) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    auto block = StatBlockLines("8:03:07 PM", "Pilot1", Values(1));
    // The value is not trimmed at its end before conversion, so the blank makes it invalid and
    // appears in the message.
    block[4] += " ";  // "Enemy Aircraft Kill: \t0 "
    Append(lines, block);
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    const auto& log = Load(lines);
    // The plus sign turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list.
    for (auto evaluate : {+[](const ConsoleLog&l, const Sprache&t) { (void)GetSessionPlayerStats(l, 0, "Pilot1", t); },
                          +[](const ConsoleLog&l, const Sprache&t) { (void)GetFilePlayerStats(l, "Pilot1", t); }}) {
        // EXPECT_THROW would check the type only. The catch block also compares the text, and
        // ADD_FAILURE reports a call that returns normally.
        try {
            evaluate(log, texts_);
            ADD_FAILURE() << "no error";
        } catch (const IntegerConversionError& error) {
            EXPECT_STREQ(error.what(), "'0 ' ist kein g\xFCltiger Integerwert");
        }
    }
}

TEST_F(PlayerStatsTest, BlockCutOffByTheFileEndRaisesTheListIndexError) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    auto block = StatBlockLines("8:03:07 PM", "Pilot1", Values(1));
    // With the BEGIN line at index 0 the log has 11 lines, 0 to 10. Reading on into the block asks
    // for index 11, the number that the message names.
    block.resize(10);  // lines 1 to 10; the block's line 11 would be line 11
    Append(lines, block);
    const auto& log = Load(lines);
    for (auto evaluate : {+[](const ConsoleLog&l, const Sprache&t) { (void)GetSessionPlayerStats(l, 0, "Pilot1", t); },
                          +[](const ConsoleLog&l, const Sprache&t) { (void)GetFilePlayerStats(l, "Pilot1", t); }}) {
        try {
            evaluate(log, texts_);
            ADD_FAILURE() << "no error";
        } catch (const ListIndexError& error) {
            // The literal is split after \xFC because the next letter, b, is a hexadecimal digit
            // and would be read as part of the escape.
            EXPECT_STREQ(error.what(),
                         "Der Index der Liste \xFC"
                         "berschreitet das Maximum (11)");
        }
    }
}

}  // namespace
}  // namespace aerotally
