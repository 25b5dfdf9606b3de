// window_benchmark: the desktop program on the generated logs of four shapes, as
// a user meets it; the fourth a log with the event log of the same evening beside
// it in the game's folder, which the window opens with it. It starts the real window on each log (offscreen, and on an
// X display: the current one, or a virtual one from xvfb-run when there is
// none), pinned to 2 CPUs and on all CPUs, and prints in one table the window's
// load (from the process start until the load has returned) beside the core's
// load of the same file (no window; of a pair both files, tied), their ratio and the goal
// 1.25 x core + 0.15 s; the window's peak memory beside the file's size; and the
// time to select each kind of node, to expand the root, to load another log
// after this one and to close the window.
//
//   window_benchmark                          every shape, 3 runs of each
//   window_benchmark --shapes short --repeats 5 --cpus 2 --platforms offscreen
//
// Each figure is the median of the runs, with their range where it spreads.

#include <sched.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/window_child.h"
#include "game/event_log_config.h"
#include "game/game_directory.h"
#include "log_generator/log_generator.h"
#include "log_generator/log_pair.h"
#include "platform/file_system.h"
#include "platform/memory_use.h"

namespace aerotally::bench {
namespace {

using namespace log_generator;

namespace fs = std::filesystem;

struct Shape {
    std::string name;
    std::string title;
    LogShape shape;
    std::uint64_t eventsSize = 0;  // above 0: with the event log of the same evening
};

std::vector<Shape> Shapes() {
    LogShape standard;
    standard.size = std::uint64_t{1} << 30;
    LogShape busy;
    busy.size = std::uint64_t{200} << 20;
    busy.minMinutes = 5;
    busy.maxMinutes = 15;
    busy.minPlayers = 2;
    busy.maxPlayers = 12;
    LogShape brief;
    brief.size = std::uint64_t{300} << 20;
    brief.minMinutes = brief.maxMinutes = 1;
    brief.minPlayers = 1;
    brief.maxPlayers = 3;
    return {{"default", "1 GiB, default shape", standard},
            {"busy", "200 MiB, 5-15 min sessions, 2-12 players", busy},
            {"short", "300 MiB, 1 min sessions, 1-3 players", brief},
            {"pair", "1 GiB with its 1 GiB event log", standard, standard.size}};
}

struct ShapeFiles {
    fs::path log;
    fs::path events;  // empty without
};

// Written once and kept: the same shape gives the same bytes. A pair lies in a
// game folder whose conf.ini names the event log, as the program prepares the
// game, so that the window opens both as a user's would.
ShapeFiles WrittenFiles(const fs::path& dir, const Shape& shape) {
    ShapeFiles files{dir / ("aerotally-window-" + shape.name + ".log"), {}};
    if (shape.eventsSize > 0) {
        const fs::path game = dir / ("aerotally-window-" + shape.name);
        fs::create_directories(game);
        WriteEventLogKeys(GameDirectoryText(game), {.on = true});
        files = {game / "console.log", game / std::string(kDefaultEventLogFile)};
    }
    if (fs::exists(files.log) && (files.events.empty() || fs::exists(files.events))) return files;
    std::cerr << "writing " << files.log << " ..." << std::endl;
    const auto partial = [](fs::path path) { return path += ".partial"; };
    {
        std::ofstream log(partial(files.log), std::ios::binary | std::ios::trunc);
        const LogSink logSink = [&](std::string_view chunk) {
            log.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        };
        if (files.events.empty()) {
            GenerateLog(shape.shape, logSink);
        } else {
            std::ofstream events(partial(files.events), std::ios::binary | std::ios::trunc);
            GenerateLogPair(shape.shape, shape.eventsSize, logSink, [&](std::string_view chunk) {
                events.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            });
        }
    }
    if (!files.events.empty()) fs::rename(partial(files.events), files.events);
    fs::rename(partial(files.log), files.log);
    return files;
}

std::uint64_t SizeOf(const ShapeFiles& files) {
    return fs::file_size(files.log) + (files.events.empty() ? 0 : fs::file_size(files.events));
}

// A program directory whose settings know the language and the game, so that
// the start asks nothing, with the readme the start shows.
fs::path PreparedProgramDirectory(const fs::path& dir) {
    fs::path programDir = dir / "aerotally-window-programdir";
    const fs::path game = programDir / "game";
    fs::create_directories(game);
    std::ofstream(game / "il2.exe").flush();
    for (const char* file : {"readme Deutsch.txt", "sample.log"}) {
        fs::copy_file(ExecutableDirectory() / file, programDir / file, fs::copy_options::overwrite_existing);
    }
    std::ofstream(programDir / "aerotally.ini", std::ios::binary | std::ios::trunc)
        << "[SPRACHE]\r\nSPRACHE=Deutsch\r\n[PATH]\r\nIL2=" << GameDirectoryText(game) << "\r\n";
    return programDir;
}

// The CPUs a run may use: the first two this process may use, or all of them.
cpu_set_t ChosenCpus(const std::string& cpus) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ::sched_getaffinity(0, sizeof allowed, &allowed);
    if (cpus == "all") return allowed;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    int wanted = std::stoi(cpus);
    for (int cpu = 0; cpu < CPU_SETSIZE && wanted > 0; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, &chosen);
        --wanted;
    }
    return chosen;
}

struct Run {
    std::string platform;  // offscreen or x11
    std::string cpus;  // a count or "all"
    fs::path programDir;
};

// Starts this program again as a child of the given kind; its clock starts just before the exec.
ChildReport RunChild(const Run& run, const std::vector<std::string>& arguments) {
    return RunInChild(
        [&] {
            const cpu_set_t cpus = ChosenCpus(run.cpus);
            ::sched_setaffinity(0, sizeof cpus, &cpus);
            ::setenv("QT_QPA_PLATFORM", run.platform == "x11" ? "xcb" : "offscreen", 1);
            ::setenv("AEROTALLY_PROGRAM_DIR", run.programDir.c_str(), 1);
            ::setenv("WINEPREFIX", (run.programDir / "no-wine-prefix").c_str(), 1);
            std::vector<std::string> all{"window_benchmark"};
            all.insert(all.end(), arguments.begin(), arguments.end());
            all.push_back("--spawned-at=" + std::to_string(MonotonicNanoseconds()));
            std::vector<char*> argv;
            for (std::string& argument : all) argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv("/proc/self/exe", argv.data());
            std::_Exit(127);
        },
        600);
}

// The runs of one shape on one platform and CPU set: every key's values in run order.
using Figures = std::map<std::string, std::vector<double>, std::less<>>;

Figures Measure(const Run& run, const ShapeFiles& files, int repeats) {
    Figures figures;
    std::vector<std::string> coreArguments{"--child=core", "--log=" + files.log.string()};
    if (!files.events.empty()) coreArguments.push_back("--events=" + files.events.string());
    for (int i = 0; i < repeats; ++i) {
        // Core and window take turns, so that the machine's load falls on both alike.
        ChildReport core = RunChild(run, coreArguments);
        ChildReport window = RunChild(run, {"--child=window", "--log=" + files.log.string(),
                                            "--other=" + (run.programDir / "sample.log").string()});
        for (const ChildReport* report : {&core, &window}) {
            if (report->contains("end")) std::cerr << "  child: " << report->at("end") << "\n";
            for (const auto& [key, value] : *report) {
                if (key != "end") figures[key].push_back(std::stod(value));
            }
        }
    }
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median, with the runs' range when they spread by more than a tenth.
std::string Shown(const Figures& figures, std::string_view key, int decimals, double scale = 1) {
    const auto found = figures.find(key);
    if (found == figures.end() || found->second.empty()) return "-";
    const auto& values = found->second;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double median = Median(values);
    std::string text = Fixed(median * scale, decimals);
    if (*high - *low > 0.1 * median)
        text += " (" + Fixed(*low * scale, decimals) + "-" + Fixed(*high * scale, decimals) + ")";
    return text;
}

double MedianOf(const Figures& figures, std::string_view key) {
    const auto found = figures.find(key);
    return found == figures.end() || found->second.empty() ? 0 : Median(found->second);
}

struct Row {
    const Shape* shape;
    std::string cpus;
    std::uint64_t fileSize;
    Figures figures;
};

void PrintTables(const std::string& platform, const std::vector<Row>& rows, int repeats) {
    std::cout << "\n### The window on " << platform << " (median of " << repeats << " runs, range in brackets)\n\n"
              << "| log | CPUs | core load (s) | window load (s) | ratio | goal 1.25 x core + 0.15 (s) | "
                 "the same load again, in the running window (s) | "
                 "window peak | file | peak / file | peak above idle / file | core peak / file |\n"
              << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        const double core = MedianOf(row.figures, "core load");
        const double window = MedianOf(row.figures, "load");
        const double goal = 1.25 * core + 0.15;
        const double peak = MedianOf(row.figures, "peak");
        const double idle = MedianOf(row.figures, "idle rss");
        const auto file = static_cast<double>(row.fileSize);
        std::cout << "| " << row.shape->title << " | " << row.cpus << " | " << Shown(row.figures, "core load", 3)
                  << " | " << Shown(row.figures, "load", 3) << " | " << Fixed(core > 0 ? window / core : 0, 2) << " | "
                  << Fixed(goal, 3) << (window <= goal ? " met" : " MISSED") << " | "
                  << Shown(row.figures, "load again", 3) << " | " << Bytes(static_cast<std::uint64_t>(peak)) << " | "
                  << Bytes(row.fileSize) << " | " << Fixed(peak / file, 2) << " | " << Fixed((peak - idle) / file, 2)
                  << " | " << Fixed(MedianOf(row.figures, "core peak") / file, 2) << " |\n";
    }
    const std::vector<std::pair<std::string, std::string>> columns{{"select root", "root"},
                                                                   {"select Gesamtstatistik", "Gesamtstatistik"},
                                                                   {"select file player", "player over the file"},
                                                                   {"chart tab", "his chart's tab"},
                                                                   {"select session", "largest session"},
                                                                   {"select session player", "its player"},
                                                                   {"select kill feed", "its Absch\u00fcsse"},
                                                                   {"select chat", "a chat"},
                                                                   {"select largest chat", "largest chat"},
                                                                   {"expand root", "expand root"},
                                                                   {"reload", "load another log"},
                                                                   {"close", "close"}};
    std::cout << "\n| log | CPUs |";
    for (const auto& [key, heading] : columns) std::cout << " " << heading << " (ms) |";
    std::cout << " main entered (s) | window made (s) | shown (s) |\n|---|---|";
    for (std::size_t i = 0; i < columns.size() + 3; ++i) std::cout << "---|";
    std::cout << "\n";
    for (const Row& row : rows) {
        std::cout << "| " << row.shape->title << " | " << row.cpus << " |";
        for (const auto& [key, heading] : columns) std::cout << " " << Shown(row.figures, key, 1) << " |";
        for (const char* key : {"main", "window made", "shown"}) std::cout << " " << Shown(row.figures, key, 3) << " |";
        std::cout << "\n";
    }
    for (const Row& row : rows) {
        if (row.figures.find("core tie") == row.figures.end()) continue;
        std::cout << "\n"
                  << row.shape->title << ", " << row.cpus << " CPUs: the core loads the log in "
                  << Shown(row.figures, "core console", 3) << " s, the event log in "
                  << Shown(row.figures, "core events", 3) << " s and ties them in " << Shown(row.figures, "core tie", 3)
                  << " s\n";
    }
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        if (::access((fs::path(rest.substr(0, colon)) / program).c_str(), X_OK) == 0) return true;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

}  // namespace
}  // namespace aerotally::bench

int main(int argc, char** argv) {
    aerotally::ReturnFreedMemoryPromptly();  // the children measure what the programs do
    using namespace aerotally::bench;
    namespace fs = std::filesystem;
    CLI::App app{"Times the desktop program's load, views and memory on generated logs of four shapes."};
    fs::path dir = fs::temp_directory_path();
    std::vector<std::string> shapes{"default", "busy", "short", "pair"};
    std::vector<std::string> cpuSets{"2", "all"};
    std::vector<std::string> platforms{"offscreen", "x11"};
    int repeats = 3;
    std::string child;
    fs::path log;
    fs::path other;
    fs::path events;
    std::int64_t spawnedAt = 0;
    app.add_option("--dir", dir, "Directory for the logs (kept for the next run) and a program directory")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--shapes", shapes, "Shapes of log: default, busy, short, pair")
        ->delimiter(',')
        ->capture_default_str();
    app.add_option("--cpus", cpuSets, "CPU sets: a number of CPUs, or all")->delimiter(',')->capture_default_str();
    app.add_option("--platforms", platforms, "offscreen, x11 (the display, or xvfb-run's)")
        ->delimiter(',')
        ->capture_default_str();
    app.add_option("--repeats", repeats, "Runs of each case")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--child", child)->group("");
    app.add_option("--log", log)->group("");
    app.add_option("--other", other)->group("");
    app.add_option("--events", events)->group("");
    app.add_option("--spawned-at", spawnedAt)->group("");
    CLI11_PARSE(app, argc, argv);

    if (child == "core") {
        MeasureCoreLoad(log, events);
        return 0;
    }
    if (child == "window") return MeasureWindow(argc, argv, log, other, spawnedAt);

    const bool display = std::getenv("DISPLAY") != nullptr && *std::getenv("DISPLAY") != '\0';
    const bool wantsX11 = std::find(platforms.begin(), platforms.end(), "x11") != platforms.end();
    std::vector<Shape> chosen;
    for (const Shape& shape : Shapes()) {
        if (std::find(shapes.begin(), shapes.end(), shape.name) != shapes.end()) chosen.push_back(shape);
    }
    std::map<std::string, ShapeFiles> logs;
    for (const Shape& shape : chosen) logs[shape.name] = WrittenFiles(dir, shape);
    const fs::path programDir = PreparedProgramDirectory(dir);

    for (const std::string& platform : platforms) {
        if (platform == "x11" && !display) continue;  // below, under a virtual display
        std::vector<Row> rows;
        for (const Shape& shape : chosen) {
            for (const std::string& cpus : cpuSets) {
                std::cerr << shape.name << ", " << cpus << " CPUs, " << platform << " ..." << std::endl;
                const Run run{platform, cpus, programDir};
                rows.push_back({&shape, cpus, SizeOf(logs[shape.name]), Measure(run, logs[shape.name], repeats)});
            }
        }
        PrintTables(platform == "x11" ? "X11 (" + std::string(std::getenv("DISPLAY")) + ")" : platform, rows, repeats);
    }
    if (wantsX11 && !display) {
        if (!OnPath("xvfb-run")) {
            std::cout << "\n(no display and no xvfb-run: the X11 runs are left out)\n";
            return 0;
        }
        std::cout.flush();
        std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                              fs::read_symlink("/proc/self/exe").string() + "' --platforms x11 --repeats " +
                              std::to_string(repeats) + " --dir '" + dir.string() + "' --shapes ";
        for (std::size_t i = 0; i < shapes.size(); ++i) command += (i ? "," : "") + shapes[i];
        command += " --cpus ";
        for (std::size_t i = 0; i < cpuSets.size(); ++i) command += (i ? "," : "") + cpuSets[i];
        return std::system(command.c_str()) == 0 ? 0 : 1;
    }
    return 0;
}
