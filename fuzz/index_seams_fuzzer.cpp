// Indexing a log while it is cut, where the cut is split among workers: the input
// log is placed so that the seam between the first two workers' stretches falls on
// its chosen byte, between enough filler lines for two workers. A separator line
// may then end one stretch and its Name line begin the next, a marker line may be
// split in two. The index must be that of the log alone in one plain pass, its
// line numbers shifted by the filler in front.
//
// Input: one byte that chooses the byte on the seam, then the log (at most 4 KiB).
// The filler lines hold no mark byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "log/line_index.h"
#include "log/log_lines.h"
#include "platform/concurrency.h"
#include "platform/text_file.h"

namespace aerotally::fuzzing {
namespace {

constexpr std::uint64_t kBytesPerWorker = std::uint64_t{16} << 20;  // as the cutter splits
constexpr std::uint64_t kTextSize = 2 * kBytesPerWorker + 8192;
constexpr std::size_t kMaxLog = 4096;
constexpr std::size_t kFillerLine = 64;  // "aaa...a\n"

// length bytes of filler lines, the last one ended.
std::string Filler(std::size_t length) {
    std::string filler(length, 'a');
    for (std::size_t end = kFillerLine - 1; end < length; end += kFillerLine) filler[end] = '\n';
    if (length > 0) filler.back() = '\n';
    return filler;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckShifted(const std::vector<std::int32_t>& big, const std::vector<std::int32_t>& small, std::int32_t shift) {
    Check(big.size() == small.size());
    for (std::size_t i = 0; i < big.size(); ++i) Check(big[i] == small[i] + shift);
}

}  // namespace
}  // namespace aerotally::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    using namespace aerotally::fuzzing;
    if (size < 1) return 0;
    const std::string log(AsText(data + 1, std::min(size - 1, kMaxLog)));

    const TextLines smallLines = TextLines::FromBytes(log + "\n", kLineKindMarks);
    const LineIndex small = IndexLines(smallLines);

    // The seam between the first two workers, as the cutter places it.
    const unsigned workers = WorkerCount(kTextSize, kBytesPerWorker);
    const std::uint64_t seam = workers > 1 ? kTextSize / workers / 64 * 64 : kTextSize / 2;
    const std::uint64_t inFront = seam - data[0] % (log.size() + 1);
    const std::string front = Filler(inFront);
    const std::string big = front + log + "\n" + Filler(kTextSize - inFront - log.size() - 1);
    LineIndexer indexer;
    const TextLines bigLines = TextLines::FromBytes(big, kLineKindMarks, &indexer);
    const LineIndex fused = indexer.Take();

    const auto shift = static_cast<std::int32_t>(std::count(front.begin(), front.end(), '\n'));
    CheckShifted(fused.beginLines, small.beginLines, shift);
    CheckShifted(fused.endLines, small.endLines, shift);
    CheckShifted(fused.chatLines, small.chatLines, shift);
    Check(fused.blocks.size() == small.blocks.size());
    for (std::size_t i = 0; i < fused.blocks.size(); ++i) {
        Check(fused.blocks[i].separatorLine() == small.blocks[i].separatorLine() + shift);
        Check(fused.PlayerOf(fused.blocks[i]) == small.PlayerOf(small.blocks[i]));
    }
    Check(fused.playerNames.size() == small.playerNames.size());
    for (std::size_t i = 0; i < fused.playerNames.size(); ++i) {
        Check(fused.playerNames[i] == small.playerNames[i]);
        Check(fused.PlayerId(fused.playerNames[i]) == i);
    }
    Check(fused.playerIds.size() == fused.playerNames.size());
    (void)bigLines;
    return 0;
}
