#include "text/stretch_cut.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/line_breaks.h"
#include "text/byte_masks.h"
#include "text/mask_kernels.h"

namespace aerotally {
namespace {

// A worker reads this much at a time and cuts it while it is in the cache.
constexpr std::uint64_t kReadChunk = std::uint64_t{256} << 10;
// The masks of this many 64-byte blocks are made at once, and stay in the cache.
constexpr std::size_t kMaskedBlocks = 64;

inline std::uint64_t BitsBelow(std::uint64_t bit) {
    return bit >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bit) - 1;
}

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

// One stretch's cut: reads it chunk by chunk and, while a chunk is in the cache,
// finds its line starts and its marked lines.
class StretchCut {
public:
    StretchCut(char* data, const ByteSource& source, const MarkPairs& pairs, MarkedLineSink* sink, unsigned index,
               Stretch& s)
        : data_(data), source_(source), pairs_(pairs), sink_(sink), index_(index), s_(s), scan_(pairs) {}

    void Run(bool beginsLine) {
        Begin(beginsLine ? '\n' : source_.Peek(s_.begin - 1));
        pos_ = s_.begin;
        while (pos_ < s_.end && !s_.atNul) {
            const std::uint64_t got = source_.Read(pos_, std::min(kReadChunk, s_.end - pos_));
            if (got == 0) break;
            CutChunk(pos_ + got);
        }
        Finish();
    }

private:
    // The byte in front tells how the stretch begins: after an LF a line starts at
    // once; after a CR it starts behind an LF that completes the CR LF, or at once.
    void Begin(int before) {
        crWaiting_ = before == '\r';
        if (before == '\n') StartLine(s_.begin);
        for (std::size_t p = 0; p < kMarkPairs; ++p) {
            firstBefore_[p] = pairs_[p].first != '\0' && before == static_cast<unsigned char>(pairs_[p].first) ? 1 : 0;
        }
    }

    // Cuts the bytes read, from pos_ to chunkEnd, the masks of up to kMaskedBlocks
    // blocks at a time (or of the chunk's last bytes).
    void CutChunk(std::uint64_t chunkEnd) {
        while (pos_ < chunkEnd && !s_.atNul) {
            std::size_t blocks = std::min<std::uint64_t>((chunkEnd - pos_) / kBlockBytes, kMaskedBlocks);
            if (blocks > 0) {
                makeMasks_(data_ + pos_, blocks, scan_.bytes, scan_.count, masks_);
            } else {
                char padded[kBlockBytes] = {};
                std::memcpy(padded, data_ + pos_, chunkEnd - pos_);
                makeMasks_(padded, 1, scan_.bytes, scan_.count, masks_);
                blocks = 1;
            }
            for (std::size_t b = 0; b < blocks; ++b) {
                if (!CutBlock(masks_ + b * scan_.count, chunkEnd - pos_)) break;
            }
            // Shown while their bytes are still at hand, and so that the waiting lines
            // stay few: a list that grew over a whole chunk would leave each worker's
            // malloc arena with pages it no longer needs.
            ShowWaiting(pos_);
        }
    }

    // Cuts the block at pos_ by its masks m, of which `available` bytes were read;
    // false when a NUL ended the text.
    bool CutBlock(const std::uint64_t* m, std::uint64_t available) {
        std::uint64_t length = std::min(kBlockBytes, available);
        if (const std::uint64_t nuls = m[ScanBytes::kNul] & BitsBelow(length); nuls != 0) {
            length = static_cast<std::uint64_t>(std::countr_zero(nuls));
            s_.atNul = true;
            if (length == 0) return false;
        }
        const std::uint64_t inText = BitsBelow(length);
        const std::uint64_t lastByte = std::uint64_t{1} << (length - 1);
        const std::uint64_t cr = m[ScanBytes::kCr] & inText;
        const std::uint64_t lf = m[ScanBytes::kLf] & inText;
        // A CR on the last byte waits for the next byte to tell whether it is a break.
        const std::uint64_t found = LineEndBits(cr & ~lastByte, lf, false);
        if (crWaiting_ && (lf & 1) == 0) StartLine(pos_);
        crWaiting_ = (cr & lastByte) != 0;
        NoteMarkedLines(PairMarks(m, inText, lastByte), found);
        StartLines(found);
        pos_ += length;
        return !s_.atNul;
    }

    // Where in the block each mark pair ends, by its masks m.
    std::array<std::uint64_t, kMarkPairs> PairMarks(const std::uint64_t* m, std::uint64_t inText,
                                                    std::uint64_t lastByte) {
        std::array<std::uint64_t, kMarkPairs> pairMarks{};
#pragma GCC unroll 2
        for (std::size_t p = 0; p < kMarkPairs; ++p) {
            const std::uint64_t firsts = m[scan_.first[p]] & inText;
            pairMarks[p] = m[scan_.second[p]] & inText & ((firsts << 1) | firstBefore_[p]);
            firstBefore_[p] = (firsts & lastByte) != 0 ? 1 : 0;
        }
        return pairMarks;
    }

    // Rare: finds the line of each marked line's first mark in the block, from the
    // breaks in front of it; its other marks up to its break go with it.
    void NoteMarkedLines(const std::array<std::uint64_t, kMarkPairs>& pairMarks, std::uint64_t found) {
        std::uint64_t rest = 0;
        for (std::uint64_t marks : pairMarks) rest |= marks;
        while (rest != 0) {
            const int bit = std::countr_zero(rest);
            const std::uint64_t before = BitsBelow(static_cast<std::uint64_t>(bit));
            const std::uint64_t breaksBefore = found & before;
            const std::uint64_t breaksAfter = found & ~before;
            const std::uint64_t inLine = ~before & BitsBelow(static_cast<std::uint64_t>(std::countr_zero(breaksAfter)));
            rest &= ~inLine;
            const auto k = static_cast<std::uint64_t>(std::popcount(breaksBefore));
            if (breaks_ + k == 0) continue;  // the line of the stretch before
            std::uint64_t start = lineStart_;
            if (k > 0) start = pos_ + static_cast<std::uint64_t>(64 - std::countl_zero(breaksBefore));
            unsigned held = 0;
            for (std::size_t p = 0; p < kMarkPairs; ++p)
                held |= static_cast<unsigned>((pairMarks[p] & inLine) != 0) << p;
            Wait(breaks_ + k - 1, start, held);
        }
    }

    void Wait(std::uint64_t line, std::uint64_t start, unsigned pairs) {
        if (!waiting_.empty() && waiting_.back().line == line) {
            waiting_.back().pairs |= pairs;
        } else {
            waiting_.push_back({line, start, pairs});
        }
    }

    void StartLine(std::uint64_t at) {
        if ((breaks_ & (kLinesPerGroup - 1)) == 0) s_.groupStarts.push_back(at);
        if (s_.hasLowStarts && (breaks_ & (kLinesPerStep - 1)) == 0) {
            if ((breaks_ >> kStepShift) < s_.lowCapacity) {
                s_.lowStarts[breaks_ >> kStepShift] = static_cast<std::uint16_t>(at);
            } else {
                s_.hasLowStarts = false;
            }
        }
        ++breaks_;
        lineStart_ = at;
    }

    // The lines that start behind the breaks `found` of the block at pos_. Mostly no
    // group begins among them and their 16-bit starts have room: then every 32nd of
    // them is written straight on.
    void StartLines(std::uint64_t found) {
        if (found == 0) return;
        const auto count = static_cast<std::uint64_t>(std::popcount(found));
        const std::uint64_t inGroup = breaks_ & (kLinesPerGroup - 1);
        if (s_.hasLowStarts && inGroup != 0 && inGroup + count <= kLinesPerGroup &&
            ((breaks_ + count - 1) >> kStepShift) < s_.lowCapacity) {
            std::uint16_t* low = s_.lowStarts.get();
            std::uint64_t line = breaks_;
            for (std::uint64_t rest = found; rest != 0; rest &= rest - 1, ++line) {
                if ((line & (kLinesPerStep - 1)) != 0) continue;
                low[line >> kStepShift] =
                    static_cast<std::uint16_t>(pos_ + 1 + static_cast<std::uint64_t>(std::countr_zero(rest)));
            }
            breaks_ += count;
            lineStart_ = pos_ + static_cast<std::uint64_t>(64 - std::countl_zero(found));
            return;
        }
        for (std::uint64_t rest = found; rest != 0; rest &= rest - 1) {
            StartLine(pos_ + static_cast<std::uint64_t>(std::countr_zero(rest)) + 1);
        }
    }

    // Shows the waiting lines whose next line is whole by now (the text is cut up
    // to scanned).
    void ShowWaiting(std::uint64_t scanned) {
        for (; shown_ < waiting_.size() && waiting_[shown_].line + 2 < breaks_; ++shown_) {
            Show(waiting_[shown_], scanned);
        }
        if (shown_ == waiting_.size()) {
            waiting_.clear();
            shown_ = 0;
        }
    }

    void Show(const WaitingLine& line, std::uint64_t scanned) {
        if (sink_ == nullptr) {
            for (std::size_t p = 0; p < kMarkPairs; ++p) {
                if ((line.pairs >> p & 1) != 0) s_.marked[p].push_back(static_cast<std::uint32_t>(line.line));
            }
            return;
        }
        const std::uint64_t end = FindBreak(data_, line.start, scanned);
        const std::uint64_t nextStart = AfterBreak(data_, end, scanned);
        const std::uint64_t nextEnd = FindBreak(data_, nextStart, scanned);
        sink_->Marked(index_, {line.line,
                               {data_ + line.start, end - line.start},
                               line.pairs,
                               std::string_view(data_ + nextStart, nextEnd - nextStart)});
    }

    void Finish() {
        s_.stop = pos_;
        // The lines still waiting are shown after the workers, with the whole text at hand.
        s_.lateFrom = breaks_ >= 2 ? breaks_ - 2 : 0;
        // A break on the stretch's last byte starts no line of this stretch.
        if (breaks_ > 0 && lineStart_ >= s_.stop) {
            --breaks_;
            if ((breaks_ & (kLinesPerGroup - 1)) == 0) s_.groupStarts.pop_back();
        }
        s_.lines = breaks_;
        if (!s_.hasLowStarts) s_.lowStarts.reset();
    }

    char* data_;
    const ByteSource& source_;
    const MarkPairs& pairs_;
    MarkedLineSink* sink_;
    unsigned index_;
    Stretch& s_;
    const ScanBytes scan_;
    const MaskKernel makeMasks_ = FastestMaskKernel();
    std::uint64_t masks_[kMaskedBlocks * kMaxMaskBytes];

    std::uint64_t pos_ = 0;  // the next byte to cut
    // Breaks seen so far, the one in front of the stretch included: line k of the
    // stretch starts behind break k, and the bytes before break 0 belong to a line
    // of the stretch before.
    std::uint64_t breaks_ = 0;
    std::uint64_t lineStart_ = 0;  // of the line being read, once breaks_ > 0
    bool crWaiting_ = false;  // the byte in front of pos_ is a CR
    std::array<std::uint64_t, kMarkPairs> firstBefore_{};  // the byte in front of pos_ is pair p's first
    std::vector<WaitingLine> waiting_;
    std::size_t shown_ = 0;
};

}  // namespace

void Stretch::MakeRoom() {
    lowCapacity = (end - begin) / kShortLineBytes / kLinesPerStep + 2;
    lowStarts = std::make_unique_for_overwrite<std::uint16_t[]>(lowCapacity);
    groupStarts.reserve(lowCapacity * kLinesPerStep / kLinesPerGroup + 2);
}

void CutStretch(char* data, const ByteSource& source, const MarkPairs& pairs, MarkedLineSink* sink, unsigned index,
                bool beginsLine, Stretch& s) {
    StretchCut(data, source, pairs, sink, index, s).Run(beginsLine);
}

}  // namespace aerotally
