// aerotally-cli follow --events: every event of the game's event log as one JSON
// line while the game writes it, for overlays and server bots.

#include <string>

#include "cli/cli_context.h"
#include "cli/event_json.h"
#include "cli/follow_loop.h"
#include "events/event_log.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "text/finished_lines.h"

namespace aerotally::cli {

void FollowEvents(const std::string& path, bool onlyNew) {
    EventLog log;
    bool loaded = false;
    std::size_t next = 0;  // the first line not yet printed
    FollowUntilStopped([&] {
        try {
            if (!loaded) {
                log.Load(PathFromUtf8(path));
                loaded = true;
                if (onlyNew) next = FinishedLineCount(log.lines());
            } else if (log.RefreshFile() == EventLog::Refresh::kReloaded) {
                next = 0;
            }
        } catch (const FileOpenError&) {
            return true;  // not there yet, or deleted at a mission's load: looked for again
        }
        for (const std::size_t finished = FinishedLineCount(log.lines()); next < finished; ++next) {
            if (!PrintFollowed(EventJson(log.EventAt(next)).dump())) return false;
        }
        return true;
    });
}

}  // namespace aerotally::cli
