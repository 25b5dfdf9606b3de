/*
 * Checks the rules that decide where an export goes and what it holds, without loading a log or
 * writing a file. Two tables cover the ending added to a chosen file name. Two more turn a
 * position in the tree into an export request and check that requests built directly for a
 * selection equal those of the matching node.
 */
#include <gtest/gtest.h>

#include "export/export_rules.h"

namespace aerotally {
namespace {

TEST(ExportRules, LogEndingOnTheFileName) {
    // Only a lower-case ".log" at the end of the file name counts, so ".LOG" gets a second ending
    // and the directory "pilot.log" has no effect. A bare ".log" is kept, although std::filesystem
    // sees no extension in it.
    const std::pair<const char*, const char*> cases[] = {
        {"Auswertung", "Auswertung.log"},
        {"Auswertung.log", "Auswertung.log"},
        {"Auswertung.LOG", "Auswertung.LOG.log"},
        {"Auswertung.log.bak", "Auswertung.log.bak.log"},
        {"a", "a.log"},
        {"log", "log.log"},
        {".log", ".log"},
        {"/home/pilot/Auswertung.log", "/home/pilot/Auswertung.log"},
        {"/home/pilot.log/x", "/home/pilot.log/x.log"},
    };
    for (const auto& [chosen, target] : cases) {
        EXPECT_EQ(WithLogEnding(chosen), std::filesystem::path(target)) << chosen;
    }
}

TEST(ExportRules, HtmlEndingOnTheFileName) {
    // The short form ".htm" does not count as the ending either, so it becomes ".htm.html".
    const std::pair<const char*, const char*> cases[] = {
        {"Abend", "Abend.html"},         {"Abend.html", "Abend.html"},    {"Abend.HTML", "Abend.HTML.html"},
        {"Abend.htm", "Abend.htm.html"}, {"Abend.log", "Abend.log.html"}, {"/srv/www.html/x", "/srv/www.html/x.html"},
    };
    for (const auto& [chosen, target] : cases) {
        EXPECT_EQ(WithHtmlEnding(chosen), std::filesystem::path(target)) << chosen;
    }
}

TEST(ExportRules, NodeDispatchInTestOrder) {
    struct Case {
        NodePosition node;
        ExportRequest request;
    };
    // Index 0 on level 1 is the all-players node, so session n sits at index n + 1: index 4 gives
    // session 3, and a leaf with parent index 3 belongs to session 2.
    const Case cases[] = {
        // Player and chat leaves under sessions 0 and 2.
        {{2, 1, 1, false, "Pilot1"}, {ExportKind::SessionLeaf, 0, "Pilot1"}},
        {{2, 3, 3, false, "Chat"}, {ExportKind::SessionLeaf, 2, "Chat"}},
        // Session nodes, with and without children.
        {{1, 1, 0, true, "Spiel vom: ..."}, {ExportKind::Session, 0, ""}},
        {{1, 4, 0, false, "Spiel vom: ..."}, {ExportKind::Session, 3, ""}},
        // The all-players node: its parent, the root, has index 0, so it fails the leaf test.
        {{1, 0, 0, true, "Gesamtstatistik"}, {ExportKind::Overall, -1, ""}},
        {{1, 0, 0, false, "Gesamtstatistik"}, {ExportKind::Overall, -1, ""}},
        // The root has no parent: index -1, also without children.
        {{0, 0, -1, true, "logfile.log (2)"}, {ExportKind::WholeLog, -1, ""}},
        {{0, 0, -1, false, "logfile.log (0)"}, {ExportKind::WholeLog, -1, ""}},
        // A player under the all-players node.
        {{2, 5, 0, false, "Pilot1"}, {ExportKind::PlayerSessions, -1, "Pilot1"}},
        // Nodes the tree never holds.
        {{2, 0, 1, true, "x"}, {}},
        {{3, 0, 0, false, "x"}, {}},
    };
    for (const auto& [node, request] : cases) {
        EXPECT_EQ(DispatchExport(node), request) << node.level << "/" << node.index << "/" << node.parentIndex;
    }
}

TEST(ExportRules, EachSelectionExportsWhatItsTreeNodeExports) {
    // ExportOfSessionChat gets its name from this table, which must yield "Chat" without a
    // language file for the last row to match.
    const Sprache texts;
    struct Case {
        ExportRequest selected;
        NodePosition node;
    };
    const Case cases[] = {
        {ExportOfRoot(), {0, 0, -1, true, "logfile.log (2)"}},
        {ExportOfAllPlayers(), {1, 0, 0, true, "Gesamtstatistik"}},
        {ExportOfPlayer("Pilot1"), {2, 5, 0, false, "Pilot1"}},
        {ExportOfSession(2), {1, 3, 0, true, "Spiel vom: ..."}},
        {ExportOfSessionLeaf(2, "Pilot1"), {2, 0, 3, false, "Pilot1"}},
        {ExportOfSessionChat(2, texts), {2, 4, 3, false, "Chat"}},
    };
    // Compares whole requests, so kind, session and name must all agree.
    for (const auto& [selected, node] : cases) {
        EXPECT_EQ(selected, DispatchExport(node)) << node.level << "/" << node.index << "/" << node.parentIndex;
    }
}

}  // namespace
}  // namespace aerotally
