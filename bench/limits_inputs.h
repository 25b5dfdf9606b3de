#pragma once
// The odd and huge inputs of aerotally-limits: each case writes its file and says
// what the load should read back, where the writer knows it independently of the
// program's own line cutting.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace aerotally::bench {

// The last STAT block of a file, as the writer put it there.
struct WrittenBlock {
    std::uint64_t separatorOffset = 0;
    std::string separatorLine;
    std::string nameLine;
    std::string player;
    std::int32_t score = 0;
};

struct WrittenLog {
    std::uint64_t size = 0;
    // Lines by the cutting rules (CR LF, lone CR, lone LF; NUL ends the text),
    // counted byte by byte as the file was written.
    std::uint64_t lines = 0;
    std::optional<std::uint64_t> lastBeginOffset;
    std::optional<std::string> lastBeginLine;
    std::optional<WrittenBlock> lastBlock;
    // What the views look at: a player (else the middle of all players) and a
    // session (else the last one).
    std::optional<std::string> viewPlayer;
    std::optional<std::int64_t> viewSession;
};

struct LimitCase {
    std::string key;  // "a", "b", ...
    std::string title;  // what the file holds
    std::function<WrittenLog(const std::filesystem::path&)> write;
};

// bigSize: the size of the log past 4 GiB (case a).
[[nodiscard]] std::vector<LimitCase> LimitCases(std::uint64_t bigSize);

}  // namespace aerotally::bench
