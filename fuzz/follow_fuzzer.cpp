// A log followed while it is written in pieces: the blocks handed on, with their
// figures, sessions and errors, must be those of the log followed in one read
// when it is finished, each once, whatever the places the writes were cut at.
//
// A log whose analysis raises (a session stamp that is no time) raises in both.
//
// Input: a byte k (taken modulo 9), k two-byte places to cut at (modulo the log's
// length + 1), then the log (at most 4 KiB).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "stats/followed_log.h"

namespace aerotally::fuzzing {
namespace {

constexpr std::size_t kMaxCuts = 8;
constexpr std::size_t kMaxLog = 4096;

// What one read after another hands on.
class Handed {
public:
    explicit Handed(const std::filesystem::path& path) : log_(path, "") {}

    // A session stamp that cannot be read ends the follow as it ends a load: the
    // error is raised again by every later read.
    void Read() {
        if (raised_) return;
        try {
            log_.Read();
        } catch (const PlatformError&) {
            raised_ = true;
            return;
        }
        log_.TakeBlocks(
            [this](const FollowedBlock& block) {
                std::string text = block.session ? std::to_string(*block.session) : "-";
                const PlayerStats& s = block.stats;
                text += "|" + block.time + "|" + s.FPlayerName + "|" + std::to_string(s.FScore) + "|" + s.FState;
                for (auto value : s.FEnemyKills) text += "|" + std::to_string(value);
                for (auto value : s.FFriendKills) text += "|" + std::to_string(value);
                for (auto value : {s.FEnemyRadioKills, s.FFriendRadioKills, s.FFireBullets, s.FHitBullets,
                                   s.FHitAirBullets, s.FFireRoskets, s.FHitRoskets, s.FFireBombs, s.FHitBombs}) {
                    text += "|" + std::to_string(value);
                }
                blocks_.push_back(text + "|" + s.FHitsPerKill);
            },
            [this](const PlatformError& error) { blocks_.push_back(error.what()); });
    }
    [[nodiscard]] const std::vector<std::string>& blocks() const { return blocks_; }
    [[nodiscard]] bool raised() const { return raised_; }

private:
    FollowedLog log_;
    bool raised_ = false;
    std::vector<std::string> blocks_;
};

}  // namespace
}  // namespace aerotally::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    using namespace aerotally::fuzzing;
    if (size < 1) return 0;
    const std::size_t cutCount = std::min<std::size_t>(data[0] % (kMaxCuts + 1), (size - 1) / 2);
    const std::size_t logStart = 1 + 2 * cutCount;
    const std::string log(AsText(data + logStart, std::min(size - logStart, kMaxLog)));
    std::vector<std::size_t> cuts;
    for (std::size_t k = 0; k < cutCount; ++k) {
        cuts.push_back((std::size_t{data[1 + 2 * k]} << 8 | data[2 + 2 * k]) % (log.size() + 1));
    }
    cuts.push_back(log.size());
    std::sort(cuts.begin(), cuts.end());

    const auto& scratch = Scratch();
    scratch.Clear();
    WriteBytes(scratch / "finished.log", log);
    Handed whole(scratch / "finished.log");
    whole.Read();

    const auto live = scratch / "live.log";
    Handed pieces(live);
    pieces.Read();  // before the first write: the file is not there yet
    std::size_t written = 0;
    for (std::size_t cut : cuts) {
        std::ofstream(live, std::ios::binary | std::ios::app)
            .write(log.data() + written, static_cast<std::streamsize>(cut - written));
        written = cut;
        pieces.Read();
    }
    if (pieces.raised() != whole.raised()) std::abort();
    if (whole.raised()) return 0;  // what was handed on before depends on where the writes were cut
    if (pieces.blocks() != whole.blocks()) {
        for (const auto* handed : {&pieces, &whole}) {
            std::fprintf(stderr, handed == &pieces ? "in pieces:\n" : "whole:\n");
            for (const auto& block : handed->blocks()) std::fprintf(stderr, "  %s\n", block.c_str());
        }
        std::abort();
    }
    return 0;
}
