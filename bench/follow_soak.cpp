// The soak: a busy server's log written at many times the game's rate, in writes
// cut at random places, with a LOGKEEP restart (the log removed and begun anew)
// in the middle, while `aerotally-cli follow` and the window (offscreen, automatic
// refresh) follow it. At the end every block was printed once, as the finished
// files give it, the window's tree is a fresh load's, and neither follower's
// resident memory grew by more than the text it holds. Prints the figures.
//
//   follow_soak [--rate 1000] [--hours 24] [--dir DIR]

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QTreeView>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/qt_text.h"
#include "bench/child_process.h"
#include "game/game_directory.h"
#include "log/log_lines.h"
#include "log_generator/log_generator.h"
#include "platform/cp1252.h"
#include "platform/file_system.h"
#include "platform/memory_use.h"
#include "platform/settings_file.h"
#include "stats/followed_log.h"

namespace aerotally::bench {
namespace {

using namespace log_generator;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kDumpSeconds = 120;  // the game dumps every player's statistics each two minutes
constexpr std::uint64_t kBytesPerGameHour = std::uint64_t{1} << 20;  // a first guess, measured below

// The game seconds the log spans: its STAT dumps, two minutes apart.
double GameSeconds(const std::string& log) {
    std::size_t dumps = 0;
    std::string_view lastStamp;
    for (std::size_t at = log.find(kSeparator); at != std::string::npos; at = log.find(kSeparator, at + 1)) {
        const std::size_t line = log.rfind('\n', at) + 1;
        const std::string_view stamp = std::string_view(log).substr(line, at - line);
        if (stamp != lastStamp) ++dumps;
        lastStamp = stamp;
    }
    return static_cast<double>(dumps) * kDumpSeconds;
}

// A busy server's log of about `hours` game hours.
std::string BusyServerLog(double hours) {
    LogShape shape;
    shape.minPlayers = 24;
    shape.maxPlayers = 48;
    shape.size = static_cast<std::uint64_t>(hours * kBytesPerGameHour);
    std::string log = GenerateLog(shape);
    shape.size = static_cast<std::uint64_t>(static_cast<double>(shape.size) * hours * 3600 / GameSeconds(log));
    return GenerateLog(shape);
}

// Appends text to path over `seconds`, in writes of random sizes (cut anywhere:
// inside lines, CR LF pairs and blocks), each flushed at once.
void WriteAtRate(const fs::path& path, std::string_view text, double seconds, std::mt19937_64& random) {
    const auto start = Clock::now();
    const double bytesPerSecond = static_cast<double>(text.size()) / seconds;
    std::size_t written = 0;
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    while (written < text.size()) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const auto due = std::min(text.size(), static_cast<std::size_t>(elapsed * bytesPerSecond));
        while (written < due) {
            const std::size_t piece =
                std::min(due - written, std::uniform_int_distribution<std::size_t>(1, 8192)(random));
            if (::write(out, text.data() + written, piece) != static_cast<ssize_t>(piece)) std::abort();
            written += piece;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(out);
}

// What follow prints of each block: its session, time, player and figures.
std::vector<std::string> FollowedOnce(const fs::path& path) {
    FollowedLog log(path, "");
    log.Read();
    std::vector<std::string> blocks;
    log.TakeBlocks(
        [&](const FollowedBlock& block) {
            blocks.push_back((block.session ? std::to_string(*block.session) : "null") + " " + block.time + " " +
                             Cp1252ToUtf8(block.stats.FPlayerName) + " " + std::to_string(block.stats.FScore) + " " +
                             std::to_string(block.stats.FFireBullets));
        },
        [](const PlatformError&) {});
    return blocks;
}

std::vector<std::string> PrintedBlocks(const fs::path& printed) {
    std::vector<std::string> blocks;
    std::ifstream in(printed);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        blocks.push_back((json["session"].is_null() ? "null" : std::to_string(json["session"].get<int>())) + " " +
                         json["time"].get<std::string>() + " " + json["name"].get<std::string>() + " " +
                         std::to_string(json["score"].get<int>()) + " " +
                         std::to_string(json["fireBullets"].get<int>()));
    }
    return blocks;
}

void Flatten(const QAbstractItemModel& model, const QModelIndex& node, int level, std::vector<QString>& out) {
    for (int row = 0; row < model.rowCount(node); ++row) {
        const QModelIndex child = model.index(row, 0, node);
        out.push_back(QString::number(level) + ":" + child.data().toString());
        Flatten(model, child, level + 1, out);
    }
}

void Flatten(const TreeNode& node, int level, std::vector<QString>& out) {
    out.push_back(QString::number(level) + ":" + app::FromCp1252(node.text()));
    for (std::size_t i = 0; i < node.childCount(); ++i) Flatten(node.child(i), level + 1, out);
}

// `aerotally-cli follow LOG` with its output into printed.
pid_t StartFollow(const fs::path& log, const fs::path& printed) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::execl(AEROTALLY_CLI, AEROTALLY_CLI, "follow", log.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// What holding the finished log costs: the resident memory a load of it adds, in a
// process of its own (its text, its line starts and its index).
std::uint64_t HeldByALoad(const fs::path& path) {
    const ChildReport report = RunInChild(
        [&] {
            const std::uint64_t before = StatusBytes("VmRSS:");
            ConsoleLog log;
            log.LoadLogFile(path, Sprache(), Interaction{});
            Report("held", std::to_string(StatusBytes("VmRSS:") - before));
            std::exit(0);
        },
        120);
    const auto held = report.find("held");
    return held == report.end() ? 0 : std::stoull(held->second);
}

// Whether the follower grew by no more than what it holds.
bool PrintMemory(std::string_view who, std::uint64_t before, std::uint64_t after, std::uint64_t peak,
                 std::uint64_t text, std::uint64_t held) {
    const std::uint64_t grown = after > before ? after - before : 0;
    const bool within = grown <= held;
    std::cout << who << ": resident " << Bytes(before) << " -> " << Bytes(after) << " (peak " << Bytes(peak)
              << "), grown " << Bytes(grown) << "; it holds the text (" << Bytes(text) << ") and its index, "
              << Bytes(held) << " in a fresh load: " << (within ? "within" : "MORE") << "\n";
    return within;
}

int Run(int argc, char** argv) {
    double rate = 1000;
    double hours = 24;
    fs::path dir = fs::temp_directory_path() / "aerotally-follow-soak";
    CLI::App options{"Follows a busy server's log written at many times the game's rate."};
    options.add_option("--rate", rate, "times the game's rate");
    options.add_option("--hours", hours, "game hours of the log");
    options.add_option("--dir", dir, "directory for the log and the program directory");
    CLI11_PARSE(options, argc, argv);

    const std::string log = BusyServerLog(hours);
    const double gameSeconds = GameSeconds(log);
    // The restart comes where a session would begin, the one nearest the middle.
    const std::size_t later = log.find(kBeginMarker, log.size() / 2);
    const std::size_t earlier = log.rfind(kBeginMarker, log.size() / 2);
    const std::size_t restart = later == std::string::npos || (earlier != std::string::npos &&
                                                               log.size() / 2 - earlier < later - log.size() / 2)
                                    ? earlier
                                    : later;
    const std::string first = log.substr(0, log.rfind('\n', restart) + 1);
    const std::string second = log.substr(first.size());
    std::cout << "log: " << Bytes(log.size()) << ", " << Fixed(gameSeconds / 3600, 1) << " game hours, written in "
              << Fixed(gameSeconds / rate, 1) << " s, begun anew after " << Bytes(first.size()) << "\n";

    fs::remove_all(dir);
    const fs::path programDir = dir / "programdir";
    fs::create_directories(programDir / "game");
    std::ofstream(programDir / "game" / "il2.exe").flush();
    fs::copy_file(ExecutableDirectory() / "readme Deutsch.txt", programDir / "readme Deutsch.txt");
    std::ofstream(programDir / "aerotally.ini", std::ios::binary)
        << "[SPRACHE]\r\nSPRACHE=Deutsch\r\n[PATH]\r\nIL2=" << GameDirectoryText(programDir / "game") << "\r\n";
    WriteAutoRefresh(programDir, true);
    ::setenv("AEROTALLY_PROGRAM_DIR", programDir.c_str(), 1);
    ::setenv("WINEPREFIX", (programDir / "no-wine-prefix").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const fs::path path = dir / "live.log";
    const fs::path printed = dir / "printed.jsonl";
    std::mt19937_64 random(26);
    const std::size_t opening = std::min<std::size_t>(first.size(), 4096);
    WriteAtRate(path, std::string_view(first).substr(0, opening), 0.01, random);
    const pid_t follow = StartFollow(path, printed);
    QApplication application(argc, argv);
    app::SetUpApplication();
    app::MainWindow window;
    window.startUp(path);
    window.show();
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::uint64_t windowBefore = StatusBytes("VmRSS:");
    const std::uint64_t followBefore = StatusBytes("VmRSS:", follow);

    std::atomic<bool> written{false};
    std::thread writer([&] {
        const double seconds = gameSeconds / rate;
        const double firstShare = static_cast<double>(first.size()) / static_cast<double>(log.size());
        WriteAtRate(path, std::string_view(first).substr(opening), seconds * firstShare, random);
        // The game ends; the next start removes the log (LOGKEEP=0) and writes it anew.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        fs::remove(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        WriteAtRate(path, second, seconds * (1 - firstShare), random);
        written = true;
    });
    const auto start = Clock::now();
    while (!written) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double writing = std::chrono::duration<double>(Clock::now() - start).count();
    writer.join();
    // Two looks of each follower after the last write.
    for (const auto until = Clock::now() + std::chrono::seconds(3); Clock::now() < until;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const std::uint64_t windowAfter = StatusBytes("VmRSS:");
    const std::uint64_t windowPeak = StatusBytes("VmHWM:");
    const std::uint64_t followAfter = StatusBytes("VmRSS:", follow);
    const std::uint64_t followPeak = StatusBytes("VmHWM:", follow);
    ::kill(follow, SIGTERM);
    int status = 0;
    ::waitpid(follow, &status, 0);

    const fs::path firstFile = dir / "first.log";
    std::ofstream(firstFile, std::ios::binary) << first;
    std::vector<std::string> expected = FollowedOnce(firstFile);
    const std::vector<std::string> afterRestart = FollowedOnce(path);
    expected.insert(expected.end(), afterRestart.begin(), afterRestart.end());
    const std::vector<std::string> got = PrintedBlocks(printed);
    std::size_t same = 0;
    while (same < got.size() && same < expected.size() && got[same] == expected[same]) ++same;

    ConsoleLog fresh;
    fresh.LoadLogFile(path, Sprache(), Interaction{});
    std::vector<QString> freshTree;
    if (fresh.tree()) Flatten(*fresh.tree(), 0, freshTree);
    std::vector<QString> shownTree;
    const auto& model = *window.findChild<QTreeView*>(QStringLiteral("TreeView1"))->model();
    Flatten(model, {}, 0, shownTree);

    const bool blocksOk = got == expected;
    const bool treeOk = shownTree == freshTree;
    std::cout << "written in " << Fixed(writing, 1) << " s\n"
              << "follow: " << got.size() << " blocks printed of " << expected.size() << ", the first " << same
              << " as the finished files give them" << (blocksOk ? "" : ": DIFFERENT") << "; ended with status "
              << (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) << "\n"
              << "window: " << shownTree.size() << " tree nodes, " << (treeOk ? "those of" : "NOT those of")
              << " a fresh load (" << freshTree.size() << ")\n";
    const std::uint64_t held = HeldByALoad(path);
    const bool followWithin = PrintMemory("follow", followBefore, followAfter, followPeak, second.size(), held);
    const bool windowWithin = PrintMemory("window", windowBefore, windowAfter, windowPeak, second.size(), held);
    const bool memoryOk = followWithin && windowWithin;
    return blocksOk && treeOk && memoryOk && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace aerotally::bench

int main(int argc, char** argv) {
    // The window runs in this process: with the program's allocator settings, as
    // app/main.cpp makes them. Without, glibc's thresholds, raised when the generator's
    // first draft of the log is freed, keep what the window frees resident (2.4 MiB of
    // free heap in a run), and the window seems to grow by more than it holds.
    aerotally::ReturnFreedMemoryPromptly();
    return aerotally::bench::Run(argc, argv);
}
