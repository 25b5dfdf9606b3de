// aerotally-cli follow beside a log the test writes to, through a POSIX pipe; the
// command itself is the same on Windows.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::BlockValues;
using testing::StatBlockLines;

// aerotally-cli follow running beside the test, its stdout read line by line, its
// stderr written into a file.
class Follower {
public:
    // Starts the command at once. The child sends stderr to the given file, emptied first, and
    // stdout into the pipe; the parent keeps only the read end, so it sees the end of the output
    // when the child exits.
    explicit Follower(const std::vector<std::string>& arguments, const std::filesystem::path& errors = "/dev/null") {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            const int error = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(error, STDERR_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // execv wants pointers to non-const char and a null pointer at the end. The pointers
            // lead into the caller's strings, which the child has as its own copy after fork.
            std::vector<char*> argv{const_cast<char*>(AEROTALLY_CLI), const_cast<char*>("follow")};
            for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(AEROTALLY_CLI, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~Follower() {
        // Runs also when a failed ASSERT leaves the test early, so no process stays behind. The
        // check matters: kill with -1 would signal every process it may reach. waitpid then clears
        // the killed child from the process table.
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    // The object owns a process and a descriptor; a copy would kill and close them twice.
    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;

    // The next line printed, or nothing when none comes within the time.
    std::optional<nlohmann::json> NextLine(std::chrono::milliseconds within = std::chrono::seconds(10)) {
        // One deadline for the whole call, so output that arrives in small pieces cannot extend
        // the wait.
        const auto until = std::chrono::steady_clock::now() + within;
        for (;;) {
            // Looks in the buffer before reading, since one read may have brought several lines.
            // The rest after the newline stays for the next call.
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return nlohmann::json::parse(line);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd ready{out_, POLLIN, 0};
            // poll waits only for the time that is left, and gives 0 when it passes without
            // output.
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t got = ::read(out_, chunk, sizeof chunk);
            // The end of the output also gives nothing, so an empty result alone does not tell
            // whether the command is still running.
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Nobody reads the output any more.
    void CloseOutput() {
        ::close(out_);
        // Keeps the destructor from closing the same descriptor number again.
        out_ = -1;
    }

    // The exit status once the command ended by itself (after signal, when one is
    // given), or -1 when it did not end within the time.
    int Ended(std::optional<int> signal = std::nullopt, std::chrono::seconds within = std::chrono::seconds(10)) {
        if (signal) ::kill(child_, *signal);
        for (auto until = std::chrono::steady_clock::now() + within; std::chrono::steady_clock::now() < until;) {
            int status = 0;
            // WNOHANG makes waitpid return at once while the child still runs, so the loop can
            // keep to its time limit.
            if (::waitpid(child_, &status, WNOHANG) == child_) {
                // The child has been collected and its number may be reused, so the destructor
                // must not signal it.
                child_ = -1;
                // A death by signal is kept apart from a normal exit: an unhandled SIGTERM, number
                // 15, would give 143, not 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // child_ is left set here, so the destructor still kills the command.
        return -1;
    }

private:
    // -1 while there is no child to signal or wait for.
    pid_t child_ = -1;
    int out_ = -1;
    // Output read but not yet handed out; it may end in the middle of a line.
    std::string buffer_;
};

// The tests play the game's part: they write to the log in pieces while a Follower reads what the
// command prints.
class CliFollowTest : public ::testing::Test {
protected:
    // The stream is closed on return, so the bytes are in the file by then. Binary mode keeps CR
    // LF as given and lets a test stop a write at any byte.
    void AppendText(std::string_view text) {
        std::ofstream out(log_, std::ios::binary | std::ios::app);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    static std::string Block(std::string_view stamp, std::string_view name, int score) {
        // The score tells the blocks apart in the output. The last ammo value, 12, comes back as
        // hitBombs, and the first two, 10 and 5, fit the accuracy of 50.0 expected below.
        BlockValues values;
        values.score = score;
        values.ammo = {10, 5, 4, 0, 0, 3, 12};
        return testing::JoinLines(StatBlockLines(stamp, name, values));
    }

    testing::TempDir dir_;
    std::filesystem::path log_ = dir_ / "logfile.log";
    std::filesystem::path errors_ = dir_ / "errors.txt";
};

TEST_F(CliFollowTest, PrintsTheBlocksInTheFileThenEachWholeBlockTheGameAdds) {
    testing::WriteBytes(log_, "[8:00:00 PM] " + Block("7:59:00 PM", "Early", 1) +
                                  testing::JoinLines({BeginLine("Sep 25, 2003 8:01:07 PM")}) +
                                  Block("8:03:07 PM", "Pilot1", 10));
    Follower follow({log_.string()});
    auto early = follow.NextLine();
    ASSERT_TRUE(early);
    EXPECT_TRUE((*early)["session"].is_null());  // before any session
    auto first = follow.NextLine();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["session"], 0);
    EXPECT_EQ((*first)["time"], "20:03:07");
    EXPECT_EQ((*first)["name"], "Pilot1");
    EXPECT_EQ((*first)["score"], 10);
    EXPECT_DOUBLE_EQ((*first)["bulletAccuracy"].get<double>(), 50.0);

    // A block the game is still writing, up to the middle of its last line, is not
    // printed until it is whole.
    const std::string block = Block("8:05:07 PM", "Pilot1", 11);
    // The cut leaves "1" of "12" in the file, which could pass for a complete number; hitBombs
    // being 12 at the end shows that the command waited for the rest.
    const std::size_t cut = block.size() - 3;  // inside "12\r\n"
    AppendText(block.substr(0, cut));
    // Silence is the expected result, so this wait always takes its full time.
    EXPECT_FALSE(follow.NextLine(std::chrono::milliseconds(2500)));
    AppendText(block.substr(cut));
    auto second = follow.NextLine();
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["score"], 11);
    EXPECT_EQ((*second)["hitBombs"], 12);
}

TEST_F(CliFollowTest, NewAndPlayerLeaveOutTheBlocksBeforeAndOtherPlayers) {
    testing::WriteBytes(log_,
                        testing::JoinLines({BeginLine("Sep 25, 2003 8:01:07 PM")}) + Block("8:03:07 PM", "Pilot2", 3));
    Follower follow({log_.string(), "--new", "--player", "Pilot2"});
    // If the text below were added before the first read, it would count as old and be left out by
    // --new.
    std::this_thread::sleep_for(std::chrono::seconds(2));  // time to read the file as it is
    AppendText(Block("8:05:07 PM", "Pilot1", 5) + testing::JoinLines({BeginLine("Sep 25, 2003 9:01:07 PM")}) +
               Block("9:03:07 PM", "Pilot2", 7) + "[9:04:00 PM] Chat: bye\r\n");
    // The first line printed must already be the 9:03 block: the old Pilot2 block and the new
    // Pilot1 block would have come before it.
    auto line = follow.NextLine();
    ASSERT_TRUE(line);
    // The session from the skipped part still counts, so the second BEGIN line opens session 1.
    EXPECT_EQ((*line)["session"], 1);
    EXPECT_EQ((*line)["name"], "Pilot2");
    EXPECT_EQ((*line)["score"], 7);
}

TEST_F(CliFollowTest, WritesCutInsideLinesBetweenCrAndLfAndInsideBlocksLoseNoBlock) {
    testing::WriteBytes(log_, "");
    Follower follow({log_.string()}, errors_);
    std::string text =
        testing::JoinLines({BeginLine("Sep 25, 2003 8:01:07 PM")}) + Block("8:03:07 PM", "Pilot1", 1) +
        Block("8:03:07 PM", "Pilot2", 2) +
        testing::JoinLines({testing::EndLine("Sep 25, 2003 8:45:12 PM"), BeginLine("Sep 25, 2003 9:01:07 PM")}) +
        Block("9:03:07 PM", "Pilot1", 3) + Block("9:03:07 PM", "Pilot2", 4);
    // Each cut is a byte offset at which one write ends and the next begins. The search for "Hit
    // Air Bullets" starts at 9:03:07 to find a block of the second session.
    std::vector<std::size_t> cuts{text.find("Enemy Ship Ki") + 11,  // inside a line of a block
                                  text.find("\r\n[8:03:07 PM] Name: \tPilot2") + 1,  // between CR and LF
                                  text.find("Pilot2") + 3,  // inside a Name line
                                  text.find("] -------------- END") - 3,
                                  text.find("Hit Air Bullets", text.find("9:03:07")),
                                  text.size() - 1};  // before the last LF
    // The loop below needs rising offsets: with a smaller one after a larger, cut - written would
    // wrap around to a huge length.
    std::sort(cuts.begin(), cuts.end());
    std::size_t written = 0;
    for (std::size_t cut : cuts) {
        AppendText(std::string_view(text).substr(written, cut - written));
        written = cut;
        // Gives the command time to read the file in this unfinished state; without the pause
        // several pieces could arrive as one.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    // Only the last LF is still missing here, and it completes the last block.
    AppendText(std::string_view(text).substr(written));
    std::vector<std::pair<int, int>> printed;  // session, score
    // The command does not end by itself, so three seconds without a line count as the end of the
    // output.
    while (auto line = follow.NextLine(std::chrono::seconds(3)))
        printed.emplace_back((*line)["session"], (*line)["score"]);
    // Four blocks, each exactly once and in file order, with the session number rising at the
    // second BEGIN line.
    EXPECT_EQ(printed, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 3}, {1, 4}}));
    EXPECT_EQ(testing::ReadBytes(errors_), "");
}

TEST_F(CliFollowTest, AMissingLogIsWaitedForAndASignalEndsTheCommandQuietly) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // The first round leaves its log behind, and the second must start without one too.
        std::filesystem::remove(log_);
        Follower follow({log_.string()}, errors_);
        // Long enough for the command to meet the missing file before it appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        testing::WriteBytes(log_, "[8:00:00 PM] Chat: --- Pilot1 joins the game.\r\n");  // no session yet
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        AppendText(testing::JoinLines({BeginLine("Sep 25, 2003 8:01:07 PM")}) + Block("8:03:07 PM", "Pilot1", 10));
        const auto line = follow.NextLine();
        ASSERT_TRUE(line);
        EXPECT_EQ((*line)["score"], 10);
        // The command has to handle the signal itself: an unhandled SIGINT, number 2, would give
        // 130.
        EXPECT_EQ(follow.Ended(signal), 0);
        EXPECT_EQ(testing::ReadBytes(errors_), "");  // not even the message that no session was found
    }
}

TEST_F(CliFollowTest, AClosedOutputPipeEndsTheCommandQuietly) {
    // There is no block yet, so nothing is due to be printed before the pipe is closed.
    testing::WriteBytes(log_, testing::JoinLines({BeginLine("Sep 25, 2003 8:01:07 PM")}));
    Follower follow({log_.string()}, errors_);
    // This was the only read end, since the child closed its own copy, so the next write into the
    // pipe fails.
    follow.CloseOutput();
    AppendText(Block("8:03:07 PM", "Pilot1", 10));
    // No signal is sent: the failed write alone must end the command, and with status 0, not with
    // 141 as an unhandled SIGPIPE would give.
    EXPECT_EQ(follow.Ended(), 0);
    EXPECT_EQ(testing::ReadBytes(errors_), "");
}

// The game's event log: waited for, each event once, a line only when whole, and a
// file the game starts anew from its start.
TEST_F(CliFollowTest, EventsPrintsEachWholeEventOnceAndFollowsAFileStartedAnew) {
    const auto events = dir_ / "eventlog.lst";
    Follower follow({"--events", events.string()}, errors_);  // before the file is there
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The second line stops inside "connected", so only the mission line is whole.
    testing::WriteBytes(events, "[Sep 15, 2013 8:00:00 PM] Mission: a.mis is Playing\r\n[8:00:01 PM] A has con");
    auto header = follow.NextLine();
    ASSERT_TRUE(header);
    EXPECT_EQ((*header)["kind"], "missionPlaying");
    EXPECT_FALSE(follow.NextLine(std::chrono::milliseconds(2500)));  // the line is not whole yet
    {
        // The inner block closes the stream, which puts the text into the file before the next
        // wait.
        std::ofstream out(events, std::ios::binary | std::ios::app);
        out << "nected\r\n[8:00:02 PM] A:Yak-3 in flight at 1.0 2.0\r\n";
    }
    auto connected = follow.NextLine();
    ASSERT_TRUE(connected);
    EXPECT_EQ((*connected)["kind"], "connected");
    // Line numbers count from 0, and the line written in two parts keeps its single number.
    EXPECT_EQ((*connected)["line"], 1);
    auto inFlight = follow.NextLine();
    ASSERT_TRUE(inFlight);
    EXPECT_EQ((*inFlight)["kind"], "inFlight");
    EXPECT_FALSE(follow.NextLine(std::chrono::milliseconds(1500)));  // nothing twice

    // The new content is shorter than what was read before and replaces it, so reading on from the
    // old position would find nothing.
    testing::WriteBytes(events, "[8:10:00 PM] B has connected\r\n");
    auto restarted = follow.NextLine();
    ASSERT_TRUE(restarted);
    // The count starts again with the new file.
    EXPECT_EQ((*restarted)["line"], 0);
    EXPECT_EQ((*restarted)["actor"]["name"], "B");
    EXPECT_EQ(follow.Ended(SIGTERM), 0);
    EXPECT_EQ(testing::ReadBytes(errors_), "");
}

}  // namespace
}  // namespace aerotally

#endif  // _WIN32
