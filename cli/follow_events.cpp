// aerotally-cli follow --events: every event of the game's event log as one JSON
// line while the game writes it, for overlays and server bots.

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "cli/cli_context.h"
#include "cli/event_json.h"
#include "events/event_log.h"
#include "platform/cp1252.h"
#include "platform/errors.h"

namespace aerotally::cli {
namespace {

// How often the file is looked at for growth.
constexpr auto kPollInterval = std::chrono::seconds(1);

// The lines the game has finished: all but a last one it is still writing.
std::size_t WholeLines(const EventLog& log) {
    const std::string_view text = log.lines().text();
    const bool lastEnded = text.empty() || text.back() == '\r' || text.back() == '\n';
    return log.lines().size() - (lastEnded ? 0 : 1);
}

}  // namespace

void FollowEvents(const std::string& path, bool onlyNew) {
    EventLog log;
    log.Load(PathFromUtf8(path));
    std::size_t next = onlyNew ? WholeLines(log) : 0;  // the first line not yet printed
    for (;;) {
        for (const std::size_t whole = WholeLines(log); next < whole; ++next) {
            std::cout << EventJson(log.EventAt(next)).dump() << std::endl;
        }
        std::this_thread::sleep_for(kPollInterval);
        try {
            if (log.RefreshFile() == EventLog::Refresh::kReloaded) next = 0;
        } catch (const FileOpenError&) {
            // The game deletes the file at a mission's load when it keeps none: look again later.
        }
    }
}

}  // namespace aerotally::cli
