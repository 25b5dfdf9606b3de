// Cutting a large text into lines, where the work is split: the input is placed
// across the seam between two workers' stretches and across a read-chunk edge
// inside a stretch, in a text big enough for several workers, and the lines and
// marked lines must be those of one plain pass over the rules.
//
// Input: two bytes that choose which byte of the rest lies on the seam and on the
// chunk edge, then the rest (at most 4 KiB). Everything around it is 'a', which
// is no break, no NUL and no mark byte, so the plain pass can run over a compact
// copy in which each run of filler is one 'a'.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "log/log_lines.h"
#include "platform/concurrency.h"
#include "text/text_file.h"

namespace aerotally::fuzzing {
namespace {

constexpr std::uint64_t kBytesPerWorker = std::uint64_t{16} << 20;  // as the cutter splits
constexpr std::uint64_t kReadChunk = std::uint64_t{256} << 10;
constexpr std::uint64_t kTextSize = 2 * kBytesPerWorker + 4096;
constexpr std::size_t kMaxPiece = 4096;
constexpr char kFiller = 'a';

struct Line {
    std::uint64_t start = 0;
    std::uint64_t end = 0;  // before the line's break
};

struct Cut {
    std::vector<Line> lines;
    std::array<std::vector<std::uint32_t>, kMarkPairs> marked;
    std::uint64_t textSize = 0;
};

// The rules in one plain pass: breaks at CR LF, lone CR and lone LF, the first NUL
// ends the text, no empty line after a final break.
Cut PlainCut(std::string_view bytes, const MarkPairs& pairs) {
    Cut cut;
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    cut.textSize = text.size();
    std::uint64_t start = 0;
    for (std::uint64_t i = 0; i < text.size();) {
        if (text[i] == '\r' || text[i] == '\n') {
            cut.lines.push_back({start, i});
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) cut.lines.push_back({start, text.size()});
    for (std::size_t p = 0; p < kMarkPairs; ++p) {
        if (pairs[p].first == '\0') continue;
        const char pair[] = {pairs[p].first, pairs[p].second};
        for (std::size_t i = 0; i < cut.lines.size(); ++i) {
            const auto& line = cut.lines[i];
            if (text.substr(line.start, line.end - line.start).find(std::string_view(pair, 2)) !=
                std::string_view::npos) {
                cut.marked[p].push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    return cut;
}

// The big text as runs of filler and copies of the piece, and its compact twin.
class Layout {
public:
    void AddFiller(std::uint64_t length) {
        if (length == 0) return;
        parts_.push_back({size_, compact_.size(), length, true});
        compact_ += kFiller;
        size_ += length;
    }
    void AddPiece(std::string_view piece) {
        parts_.push_back({size_, compact_.size(), piece.size(), false});
        compact_ += piece;
        size_ += piece.size();
    }

    [[nodiscard]] std::string Big() const {
        std::string big(size_, kFiller);
        for (const auto& part : parts_) {
            if (!part.filler) big.replace(part.start, part.length, compact_, part.compactStart, part.length);
        }
        return big;
    }
    [[nodiscard]] const std::string& compact() const { return compact_; }

    // Where a place of the compact text lies in the big one. A filler run stands
    // for one byte there; lines start at a run's first byte and never end inside one.
    [[nodiscard]] std::uint64_t BigOffset(std::uint64_t compact) const {
        if (compact >= compact_.size()) return size_;
        auto part = std::upper_bound(parts_.begin(), parts_.end(), compact,
                                     [](std::uint64_t c, const Part& p) { return c < p.compactStart; });
        --part;
        return part->filler ? part->start : part->start + (compact - part->compactStart);
    }

private:
    struct Part {
        std::uint64_t start;
        std::uint64_t compactStart;
        std::uint64_t length;
        bool filler;
    };
    std::vector<Part> parts_;
    std::string compact_;
    std::uint64_t size_ = 0;
};

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace
}  // namespace aerotally::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    using namespace aerotally::fuzzing;
    // The seams exist on a machine that gives one CPU too.
    static const AtLeastWorkersForTests seams(2);
    if (size < 3) return 0;
    const std::string_view piece = AsText(data + 2, std::min(size - 2, kMaxPiece));

    // The seam between the first two workers, as the cutter places it, and the
    // first read-chunk edge in the first stretch.
    const unsigned workers = WorkerCount(kTextSize, kBytesPerWorker);
    const std::uint64_t seam = workers > 1 ? kTextSize / workers / 64 * 64 : kTextSize / 2;
    const std::uint64_t onChunkEdge = kReadChunk - data[1] % (piece.size() + 1);
    const std::uint64_t onSeam = seam - data[0] % (piece.size() + 1);

    Layout layout;
    layout.AddFiller(onChunkEdge);
    layout.AddPiece(piece);
    layout.AddFiller(onSeam - onChunkEdge - piece.size());
    layout.AddPiece(piece);
    layout.AddFiller(kTextSize - onSeam - piece.size());

    const TextLines lines = TextLines::FromBytes(layout.Big(), kLineKindMarks);
    const Cut plain = PlainCut(layout.compact(), kLineKindMarks);

    Check(lines.size() == plain.lines.size());
    Check(lines.text().size() == layout.BigOffset(plain.textSize));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::uint64_t start = layout.BigOffset(plain.lines[i].start);
        const std::uint64_t end = layout.BigOffset(plain.lines[i].end);
        const std::string_view line = lines[i];
        Check(lines.LineStart(i) == start);
        Check(static_cast<std::uint64_t>(line.data() - lines.text().data()) == start && line.size() == end - start);
        if (start < lines.text().size()) Check(lines.LineAtOffset(start) == i);
    }
    for (std::size_t p = 0; p < kMarkPairs; ++p) Check(lines.markedLines(p) == plain.marked[p]);
    return 0;
}
