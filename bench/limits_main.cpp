// aerotally-limits: loads odd and huge files the way the program does and
// reports, per case, what the user would live through: load time, peak memory
// against the file's size, the longest stretch without a progress call (the
// window would not repaint for that long), the sessions, players and lines found,
// and the time of a few views, or the message shown instead.
//
//   aerotally-limits --dir /big/tmp              every case
//   aerotally-limits --cases a,f --big-size 5G   some of them
//
// Each input is written into --dir, loaded in a child process (so that its peak
// memory is its own) and deleted after its case.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/limits_inputs.h"
#include "export/export_operations.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/cp1252.h"
#include "stats/chat_view.h"
#include "stats/player_stats.h"
#include "stats/session_report.h"

namespace aerotally::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Read from the steady clock, so a change of the system time while a case runs cannot bend a
// duration.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A message as the user would read it, cut for the table.
std::string Shown(std::string_view cp1252) {
    constexpr std::size_t kShown = 90;
    // The cut comes before the conversion: CP1252 has one byte per character, whereas cutting the
    // UTF-8 text at a byte count could split a character.
    std::string text = Cp1252ToUtf8(cp1252.substr(0, kShown));
    for (char& c : text) {
        // The text ends up in a cell of a Markdown table, where a line break or a '|' would break
        // the row. Without the cast, UTF-8 bytes above 127 would be negative where char is signed
        // and would be blanked too.
        if (static_cast<unsigned char>(c) < 32 || c == '|') c = ' ';
    }
    // The count is that of the whole message: one of 200 bytes shows its first 90 and then "...
    // (200 bytes)".
    if (cp1252.size() > kShown) text += "... (" + std::to_string(cp1252.size()) + " bytes)";
    return text;
}

// Times every progress call and keeps the longest gap between two of them, with
// the message in force while it lasted.
class ProgressClock {
public:
    // The callbacks hold a pointer to this clock, so it must stay alive and in place as long as
    // the Interaction, or a Progress opened from it, is in use.
    [[nodiscard]] Interaction ui() {
        Interaction ui;
        ui.openProgress = [this] {
            Tick("open");
            Progress progress;
            progress.setMessage = [this](std::string_view message) {
                // Ticks before the message changes, so the gap that ends here is put down to the
                // message that stood during it, not to the new one.
                Tick("SetMessage");
                message_ = Cp1252ToUtf8(message);
            };
            progress.countLogin = [this] { Tick("CountLogin"); };
            progress.setProgressRange = [this](int, int, int) { Tick("SetProgressRange"); };
            progress.stepProgress = [this] { Tick("StepProgress"); };
            progress.close = [this] { Tick("close"); };
            return progress;
        };
        return ui;
    }
    // Called when the operation starts and when it returns.
    void Tick(std::string_view call) {
        const auto now = Clock::now();
        // The first call only sets the starting point. With calls at 0, 40, 300 and 310 ms the
        // gaps are 40, 260 and 10, so 260 is kept together with the name of the call made at 300.
        if (started_) {
            const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
            if (gap > longest_) {
                longest_ = gap;
                // Copied at once, because message_ may have changed by the time of Report. Before
                // any message is set, the quotes are empty.
                during_ = "'" + message_ + "' until " + std::string(call);
            }
        }
        started_ = true;
        last_ = now;
    }
    [[nodiscard]] std::string Report() const { return Fixed(longest_, 0) + " ms (" + during_ + ")"; }

private:
    bool started_ = false;
    Clock::time_point last_;
    double longest_ = 0;
    std::string message_;
    std::string during_;
};

// Runs one view and reports its time under key, which must be one of PrintTable's column keys to
// be shown. An exception becomes the reported text, so the views after it still run.
template <typename View>
void TimeView(std::string_view key, const View& view) {
    const auto start = Clock::now();
    try {
        // The view builds its detail text itself, so that work is part of the measured time.
        std::string detail = view();
        Report(key, Fixed(MillisecondsSince(start), 1) + " ms" + (detail.empty() ? "" : " " + detail));
    } catch (const std::exception& error) {
        Report(key, Fixed(MillisecondsSince(start), 1) + " ms: " + Shown(error.what()));
    }
}

// The description is returned either way; only a failed check gets the prefix, so the word
// MISMATCH can be searched for in the output.
std::string Check(bool good, std::string_view what) { return std::string(good ? "" : "MISMATCH ") + std::string(what); }

// The lines past 4 GiB and the line count against what the writer put there.
void CheckReadBack(const ConsoleLog& log, const WrittenLog& written) {
    const auto& lines = log.lines();
    std::string checks = Check(lines.size() == written.lines, "lines");
    // Runs only if the writer noted a BEGIN line and the load found a session; otherwise this
    // check does not appear in the text. A writer that sets lastBeginLine must set lastBeginOffset
    // too, as it is dereferenced below.
    if (written.lastBeginLine && !log.sessions().empty()) {
        const FileStruktur& last = log.sessions().back();
        const auto begin = static_cast<std::size_t>(last.BeginLine);
        // The expected date and time come from the line the writer kept, not from the loaded log.
        const std::string_view stamp = StampOf(*written.lastBeginLine);
        // Text and offset must both agree, since equal lines can stand at several places. An
        // offset cut to 32 bits would show here: 4831838208 (4.5 GiB) would become 536870912.
        checks +=
            ", " + Check(lines[begin] == *written.lastBeginLine && lines.LineStart(begin) == *written.lastBeginOffset,
                         "last BEGIN @" + Bytes(*written.lastBeginOffset));
        checks += ", " + Check(last.StartDate == StampToDate(stamp) && last.StartTime == StampToTime(stamp),
                               "its stamp " + last.StartDate.str() + " " + last.StartTime.str());
    }
    if (written.lastBlock && !log.index().blocks.empty()) {
        const WrittenBlock& block = *written.lastBlock;
        const StatBlock found = log.index().blocks.back();
        const auto separator = static_cast<std::size_t>(found.separatorLine());
        // The index's name and the statistics are both compared by the name with its controls
        // trimmed, while the raw name line is compared untrimmed below.
        const auto name = TrimControls(block.player);
        // Asks the last session, so the score can agree only if the file's last block belongs to
        // that session and gives the player's result there.
        const auto stats =
            GetSessionPlayerStats(log, static_cast<std::int64_t>(log.sessions().size()) - 1, name, Sprache());
        // The order matters: the line after the separator is read only once the separator itself
        // has matched, and the score counts only if the player was found.
        checks +=
            ", " + Check(lines.LineStart(separator) == block.separatorOffset &&
                             lines[separator] == block.separatorLine && lines[separator + 1] == block.nameLine &&
                             log.index().BlockPlayerName(found) == name && stats.found &&
                             stats.stats.FScore == block.score,
                         "last STAT block @" + Bytes(block.separatorOffset) + " score " + std::to_string(block.score));
    }
    Report("checks", checks);
}

void RunViews(const ConsoleLog& log, const WrittenLog& written, const fs::path& dir) {
    const Sprache texts;
    if (!log.allPlayers().empty()) {
        // value_or evaluates its argument even when viewPlayer is set, so the test for an empty
        // list above is needed in both cases. Of five players, index 2 is taken.
        const std::string player = written.viewPlayer.value_or(log.allPlayers()[log.allPlayers().size() / 2]);
        TimeView("file stats", [&] {
            auto stats = GetFilePlayerStats(log, player, texts);
            return "(" + Shown(player) + ": score " + std::to_string(stats.FScore) + ")";
        });
    }
    // Everything below needs a session, so a log without one gets no report, chat or export row.
    if (log.sessions().empty()) return;
    const std::int64_t session = written.viewSession.value_or(static_cast<std::int64_t>(log.sessions().size()) - 1);
    TimeView("report", [&] {
        auto view = SummaryView(ComputeSessionSummary(log, session), texts);
        auto ranking = RankingLines(log, session, texts);
        return "(" + std::to_string(view.lines.size() + ranking.size()) + " lines)";
    });
    TimeView("chat", [&] {
        auto view = SessionChatView(log, session);
        std::uint64_t bytes = 0;
        for (const auto& line : view.lines) bytes += line.text.size();
        return "(" + std::to_string(view.lines.size()) + " lines, " + Bytes(bytes) + ")";
    });
    const fs::path target = dir / "aerotally-limits-export.log";
    // Clears what an earlier run may have left, so that the export starts without an existing
    // target. Removing a file that is not there is no error.
    fs::remove(target);
    // A clock of its own keeps the gaps of the load out of the export's figure.
    ProgressClock exportClock;
    TimeView("export", [&] {
        // The ticks at start and return make the stretches before the first progress call and
        // after the last one count as gaps too.
        exportClock.Tick("start");
        ExportWholeLog(log, texts, exportClock.ui(), target);
        exportClock.Tick("return");
        return "(" + Bytes(fs::file_size(target)) + ", longest gap " + exportClock.Report() + ")";
    });
    // Reached even if the export threw, since TimeView catches the exception.
    fs::remove(target);
    fs::remove(target.string() + ".bak");
}

// The child: loads the file as the window would, then the views.
[[noreturn]] void LoadInChild(const fs::path& path, const WrittenLog& written, const fs::path& dir) {
    // Resets the peak first, so that the VmHWM read later covers the load and not what came before
    // it. If that fails, the base line says so and the peak may include earlier memory.
    const bool reset = ResetPeak();
    // Taken before the log exists; it is the base that is subtracted from the peak below.
    const std::uint64_t base = StatusBytes("VmRSS:");
    Report("base rss", Bytes(base) + (reset ? "" : " (peak not reset)"));
    ConsoleLog log;
    ProgressClock clock;
    const Interaction ui = clock.ui();
    const auto start = Clock::now();
    clock.Tick("start");
    // A failed load does not end the child: time, memory and counts are still reported, and only
    // the read-back checks and the views are skipped.
    bool loaded = true;
    try {
        log.LoadLogFile(path, Sprache(), ui);
    } catch (const std::exception& error) {
        loaded = false;
        Report("message", Shown(error.what()));
    }
    clock.Tick("return");
    Report("load", Fixed(MillisecondsSince(start) / 1000, 2) + " s");
    // Read before the views run, as they can raise the peak further; the value after them is
    // reported separately at the end.
    const std::uint64_t peak = StatusBytes("VmHWM:");
    const auto perSize = [&written](std::uint64_t bytes) {
        // Divided as doubles, so a file of size 0 gives "inf" instead of an integer division by
        // zero.
        return Fixed(static_cast<double>(bytes) / static_cast<double>(written.size), 3) + " x size";
    };
    // The min keeps the unsigned subtraction from wrapping: a peak below the base gives 0.
    // PrintTable cuts the ratio out of this text by its "= " and " (", so both must stay.
    Report("peak", Bytes(peak) + " = " + perSize(peak) + " (" + perSize(peak - std::min(peak, base)) +
                       " above the child's start)");
    Report("rss after load", Bytes(StatusBytes("VmRSS:")));
    Report("gap", clock.Report());
    Report("sessions", std::to_string(log.info().SessionCount));
    Report("players", std::to_string(log.allPlayers().size()));
    Report("lines", std::to_string(log.lines().size()));
    if (loaded) {
        CheckReadBack(log, written);
        RunViews(log, written, dir);
    }
    Report("peak after views", Bytes(StatusBytes("VmHWM:")));
    // Ends the process at once, without destructors or exit handlers, so no time goes into freeing
    // a huge log. Stream buffers are not flushed either, so reports must have been written out by
    // then.
    std::_Exit(0);
}

using CaseResult = ChildReport;

// A key can be absent, for example "message" after a load that succeeded or the views after one
// that failed.
std::string Field(const CaseResult& result, std::string_view key) {
    auto found = result.find(key);
    return found == result.end() ? "-" : found->second;
}

// The first of each pair is the key used with Report, the second the heading printed. A key
// missing from this list never reaches a case's block.
void PrintTable(const std::vector<std::pair<LimitCase, CaseResult>>& results) {
    const std::vector<std::pair<std::string, std::string>> columns{{"size", "size"},
                                                                   {"load", "load"},
                                                                   {"peak", "peak RSS"},
                                                                   {"gap", "longest progress gap"},
                                                                   {"sessions", "SessionCount"},
                                                                   {"players", "players"},
                                                                   {"lines", "lines"},
                                                                   {"checks", "read back"},
                                                                   {"file stats", "GetFilePlayerStats"},
                                                                   {"report", "Summary+Ranking"},
                                                                   {"chat", "SessionChatView"},
                                                                   {"export", "ExportWholeLog"},
                                                                   {"message", "message of the load"},
                                                                   {"end", "end"},
                                                                   {"base rss", "child RSS at start"},
                                                                   {"rss after load", "RSS after the load"},
                                                                   {"peak after views", "peak after views"}};
    // One block per case: the table would be far too wide with every column.
    for (const auto& [limitCase, result] : results) {
        std::cout << "\n### (" << limitCase.key << ") " << limitCase.title << "\n\n| | |\n|---|---|\n";
        for (const auto& [key, heading] : columns) {
            if (result.contains(key)) std::cout << "| " << heading << " | " << Field(result, key) << " |\n";
        }
    }
    std::cout << "\n| case | size | load | peak/size | longest progress gap | sessions | players | lines | message |\n"
                 "|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [limitCase, result] : results) {
        // Keeps only the ratio: "P = 2.000 x size (1.950 x size above ...)" becomes "2.000 x size
        // (1.950 ..." and then "2.000 x size". A "-" has neither mark and passes through
        // unchanged.
        std::string peak = Field(result, "peak");
        peak = peak.substr(peak.find('=') == std::string::npos ? 0 : peak.find('=') + 2);
        peak = peak.substr(0, peak.find(" ("));
        std::cout << "| " << limitCase.key << " | " << Field(result, "size") << " | " << Field(result, "load") << " | "
                  << peak << " | " << Field(result, "gap") << " | " << Field(result, "sessions") << " | "
                  << Field(result, "players") << " | " << Field(result, "lines") << " | " << Field(result, "message")
                  << " |\n";
    }
}

}  // namespace
}  // namespace aerotally::bench

int main(int argc, char** argv) {
    using namespace aerotally::bench;
    CLI::App app{"Loads odd and huge console logs and reports time, memory and responsiveness."};
    std::filesystem::path dir = "/tmp";
    std::vector<std::string> chosen;
    // The 64-bit type is needed before the shift: the result is larger than 2^32 and would not fit
    // an int.
    std::uint64_t bigSize = std::uint64_t{9} << 29;  // 4.5 GiB
    int timeoutSeconds = 1800;
    bool keep = false;
    app.add_option("--dir", dir, "Directory for the inputs (they are deleted after each case)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    // A key that names no case matches nothing and is passed over silently.
    app.add_option("--cases", chosen, "Cases to run, e.g. a,f (default: all)")->delimiter(',');
    // With false, the units are powers of 1024, so 5G means 5 x 2^30 bytes.
    app.add_option("--big-size", bigSize, "Size of the log of case a")
        ->transform(CLI::AsSizeValue(false))
        ->capture_default_str();
    app.add_option("--timeout", timeoutSeconds, "Seconds a case may take")->capture_default_str();
    app.add_flag("--keep", keep, "Keep the inputs");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::pair<LimitCase, CaseResult>> results;
    for (const LimitCase& limitCase : LimitCases(bigSize)) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), limitCase.key) == chosen.end()) continue;
        const auto path = dir / ("aerotally-limits-" + limitCase.key + ".log");
        std::cerr << "(" << limitCase.key << ") writing " << path << " ..." << std::endl;
        // Written here in the parent, so the writer's time and memory are not counted as the
        // load's. Cases go one at a time, so without --keep only one input lies in the directory
        // at once.
        const auto written = limitCase.write(path);
        std::cerr << "(" << limitCase.key << ") loading " << Bytes(written.size) << " ..." << std::endl;
        // LoadInChild never returns, so the child cannot run on into the rest of this loop.
        CaseResult result = RunInChild([&] { LoadInChild(path, written, dir); }, timeoutSeconds);
        // Set from the writer's count, so the size is shown even if the child reported nothing.
        result["size"] = Bytes(written.size);
        // Progress goes to the error stream and the tables to standard output, so the tables can
        // be redirected to a file on their own.
        for (const auto& [key, value] : result) std::cerr << "    " << key << ": " << value << "\n";
        if (!keep) std::filesystem::remove(path);
        results.emplace_back(limitCase, std::move(result));
    }
    PrintTable(results);
    return 0;
}
