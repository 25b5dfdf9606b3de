// Writes small logs of the kinds the tests build, each a few kilobytes, as seeds
// for the load fuzzer: write_seed_logs DIRECTORY.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

using namespace aerotally::testing;
using Lines = std::vector<std::string>;

struct SeedLog {
    const char* name;
    std::string bytes;
};

BlockValues Scored(int score, int aircraft) {
    BlockValues values;
    values.score = score;
    values.enemy[0] = aircraft;
    values.ammo = {400, 120, 80, 4, 1, 2, 1};
    return values;
}

// Two sessions as the game writes them: chat, two dumps of two players, END lines.
Lines TwoSessions() {
    Lines lines{"[8:00:01 PM] Server started", BeginLine("Sep 25, 2003 8:01:07 PM"), "[8:01:12 PM] Chat: Pilot1: Hallo",
                "[8:01:20 PM] Chat: --- Pilot2 joins the game"};
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", Scored(10, 1)));
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot2", Scored(0, 0)));
    lines.push_back(std::string("[8:03:07 PM] ") + kSep);
    Append(lines, StatBlockLines("8:05:07 PM", "Pilot1", Scored(25, 2)));
    Append(lines, StatBlockLines("8:05:07 PM", "Pilot2", Scored(-5, 0)));
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    lines.push_back(BeginLine("26.09.2003 21:00:00"));
    Append(lines, StatBlockLines("9:02:00 PM", "Pilot2", Scored(40, 3)));
    lines.push_back(EndLine("26.09.2003 21:30:00"));
    return lines;
}

// No END line: the session runs to the file's end, the last block cut short.
Lines CutOffBlock() {
    Lines lines{BeginLine("Dec 31, 2003 11:58:00 PM")};
    Append(lines, StatBlockLines("11:59:00 PM", "Late Pilot", Scored(5, 0)));
    Lines cut = StatBlockLines("12:01:00 AM", "Late Pilot", Scored(7, 1));
    cut.resize(9);
    Append(lines, cut);
    return lines;
}

// What the game has written of a log when a read comes: the last block cut inside
// a line's value, and cut between the CR and the LF of a line.
std::string CutInALine() {
    const std::string text = JoinLines(TwoSessions());
    return text.substr(0, text.rfind("Hit Air Bullets") + 20);
}
std::string CutBetweenCrAndLf() {
    const std::string text = JoinLines(TwoSessions());
    return text.substr(0, text.rfind("\r\n", text.rfind("Fire Roskets")) + 1);
}

// A session of chat only, one without anything, and a separator on the last line.
Lines ChatOnly() {
    return {BeginLine("Jan 2, 2004 1:00:00 AM"), "[1:00:05 AM] Chat: A: one",
            "[1:00:09 AM] Chat: ---system",      EndLine("Jan 2, 2004 1:10:00 AM"),
            BeginLine("Jan 2, 2004 1:20:00 AM"), std::string("[1:21:00 AM] ") + kSep};
}

// Values that are no numbers, a block without State line, odd names and stamps.
Lines OddBlocks() {
    Lines lines{BeginLine("Feb 29, 2004 12:00:00 PM")};
    Lines block = StatBlockLines("12:02:00 PM", "Name: \tnested", Scored(3, 1));
    block[2] = "[12:02:00 PM] Score: \tabc";
    Append(lines, block);
    BlockValues stateless = Scored(2, 0);
    stateless.state = nullptr;
    Append(lines, StatBlockLines("12:02:00 PM", " \t ", stateless));
    Append(lines, StatBlockLines("xx:02:00 PM", "Hour", Scored(1, 0)));
    lines.push_back("] no stamp [12:03:00 PM] -------------- END log session -------------");
    return lines;
}

// The same session with LF, lone CR and a NUL that ends the text.
std::string MixedBreaks() {
    std::string bytes = BeginLine("Mar 1, 2004 7:00:00 PM") + "\n";
    for (const auto& line : StatBlockLines("7:02:00 PM", "Crlf", Scored(4, 1))) bytes += line + "\r";
    bytes += EndLine("Mar 1, 2004 7:30:00 PM") + "\n\r";
    bytes += std::string("after\0", 6) + BeginLine("Mar 1, 2004 8:00:00 PM");
    return bytes;
}

// What an export writes: stamps "[00:00:00]" and tabs, a final separator, a made END line.
Lines Exported() {
    Lines lines{BeginLine("Sep 25, 2003 8:01:07 PM"), "[8:01:12 PM] Chat: Pilot1: Hallo"};
    for (auto line : StatBlockLines("00:00:00", "Pilot1", Scored(25, 2))) {
        line.replace(line.find("] "), 2, "]\t");
        lines.push_back(line);
    }
    lines.push_back(std::string("[00:00:00]\t") + kSep);
    lines.push_back("[25.09.2003 20:45:12] -------------- END log session -------------");
    return lines;
}

// Enough sessions for the exports over every session to share them out among
// workers, some with a player, each with a chat line.
Lines ManySessions() {
    Lines lines;
    for (int i = 0; i < 33; ++i) {
        const std::string clock = std::to_string(1 + i % 12) + ":0" + std::to_string(i % 10) + ":00 PM";
        lines.push_back(BeginLine("Apr 3, 2004 " + clock));
        lines.push_back("[" + clock + "] Chat: P" + std::to_string(i) + ": hi");
        if (i % 11 == 0) Append(lines, StatBlockLines(clock, "P" + std::to_string(i), Scored(i, i % 3)));
        lines.push_back(EndLine("Apr 3, 2004 " + clock));
    }
    return lines;
}

// More players in one session than the fuzzer asks about.
Lines Crowd() {
    Lines lines{BeginLine("Apr 4, 2004 1:00:00 AM")};
    for (int i = 0; i < 10; ++i) Append(lines, StatBlockLines("0", "C" + std::to_string(i), Scored(10 - i, i % 2)));
    lines.push_back(EndLine("Apr 4, 2004 1:30:00 AM"));
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_seed_logs DIRECTORY\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    const std::vector<SeedLog> seeds{
        {"two_sessions.log", JoinLines(TwoSessions())},
        {"cut_off_block.log", JoinLines(CutOffBlock())},
        {"cut_in_a_line.log", CutInALine()},
        {"cut_between_cr_and_lf.log", CutBetweenCrAndLf()},
        {"chat_only.log", JoinLines(ChatOnly())},
        {"odd_blocks.log", JoinLines(OddBlocks())},
        {"mixed_breaks.log", MixedBreaks()},
        {"exported.log", JoinLines(Exported())},
        {"many_sessions.log", JoinLines(ManySessions())},
        {"crowd.log", JoinLines(Crowd())},
    };
    for (const auto& seed : seeds) WriteBytes(directory / seed.name, seed.bytes);
    return 0;
}
