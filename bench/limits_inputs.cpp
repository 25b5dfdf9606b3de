/*
 * Writes logs that push one dimension to an extreme (file size, line length, sessions, players,
 * garbage) and returns with each the facts to check a reader against. LimitCases pairs a key and a
 * description with a writer, and a file is made only when that writer is called with a path. Each
 * writer sends its bytes through one FileSink, directly or by way of a LogBuffer that forms the
 * game's lines, so size and line count cover the whole file. A LogBuffer is flushed before
 * anything else writes to the same sink and before Close, which keeps the bytes in order.
 */
#include "bench/limits_inputs.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "log_generator/call_signs.h"
#include "log_generator/game_time.h"
#include "log_generator/log_buffer.h"
#include "log_generator/log_generator.h"
#include "log_generator/random.h"
#include "log_generator/stat_block.h"

namespace aerotally::bench {
namespace {

using namespace log_generator;

namespace fs = std::filesystem;
using std::chrono::minutes;
using std::chrono::seconds;

// Serves both to write sessions and to find them in generated logs, so it has to match the marker
// GenerateLog writes.
constexpr std::string_view kBegin = "------------ BEGIN log session -------------";
constexpr std::string_view kEnd = "-------------- END log session -------------";
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

[[noreturn]] void Fail(const fs::path& path) { throw std::runtime_error(path.string() + ": " + std::strerror(errno)); }

// Writes the file and counts its lines by the cutting rules on the way, one byte
// at a time: a reference that shares no code with the program's cutter.
class FileSink {
public:
    explicit FileSink(fs::path path) : path_(std::move(path)), file_(std::fopen(path_.c_str(), "wb")) {
        if (file_ == nullptr) Fail(path_);
    }
    // Closes the file when an exception left the writer before Close; after Close, file_ is null
    // and nothing happens here.
    ~FileSink() {
        if (file_ != nullptr) std::fclose(file_);
    }
    // A copy would close the same FILE a second time.
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void Write(std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail(path_);
        for (char c : bytes) Count(c);
        size_ += bytes.size();
    }
    // The returned function keeps a pointer to this object, so the FileSink must outlive it and
    // any LogBuffer built on it.
    [[nodiscard]] LogSink AsLogSink() {
        return [this](std::string_view chunk) { Write(chunk); };
    }
    [[nodiscard]] std::uint64_t size() const { return size_; }

    WrittenLog Close() {
        // file_ becomes null before the result is looked at, so when Fail throws, the destructor
        // does not close the file again.
        if (std::fclose(std::exchange(file_, nullptr)) != 0) Fail(path_);
        WrittenLog log;
        log.size = size_;
        // Text after the last break counts as one more line: "a\r\nb" has one break and an open
        // line, so 2; an empty file has 0.
        log.lines = breaks_ + (lineOpen_ ? 1 : 0);
        return log;
    }

private:
    // CR, LF and CR LF each end one line. A CR is counted at once and an LF right after it is
    // skipped: "a\r\n\nb" gives two breaks and an open line, so 3. The state is kept in members
    // because a pair may be split between two Write calls. The first NUL stops the line count for
    // good, while size_ goes on growing.
    void Count(char c) {
        if (textEnded_) return;
        // Has to be worked out before the next line overwrites lastWasCr_.
        const bool lfOfCrLf = c == '\n' && lastWasCr_;
        lastWasCr_ = c == '\r';
        if (c == '\0') {
            textEnded_ = true;
        } else if (c == '\r' || (c == '\n' && !lfOfCrLf)) {
            ++breaks_;
            lineOpen_ = false;
        } else if (!lfOfCrLf) {
            lineOpen_ = true;
        }
    }

    // Stays ahead of file_, whose initializer opens path_.c_str(); members are initialized in the
    // order of declaration.
    fs::path path_;
    std::FILE* file_;
    std::uint64_t size_ = 0;
    std::uint64_t breaks_ = 0;
    bool lineOpen_ = false;
    bool lastWasCr_ = false;
    bool textEnded_ = false;
};

// A fixed date rather than the current time, so repeated runs write the same stamps.
GameTime SomeEvening() { return std::chrono::sys_days{std::chrono::year{2004} / 1 / 10} + std::chrono::hours(20); }

void WriteGenerated(FileSink& sink, std::uint64_t size, std::uint64_t seed) {
    LogShape shape;
    shape.size = size;
    shape.seed = seed;
    GenerateLog(shape, sink.AsLogSink());
}

// How many sessions a generated log of this shape holds.
std::int64_t GeneratedSessions(std::uint64_t size, std::uint64_t seed) {
    LogShape shape;
    shape.size = size;
    shape.seed = seed;
    const std::string log = GenerateLog(shape);
    std::int64_t count = 0;
    for (auto at = log.find(kBegin); at != std::string::npos; at = log.find(kBegin, at + 1)) ++count;
    return count;
}

void WriteFrameLine(LogBuffer& out, GameTime time, std::string_view marker) {
    out.StartDateTimeLine(time);
    out.Append(marker);
    out.EndLine();
}

void WriteDump(LogBuffer& out, GameTime time, const std::vector<std::string>& players) {
    out.SetClock(time);
    // Lives across the loop, so each player's score is 7 above the previous one's; the next dump
    // starts anew with the same scores.
    PlayerCounters stats;
    for (const auto& name : players) {
        stats.score += 7;
        WriteStatBlock(out, name, stats, true);
    }
    WriteSeparatorLine(out);
}

std::string Numbered(std::string_view prefix, std::uint64_t number) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string text(prefix);
    // Pads to six digits: 50000 has five, so one zero is added and "Pilot" gives "Pilot050000".
    // The inner min keeps the count at 0 for longer numbers, where the subtraction would go
    // negative and wrap as a size_t.
    text.append(static_cast<std::size_t>(6 - std::min<std::ptrdiff_t>(6, end - digits)), '0');
    return text.append(digits, end);
}

// The last BEGIN line and the last STAT block, found in the file's tail by plain
// string search.
void FindLastFrames(const fs::path& path, WrittenLog& log) {
    // Bounds the memory used on a log of several GiB. Positions found in the tail become file
    // offsets by adding from, which is 0 when the file is smaller than this.
    constexpr std::uint64_t kTail = 64 * kMiB;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) Fail(path);
    const std::uint64_t from = log.size > kTail ? log.size - kTail : 0;
    std::string tail(log.size - from, '\0');
    const bool read = fseeko(file, static_cast<off_t>(from), SEEK_SET) == 0 &&
                      std::fread(tail.data(), 1, tail.size(), file) == tail.size();
    std::fclose(file);
    if (!read) Fail(path);

    // Gives the start of the line around at, and its text without the line break. at must not be
    // on the line's own LF, since rfind would then stop there and give the following line.
    auto lineAround = [&](std::size_t at) {
        const std::size_t start = tail.rfind('\n', at) + 1;  // npos + 1 == 0
        return std::pair{start, tail.substr(start, tail.find_first_of("\r\n", at) - start)};
    };
    if (auto begin = tail.rfind(kBegin); begin != std::string::npos) {
        auto [start, line] = lineAround(begin);
        log.lastBeginOffset = from + start;
        log.lastBeginLine = line;
    }
    if (auto name = tail.rfind("Name: \t"); name != std::string::npos) {
        auto [nameStart, nameLine] = lineAround(name);
        // nameStart - 1 is the LF and - 2 the CR, so - 3 is the separator line's last character.
        auto [separatorStart, separatorLine] = lineAround(nameStart - 3);  // before CR LF
        // Skips the Name line's text and its CR LF, landing on the first character of the next
        // line, the Score line.
        auto [scoreStart, scoreLine] = lineAround(nameStart + nameLine.size() + 2);
        WrittenBlock block;
        block.separatorOffset = from + separatorStart;
        block.separatorLine = separatorLine;
        block.nameLine = nameLine;
        // The 7 is the length of "Name: \t"; name - nameStart is the width of the stamp before it.
        block.player = nameLine.substr(name - nameStart + 7);
        const std::string_view score = std::string_view(scoreLine).substr(scoreLine.find('\t') + 1);
        std::from_chars(score.data(), score.data() + score.size(), block.score);
        log.lastBlock = block;
    }
}

WrittenLog WriteBigLog(const fs::path& path, std::uint64_t size) {
    FileSink sink(path);
    WriteGenerated(sink, size, 1);
    // Close comes first: it gets the buffered bytes into the file and supplies the size from which
    // FindLastFrames works out where the tail begins.
    WrittenLog log = sink.Close();
    FindLastFrames(path, log);
    return log;
}

enum class LongLine { Chat, Dashes, Score };

// A small ordinary log, then a session with one line of 100 MB: a chat line, a
// console line of dash runs, or the Score line of a STAT block.
WrittenLog WriteLongLine(const fs::path& path, LongLine kind) {
    FileSink sink(path);
    WriteGenerated(sink, 2 * kMiB, 2);
    const LogSink logSink = sink.AsLogSink();
    LogBuffer out(logSink, true);
    GameTime time = SomeEvening();
    WriteFrameLine(out, time, kBegin);
    out.SetClock(time + seconds(5));
    // The separator and Name line open a STAT block, which makes the long line that follows its
    // Score line.
    if (kind == LongLine::Score) {
        WriteSeparatorLine(out);
        out.StartLine();
        out.Append("Name: \tLongliner");
        out.EndLine();
    }
    out.StartLine();
    out.Append(kind == LongLine::Chat ? "Chat: Longliner: " : kind == LongLine::Score ? "Score: \t" : "");
    // The pieces go straight to the sink, past out, so the line's beginning has to be handed over
    // first or it would land behind them.
    out.Flush();
    std::string piece;
    Random random(2);
    constexpr std::string_view kWords[] = {"Horrido ", "Check six ", "-- ", "Chat ", "bandits ", "Name: x ", "ok "};
    // Ends at the first whole word or run past 1 MiB. A dash run with its space is 55 bytes, so
    // 19,066 runs make 1,048,630 bytes, and a hundred pieces make a line of about 105 MB.
    while (piece.size() < kMiB) {
        if (kind == LongLine::Dashes) {
            piece.append(54, '-').append(" ");
        } else {
            piece.append(random.Pick(kWords));
        }
    }
    for (int i = 0; i < 100; ++i) sink.Write(piece);
    out.EndLine();
    WriteDump(out, time + minutes(2), {"Zweiter"});
    WriteFrameLine(out, time + minutes(3), kEnd);
    out.Flush();
    WrittenLog log = sink.Close();
    log.viewPlayer = kind == LongLine::Score ? "Longliner" : "Zweiter";
    return log;
}

WrittenLog WriteManySessions(const fs::path& path) {
    FileSink sink(path);
    const LogSink logSink = sink.AsLogSink();
    LogBuffer out(logSink, true);
    const auto pool = CallSigns();
    Random random(3);
    GameTime time = SomeEvening();
    for (int session = 0; session < 100'000; ++session) {
        WriteFrameLine(out, time, kBegin);
        std::vector<std::string> players;
        while (players.size() < 2) {
            // Drawing from just 60 names makes players recur across the sessions; a repeated draw
            // is dropped, so the two in a session differ.
            const auto& name = pool[random.Below(60)];
            if (players.empty() || players.front() != name) players.push_back(name);
        }
        out.SetClock(time + seconds(10));
        for (const auto& name : players) {
            out.StartLine();
            out.Append("Chat: --- ");
            out.Append(name);
            out.Append(" joins the game.");
            out.EndLine();
        }
        if (random.OneIn(3)) {
            out.StartLine();
            out.Append("Chat: ");
            out.Append(players.front());
            out.Append(": Horrido!");
            out.EndLine();
        }
        WriteDump(out, time + minutes(2), players);
        WriteFrameLine(out, time + minutes(3), kEnd);
        // A session takes 3 of these 20 minutes, so stamps keep rising without overlap; 100,000
        // sessions span about 1,389 days.
        time += minutes(20);
    }
    out.Flush();
    WrittenLog log = sink.Close();
    log.viewPlayer = pool[0];
    return log;
}

// An ordinary log, then one session of 100,000 distinct players with two dumps.
WrittenLog WriteManyPlayers(const fs::path& path) {
    FileSink sink(path);
    WriteGenerated(sink, kMiB, 4);
    const LogSink logSink = sink.AsLogSink();
    LogBuffer out(logSink, true);
    std::vector<std::string> players;
    // Names run from Pilot000000 to Pilot099999, so the player to view, Pilot050000, lies in the
    // middle of each dump.
    for (int p = 0; p < 100'000; ++p) players.push_back(Numbered("Pilot", static_cast<std::uint64_t>(p)));
    const GameTime time = SomeEvening();
    WriteFrameLine(out, time, kBegin);
    WriteDump(out, time + minutes(2), players);
    WriteDump(out, time + minutes(4), players);
    WriteFrameLine(out, time + minutes(5), kEnd);
    out.Flush();
    WrittenLog log = sink.Close();
    log.viewPlayer = "Pilot050000";
    return log;
}

// Sessions, then one whose STAT block of "Garbler" is 10,000 lines of random
// bytes (no NUL, no line break) after its separator and Name line, then more
// sessions.
WrittenLog WriteGarbageBlock(const fs::path& path) {
    FileSink sink(path);
    WriteGenerated(sink, kMiB, 5);
    // The number of sessions ahead of the garbage one is also its zero-based index: after three
    // sessions, 0 to 2, it is number 3.
    const std::int64_t garbageSession = GeneratedSessions(kMiB, 5);
    const LogSink logSink = sink.AsLogSink();
    LogBuffer out(logSink, true);
    const GameTime time = SomeEvening();
    const std::vector<std::string> players{"Alpha", "Bravo", "Charlie"};
    WriteFrameLine(out, time, kBegin);
    WriteDump(out, time + minutes(2), players);
    out.SetClock(time + minutes(3));
    out.StartLine();
    out.Append("-------------------------------------------------------");
    out.EndLine();
    out.StartLine();
    out.Append("Name: \tGarbler");
    out.EndLine();
    Random random(5);
    std::string garbage;
    for (int line = 0; line < 10'000; ++line) {
        garbage.clear();
        for (auto length = random.Below(200); length > 0; --length) {
            char c = static_cast<char>(random.Between(1, 255));
            // A line break here would split the line and make more than 10,000 of them, and a NUL,
            // kept out by the range above, would end FileSink's line count.
            garbage += c == '\r' || c == '\n' ? '.' : c;
        }
        out.Append(garbage);
        out.EndLine();
    }
    WriteDump(out, time + minutes(4), players);
    WriteFrameLine(out, time + minutes(5), kEnd);
    // The next generated log bypasses out, so this session's remaining bytes must reach the sink
    // before it.
    out.Flush();
    WriteGenerated(sink, kMiB, 6);
    WrittenLog log = sink.Close();
    log.viewPlayer = "Garbler";
    log.viewSession = garbageSession;
    return log;
}

WrittenLog WriteRepeated(const fs::path& path, char byte, std::uint64_t size) {
    FileSink sink(path);
    const std::string piece(kMiB, byte);
    for (std::uint64_t written = 0; written < size; written += piece.size()) {
        // The last piece is cut to what is left, so the file has exactly size bytes even when size
        // is no multiple of 1 MiB.
        sink.Write(std::string_view(piece).substr(0, std::min<std::uint64_t>(piece.size(), size - written)));
    }
    return sink.Close();
}

WrittenLog WriteRandomBytes(const fs::path& path, bool withNul) {
    FileSink sink(path);
    Random random(7);
    std::string piece(kMiB, '\0');
    for (int i = 0; i < 64; ++i) {
        for (char& c : piece) {
            c = static_cast<char>(random.Next() >> 56);
            // Without a NUL the line count runs through all 64 MiB; with them it stops at the
            // first, though the size still covers the whole file.
            if (!withNul && c == '\0') c = '\x01';
        }
        sink.Write(piece);
    }
    return sink.Close();
}

}  // namespace

// The writers run after this function has returned, so bigSize is captured by value. In the LF
// cases each byte is a line, and 2^31 lines is one more than a signed 32-bit integer can hold.
std::vector<LimitCase> LimitCases(std::uint64_t bigSize) {
    return {
        {"a", "generated log past 4 GiB", [bigSize](const fs::path& p) { return WriteBigLog(p, bigSize); }},
        {"b", "one 100 MB chat line in a small log",
         [](const fs::path& p) { return WriteLongLine(p, LongLine::Chat); }},
        {"b2", "one 100 MB line of 54-dash runs", [](const fs::path& p) { return WriteLongLine(p, LongLine::Dashes); }},
        {"b3", "a STAT block whose Score line is 100 MB",
         [](const fs::path& p) { return WriteLongLine(p, LongLine::Score); }},
        {"c", "100,000 sessions", WriteManySessions},
        {"d", "100,000 distinct players in one session", WriteManyPlayers},
        {"e", "STAT block of 10,000 garbage lines", WriteGarbageBlock},
        {"f", "1 GiB of LF only", [](const fs::path& p) { return WriteRepeated(p, '\n', kGiB); }},
        {"g", "64 MiB random bytes", [](const fs::path& p) { return WriteRandomBytes(p, true); }},
        {"g2", "64 MiB random bytes without NUL", [](const fs::path& p) { return WriteRandomBytes(p, false); }},
        {"h", "2 GiB of LF (2^31 lines)", [](const fs::path& p) { return WriteRepeated(p, '\n', 2 * kGiB); }},
    };
}

}  // namespace aerotally::bench
