#pragma once
// The five exports, one per kind of tree node: which sessions of the loaded log go
// into the export file, with which players and whether with chat. The three that
// walk every session report through a progress window, and call logDone (when
// given) on a worker once they have read the log for the last time, while their
// file is still on its way to the disk: a caller that needs the log no more frees
// it meanwhile. Errors (loading, saving, statistics values) end an export at once;
// one raised before the save leaves the target and its backup file as they were.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "export/export_rules.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/interaction.h"

namespace aerotally {

// A leaf under a session node: leafText equal to text 59 exports the session's
// chat (keeping the backup file), any other text that player's statistics in
// the session. Both close with an END line made from the session's last line.
void ExportSessionLeaf(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                       const std::filesystem::path& target, std::string_view leafText, std::int64_t session);

// The session with its chat and all its players, whatever it holds.
void ExportSession(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                   const std::filesystem::path& target, std::int64_t session);

// Every session that has players or a chat line.
void ExportWholeLog(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                    const std::filesystem::path& target, const std::function<void()>& logDone = {});

// Every session that has players.
void ExportOverall(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                   const std::filesystem::path& target, const std::function<void()>& logDone = {});

// Every session that holds a STAT block of the player, each with all its players.
void ExportPlayerSessions(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                          const std::filesystem::path& target, std::string_view playerName,
                          const std::function<void()>& logDone = {});

// Whether a line of the session after its BEGIN line holds "Chat: ".
[[nodiscard]] bool SessionHasChat(const ConsoleLog& log, std::int64_t session);

// Runs the export that DispatchExport chose for a node; ExportKind::None writes
// nothing. logDone as above, for the exports over every session.
void RunExport(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
               const std::filesystem::path& target, const std::function<void()>& logDone = {});

}  // namespace aerotally
