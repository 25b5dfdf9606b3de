/*
 * Checks what SessionChatView takes from a console log: which lines count as chat, how each is
 * formatted and where a session's view stops. Each test hands literal log lines to the fixture's
 * Load, asks for a view by session index and compares its lines with a written-out list.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "stats/chat_view.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::EndLine;

constexpr CharFormat kMessage{8, {0, 0, 0}, false, false};
constexpr CharFormat kSystem{8, {221, 0, 0}, false, false};

class ChatViewTest : public ::testing::Test {
protected:
    // The result refers to log_, so a second call in the same test changes the log behind the
    // first reference.
    const ConsoleLog& Load(const std::vector<std::string>& lines) {
        log_ = testing::LoadLogLines(dir_, lines);
        return log_;
    }

    testing::TempDir dir_;
    ConsoleLog log_;
};

TEST_F(ChatViewTest, MessagesOfASessionUpToTheNextBeginMarker) {
    // Chat text starts after the first "Chat: " including its blank, so "Chat: Chat: twice" keeps
    // its second "Chat: ", and a line with nothing after the blank still counts.
    std::vector<std::string> lines{
        "[7:59:00 PM] Chat: before every session",
        BeginLine("Sep 25, 2003 8:00:00 PM"),
        "[8:01:12 PM] Chat: Pilot1: Hallo",
        "[8:01:13 PM] Chat: --- Pilot2 has joined",
        "[8:01:14 PM] Chat:no blank, no chat",
        "[8:01:15 PM] Pilot1 Chat: Chat: twice",
        "Chat: ",
    };
    Append(lines, testing::StatBlockLines("8:03:07 PM", "Pilot1"));
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    lines.push_back("[8:46:00 PM] Chat: after the END line");
    lines.push_back(BeginLine("Sep 26, 2003 8:00:00 PM"));
    lines.push_back(EndLine("Sep 26, 2003 8:30:00 PM"));
    lines.push_back(BeginLine("Sep 27, 2003 8:00:00 PM"));
    lines.push_back("[8:01:00 PM] Chat: last session");
    lines.push_back(EndLine("Sep 27, 2003 8:30:00 PM"));
    lines.push_back("[8:31:00 PM] Chat: ---to the end of the log");
    const auto& log = Load(lines);

    auto first = SessionChatView(log, 0);
    EXPECT_EQ(first.alignment, Alignment::Left);
    // Text that begins with three hyphens is shown unchanged in the system format; other text gets
    // a leading tab. The END line does not stop the view, so the 8:46 message still belongs to
    // session 0.
    EXPECT_EQ(first.lines, (std::vector<TextLine>{
                               {"\tPilot1: Hallo", kMessage},
                               {"--- Pilot2 has joined", kSystem},
                               {"\tChat: twice", kMessage},
                               {"\t", kMessage},
                               {"\tafter the END line", kMessage},
                           }));
    // A session without chat gives an empty view, not an error.
    EXPECT_TRUE(SessionChatView(log, 1).lines.empty());
    EXPECT_EQ(SessionChatView(log, 2).lines, (std::vector<TextLine>{
                                                 {"\tlast session", kMessage},
                                                 {"---to the end of the log", kSystem},
                                             }));
    // The sessions are numbered 0 to 2, so 3 is the first index out of range.
    EXPECT_THROW((void)SessionChatView(log, 3), ListIndexError);
}

TEST_F(ChatViewTest, OnlyTheChatTextOfAChatLineCanEndTheView) {
    const std::string marker = "------------ BEGIN log session -------------";
    const auto& log = Load({
        BeginLine("Sep 25, 2003 8:00:00 PM"),
        "[8:01:00 PM] Chat: one",
        // The marker before "Chat: " opens a session but does not end the chat.
        "[Sep 25, 2003 8:02:00 PM] " + marker + " Chat: two",
        "[8:03:00 PM] Chat: three",
        // Here the chat text holds it: shown (as a system message: it begins with
        // hyphens), then the view ends.
        "[8:04:00 PM] Chat: " + marker,
        "[8:05:00 PM] Chat: not shown",
    });
    // The BEGIN line and both chat lines with the marker open a session each, wherever in the line
    // the marker stands.
    ASSERT_EQ(log.sessions().size(), 3u);
    std::vector<std::string> texts;
    for (const auto& line : SessionChatView(log, 0).lines) texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"\tone", "\ttwo", "\tthree", marker}));
}

}  // namespace
}  // namespace aerotally
