// Indexing a log with many marked lines, where the marked lines are shared out
// among workers: the input log is placed so that the seam between the first two
// workers' shares falls on its chosen marked line (once for the separator marks,
// once for the chat marks), between enough filler lines for several workers. The
// index must be that of the input alone, its line numbers shifted by the filler
// in front.
//
// Input: two bytes that choose the seams, then the log (at most 4 KiB). The filler
// lines hold the mark bytes but no marker: "--Ch" in front, "--" and "Ch" behind.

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
#include "platform/text_file.h"

namespace aerotally::fuzzing {
namespace {

constexpr std::size_t kMarkedLinesPerWorker = 16384;  // as the index shares them out
constexpr std::size_t kFillerInFront = kMarkedLinesPerWorker + 4096;
constexpr std::size_t kMaxLog = 4096;

std::string Repeated(std::string_view line, std::size_t count) {
    std::string text;
    text.reserve(line.size() * count);
    for (std::size_t i = 0; i < count; ++i) text += line;
    return text;
}

// The log between filler lines; the log's last line is ended so that no filler joins it.
std::string Framed(std::string_view log, std::size_t inFront, std::size_t framesBehind, std::size_t chatsBehind) {
    return Repeated("--Ch\n", inFront) + std::string(log) + "\n" + Repeated("--\n", framesBehind) +
           Repeated("Ch\n", chatsBehind);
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
    if (size < 2) return 0;
    // A NUL would end the text before the filler behind; the cutter's own fuzzer covers it.
    std::string_view log = AsText(data + 2, std::min(size - 2, kMaxLog));
    log = log.substr(0, log.find('\0'));

    // One filler line on each side, so the log's own marked lines can be counted.
    const TextLines smallLines = TextLines::FromBytes(Framed(log, 1, 1, 1), kLineKindMarks);
    const LineIndex small = IndexLines(smallLines);
    const std::size_t frames = smallLines.markedLines(kFrameMarks).size() - 2;
    const std::size_t chats = smallLines.markedLines(kChatMarks).size() - 2;

    // With m marked lines in all, the second share starts at m / 2 (two workers).
    const std::size_t frameSeam = data[0] % (frames + 1);
    const std::size_t chatSeam = data[1] % (chats + 1);
    const std::size_t framesBehind = 2 * (kFillerInFront + frameSeam) - kFillerInFront - frames;
    const std::size_t chatsBehind = 2 * (kFillerInFront + chatSeam) - kFillerInFront - chats;
    const TextLines bigLines =
        TextLines::FromBytes(Framed(log, kFillerInFront, framesBehind, chatsBehind), kLineKindMarks);
    const LineIndex big = IndexLines(bigLines);

    const auto shift = static_cast<std::int32_t>(kFillerInFront - 1);
    CheckShifted(big.beginLines, small.beginLines, shift);
    CheckShifted(big.endLines, small.endLines, shift);
    CheckShifted(big.chatLines, small.chatLines, shift);
    Check(big.blocks.size() == small.blocks.size());
    for (std::size_t i = 0; i < big.blocks.size(); ++i) {
        Check(big.blocks[i].separatorLine == small.blocks[i].separatorLine + shift);
        Check(big.blocks[i].player == small.blocks[i].player);
    }
    Check(big.playerNames.size() == small.playerNames.size());
    for (std::size_t i = 0; i < big.playerNames.size(); ++i) {
        Check(big.playerNames[i] == small.playerNames[i]);
        Check(big.PlayerId(big.playerNames[i]) == i);
    }
    Check(big.playerIds.size() == big.playerNames.size());
    return 0;
}
