#include <gtest/gtest.h>

#include "stats/tree_dispatch.h"
#include "test_support.h"

namespace aerotally {
namespace {

TEST(TreeDispatch, DecidesTheViewFromLevelIndexParentAndText) {
    struct Case {
        NodePosition node;
        TreeSelection expected;
    };
    const Case cases[] = {
        {{0, 0, -1, true, "logfile.log (2)"}, {}},
        {{1, 0, 0, true, "Gesamtstatistik"}, {}},
        {{1, 0, 0, false, "Gesamtstatistik"}, {}},
        {{1, 1, 0, true, "Spiel vom: ..."}, {SelectedView::SessionReport, 0, {}}},
        {{1, 3, 0, true, "Spiel vom: ..."}, {SelectedView::SessionReport, 2, {}}},
        {{1, 3, 0, false, "Spiel vom: ..."}, {}},
        {{2, 4, 0, false, "Pilot1"}, {SelectedView::FileStats, -1, "Pilot1"}},
        // Under the all-players node even a player named like the chat node is a player.
        {{2, 0, 0, false, "Chat"}, {SelectedView::FileStats, -1, "Chat"}},
        {{2, 1, 2, false, "Pilot1"}, {SelectedView::SessionStats, 1, "Pilot1"}},
        // Under a session every node with the chat caption opens the chat.
        {{2, 0, 2, false, "Chat"}, {SelectedView::SessionChat, 1, {}}},
        {{2, 3, 1, false, "Chat"}, {SelectedView::SessionChat, 0, {}}},
        {{2, 0, 1, false, "chat"}, {SelectedView::SessionStats, 0, "chat"}},
        {{3, 0, 1, false, "Pilot1"}, {}},
    };
    const Sprache texts;
    for (const Case& c : cases) {
        EXPECT_EQ(DispatchTreeSelection(c.node, texts), c.expected)
            << "level " << c.node.level << " index " << c.node.index << " parent " << c.node.parentIndex << " "
            << c.node.text;
    }
}

// The event log's nodes only where the window adds them; a player of the kill feed's name elsewhere.
TEST(TreeDispatch, OpensTheNodesAddedForTheEventLog) {
    const Sprache texts;
    const NodePosition kills{2, 4, 2, false, "Absch\xFCsse"};
    EXPECT_EQ(DispatchTreeSelection(kills, texts, AddedNode::kSessionKills),
              (TreeSelection{SelectedView::SessionKills, 1, {}}));
    EXPECT_EQ(DispatchTreeSelection(kills, texts), (TreeSelection{SelectedView::SessionStats, 1, "Absch\xFCsse"}));
    EXPECT_EQ(DispatchTreeSelection({2, 4, 0, false, "Absch\xFCsse"}, texts).view, SelectedView::FileStats);
    EXPECT_EQ(DispatchTreeSelection({1, 3, 0, false, "Missionen ohne Sitzung"}, texts, AddedNode::kUntiedMissions),
              (TreeSelection{SelectedView::UntiedKills, -1, {}}));
}

TEST(TreeDispatch, ChatCaptionComesFromTheCurrentTable) {
    testing::TempDir dir;
    // Text k of a language file is key k - 1 of its TEXT section.
    testing::WriteBytes(dir / "Test", testing::JoinLines({"[LENGTH]", "LENGTH=75", "[TEXT]", "58=Unterhaltung"}));
    const Sprache texts("Test", dir.path(), Interaction{});
    ASSERT_EQ(texts.TextById(59), "Unterhaltung");

    EXPECT_EQ(DispatchTreeSelection({2, 1, 1, false, "Unterhaltung"}, texts).view, SelectedView::SessionChat);
    EXPECT_EQ(DispatchTreeSelection({2, 1, 1, false, "Chat"}, texts).view, SelectedView::SessionStats);
}

}  // namespace
}  // namespace aerotally
