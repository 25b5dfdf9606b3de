#include "platform/text_file.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/concurrency.h"
#include "platform/errors.h"
#include "platform/file_io.h"

namespace aerotally {
namespace {

// Large files are read and cut by several threads, each on its own stretch; the
// result is exactly that of one pass. Small ones are not worth a thread.
constexpr std::uint64_t kBytesPerWorker = std::uint64_t{16} << 20;
constexpr std::uint64_t kReadChunk = std::uint64_t{1} << 20;  // small enough to stay in the cache

// Every 64th line's start is kept in full, the others as an offset of 16 bits
// from their group's. A group whose 64 lines span more bytes than that reaches has
// all its starts kept in full instead, which costs at most 1/128 of its bytes.
constexpr unsigned kGroupShift = 6;
constexpr std::uint64_t kLinesPerGroup = std::uint64_t{1} << kGroupShift;
constexpr std::uint64_t kSpreadGroupBytes = 0xFFFF;
// Below this many bytes a line on average, the 16-bit starts would cost more than
// an eighth of the text.
constexpr std::uint64_t kShortLineBytes = 16;
constexpr std::uint64_t kSpreadGroupsPerWorker = 16;

unsigned WorkerCount(std::uint64_t bytes) { return aerotally::WorkerCount(bytes, kBytesPerWorker); }

// Bit i of the result is set when block[i] equals c (64 bytes at once).
inline std::uint64_t MatchMask(const char* block, __m128i c) {
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
        auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)));
        mask |= std::uint64_t{bits} << (part * 16);
    }
    return mask;
}

// One 64-byte block (or a shorter tail) seen as bit masks: the characters that end
// a line (a CR, or an LF that is not the second half of CR LF), NUL bytes, and for
// each mark pair the places where its second byte follows its first.
struct BlockMasks {
    std::uint64_t breaks = 0;
    std::uint64_t nuls = 0;
    std::array<std::uint64_t, kMarkPairs> marks{};
};

class BlockScanner {
public:
    BlockScanner(const char* data, const MarkPairs& pairs) : data_(data), pairs_(pairs) {}

    // floor: the first byte the caller may look at; the byte before pos tells
    // whether an LF at pos ends a CR LF and whether a mark pair ends at pos.
    // withMarks: false when only the breaks are wanted.
    BlockMasks At(std::uint64_t pos, std::uint64_t end, std::uint64_t floor, bool withMarks) const {
        BlockMasks m;
        bool whole = pos + 64 <= end;
        std::uint64_t cr = Match(pos, end, whole, '\r');
        std::uint64_t lf = Match(pos, end, whole, '\n');
        m.nuls = Match(pos, end, whole, '\0');
        bool crBefore = pos > floor && data_[pos - 1] == '\r';
        m.breaks = cr | (lf & ~((cr << 1) | std::uint64_t{crBefore}));
        if (!withMarks) return m;
        for (std::size_t p = 0; p < pairs_.size(); ++p) {
            auto [first, second] = pairs_[p];
            if (first == '\0') continue;
            std::uint64_t firsts = Match(pos, end, whole, first);
            std::uint64_t seconds = second == first ? firsts : Match(pos, end, whole, second);
            bool firstBefore = pos > floor && data_[pos - 1] == first;
            m.marks[p] = seconds & ((firsts << 1) | std::uint64_t{firstBefore});
        }
        return m;
    }

    // Where the line after the break character at pos starts.
    std::uint64_t NextStart(std::uint64_t pos) const {
        return data_[pos] == '\r' && data_[pos + 1] == '\n' ? pos + 2 : pos + 1;
    }

private:
    std::uint64_t Match(std::uint64_t pos, std::uint64_t end, bool whole, char c) const {
        if (whole) return MatchMask(data_ + pos, _mm_set1_epi8(c));
        std::uint64_t mask = 0;
        for (std::uint64_t i = 0; pos + i < end; ++i) {
            if (data_[pos + i] == c) mask |= std::uint64_t{1} << i;
        }
        return mask;
    }

    const char* data_;
    MarkPairs pairs_;
};

inline std::uint64_t BitsBelow(int bit) { return (std::uint64_t{1} << bit) - 1; }

// The first CR or LF in data[pos, end), or end.
std::uint64_t FindBreak(const char* data, std::uint64_t pos, std::uint64_t end) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; pos + 16 <= end; pos += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        auto bits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        if (bits != 0) return pos + static_cast<std::uint64_t>(__builtin_ctz(bits));
    }
    for (; pos < end; ++pos) {
        if (data[pos] == '\r' || data[pos] == '\n') return pos;
    }
    return end;
}

constexpr std::uint64_t kNoNul = std::numeric_limits<std::uint64_t>::max();

struct StretchCount {
    std::uint64_t starts = 0;  // line starts made by breaks before the first NUL
    std::uint64_t firstNul = kNoNul;
};

StretchCount CountStretch(const BlockScanner& scanner, std::uint64_t begin, std::uint64_t end,
                          std::uint64_t floor) {
    StretchCount count;
    for (std::uint64_t pos = begin; pos < end; pos += 64) {
        BlockMasks m = scanner.At(pos, end, floor, false);
        if (m.nuls != 0) {
            int bit = __builtin_ctzll(m.nuls);
            count.starts += static_cast<std::uint64_t>(__builtin_popcountll(m.breaks & BitsBelow(bit)));
            count.firstNul = pos + static_cast<std::uint64_t>(bit);
            return count;
        }
        count.starts += static_cast<std::uint64_t>(__builtin_popcountll(m.breaks));
    }
    return count;
}

// What one thread found in its stretch besides the line starts it wrote.
struct StretchResult {
    std::array<std::vector<std::uint32_t>, kMarkPairs> marked;
};

}  // namespace

// Fills groupStarts_, the spread groups and marked_ from bytes_[0, size); size is
// also where a NUL-free text would end.
class TextLines::Cutter {
public:
    // read(pos, length) puts bytes [pos, pos + length) into the buffer and returns
    // how many it got; each worker reads its own stretch and counts its breaks while
    // the bytes are still in the cache. A short read ends the text there.
    template <typename Read>
    static void Cut(TextLines& lines, std::uint64_t size, const MarkPairs& markPairs, const Read& read) {
        const char* data = lines.bytes_.get();
        BlockScanner scanner(data, markPairs);
        unsigned workers = WorkerCount(size);
        std::vector<std::uint64_t> bounds(workers + 1, size);
        for (unsigned w = 0; w < workers; ++w) bounds[w] = size / workers * w / 64 * 64;

        std::vector<StretchCount> counts(workers);
        std::vector<std::uint64_t> readEnd(workers);
        RunParallel(workers, [&](unsigned w) {
            std::uint64_t pos = bounds[w];
            while (pos < bounds[w + 1] && counts[w].firstNul == kNoNul) {
                std::uint64_t got = read(pos, std::min<std::uint64_t>(kReadChunk, bounds[w + 1] - pos));
                StretchCount chunk = CountStretch(scanner, pos, pos + got, bounds[w]);
                counts[w].starts += chunk.starts;
                counts[w].firstNul = chunk.firstNul;
                pos += got;
                if (got == 0) break;
            }
            readEnd[w] = pos;
        });

        std::uint64_t textEnd = size;
        std::vector<std::uint64_t> firstLine(workers + 1, 0);  // index of the first start a stretch writes
        std::uint64_t total = 1;
        for (unsigned w = 0; w < workers; ++w) {
            // The stretch's first byte was counted without the one in front of it,
            // which another worker read: an LF there may end a CR LF.
            if (w > 0 && data[bounds[w] - 1] == '\r' && bounds[w] < readEnd[w] && data[bounds[w]] == '\n') {
                --counts[w].starts;
            }
            firstLine[w] = total;
            total += counts[w].starts;
            std::uint64_t stop = std::min(counts[w].firstNul, readEnd[w]);
            if (stop < bounds[w + 1]) {
                textEnd = stop;
                lines.cutAtNul_ = counts[w].firstNul == stop;
                for (unsigned rest = w + 1; rest <= workers; ++rest) bounds[rest] = textEnd;
                break;
            }
        }
        lines.textSize_ = textEnd;
        lines.bytes_[textEnd] = '\0';  // a sentinel: the byte after a last CR is never an LF
        if (textEnd == 0) return;

        lines.lineCount_ = total;
        lines.groupStarts_.resize((total + kLinesPerGroup - 1) >> kGroupShift);
        lines.groupStarts_[0] = 0;
        if (total * kShortLineBytes <= textEnd) {
            lines.lowStarts_.resize(total);
            lines.lowStarts_[0] = 0;
        }
        std::vector<StretchResult> results(workers);
        RunParallel(workers, [&](unsigned w) {
            if (bounds[w] < bounds[w + 1]) {
                results[w] = FillStretch(lines, scanner, bounds[w], bounds[w + 1], firstLine[w]);
            }
        });
        Merge(lines, results, textEnd);
        ListSpreadGroups(lines);
    }

private:
    static StretchResult FillStretch(TextLines& lines, const BlockScanner& scanner, std::uint64_t begin,
                                     std::uint64_t end, std::uint64_t firstLine) {
        StretchResult result;
        std::uint64_t next = firstLine;
        std::uint64_t line = firstLine - 1;  // the line that holds byte begin
        std::uint16_t* lowStarts = lines.lowStarts_.empty() ? nullptr : lines.lowStarts_.data();
        auto mark = [&](std::size_t p) {
            auto& marked = result.marked[p];
            if (marked.empty() || marked.back() != line) marked.push_back(static_cast<std::uint32_t>(line));
        };
        for (std::uint64_t pos = begin; pos < end; pos += 64) {
            BlockMasks m = scanner.At(pos, end, 0, true);
            std::uint64_t breaks = m.breaks;
            while (breaks != 0) {
                int bit = __builtin_ctzll(breaks);
                for (std::size_t p = 0; p < kMarkPairs; ++p) {
                    if ((m.marks[p] & BitsBelow(bit)) != 0) mark(p);
                    m.marks[p] &= ~BitsBelow(bit);
                }
                std::uint64_t start = scanner.NextStart(pos + static_cast<std::uint64_t>(bit));
                if ((next & (kLinesPerGroup - 1)) == 0) lines.groupStarts_[next >> kGroupShift] = start;
                if (lowStarts) lowStarts[next] = static_cast<std::uint16_t>(start);
                line = next++;
                breaks &= breaks - 1;
            }
            for (std::size_t p = 0; p < kMarkPairs; ++p) {
                if (m.marks[p] != 0) mark(p);
            }
        }
        return result;
    }

    static void Merge(TextLines& lines, const std::vector<StretchResult>& results, std::uint64_t textEnd) {
        for (const auto& result : results) {
            for (std::size_t p = 0; p < kMarkPairs; ++p) {
                auto& marked = lines.marked_[p];
                for (std::uint32_t line : result.marked[p]) {
                    if (marked.empty() || marked.back() != line) marked.push_back(line);
                }
            }
        }
        // A break at the very end of the text starts no line.
        const char last = lines.bytes_[textEnd - 1];
        if (last == '\r' || last == '\n') {
            --lines.lineCount_;
            if ((lines.lineCount_ & (kLinesPerGroup - 1)) == 0) lines.groupStarts_.pop_back();
            if (!lines.lowStarts_.empty()) lines.lowStarts_.pop_back();
            for (auto& marked : lines.marked_) {
                if (!marked.empty() && marked.back() >= lines.lineCount_) marked.pop_back();
            }
        }
    }

    static void ListSpreadGroups(TextLines& lines) {
        for (std::size_t group = 0; group < lines.groupStarts_.size(); ++group) {
            if (lines.IsSpread(group)) lines.spreadGroups_.push_back(static_cast<std::uint32_t>(group));
        }
        lines.spreadStarts_.resize(lines.spreadGroups_.size() << kGroupShift);
        const std::size_t count = lines.spreadGroups_.size();
        const unsigned workers = WorkerCount(count, kSpreadGroupsPerWorker);
        RunParallel(workers, [&](unsigned w) {
            for (std::size_t k = w; k < count; k += workers) {
                const std::size_t group = lines.spreadGroups_[k];
                const std::uint64_t first = group << kGroupShift;
                const std::uint64_t groupLines = std::min(kLinesPerGroup, lines.lineCount_ - first);
                std::uint64_t* starts = &lines.spreadStarts_[k << kGroupShift];
                starts[0] = lines.groupStarts_[group];
                for (std::uint64_t i = 1; i < groupLines; ++i) starts[i] = lines.SkipLines(starts[i - 1], 1);
            }
        });
    }
};

void TextLines::ByteRelease::operator()(char* bytes) const { file_io::ReleasePages(bytes, size); }

TextLines::Bytes TextLines::AllocateBytes(std::size_t size) {
    return Bytes(file_io::AllocatePages(size), ByteRelease{size});
}

TextLines TextLines::ReadFile(const std::filesystem::path& path, const MarkPairs& markPairs) {
    auto file = file_io::SharedReader::Open(path);
    if (!file) throw FileOpenError(path);
    const auto kind = file->kind();
    if (!kind || *kind == file_io::SharedReader::Kind::kDirectory) throw FileOpenError(path);
    TextLines lines;
    if (*kind == file_io::SharedReader::Kind::kRegular) {
        // Read up to the size the file had when opened: a log that the game goes on
        // writing is taken as it stood.
        const auto capacity = file->size();
        if (!capacity) throw FileOpenError(path);
        lines.bytes_ = AllocateBytes(*capacity + 1);
        std::atomic<bool> failed{false};
        Cutter::Cut(lines, *capacity, markPairs, [&](std::uint64_t pos, std::uint64_t length) -> std::uint64_t {
            auto got = file->ReadAt(pos, lines.bytes_.get() + pos, static_cast<std::size_t>(length));
            if (!got) failed = true;
            return got.value_or(0);
        });
        if (failed) throw FileOpenError(path);
        return lines;
    } else {
        std::string bytes;
        char chunk[65536];
        for (;;) {
            auto got = file->ReadNext(chunk, sizeof chunk);
            if (!got) throw FileOpenError(path);
            if (*got == 0) break;
            bytes.append(chunk, *got);
        }
        return FromBytes(bytes, markPairs);
    }
}

TextLines TextLines::FromBytes(std::string_view bytes, const MarkPairs& markPairs) {
    TextLines lines;
    lines.bytes_ = AllocateBytes(bytes.size() + 1);
    Cutter::Cut(lines, bytes.size(), markPairs, [&](std::uint64_t pos, std::uint64_t length) {
        std::memcpy(lines.bytes_.get() + pos, bytes.data() + pos, static_cast<std::size_t>(length));
        return length;
    });
    return lines;
}

std::uint64_t TextLines::GroupEnd(std::size_t group) const noexcept {
    return group + 1 < groupStarts_.size() ? groupStarts_[group + 1] : textSize_;
}

// Only groups of more than one line are listed: a lone line's start is its group's.
bool TextLines::IsSpread(std::size_t group) const noexcept {
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    return lineCount_ - first > 1 && GroupEnd(group) - groupStarts_[group] > kSpreadGroupBytes;
}

const std::uint64_t* TextLines::SpreadStarts(std::size_t group) const noexcept {
    auto k = static_cast<std::size_t>(
        std::lower_bound(spreadGroups_.begin(), spreadGroups_.end(), static_cast<std::uint32_t>(group)) -
        spreadGroups_.begin());
    return &spreadStarts_[k << kGroupShift];
}

// The start of the line count lines after the one that starts at start.
std::uint64_t TextLines::SkipLines(std::uint64_t start, std::size_t count) const noexcept {
    const BlockScanner scanner(bytes_.get(), MarkPairs{});
    std::size_t left = count;
    for (std::uint64_t pos = start;; pos += 64) {
        std::uint64_t breaks = scanner.At(pos, textSize_, start, false).breaks;
        auto found = static_cast<std::size_t>(__builtin_popcountll(breaks));
        if (found >= left) {
            for (; left > 1; --left) breaks &= breaks - 1;
            return scanner.NextStart(pos + static_cast<std::uint64_t>(__builtin_ctzll(breaks)));
        }
        left -= found;
    }
}

std::uint64_t TextLines::LineStart(std::size_t i) const noexcept {
    const std::size_t group = i >> kGroupShift;
    const std::size_t rest = i & (kLinesPerGroup - 1);
    if (rest == 0) return groupStarts_[group];
    const std::uint64_t groupStart = groupStarts_[group];
    if (IsSpread(group)) return SpreadStarts(group)[rest];
    if (lowStarts_.empty()) return SkipLines(groupStart, rest);
    // The group spans fewer than 2^16 bytes, so the low bits give the offset.
    return groupStart + static_cast<std::uint16_t>(lowStarts_[i] - static_cast<std::uint16_t>(groupStart));
}

std::string_view TextLines::operator[](std::size_t i) const noexcept {
    const std::uint64_t start = LineStart(i);
    std::uint64_t end = 0;
    if (i + 1 < lineCount_ && !lowStarts_.empty()) {
        // The next start is at hand: the line ends before its break, CR LF or a single CR or LF.
        end = LineStart(i + 1) - 1;
        if (bytes_[end] == '\n' && end > start && bytes_[end - 1] == '\r') --end;
    } else {
        end = FindBreak(bytes_.get(), start, textSize_);
    }
    return {bytes_.get() + start, static_cast<std::size_t>(end - start)};
}

std::string_view TextLines::at(std::int64_t i) const {
    if (i < 0 || static_cast<std::uint64_t>(i) >= lineCount_) throw ListIndexError(i);
    return (*this)[static_cast<std::size_t>(i)];
}

std::size_t TextLines::LineAtOffset(std::uint64_t offset) const noexcept {
    const auto group = static_cast<std::size_t>(
        std::upper_bound(groupStarts_.begin(), groupStarts_.end(), offset) - groupStarts_.begin() - 1);
    const std::uint64_t first = std::uint64_t{group} << kGroupShift;
    const std::uint64_t groupLines = std::min(kLinesPerGroup, lineCount_ - first);
    std::uint64_t line = 0;
    std::uint64_t after = groupLines;  // the first line of the group known to start past offset
    while (after - line > 1) {
        const std::uint64_t middle = line + (after - line) / 2;
        if (LineStart(static_cast<std::size_t>(first + middle)) <= offset) {
            line = middle;
        } else {
            after = middle;
        }
    }
    return static_cast<std::size_t>(first + line);
}

void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

}  // namespace aerotally
