#pragma once
// The page export: what a node of the navigation tree stands for as one
// self-contained HTML page (UTF-8, inline CSS and SVG, no scripts, nothing
// fetched from elsewhere), in the texts of the active language, for squadron
// and server sites. The nodes choose as for the log export:
// - the root and the all-players node: a table of the sessions (linking to
//   their sections), the players over the file ranked by score, then a section
//   per session (the root's with chat, as its log export has);
// - a session: its report, its players' figures and charts of their score and
//   of the enemy aircraft they shot down over the session, and its chat;
// - a player under the all-players node: the figures per session and a chart;
// - a player in a session: the score panel's figures and the session's chart;
// - a session's chat: the chat in the chat view's colours.
// With the game's event log tied to the log, a session's section adds its kill
// feed and who shot down whom among its players, a player's page his victories
// and losses by opponent (over the session, or over the file's tied missions).

#include <filesystem>
#include <string>

#include "events/event_log.h"
#include "export/export_rules.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/interaction.h"
#include "stats/mission_tie.h"

namespace aerotally {

// The event log shown beside the log, and how its missions are tied to its sessions.
struct TiedEventLog {
    const EventLog& events;
    const MissionTie& tie;
};

// The page for the node; empty for ExportKind::None. Percentages carry
// decimalSeparator. The sessions' sections are reported through progress.
// A session whose report does not read (a date or time that is none) shows the
// error's message in place of its report; other errors of the statistics end it.
[[nodiscard]] std::string MakeHtmlPage(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts,
                                       char decimalSeparator, const Progress& progress = {},
                                       const TiedEventLog* events = nullptr);

// Writes the page to target as a whole, replacing what was there (the write goes
// through a temporary file, so a failure leaves the old file). ExportKind::None
// writes nothing. Raises FileCreateError when the target cannot be written.
void ExportHtmlPage(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                    const std::filesystem::path& target, char decimalSeparator, const TiedEventLog* events = nullptr);

}  // namespace aerotally
