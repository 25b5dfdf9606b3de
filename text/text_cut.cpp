/*
 * Splits a byte range into stretches, has parallel workers cut them, then joins the results on the
 * calling thread into one line index with its mark lists. The stretches vector carries everything
 * between the steps: workers fill in their own entry, and the later steps trim, number and read
 * them. The joining order is fixed, since the text's end decides which lines count, numbering
 * needs those counts, and looking up a line by number needs the finished index.
 */
#include "platform/concurrency.h"
#include "text/text_cutter.h"

namespace aerotally {
namespace {

// Large texts are read and cut by several workers, each on its own stretch. Small
// ones are not worth a thread.
constexpr std::uint64_t kBytesPerWorker = std::uint64_t{16} << 20;

// Whether text holds mark pair p, for the few lines whose marks are taken after the
// workers.
unsigned PairsIn(std::string_view text, const MarkPairs& pairs) {
    unsigned found = 0;
    for (std::size_t p = 0; p < kMarkPairs; ++p) {
        // An unused pair is skipped and its bit stays 0; with both pairs present the result is
        // binary 11, that is 3.
        if (pairs[p].first == '\0') continue;
        const char pair[] = {pairs[p].first, pairs[p].second};
        if (text.find(std::string_view(pair, 2)) != std::string_view::npos) found |= 1u << p;
    }
    return found;
}

}  // namespace

void TextLines::Cutter::Cut(TextLines& lines, std::uint64_t from, std::uint64_t size, std::uint64_t firstLine,
                            bool growing, MarkedLineSink* sink, const ByteSource& source) {
    char* data = lines.bytes_.get();
    std::vector<Stretch> stretches = Split(from, size);
    const auto workers = static_cast<unsigned>(stretches.size());
    if (sink != nullptr) sink->Split(workers);
    // Only stretch 0 is known to begin at a line start; the others begin wherever Split's rounding
    // fell, perhaps inside a line.
    RunParallel(workers,
                [&](unsigned w) { CutStretch(data, source, lines.markPairs_, sink, w, w == 0, stretches[w]); });
    EndText(lines, stretches, size);
    // Counted only after EndText, so that stretches behind the text's end report 0 lines to the
    // sink.
    std::vector<std::uint64_t> lineCounts(workers);
    for (unsigned w = 0; w < workers; ++w) lineCounts[w] = stretches[w].lines;
    const std::vector<std::uint64_t> firstLines = Place(lines, stretches, firstLine, growing);
    MarkLateLines(lines, stretches, firstLines, sink);
    GatherMarks(lines, stretches, firstLines);
    if (sink != nullptr) sink->Placed(firstLines, lineCounts);
}

std::vector<Stretch> TextLines::Cutter::Split(std::uint64_t from, std::uint64_t size) {
    const unsigned workers = WorkerCount(size - from, kBytesPerWorker);
    std::vector<Stretch> stretches(workers);
    for (unsigned w = 0; w < workers; ++w) {
        // Inner borders are rounded down to a multiple of 64. With from 100, size 1000 and three
        // workers, 400 becomes 384 and 700 becomes 640, giving [100, 384), [384, 640) and [640,
        // 1000); the last stretch takes up what division and rounding leave over.
        stretches[w].begin = w == 0 ? from : (from + (size - from) / workers * w) / 64 * 64;
        stretches[w].end = size;
        if (w > 0) stretches[w - 1].end = stretches[w].begin;
    }
    // A pass of its own, because a stretch's end is final only once the next one's begin is set.
    for (Stretch& stretch : stretches) stretch.MakeRoom();
    return stretches;
}

// The text ends in the first stretch that stopped early; the ones behind it hold
// nothing of it.
void TextLines::Cutter::EndText(TextLines& lines, std::vector<Stretch>& stretches, std::uint64_t size) {
    std::uint64_t textEnd = size;
    for (std::size_t w = 0; w < stretches.size(); ++w) {
        if (stretches[w].stop < stretches[w].end) {
            textEnd = stretches[w].stop;
            // Not touched when no stretch stopped early: new texts start with false, and
            // ReadGrowth returns before cutting when it is true.
            lines.cutAtNul_ = stretches[w].atNul;
            for (std::size_t rest = w + 1; rest < stretches.size(); ++rest) stretches[rest].lines = 0;
            break;
        }
    }
    lines.textSize_ = textEnd;
    // textEnd can equal size, so the buffer must have room for size + 1 bytes.
    lines.bytes_[textEnd] = '\0';  // a sentinel: the byte after a last CR is never an LF
}

std::vector<std::uint64_t> TextLines::Cutter::Place(TextLines& lines, std::vector<Stretch>& stretches,
                                                    std::uint64_t firstLine, bool growing) {
    std::vector<std::uint64_t> firstLines(stretches.size());
    const std::size_t firstNew = lines.starts_.segmentCount();
    std::uint64_t next = firstLine;
    for (std::size_t w = 0; w < stretches.size(); ++w) {
        Stretch& s = stretches[w];
        // Set even for a stretch without lines, which gets no segment: from firstLine 10, counts
        // of 5, 0 and 7 give 10, 15 and 15.
        firstLines[w] = next;
        if (s.lines == 0) continue;
        lines.starts_.Append({.firstLine = next,
                              .lineCount = s.lines,
                              .grown = growing,
                              .groupStarts = std::move(s.groupStarts),
                              .lowStarts = std::move(s.lowStarts),
                              .spreadGroups = {},
                              .spreadStarts = {}});
        next += s.lines;
    }
    // text() already ends at the size EndText set, so that must have run before.
    lines.starts_.Seal(lines.text(), firstNew);
    return firstLines;
}

// The lines at each stretch's end, whose bytes or whose next line reach into
// another stretch, are marked and shown now.
void TextLines::Cutter::MarkLateLines(const TextLines& lines, std::vector<Stretch>& stretches,
                                      std::span<const std::uint64_t> firstLines, MarkedLineSink* sink) {
    for (std::size_t w = 0; w < stretches.size(); ++w) {
        Stretch& s = stretches[w];
        for (std::uint64_t local = s.lateFrom; local < s.lines; ++local) {
            const std::uint64_t line = firstLines[w] + local;
            const std::string_view text = lines[line];
            const unsigned held = PairsIn(text, lines.markPairs_);
            if (held == 0) continue;
            if (sink != nullptr) {
                std::optional<std::string_view> after;
                if (line + 1 < lines.size()) after = lines[line + 1];
                sink->Marked(static_cast<unsigned>(w), {local, text, held, after});
                continue;
            }
            // Appended behind what the stretch's list already holds, still as local numbers;
            // GatherMarks turns them into line numbers of the whole text.
            for (std::size_t p = 0; p < kMarkPairs; ++p) {
                if ((held >> p & 1) != 0) s.marked[p].push_back(static_cast<std::uint32_t>(local));
            }
        }
    }
}

void TextLines::Cutter::GatherMarks(TextLines& lines, const std::vector<Stretch>& stretches,
                                    std::span<const std::uint64_t> firstLines) {
    for (std::size_t p = 0; p < kMarkPairs; ++p) {
        auto& marked = lines.marked_[p];
        for (std::size_t w = 0; w < stretches.size(); ++w) {
            for (std::uint32_t local : stretches[w].marked[p]) {
                // The test drops marks from stretches that EndText emptied. Going through the
                // stretches in order keeps the list ascending, also behind entries kept from
                // before a growth; local 3 in a stretch whose first line is 15 becomes 18.
                if (local < stretches[w].lines) marked.push_back(static_cast<std::uint32_t>(firstLines[w] + local));
            }
        }
    }
}

}  // namespace aerotally
