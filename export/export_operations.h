#pragma once
// The five exports, one per kind of tree node: which sessions of the loaded log go
// into the export file, with which players and whether with chat. The three that
// walk every session report through a progress window. Errors (loading, saving,
// statistics values) end an export at once; one raised before the save leaves the
// target and its backup file as they were.

#include <cstdint>
#include <filesystem>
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
                    const std::filesystem::path& target);

// Every session that has players.
void ExportOverall(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                   const std::filesystem::path& target);

// Every session that holds a STAT block of the player, each with all its players.
void ExportPlayerSessions(const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                          const std::filesystem::path& target, std::string_view playerName);

// Whether a line of the session after its BEGIN line holds "Chat: ".
[[nodiscard]] bool SessionHasChat(const ConsoleLog& log, std::int64_t session);

// Runs the export that DispatchExport chose for a node; ExportKind::None writes nothing.
void RunExport(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
               const std::filesystem::path& target);

}  // namespace aerotally
