#pragma once
// A console log that the game is writing, read again and again as it grows: each
// STAT block is handed on once, when it is whole, with the session that holds it.
// A log the game begins anew (cut short, or removed and made again) is followed
// from its new start; one that is not there yet is waited for.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/errors.h"
#include "stats/player_stats.h"

namespace aerotally {

struct FollowedBlock {
    std::optional<std::int64_t> session;  // none for a block outside every session
    std::string time;  // the time of its separator line, HH:MM:SS
    PlayerStats stats;  // named after the block's player
};

class FollowedLog {
public:
    // Only playerName's blocks (Windows-1252, matched exactly), or every player's when it is empty.
    FollowedLog(std::filesystem::path path, std::string playerName);

    // Reads the file, or what was added to it since the last read. A file that is
    // not there is looked for again by the next read; one that is there at the
    // first read but cannot be read raises FileOpenError.
    void Read();
    // The blocks read and not yet handed on, in file order: each whole one to
    // each, the error of each broken one to broken.
    void TakeBlocks(const std::function<void(const FollowedBlock&)>& each,
                    const std::function<void(const PlatformError&)>& broken);
    // Passes over the blocks read so far.
    void SkipBlocks() { next_ = log_.index().blocks.size(); }

    [[nodiscard]] const ConsoleLog& log() const { return log_; }

private:
    std::filesystem::path path_;
    std::string player_;
    const Sprache texts_;
    ConsoleLog log_;
    bool loaded_ = false;
    std::string head_;  // the text's first bytes as last read whole
    std::size_t next_ = 0;  // the first block not yet handed on
};

}  // namespace aerotally
