/*
 * Checks the helpers that read one line of the console log: the stamp in its brackets, the player
 * after the name label, the fixed markers, and the date text of the tree. The two searches, Find
 * and FindLinearly, are held against std::string_view::find as the reference. The other tests
 * spell out their expected results, mostly as rows of input and result, and print the line that
 * failed.
 */
#include <gtest/gtest.h>

#include "log/log_lines.h"
#include "log/navigation_tree.h"

namespace aerotally {
namespace {

TEST(LogLines, Stamps) {
    const std::pair<const char*, const char*> cases[] = {
        {"[8:03:07 PM] Chat: hi", "8:03:07 PM"},
        {"no brackets", ""},
        {"only [open", ""},
        {"before] and [after", ""},  // "]" before "[": negative length
        {"abc] rest", "abc"},  // no "[": everything before "]"
        {"[] empty", ""},
        {"x[a]b]", "a"},
    };
    for (const auto& [line, stamp] : cases) EXPECT_EQ(StampOf(line), stamp) << line;
}

TEST(LogLines, PlayerNames) {
    // One character after the label goes unseen, then blanks and control characters are trimmed at
    // both ends. "Name: \t\tPilot1 " loses the first tab to the skip, the second tab and the last
    // space to the trim. A name of nothing but blanks comes out empty.
    const std::pair<const char*, const char*> cases[] = {
        {"[8:03:07 PM] Name: \tPilot1", "Pilot1"},
        {"Name: \t\tPilot1 ", "Pilot1"},
        {"Name: Pilot1", "ilot1"},  // one character after the label is always skipped
        {"Name: \t \t ", ""},
        {"Name: \t", ""},
        {"Name: \tM\xFCller \x01", "M\xFCller"},
        {"Name: \tA Name: \tB", "A Name: \tB"},  // the first label counts
    };
    for (const auto& [line, name] : cases) EXPECT_EQ(NameLinePlayer(line), name) << line;
}

TEST(LogLines, MarkersMatchAnywhereButNotShorterRuns) {
    EXPECT_TRUE(Holds("[x] ------------ BEGIN log session -------------", kBeginMarker));
    EXPECT_TRUE(Holds("---------------- BEGIN log session ----------------", kBeginMarker));
    EXPECT_FALSE(Holds("----------- BEGIN log session -------------", kBeginMarker));  // 11 dashes
    EXPECT_FALSE(Holds("[x] name: \tPilot1", kNameLabel));
    EXPECT_FALSE(Holds("Chat:hi", kChatLabel));
}

TEST(LogLines, FindAgreesWithThePlainSearchAlsoInRunsOfNearMisses) {
    const std::string separator(kSeparator);
    std::string nearMisses;  // dash runs one short of the separator: a place to compare at every dash
    // 40 runs of 54 dashes and a space make 2200 characters, so the separator appended below is
    // found at 2200. The 54 must stay one below the separator's length, or the runs are no longer
    // near misses.
    for (int run = 0; run < 40; ++run) nearMisses += std::string(54, '-') + " ";
    const std::pair<std::string, std::string> cases[] = {
        {nearMisses, separator},
        {nearMisses + separator, separator},
        {nearMisses + "-", separator},
        {nearMisses + std::string(kBeginMarker) + " x", std::string(kBeginMarker)},
        {std::string(70, '-') + "Name", "Name"},
        {std::string(100, 'N') + "Name: \tx", std::string(kNameLabel)},  // found past the first candidates
        {"Na", "Name: "},
        {"", "x"},
        {"abc", ""},
    };
    for (const auto& [line, text] : cases) {
        // The reference also settles the edges: an empty text is found at 0, and a text longer
        // than the line gives npos.
        EXPECT_EQ(Find(line, text), std::string_view(line).find(text)) << line.size() << " " << text;
        EXPECT_EQ(FindLinearly(line, text, 0), std::string_view(line).find(text)) << line.size() << " " << text;
    }
}

// Day and month change places. Both slashes are written even where parts are missing, so an empty
// date gives "//".
TEST(LogLines, TreeDateText) {
    EXPECT_EQ(TreeDateText("25.09.2003"), "09/25/2003");
    EXPECT_EQ(TreeDateText(""), "//");
    EXPECT_EQ(TreeDateText("25.09"), "09/25/");
}

}  // namespace
}  // namespace aerotally
