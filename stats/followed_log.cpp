#include "stats/followed_log.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "stats/unfinished_blocks.h"

namespace aerotally {
namespace {

// What is kept of the text's start to know the log again after it was read whole
// again: the game's first line, its BEGIN line, carries the start's date and time.
constexpr std::size_t kHeadBytes = 4096;

// The session that holds the block's separator line, if any.
std::optional<std::int64_t> SessionOf(const ConsoleLog& log, std::int32_t line) {
    const auto& begins = log.index().beginLines;
    auto after = std::lower_bound(begins.begin(), begins.end(), line);
    if (after == begins.begin()) return std::nullopt;
    const auto session = static_cast<std::int64_t>(after - begins.begin()) - 1;
    if (static_cast<std::size_t>(session) >= log.sessions().size()) return std::nullopt;
    if (line > log.sessions()[static_cast<std::size_t>(session)].EndLine) return std::nullopt;
    return session;
}

}  // namespace

FollowedLog::FollowedLog(std::filesystem::path path, std::string playerName)
    : path_(std::move(path)), player_(std::move(playerName)) {}

// Nobody waits for a message here: a log without a session yet is just early.
void FollowedLog::Read() {
    if (!loaded_) {
        std::error_code error;
        try {
            log_.LoadLogFile(path_, texts_, Interaction{}, {}, UnfinishedBlocksFrom);
        } catch (const FileOpenError&) {
            if (!std::filesystem::exists(path_, error)) return;  // not written yet
            throw;
        }
        loaded_ = true;
    } else {
        const std::size_t readBefore = log_.lines().text().size();
        try {
            if (log_.RefreshLogFile(texts_, Interaction{}, {}, UnfinishedBlocksFrom) ==
                ConsoleLog::Refresh::kReloaded) {
                // Begun anew by the game (its first line tells the new start), or grown
                // past the room its text had, when the blocks handed on are still there.
                const std::string_view text = log_.lines().text();
                if (text.size() < readBefore || !text.starts_with(head_)) next_ = 0;
                head_.clear();
            }
        } catch (const FileOpenError&) {
            return;  // gone for a moment while the game begins it anew: looked at again next time
        }
    }
    if (head_.size() < kHeadBytes) head_ = log_.lines().text().substr(0, kHeadBytes);
}

void FollowedLog::TakeBlocks(const std::function<void(const FollowedBlock&)>& each,
                             const std::function<void(const PlatformError&)>& broken) {
    const auto& blocks = log_.index().blocks;
    for (; next_ < blocks.size(); ++next_) {
        const StatBlock block = blocks[next_];
        if (!player_.empty() && log_.index().BlockPlayerName(block) != player_) continue;
        FollowedBlock followed;
        try {
            followed.stats = ReadStatBlock(log_, block, texts_).stats;
            followed.time = ClockToTime(StampOf(log_.lines()[static_cast<std::size_t>(block.separatorLine())]));
        } catch (const PlatformError& error) {
            broken(error);  // the next ones still count
            continue;
        }
        followed.session = SessionOf(log_, block.separatorLine());
        each(followed);
    }
}

}  // namespace aerotally
