#include "text/text_file.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "platform/concurrency.h"
#include "platform/errors.h"
#include "platform/file_io.h"
#include "platform/small_text_file.h"
#include "text/byte_masks.h"
#include "text/mask_kernels.h"

namespace aerotally {
namespace {

// Large texts are read and cut by several workers, each on its own stretch; the
// result is exactly that of one pass. Small ones are not worth a thread.
constexpr std::uint64_t kBytesPerWorker = std::uint64_t{16} << 20;
// A worker reads this much at a time and cuts it while it is in the cache.
constexpr std::uint64_t kReadChunk = std::uint64_t{256} << 10;
// The masks of this many 64-byte blocks are made at once, and stay in the cache.
constexpr std::size_t kMaskedBlocks = 64;

// Every 256th line's start is kept in full, every 32nd as an offset of 16 bits from
// its group's; a line between is found from the 32nd before it, by its breaks. A
// group whose 256 lines span more bytes than 16 bits reach has all its starts kept
// in full instead, which costs at most 1/32 of its bytes.
constexpr unsigned kGroupShift = 8;
constexpr std::uint64_t kLinesPerGroup = std::uint64_t{1} << kGroupShift;
constexpr unsigned kStepShift = 5;
constexpr std::uint64_t kLinesPerStep = std::uint64_t{1} << kStepShift;
constexpr std::uint64_t kSpreadGroupBytes = 0xFFFF;
// Below this many bytes a line on average, the 16-bit starts would cost more than
// a 256th of the text.
constexpr std::uint64_t kShortLineBytes = 16;

// A text read from a file may grow by this much (at least) without moving: the
// room is only address space until it is written.
constexpr std::uint64_t kGrowthRoom = std::uint64_t{256} << 20;
// What must still be the file's for a growing file to be taken up by its new
// bytes alone: its first and its last bytes as they were read. The game only ever
// appends, or starts the file anew, which changes its first line.
constexpr std::uint64_t kComparedHead = std::uint64_t{64} << 10;
constexpr std::uint64_t kComparedTail = std::uint64_t{1} << 20;
// When the last stretch came from growth and is smaller than this, the next growth
// cuts it again whole rather than adding a stretch, so that a file growing a little
// at a time does not end up in thousands of them.
constexpr std::uint64_t kSmallStretch = std::uint64_t{4} << 20;

inline std::uint64_t BitsBelow(std::uint64_t bit) {
    return bit >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bit) - 1;
}

// Whether text holds mark pair p, for the few lines whose marks are taken after the
// workers.
unsigned PairsIn(std::string_view text, const MarkPairs& pairs) {
    unsigned found = 0;
    for (std::size_t p = 0; p < kMarkPairs; ++p) {
        if (pairs[p].first == '\0') continue;
        const char pair[] = {pairs[p].first, pairs[p].second};
        if (text.find(std::string_view(pair, 2)) != std::string_view::npos) found |= 1u << p;
    }
    return found;
}

// The start of the line after the one whose break begins at pos.
inline std::uint64_t AfterBreak(const char* data, std::uint64_t pos) {
    return data[pos] == '\r' && data[pos + 1] == '\n' ? pos + 2 : pos + 1;
}

// What one worker found in its stretch.
struct Stretch {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t lines = 0;  // lines that start in the stretch
    std::uint64_t lateFrom = 0;  // its lines from here on are shown to the sink after the workers
    std::uint64_t stop = 0;  // where its text ended: end, or at a NUL, or where the bytes ran out
    bool atNul = false;
    std::vector<std::uint64_t> groupStarts;
    std::unique_ptr<std::uint16_t[]> lowStarts;
    std::uint64_t lowCapacity = 0;
    bool hasLowStarts = true;
    std::array<std::vector<std::uint32_t>, kMarkPairs> marked;  // counted from the stretch's line 0

    // Room for the starts of lines averaging kShortLineBytes, made by the thread that
    // keeps the lines: what a worker allocates and the text keeps would stay in that
    // worker's malloc arena, with the pages around it.
    void MakeRoom() {
        lowCapacity = (end - begin) / kShortLineBytes / kLinesPerStep + 2;
        lowStarts = std::make_unique_for_overwrite<std::uint16_t[]>(lowCapacity);
        groupStarts.reserve(lowCapacity * kLinesPerStep / kLinesPerGroup + 2);
    }
};

// The bytes a cut looks for, each once: NUL, CR and LF, then the mark pairs' bytes.
struct ScanBytes {
    static constexpr std::size_t kNul = 0;
    static constexpr std::size_t kCr = 1;
    static constexpr std::size_t kLf = 2;
    static_assert(3 + 2 * kMarkPairs <= kMaxMaskBytes);

    explicit ScanBytes(const MarkPairs& pairs) {
        // A pair that marks nothing looks at the NUL masks, which are clear in the text.
        for (std::size_t p = 0; p < kMarkPairs; ++p) {
            if (pairs[p].first == '\0') continue;
            first[p] = Add(pairs[p].first);
            second[p] = Add(pairs[p].second);
        }
    }
    std::size_t Add(char c) {
        for (std::size_t k = 0; k < count; ++k) {
            if (bytes[k] == c) return k;
        }
        bytes[count] = c;
        return count++;
    }

    char bytes[kMaxMaskBytes] = {'\0', '\r', '\n'};
    std::size_t count = 3;
    std::array<std::size_t, kMarkPairs> first{};  // where the masks of a pair's bytes are
    std::array<std::size_t, kMarkPairs> second{};
};

// A marked line waiting until the line after it is whole.
struct WaitingLine {
    std::uint64_t line;
    std::uint64_t start;
    unsigned pairs;
};

// Cuts one stretch in one pass: reads it chunk by chunk and, while a chunk is in
// the cache, finds its line starts and its marked lines. A line's break is the
// byte that ends it (an LF, a CR not followed by an LF, the LF of a CR LF); the line
// after starts behind it. The stretch's lines are those that start in it.
template <typename Source>
void CutStretch(char* data, const Source& source, const MarkPairs& pairs, MarkedLineSink* sink, unsigned index,
                bool beginsLine, Stretch& s) {
    const std::uint64_t capacity = s.lowCapacity;
    std::uint16_t* low = s.lowStarts.get();

    // Breaks seen so far, the one in front of the stretch included: line k of the
    // stretch starts behind break k, and the bytes before break 0 belong to a line
    // of the stretch before.
    std::uint64_t breaks = 0;
    std::uint64_t lineStart = 0;  // of the line being read, once breaks > 0
    auto startLine = [&](std::uint64_t at) {
        if ((breaks & (kLinesPerGroup - 1)) == 0) s.groupStarts.push_back(at);
        if (s.hasLowStarts && (breaks & (kLinesPerStep - 1)) == 0) {
            if ((breaks >> kStepShift) < capacity) {
                low[breaks >> kStepShift] = static_cast<std::uint16_t>(at);
            } else {
                s.hasLowStarts = false;
            }
        }
        ++breaks;
        lineStart = at;
    };
    // The lines that start behind the breaks of the block at pos. Mostly no group
    // begins among them and their 16-bit starts have room: then every 32nd of them
    // is written straight on.
    auto startLines = [&](std::uint64_t pos, std::uint64_t found) {
        if (found == 0) return;
        const auto count = static_cast<std::uint64_t>(std::popcount(found));
        const std::uint64_t inGroup = breaks & (kLinesPerGroup - 1);
        if (s.hasLowStarts && inGroup != 0 && inGroup + count <= kLinesPerGroup &&
            ((breaks + count - 1) >> kStepShift) < capacity) {
            std::uint64_t line = breaks;
            for (std::uint64_t rest = found; rest != 0; rest &= rest - 1, ++line) {
                if ((line & (kLinesPerStep - 1)) != 0) continue;
                low[line >> kStepShift] =
                    static_cast<std::uint16_t>(pos + 1 + static_cast<std::uint64_t>(std::countr_zero(rest)));
            }
            breaks += count;
            lineStart = pos + static_cast<std::uint64_t>(64 - std::countl_zero(found));
            return;
        }
        for (std::uint64_t rest = found; rest != 0; rest &= rest - 1) {
            startLine(pos + static_cast<std::uint64_t>(std::countr_zero(rest)) + 1);
        }
    };

    // The byte in front tells how the stretch begins: after an LF a line starts at
    // once; after a CR it starts behind an LF that completes the CR LF, or at once.
    const int before = beginsLine ? '\n' : source.Peek(s.begin - 1);
    bool crWaiting = before == '\r';
    if (before == '\n') startLine(s.begin);
    std::array<std::uint64_t, kMarkPairs> firstBefore{};
    for (std::size_t p = 0; p < kMarkPairs; ++p) {
        firstBefore[p] = pairs[p].first != '\0' && before == static_cast<unsigned char>(pairs[p].first) ? 1 : 0;
    }

    std::vector<WaitingLine> waiting;
    std::size_t shown = 0;
    // Shows the waiting lines whose next line is whole by now.
    auto showWaiting = [&](std::uint64_t scanned) {
        for (; shown < waiting.size() && waiting[shown].line + 2 < breaks; ++shown) {
            const WaitingLine& line = waiting[shown];
            const std::uint64_t end = FindBreak(data, line.start, scanned);
            const std::uint64_t nextStart = AfterBreak(data, end);
            const std::uint64_t nextEnd = FindBreak(data, nextStart, scanned);
            if (sink != nullptr) {
                sink->Marked(index, {line.line,
                                     {data + line.start, end - line.start},
                                     line.pairs,
                                     std::string_view(data + nextStart, nextEnd - nextStart)});
            } else {
                for (std::size_t p = 0; p < kMarkPairs; ++p) {
                    if ((line.pairs >> p & 1) != 0) s.marked[p].push_back(static_cast<std::uint32_t>(line.line));
                }
            }
        }
        if (shown == waiting.size()) {
            waiting.clear();
            shown = 0;
        }
    };

    const ScanBytes scan(pairs);
    const MaskKernel makeMasks = FastestMaskKernel();
    std::uint64_t masks[kMaskedBlocks * kMaxMaskBytes];
    std::uint64_t pos = s.begin;
    while (pos < s.end && !s.atNul) {
        const std::uint64_t got = source.Read(pos, std::min(kReadChunk, s.end - pos));
        if (got == 0) break;
        const std::uint64_t chunkEnd = pos + got;
        while (pos < chunkEnd && !s.atNul) {
            // The masks of up to kMaskedBlocks blocks, or of the chunk's last bytes.
            std::size_t blocks = std::min<std::uint64_t>((chunkEnd - pos) / kBlockBytes, kMaskedBlocks);
            if (blocks > 0) {
                makeMasks(data + pos, blocks, scan.bytes, scan.count, masks);
            } else {
                char padded[kBlockBytes] = {};
                std::memcpy(padded, data + pos, chunkEnd - pos);
                makeMasks(padded, 1, scan.bytes, scan.count, masks);
                blocks = 1;
            }
            for (std::size_t b = 0; b < blocks; ++b) {
                const std::uint64_t* m = masks + b * scan.count;
                std::uint64_t length = std::min(kBlockBytes, chunkEnd - pos);
                if (const std::uint64_t nuls = m[ScanBytes::kNul] & BitsBelow(length); nuls != 0) {
                    length = static_cast<std::uint64_t>(std::countr_zero(nuls));
                    s.atNul = true;
                    if (length == 0) break;
                }
                const std::uint64_t inText = BitsBelow(length);
                const std::uint64_t lastByte = std::uint64_t{1} << (length - 1);
                const std::uint64_t cr = m[ScanBytes::kCr] & inText;
                const std::uint64_t lf = m[ScanBytes::kLf] & inText;
                // A CR on the last byte waits for the next byte to tell whether it is a break.
                const std::uint64_t found = lf | (cr & ~(lf >> 1) & ~lastByte);
                if (crWaiting && (lf & 1) == 0) startLine(pos);
                crWaiting = (cr & lastByte) != 0;

                std::uint64_t marks = 0;
                std::array<std::uint64_t, kMarkPairs> pairMarks{};
#pragma GCC unroll 2
                for (std::size_t p = 0; p < kMarkPairs; ++p) {
                    const std::uint64_t firsts = m[scan.first[p]] & inText;
                    pairMarks[p] = m[scan.second[p]] & inText & ((firsts << 1) | firstBefore[p]);
                    firstBefore[p] = (firsts & lastByte) != 0 ? 1 : 0;
                    marks |= pairMarks[p];
                }
                // Rare: find the line of each marked line's first mark here, from the
                // breaks in front of it; its other marks up to its break go with it.
                for (std::uint64_t rest = marks; rest != 0;) {
                    const int bit = std::countr_zero(rest);
                    const std::uint64_t before = BitsBelow(static_cast<std::uint64_t>(bit));
                    const std::uint64_t breaksBefore = found & before;
                    const std::uint64_t breaksAfter = found & ~before;
                    const std::uint64_t inLine =
                        ~before & BitsBelow(static_cast<std::uint64_t>(std::countr_zero(breaksAfter)));
                    rest &= ~inLine;
                    const auto k = static_cast<std::uint64_t>(std::popcount(breaksBefore));
                    if (breaks + k == 0) continue;  // the line of the stretch before
                    const std::uint64_t line = breaks + k - 1;
                    std::uint64_t start = lineStart;
                    if (k > 0) start = pos + static_cast<std::uint64_t>(64 - std::countl_zero(breaksBefore));
                    unsigned held = 0;
                    for (std::size_t p = 0; p < kMarkPairs; ++p)
                        held |= static_cast<unsigned>((pairMarks[p] & inLine) != 0) << p;
                    if (!waiting.empty() && waiting.back().line == line) {
                        waiting.back().pairs |= held;
                    } else {
                        waiting.push_back({line, start, held});
                    }
                }
                startLines(pos, found);
                pos += length;
                if (s.atNul) break;
            }
            // Shown while their bytes are still at hand, and so that the waiting lines
            // stay few: a list that grew over a whole chunk would leave each worker's
            // malloc arena with pages it no longer needs.
            showWaiting(pos);
        }
    }
    s.stop = pos;
    // The lines still waiting are shown after the workers, with the whole text at hand.
    s.lateFrom = breaks >= 2 ? breaks - 2 : 0;
    // A break on the stretch's last byte starts no line of this stretch.
    if (breaks > 0 && lineStart >= s.stop) {
        --breaks;
        if ((breaks & (kLinesPerGroup - 1)) == 0) s.groupStarts.pop_back();
    }
    s.lines = breaks;
    if (!s.hasLowStarts) s.lowStarts.reset();
}

// Bytes from a file, read by each worker for its own stretch. Bytes below
// `present` are in the buffer already.
class FileSource {
public:
    FileSource(const file_io::SharedReader& file, char* data, std::uint64_t present)
        : file_(file), data_(data), present_(present) {}

    std::uint64_t Read(std::uint64_t pos, std::uint64_t length) const {
        if (pos < present_) return std::min(length, present_ - pos);
        const auto got = file_.ReadAt(pos, data_ + pos, static_cast<std::size_t>(length));
        if (!got) failed_ = true;
        return got.value_or(0);
    }

    // The byte at pos, read apart: another worker puts it into the buffer.
    int Peek(std::uint64_t pos) const {
        if (pos < present_) return static_cast<unsigned char>(data_[pos]);
        char byte = 0;
        const auto got = file_.ReadAt(pos, &byte, 1);
        if (!got) failed_ = true;
        return got.value_or(0) == 1 ? static_cast<unsigned char>(byte) : -1;
    }

    [[nodiscard]] bool failed() const { return failed_; }

private:
    const file_io::SharedReader& file_;
    char* data_;
    std::uint64_t present_;
    mutable std::atomic<bool> failed_{false};
};

class MemorySource {
public:
    MemorySource(std::string_view bytes, char* data) : bytes_(bytes), data_(data) {}
    std::uint64_t Read(std::uint64_t pos, std::uint64_t length) const {
        std::memcpy(data_ + pos, bytes_.data() + pos, static_cast<std::size_t>(length));
        return length;
    }
    int Peek(std::uint64_t pos) const { return static_cast<unsigned char>(bytes_[pos]); }

private:
    std::string_view bytes_;
    char* data_;
};

}  // namespace

class TextLines::Cutter {
public:
    // Cuts bytes [from, size) of the buffer, where a line starts at from, into lines
    // numbered from firstLine and adds them to lines, whose lines end before from.
    template <typename Source>
    static void Cut(TextLines& lines, std::uint64_t from, std::uint64_t size, std::uint64_t firstLine, bool growing,
                    MarkedLineSink* sink, const Source& source) {
        char* data = lines.bytes_.get();
        const unsigned workers = WorkerCount(size - from, kBytesPerWorker);
        std::vector<Stretch> stretches(workers);
        for (unsigned w = 0; w < workers; ++w) {
            stretches[w].begin = w == 0 ? from : (from + (size - from) / workers * w) / 64 * 64;
            stretches[w].end = size;
            if (w > 0) stretches[w - 1].end = stretches[w].begin;
        }
        for (Stretch& stretch : stretches) stretch.MakeRoom();
        if (sink != nullptr) sink->Split(workers);
        RunParallel(workers,
                    [&](unsigned w) { CutStretch(data, source, lines.markPairs_, sink, w, w == 0, stretches[w]); });

        // The text ends in the first stretch that stopped early; the ones behind it
        // hold nothing of it.
        std::uint64_t textEnd = size;
        for (unsigned w = 0; w < workers; ++w) {
            if (stretches[w].stop < stretches[w].end) {
                textEnd = stretches[w].stop;
                lines.cutAtNul_ = stretches[w].atNul;
                for (unsigned rest = w + 1; rest < workers; ++rest) stretches[rest].lines = 0;
                break;
            }
        }
        lines.textSize_ = textEnd;
        data[textEnd] = '\0';  // a sentinel: the byte after a last CR is never an LF

        std::vector<std::uint64_t> firstLines(workers);
        std::vector<std::uint64_t> lineCounts(workers);
        const std::size_t firstNew = lines.segments_.size();
        std::uint64_t next = firstLine;
        for (unsigned w = 0; w < workers; ++w) {
            Stretch& s = stretches[w];
            firstLines[w] = next;
            lineCounts[w] = s.lines;
            if (s.lines == 0) continue;
            Segment segment;
            segment.firstLine = next;
            segment.lineCount = s.lines;
            segment.groupStarts = std::move(s.groupStarts);
            segment.lowStarts = std::move(s.lowStarts);
            segment.grown = growing;
            lines.segments_.push_back(std::move(segment));
            next += s.lines;
        }
        lines.lineCount_ = next;
        for (std::size_t k = firstNew > 0 ? firstNew - 1 : 0; k < lines.segments_.size(); ++k) {
            const bool last = k + 1 == lines.segments_.size();
            lines.segments_[k].end = last ? textEnd : lines.segments_[k + 1].groupStarts[0];
        }
        // The segment in front of the new ones ends elsewhere now: its last group may
        // spread differently.
        if (firstNew > 0) lines.RelistLastGroup(lines.segments_[firstNew - 1]);
        const std::size_t added = lines.segments_.size() - firstNew;
        RunParallel(static_cast<unsigned>(std::max<std::size_t>(added, 1)), [&](unsigned k) {
            if (k < added) lines.ListSpreadGroups(lines.segments_[firstNew + k]);
        });

        // The lines at each stretch's end, whose bytes or whose next line reach
        // into another stretch, are marked and shown now.
        for (unsigned w = 0; w < workers; ++w) {
            Stretch& s = stretches[w];
            for (std::uint64_t local = s.lateFrom; local < s.lines; ++local) {
                const std::uint64_t line = firstLines[w] + local;
                const std::string_view text = lines[line];
                const unsigned held = PairsIn(text, lines.markPairs_);
                if (held == 0) continue;
                if (sink != nullptr) {
                    std::optional<std::string_view> after;
                    if (line + 1 < lines.lineCount_) after = lines[line + 1];
                    sink->Marked(w, {local, text, held, after});
                    continue;
                }
                for (std::size_t p = 0; p < kMarkPairs; ++p) {
                    if ((held >> p & 1) != 0) s.marked[p].push_back(static_cast<std::uint32_t>(local));
                }
            }
        }
        for (std::size_t p = 0; p < kMarkPairs; ++p) {
            auto& marked = lines.marked_[p];
            for (unsigned w = 0; w < workers; ++w) {
                for (std::uint32_t local : stretches[w].marked[p]) {
                    if (local < stretches[w].lines) marked.push_back(static_cast<std::uint32_t>(firstLines[w] + local));
                }
            }
        }
        if (sink != nullptr) sink->Placed(firstLines, lineCounts);
    }
};

std::uint64_t TextLines::Segment::GroupEnd(std::size_t group) const noexcept {
    return group + 1 < groupStarts.size() ? groupStarts[group + 1] : end;
}

// Only groups of more than one line are listed: a lone line's start is its group's.
bool TextLines::Segment::IsSpread(std::size_t group) const noexcept {
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    return lineCount - first > 1 && GroupEnd(group) - groupStarts[group] > kSpreadGroupBytes;
}

const std::uint64_t* TextLines::Segment::SpreadStarts(std::size_t group) const noexcept {
    auto k = static_cast<std::size_t>(
        std::lower_bound(spreadGroups.begin(), spreadGroups.end(), static_cast<std::uint32_t>(group)) -
        spreadGroups.begin());
    return &spreadStarts[k << kGroupShift];
}

void TextLines::ListSpreadGroups(Segment& segment) const {
    for (std::size_t group = 0; group < segment.groupStarts.size(); ++group) {
        if (segment.IsSpread(group)) AddSpreadGroup(segment, group);
    }
}

void TextLines::AddSpreadGroup(Segment& segment, std::size_t group) const {
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    const std::uint64_t groupLines = std::min(kLinesPerGroup, segment.lineCount - first);
    segment.spreadGroups.push_back(static_cast<std::uint32_t>(group));
    const std::size_t at = segment.spreadStarts.size();
    segment.spreadStarts.resize(at + kLinesPerGroup);
    std::uint64_t* starts = &segment.spreadStarts[at];
    starts[0] = segment.groupStarts[group];
    for (std::uint64_t i = 1; i < groupLines; ++i) starts[i] = SkipLines(starts[i - 1], 1);
}

void TextLines::RelistLastGroup(Segment& segment) const {
    const std::size_t last = segment.groupStarts.size() - 1;
    if (!segment.spreadGroups.empty() && segment.spreadGroups.back() == last) {
        segment.spreadGroups.pop_back();
        segment.spreadStarts.resize(segment.spreadStarts.size() - kLinesPerGroup);
    }
    if (segment.IsSpread(last)) AddSpreadGroup(segment, last);
}

void TextLines::ByteRelease::operator()(char* bytes) const { file_io::ReleasePages(bytes, size); }

TextLines::Bytes TextLines::AllocateBytes(std::size_t size, std::size_t filled) {
    return Bytes(file_io::AllocatePages(size, filled), ByteRelease{size});
}

TextLines TextLines::ReadFile(const std::filesystem::path& path, const MarkPairs& markPairs, MarkedLineSink* sink) {
    auto file = file_io::SharedReader::Open(path);
    if (!file) throw FileOpenError(path);
    const auto kind = file->kind();
    if (!kind || *kind == file_io::SharedReader::Kind::kDirectory) throw FileOpenError(path);
    if (*kind != file_io::SharedReader::Kind::kRegular) {
        return FromBytes(ReadStreamToEnd(*file, path), markPairs, sink);
    }
    // Read up to the size the file had when opened: a log that the game goes on
    // writing is taken as it stood, and its growth later by ReadGrowth.
    const auto size = file->size();
    const auto identity = file->identity();
    if (!size || !identity) throw FileOpenError(path);
    TextLines lines;
    lines.capacity_ = *size + std::max(*size / 2, kGrowthRoom);
    lines.bytes_ = AllocateBytes(lines.capacity_ + 1, *size + 1);  // the text and its sentinel
    lines.markPairs_ = markPairs;
    lines.identity_ = *identity;
    const FileSource source(*file, lines.bytes_.get(), 0);
    Cutter::Cut(lines, 0, *size, 0, false, sink, source);
    if (source.failed()) throw FileOpenError(path);
    lines.fileSize_ = lines.cutAtNul_ ? *size : lines.textSize_;
    return lines;
}

TextLines TextLines::FromBytes(std::string_view bytes, const MarkPairs& markPairs, MarkedLineSink* sink) {
    TextLines lines;
    lines.capacity_ = bytes.size();
    lines.bytes_ = AllocateBytes(bytes.size() + 1, bytes.size() + 1);
    lines.markPairs_ = markPairs;
    Cutter::Cut(lines, 0, bytes.size(), 0, false, sink, MemorySource(bytes, lines.bytes_.get()));
    lines.fileSize_ = bytes.size();
    return lines;
}

Growth TextLines::ReadGrowth(const std::filesystem::path& path, MarkedLineSink* sink) {
    auto file = file_io::SharedReader::Open(path);
    if (!file) throw FileOpenError(path);
    const auto kind = file->kind();
    if (!kind || *kind == file_io::SharedReader::Kind::kDirectory) throw FileOpenError(path);
    const auto size = file->size();
    if (*kind != file_io::SharedReader::Kind::kRegular || bytes_ == nullptr || !identity_ || !size ||
        file->identity() != identity_ || *size < fileSize_) {
        return {.changed = true};
    }
    // Whether bytes [from, to) of the file are still those read, or (to fill the
    // room behind the text) reads them.
    auto readInto = [&](char* into, std::uint64_t from, std::uint64_t to) {
        for (std::uint64_t pos = from; pos < to;) {
            const auto got = file->ReadAt(pos, into + (pos - from), static_cast<std::size_t>(to - pos));
            if (!got) throw FileOpenError(path);
            if (*got == 0) return false;  // cut short meanwhile
            pos += *got;
        }
        return true;
    };
    std::string compared;
    auto sameAsRead = [&](std::uint64_t from, std::uint64_t to) {
        compared.resize(static_cast<std::size_t>(to - from));
        return readInto(compared.data(), from, to) &&
               std::memcmp(compared.data(), bytes_.get() + from, compared.size()) == 0;
    };
    // The first and the last bytes of the text, and the NUL that ended it.
    const std::uint64_t read = cutAtNul_ ? textSize_ + 1 : textSize_;
    if (!sameAsRead(0, std::min(kComparedHead, read)) || !sameAsRead(read - std::min(kComparedTail, read), read)) {
        return {.changed = true};
    }
    if (*size == fileSize_) return {};
    if (cutAtNul_) {  // nothing past the NUL is text
        fileSize_ = *size;
        return {};
    }
    if (*size > capacity_) return {.changed = true};
    // The new bytes go behind the text first, where nothing reads them yet: a
    // failed read then leaves everything as it was.
    if (!readInto(bytes_.get() + textSize_, textSize_, *size)) return {.changed = true};

    // The last line may go on in the new bytes (and a last CR may meet its LF), so
    // the cut starts again at the last line, or at the last stretch when that is small.
    std::size_t first = lineCount_ == 0 ? 0 : lineCount_ - 1;
    if (!segments_.empty() && segments_.back().grown &&
        segments_.back().end - segments_.back().groupStarts[0] < kSmallStretch) {
        first = segments_.back().firstLine;
    }
    const std::uint64_t from = first < lineCount_ ? LineStart(first) : 0;
    DropLinesFrom(first);
    Cutter::Cut(*this, from, *size, first, true, sink, FileSource(*file, bytes_.get(), *size));
    fileSize_ = cutAtNul_ ? *size : textSize_;
    return {.grown = true, .firstLine = first};
}

void TextLines::DropLinesFrom(std::size_t line) {
    while (!segments_.empty() && segments_.back().firstLine >= line) segments_.pop_back();
    if (!segments_.empty() && segments_.back().firstLine + segments_.back().lineCount > line) {
        Segment& segment = segments_.back();
        const std::uint64_t local = line - segment.firstLine;
        segment.end = LineStartIn(segment, local);
        segment.lineCount = local;
        const std::size_t groups = (local + kLinesPerGroup - 1) >> kGroupShift;
        segment.groupStarts.resize(groups);
        while (!segment.spreadGroups.empty() && segment.spreadGroups.back() >= groups) {
            segment.spreadGroups.pop_back();
            segment.spreadStarts.resize(segment.spreadStarts.size() - kLinesPerGroup);
        }
    }
    for (auto& marked : marked_) {
        while (!marked.empty() && marked.back() >= line) marked.pop_back();
    }
    lineCount_ = line;
}

const TextLines::Segment& TextLines::SegmentOf(std::size_t line) const noexcept {
    if (segments_.size() == 1) return segments_[0];
    auto after = std::upper_bound(segments_.begin(), segments_.end(), line,
                                  [](std::size_t l, const Segment& s) { return l < s.firstLine; });
    return *(after - 1);
}

// The start of the line count lines after the one that starts at start.
// Breaks are counted 64 bytes at a time while a whole block and the byte after it
// are text, then one by one.
std::uint64_t TextLines::SkipLines(std::uint64_t start, std::size_t count) const noexcept {
    const char* data = bytes_.get();
    for (; count > 0 && start + kBlockBytes < textSize_; start += kBlockBytes) {
        const ByteBlock block(data + start);
        const std::uint64_t lf = block.Equal('\n');
        const std::uint64_t cr = block.Equal('\r');
        // A CR right before an LF is no break: the LF is.
        const std::uint64_t lfAfter = (lf >> 1) | (data[start + kBlockBytes] == '\n' ? std::uint64_t{1} << 63 : 0);
        std::uint64_t breaks = lf | (cr & ~lfAfter);
        const auto found = static_cast<std::size_t>(__builtin_popcountll(breaks));
        if (found < count) {
            count -= found;
            continue;
        }
        for (; count > 1; --count) breaks &= breaks - 1;
        return start + static_cast<std::uint64_t>(__builtin_ctzll(breaks)) + 1;
    }
    for (; count > 0; --count) start = AfterBreak(data, FindBreak(data, start, textSize_));
    return start;
}

std::uint64_t TextLines::LineStartIn(const Segment& segment, std::size_t local) const noexcept {
    const std::size_t group = local >> kGroupShift;
    const std::size_t rest = local & (kLinesPerGroup - 1);
    const std::uint64_t groupStart = segment.groupStarts[group];
    if (rest == 0) return groupStart;
    if (segment.IsSpread(group)) return segment.SpreadStarts(group)[rest];
    if (!segment.lowStarts) return SkipLines(groupStart, rest);
    // The group spans fewer than 2^16 bytes, so the low bits give the offset.
    const std::uint64_t stepStart = groupStart + static_cast<std::uint16_t>(segment.lowStarts[local >> kStepShift] -
                                                                            static_cast<std::uint16_t>(groupStart));
    return SkipLines(stepStart, local & (kLinesPerStep - 1));
}

std::uint64_t TextLines::LineStart(std::size_t i) const noexcept {
    const Segment& segment = SegmentOf(i);
    return LineStartIn(segment, i - segment.firstLine);
}

std::string_view TextLines::operator[](std::size_t i) const noexcept {
    const Segment& segment = SegmentOf(i);
    const std::uint64_t start = LineStartIn(segment, i - segment.firstLine);
    const std::uint64_t end = FindBreak(bytes_.get(), start, textSize_);
    return {bytes_.get() + start, static_cast<std::size_t>(end - start)};
}

std::string_view TextLines::at(std::int64_t i) const {
    if (i < 0 || static_cast<std::uint64_t>(i) >= lineCount_) throw ListIndexError(i);
    return (*this)[static_cast<std::size_t>(i)];
}

std::size_t TextLines::LineAtOffset(std::uint64_t offset) const noexcept {
    auto after = std::upper_bound(segments_.begin(), segments_.end(), offset,
                                  [](std::uint64_t o, const Segment& s) { return o < s.groupStarts[0]; });
    const Segment& segment = *(after - 1);
    const auto group =
        static_cast<std::size_t>(std::upper_bound(segment.groupStarts.begin(), segment.groupStarts.end(), offset) -
                                 segment.groupStarts.begin() - 1);
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    const std::uint64_t groupLines = std::min(kLinesPerGroup, segment.lineCount - first);
    std::uint64_t line = 0;
    std::uint64_t past = groupLines;  // the first line of the group known to start past offset
    while (past - line > 1) {
        const std::uint64_t middle = line + (past - line) / 2;
        if (LineStartIn(segment, static_cast<std::size_t>(first + middle)) <= offset) {
            line = middle;
        } else {
            past = middle;
        }
    }
    return static_cast<std::size_t>(segment.firstLine + first + line);
}

}  // namespace aerotally
