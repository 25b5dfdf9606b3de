/*
 * Builds one HTML page with inline style and charts from a loaded log and saves it in one piece.
 * ExportHtmlPage opens the progress window and writes the file; MakeHtmlPage chooses, by the
 * request's kind, which parts of a PageWriter run. Each part appends finished HTML to the shared
 * string body, so the order of calls is the order on the page, and Finish comes last because it
 * wraps what body holds at that moment. Text has to be escaped once on its way: FiguresTable takes
 * cells that are already HTML, while Table takes raw text and escapes it itself.
 */
#include "export/html_page.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "export/export_operations.h"
#include "export/html_text.h"
#include "export/string_append.h"
#include "export/svg_chart.h"
#include "lang/text_ids.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "stats/chat_view.h"
#include "stats/fights.h"
#include "stats/fights_view.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "stats/score_series.h"
#include "stats/series_chart.h"
#include "stats/session_report.h"

namespace aerotally {
namespace {

// Readable on a phone (tables scroll sideways on their own, charts scale) and
// printable (no backgrounds, sessions kept on one page where they fit).
constexpr std::string_view kStyle = R"(
:root{--ground:#b39573;--ink:#1d1a16;--line:#d8cfc4}
*{box-sizing:border-box}
body{margin:0;font:15px/1.4 "Liberation Sans",Arial,Helvetica,sans-serif;color:var(--ink);background:#f6f2ec}
header{background:var(--ground);padding:12px 16px}
header h1{margin:0;font-size:1.4em}
header p{margin:4px 0 0}
main{max-width:1100px;margin:0 auto;padding:8px 16px 24px}
h2{margin:28px 0 8px;font-size:1.25em;border-bottom:2px solid var(--ground)}
h3{margin:20px 0 6px;font-size:1.05em}
a{color:#6b3f12}
.scroll{overflow-x:auto}
table{border-collapse:collapse;background:#fff;font-variant-numeric:tabular-nums;font-size:.9em}
th,td{border:1px solid var(--line);padding:2px 4px;text-align:right;white-space:nowrap}
table.fights td,table.fights th{text-align:left}
th{background:#eee6dc;font-weight:600;text-align:center;white-space:normal}
th.v{writing-mode:vertical-rl;transform:rotate(180deg);text-align:left;font-weight:normal}
td.name,th.name{text-align:left}
tbody tr:nth-child(even){background:#faf7f3}
tr.total td{font-weight:bold;border-top:2px solid var(--ink)}
.view p{margin:0;white-space:pre-wrap;tab-size:4}
.error{color:#b00000}
.charts{display:flex;flex-wrap:wrap;gap:12px;margin-top:12px}
figure{margin:0;flex:1 1 420px;max-width:720px;background:#fff;border:1px solid var(--line);padding:6px}
svg.chart{width:100%;height:auto;display:block;font-size:15px}
svg .title{font-size:18px;font-weight:bold}
svg .grid{stroke:#e3ddd5}
svg .axis{stroke:#777}
ul.legend{list-style:none;margin:4px 0 0;padding:0;display:flex;flex-wrap:wrap;gap:4px 14px;font-size:.9em}
ul.legend span{display:inline-block;width:12px;height:12px;margin-right:4px;vertical-align:-1px}
.panel{display:flex;flex-wrap:wrap;gap:24px;background:var(--ground);padding:12px;max-width:560px}
.panel .big{font-size:1.9em;font-weight:bold;text-align:center;margin:0}
.panel .mid{font-weight:bold;text-align:center;margin:12px 0 0}
.panel h4{margin:12px 0 2px}
.bar{position:relative;height:16px;margin:1px 0;font-weight:bold;font-size:.85em}
.bar i{position:absolute;left:0;top:0;height:15px}
.bar b{position:relative;padding-left:2px}
.panel table,.panel tbody tr:nth-child(even){background:none}
.panel td{border:0;padding:2px 4px}
.panel td.count{font-size:1.4em;font-weight:bold}
.panel td.friend{color:#c00000;font-weight:bold}
footer{color:#6d6458;font-size:.8em;text-align:center;padding:12px}
@media print{body{background:#fff}header,.panel{background:none;border-bottom:2px solid #000}
.scroll{overflow:visible}section,figure{break-inside:avoid}a{color:inherit;text-decoration:none}}
)";

// The order has to match the index order of FEnemyKills and FFriendKills, because KillRows pairs
// caption k with count k. A missing entry would still compile and leave a text id of 0 at the end.
constexpr std::array<int, kKillClassCount> kClassTexts{text::kHtmlFlugzeuge,  text::kHtmlFlugzeugeAmBoden,
                                                       text::kHtmlPanzer,     text::kHtmlFahrzeuge,
                                                       text::kHtmlArtillerie, text::kHtmlFlak,
                                                       text::kHtmlZuege,      text::kHtmlSchiffe};
std::string Escaped(std::string_view cp1252) { return HtmlText(cp1252); }

// One kill class of a player: its text, the enemy and the friendly count.
struct KillRow {
    // A text id to be looked up with PageWriter::Text, not the caption itself.
    int text;
    std::int32_t enemy;
    std::int32_t friendly;
};

// The eight kill classes, and Radio when the log has its rows (game versions 4.1x).
std::vector<KillRow> KillRows(const PlayerStats& stats, RadioClass radio) {
    // The single source for the order and number of kill columns. FiguresTable also calls this
    // with empty stats to get its captions, so headings and counts cannot drift apart when a class
    // is added here.
    std::vector<KillRow> rows;
    for (std::size_t k = 0; k < kKillClassCount; ++k) {
        rows.push_back({kClassTexts[k], stats.FEnemyKills[k], stats.FFriendKills[k]});
    }
    // Radio comes last so that the index of the other classes is the same with and without it. The
    // list has kKillClassCount entries, or one more with Radio.
    if (radio == RadioClass::Shown) {
        rows.push_back({text::kHtmlFunkanlagen, stats.FEnemyRadioKills, stats.FFriendRadioKills});
    }
    return rows;
}

// One page under construction, with what every part of it needs.
class PageWriter {
public:
    // Keeps references to log and texts and the bare events pointer, so all three have to outlive
    // the writer. The Radio decision is taken once from the whole log, which gives every table of
    // a page the same columns.
    PageWriter(const ConsoleLog& log, const Sprache& texts, char decimalSeparator, const TiedEventLog* events)
        : log_(log), texts_(texts), separator_(decimalSeparator), radio_(PanelRadioClass(log)), events_(events) {}

    // The whole page around what the parts wrote; subtitle is HTML.
    [[nodiscard]] std::string Finish(std::string_view subtitle) const;

    // Links each row to the section of its session, so the page also needs a SessionSection call
    // for each session listed here.
    void SessionsOverview(std::span<const std::int64_t> sessions);
    void PlayersOverFile();
    void SessionSection(std::int64_t session, bool withChat);
    void PlayerSessions(std::string_view player);
    // The two leaf pages, this one and SessionChat, write no section element and no anchor, since
    // no overview table links to them.
    void SessionPlayer(std::int64_t session, std::string_view player);
    void SessionChat(std::int64_t session);
    void UntiedMissionsSection();

    // Grows with each part and is not cleared by Finish, so one PageWriter serves for one page.
    std::string body;

private:
    // One body row of FiguresTable. The lead cells are the columns before the score, and there
    // must be as many of them as lead headings, or the figures slide under the wrong captions.
    struct FiguresRow {
        std::vector<std::string> lead;  // HTML cells' contents, escaped
        // Not owned. It points into the caller's container, which must be completely filled and
        // sorted before the rows are made: moving its elements afterwards would put another
        // player's figures beside the name.
        const PlayerStats* stats;
        bool total = false;
    };

    // Returns HTML, ready for body. For Table, whose cells are escaped there, take texts_.TextById
    // instead, or the text would be escaped twice.
    [[nodiscard]] std::string Text(int id) const { return Escaped(texts_.TextById(id)); }
    [[nodiscard]] std::string Percent(double value) const { return FormatOneDecimal(value, separator_); }
    [[nodiscard]] std::string SessionHeading(std::int64_t session) const;
    void FiguresTable(std::span<const std::string> leadHeads, std::span<const FiguresRow> rows);
    void View(std::span<const TextLine> lines);
    void Chart(std::span<const ScoreSeries> series, SeriesFigure figure, int title);
    // Writes the summary and ranking as text lines, or an error paragraph when the session's times
    // cannot be converted.
    void Report(std::int64_t session);
    void Panel(const PlayerStats& stats);
    void Table(std::span<const std::string> heads, std::span<const std::vector<std::string>> rows);
    void SessionFightsPart(std::int64_t session);
    void KillFeedTable(const std::vector<Kill>& kills, KillTime time);
    void PilotFightsPart(const std::vector<PilotStats>& pilots, std::string_view player);

    const ConsoleLog& log_;
    const Sprache& texts_;
    const char separator_;
    const RadioClass radio_;
    // May be null. The page then simply lacks its kill feeds and its lists of victories and
    // losses; whoever uses the pointer has to check it first.
    const TiedEventLog* events_;
};

// Copies body rather than moving it. The heading serves both the title element and the h1; an
// empty subtitle, as the whole log's page passes, drops the dash in the title and the paragraph in
// the header.
std::string PageWriter::Finish(std::string_view subtitle) const {
    const std::string heading = Text(text::kHtmlAuswertungVon) + " " + Escaped(log_.info().FileName);
    std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"aeroTALLY\">\n<title>";
    page += heading;
    if (!subtitle.empty()) page += " &#8211; " + std::string(subtitle);
    page += "</title>\n<style>";
    page += kStyle;
    page += "</style>\n</head>\n<body>\n<header><h1>" + heading + "</h1>";
    if (!subtitle.empty()) page += "<p>" + std::string(subtitle) + "</p>";
    page += "</header>\n<main>\n";
    page += body;
    page += "</main>\n<footer>aeroTALLY</footer>\n</body>\n</html>\n";
    return page;
}

// Escaped already, so callers put it straight between the h2 tags.
std::string PageWriter::SessionHeading(std::int64_t session) const {
    const FileStruktur& entry = log_.SessionAt(session);
    return Text(text::kEinsatzVom) + " " + Escaped(entry.StartDate) + " " + Escaped(entry.StartTime);
}

// The columns every player table shares: score, kills by class of both sides,
// the four accuracies and the hits per aircraft kill.
void PageWriter::FiguresTable(std::span<const std::string> leadHeads, std::span<const FiguresRow> rows) {
    // The heading takes two rows: lead, score and hits cells span both, while the kill and
    // accuracy groups span columns above their captions in the second row. With one lead column
    // and eight classes that makes 1 + 1 + 8 + 8 + 4 + 1 = 23 columns, and with Radio 25.
    body += "<div class=\"scroll\"><table>\n<thead><tr>";
    for (const auto& head : leadHeads) body += "<th rowspan=\"2\" class=\"name\">" + head + "</th>";
    body += "<th rowspan=\"2\">" + Text(text::kHtmlPunkte) + "</th>";
    // Only the number of rows is wanted here, so empty stats will do. Taking it from KillRows
    // keeps the colspan equal to the captions written below it.
    const std::string classes = std::to_string(KillRows({}, radio_).size());
    body += "<th colspan=\"" + classes + "\">" + Text(text::kHtmlFeindlicheAbschuesse) + "</th>";
    body += "<th colspan=\"" + classes + "\">" + Text(text::kHtmlEigeneAbschuesse) + "</th>";
    body += "<th colspan=\"4\">" + Text(text::kHtmlGenauigkeit) + "</th>";
    body += "<th rowspan=\"2\">" + Text(text::kHtmlTrefferProAbschuss) + "</th></tr>\n<tr>";
    // The same captions twice: first under the enemy group, then under the friendly one.
    for (int side = 0; side < 2; ++side) {
        for (const auto& kills : KillRows({}, radio_)) body += "<th class=\"v\">" + Text(kills.text) + "</th>";
    }
    // These four captions stand in the order of the accuracies in the row loop below: bullets,
    // bullets against air targets, rockets, bombs. Change both lists together.
    for (int id : {text::kHtmlGewehr, text::kHtmlLuftziele, text::kHtmlRaketen, text::kHtmlBomben}) {
        body += "<th class=\"v\">" + Text(id) + "</th>";
    }
    body += "</tr></thead>\n<tbody>\n";
    for (const auto& row : rows) {
        const PlayerStats& s = *row.stats;
        body += row.total ? "<tr class=\"total\">" : "<tr>";
        // Written as they are, because the lead cells hold HTML.
        for (const auto& cell : row.lead) body += "<td class=\"name\">" + cell + "</td>";
        body += "<td>" + std::to_string(s.FScore) + "</td>";
        const auto kills = KillRows(s, radio_);
        // All enemy counts come before all friendly ones, to match the two column groups, though
        // each KillRow holds the pair.
        for (const auto& k : kills) body += "<td>" + std::to_string(k.enemy) + "</td>";
        for (const auto& k : kills) body += "<td>" + std::to_string(k.friendly) + "</td>";
        for (double accuracy : {s.FBulletAccuracy, s.FAirBulletAccuracy, s.FRosketAccuracy, s.FBombAccuracy}) {
            body += "<td>" + Percent(accuracy) + "</td>";
        }
        body += "<td>" + Escaped(s.FHitsPerKill) + "</td></tr>\n";
    }
    body += "</tbody></table></div>\n";
}

// Text area lines with their sizes (8 points as the page's normal size), colours,
// bold and underline; tabs kept.
void PageWriter::View(std::span<const TextLine> lines) {
    body += "<div class=\"view\">\n";
    for (const auto& line : lines) {
        // Scales the point size against 8 points as 100%: a line of size 12 becomes 150%, one of
        // size 16 becomes 200%.
        body += "<p style=\"font-size:" + std::to_string(line.format.size * 100 / 8) +
                "%;color:" + CssColor(line.format.color);
        if (line.format.bold) body += ";font-weight:bold";
        if (line.format.underline) body += ";text-decoration:underline";
        body += "\">";
        // A paragraph without content would collapse to no height, so a no-break space keeps the
        // blank line visible.
        body += line.text.empty() ? std::string("&#160;") : Escaped(line.text);
        body += "</p>\n";
    }
    body += "</div>\n";
}

// The title is a text id and goes to the chart unescaped. The legend is made from the same chart
// object as the drawing, so its names and colours belong to the lines drawn.
void PageWriter::Chart(std::span<const ScoreSeries> series, SeriesFigure figure, int title) {
    const SeriesChart chart = BuildSeriesChart(series, figure, texts_.TextById(title));
    body += "<figure>";
    AppendSvgChart(body, chart);
    body += "<ul class=\"legend\">";
    for (const auto& line : chart.lines) {
        body += "<li><span style=\"background:" + CssColor(line.color) + "\"></span>" + Escaped(line.name) + "</li>";
    }
    body += "</ul></figure>\n";
}

// All lines are gathered before anything is written, so a time that cannot be converted, in the
// summary or in the ranking, leaves only the error paragraph and no half report. The caller goes
// on with the rest of the section.
void PageWriter::Report(std::int64_t session) {
    std::vector<TextLine> lines;
    try {
        const SessionSummary summary = ComputeSessionSummary(log_, session);
        // The first line is dropped when the report is shown, so the view has to begin with its
        // heading line.
        lines = SummaryView(summary, texts_).lines;
        // Without players in the report there is nothing to rank, and the summary stands alone.
        if (summary.FReportPlayers != 0) {
            auto ranking = RankingLines(log_, session, texts_);
            lines.insert(lines.end(), ranking.begin(), ranking.end());
        }
    } catch (const DateTimeConversionError& error) {
        body += "<p class=\"error\">" + Escaped(error.what()) + "</p>\n";
        return;
    }
    // The section's heading stands for the report's own.
    View(std::span(lines).subspan(1));
}

void PageWriter::SessionsOverview(std::span<const std::int64_t> sessions) {
    body += "<h2>" + Text(text::kHtmlSpiele) + "</h2>\n<div class=\"scroll\"><table>\n<thead><tr><th>#</th><th>" +
            Text(text::kHtmlDatum) + "</th><th>" + Text(text::kHtmlBeginn) + "</th><th>" + Text(text::kHtmlDauer) +
            "</th><th>" + Text(text::kHtmlSpielerzahl) + "</th><th>" + Text(text::kHtmlAbschuesse) +
            "</th></tr></thead>\n<tbody>\n";
    for (std::int64_t session : sessions) {
        const FileStruktur& entry = log_.SessionAt(session);
        // Both cells start as a dash and are replaced only once the summary has been computed. A
        // session whose times cannot be converted therefore keeps its row, its link and its player
        // count, with dashes for minutes and kills.
        std::string minutes = "&#8211;";
        std::string kills = minutes;
        try {
            const SessionSummary summary = ComputeSessionSummary(log_, session);
            minutes = std::to_string(summary.FReportMinutes);
            kills = std::to_string(summary.FReportKills);
        } catch (const DateTimeConversionError&) {
            // The session's section says why.
        }
        // People count from one: session index 0 is shown as 1 and links to #s1, the id that
        // SessionSection gives the same session.
        const std::string number = std::to_string(session + 1);
        AppendAll(body, "<tr><td><a href=\"#s", number, "\">", number, "</a></td><td>", Escaped(entry.StartDate),
                  "</td><td>", Escaped(entry.StartTime), "</td><td>", minutes, "</td><td>",
                  std::to_string(entry.PlayerCount), "</td><td>", kills, "</td></tr>\n");
    }
    body += "</tbody></table></div>\n";
}

void PageWriter::PlayersOverFile() {
    // Holds the figures that the rows below point at, so it has to live until FiguresTable
    // returns.
    std::vector<PlayerStats> players;
    players.reserve(log_.allPlayers().size());
    for (const auto& name : log_.allPlayers()) players.push_back(GetFilePlayerStats(log_, name, texts_));
    // Equal scores keep the file's sorted order of names.
    std::stable_sort(players.begin(), players.end(),
                     [](const PlayerStats& a, const PlayerStats& b) { return a.FScore > b.FScore; });
    // Made after the sort, since each row keeps a pointer to its element of players. Places are
    // plain positions: scores of 50, 50 and 30 get the places 1, 2 and 3.
    std::vector<FiguresRow> rows;
    rows.reserve(players.size());
    for (std::size_t place = 0; place < players.size(); ++place) {
        rows.push_back({{std::to_string(place + 1), Escaped(players[place].FPlayerName)}, &players[place]});
    }
    body += "<h2>" + Text(text::kGesamtstatistik) + "</h2>\n";
    const std::string heads[] = {"#", Text(text::kHtmlName)};
    FiguresTable(heads, rows);
}

// A plain table of texts, escaped here.
void PageWriter::Table(std::span<const std::string> heads, std::span<const std::vector<std::string>> rows) {
    // Rows are written with just the cells they have and are not filled up, so each needs as many
    // cells as there are heads.
    body += "<table class=\"fights\">\n<thead><tr>";
    for (const std::string& head : heads) body += "<th>" + Escaped(head) + "</th>";
    body += "</tr></thead>\n<tbody>\n";
    for (const auto& row : rows) {
        body += "<tr>";
        for (const std::string& cell : row) body += "<td>" + Escaped(cell) + "</td>";
        body += "</tr>\n";
    }
    body += "</tbody>\n</table>\n";
}

// The time argument decides how a kill's time is shown: missions outside a session are listed with
// their date, while a session's feed gives the time of day below a heading that already holds the
// date.
void PageWriter::KillFeedTable(const std::vector<Kill>& kills, KillTime time) {
    const KillCells header = KillFeedHeader(texts_);
    std::vector<std::vector<std::string>> feed;
    feed.reserve(kills.size());
    for (const Kill& kill : kills) {
        const KillCells row = KillFeedRow(kill, texts_, time);
        feed.emplace_back(row.begin(), row.end());
    }
    Table(header, feed);
}

// The kills of the missions outside every session, after the sessions.
void PageWriter::UntiedMissionsSection() {
    // Without events or untied missions even the heading is left out.
    if (!events_ || events_->tie.untied.empty()) return;
    body += "<section id=\"untied\">\n<h2>" + Text(text::kMissionenOhneSitzung) + "</h2>\n";
    KillFeedTable(KillFeed(events_->events, events_->tie.untied), KillTime::kDated);
    body += "</section>\n";
}

// The session's kill feed and who shot down whom among its players.
void PageWriter::SessionFightsPart(std::int64_t session) {
    // The tie must have been made for this same log: its missions are looked up by the zero-based
    // session index, and at raises an exception when there is no such entry. A session without
    // missions gets no heading.
    if (!events_ || events_->tie.sessionMissions.at(static_cast<std::size_t>(session)).empty()) return;
    const SessionFights fights = FightsOfSession(events_->events, events_->tie, session);
    body += "<h3>" + Text(text::kAbschuesseKnoten) + "</h3>\n";
    KillFeedTable(fights.feed, KillTime::kOfDay);
    std::vector<std::vector<std::string>> among;
    for (const ShootDown& row : ShootDownsAmong(fights.pilots, log_.SessionPlayers(session))) {
        among.push_back({row.attacker, row.victim, std::to_string(row.count)});
    }
    // The feed above stays on the page; only the second table is skipped when no player of the
    // session shot down another.
    if (among.empty()) return;
    const std::string heads[] = {texts_.TextById(text::kHtmlName), texts_.TextById(text::kSpalteAbgeschossen),
                                 texts_.TextById(text::kHtmlAbschuesse)};
    Table(heads, among);
}

// A player's victories and losses by opponent.
void PageWriter::PilotFightsPart(const std::vector<PilotStats>& pilots, std::string_view player) {
    // The pointer leads into pilots, which callers may pass as a temporary because it lives until
    // this call returns. A player without an entry adds nothing to the page; one with an entry
    // gets both headings, even above an empty list.
    const PilotStats* pilot = PilotNamed(pilots, player);
    if (!pilot) return;
    const PilotFights fights = FightsByOpponent(*pilot);
    // Takes a text id and one opponent list, so that victories and losses come out as tables of
    // the same form.
    const auto list = [&](int heading, const std::vector<OpponentCount>& opponents) {
        body += "<h3>" + Text(heading) + "</h3>\n";
        std::vector<std::vector<std::string>> rows;
        rows.reserve(opponents.size());
        for (const OpponentCount& opponent : opponents) rows.push_back({opponent.name, std::to_string(opponent.count)});
        const std::string heads[] = {texts_.TextById(text::kHtmlName), texts_.TextById(text::kHtmlAbschuesse)};
        Table(heads, rows);
    };
    list(text::kHatAbgeschossen, fights.victories);
    list(text::kWurdeAbgeschossenVon, fights.losses);
}

// The parts stand in a fixed order: report, player table, charts, fights, chat. Only the report
// turns a time conversion error into text; an exception from another part ends the page.
void PageWriter::SessionSection(std::int64_t session, bool withChat) {
    // The id is the target of the overview's link and has to use the same index plus one.
    body += "<section id=\"s" + std::to_string(session + 1) + "\">\n<h2>" + SessionHeading(session) + "</h2>\n";
    Report(session);
    const auto names = log_.SessionPlayers(session);
    if (!names.empty()) {
        auto players = GetSessionPlayersStats(log_, session, names, texts_);
        // Sorted before the rows take their pointers. Players with equal scores stay in the order
        // in which the statistics were returned.
        std::stable_sort(players.begin(), players.end(),
                         [](const auto& a, const auto& b) { return a.stats.FScore > b.stats.FScore; });
        std::vector<FiguresRow> rows;
        rows.reserve(players.size());
        for (const auto& player : players) rows.push_back({{Escaped(player.stats.FPlayerName)}, &player.stats});
        body += "<h3>" + Text(text::kHtmlSpielerzahl) + "</h3>\n";
        const std::string heads[] = {Text(text::kHtmlName)};
        FiguresTable(heads, rows);

        // The series follow the order of names, not the score order of the table above, so the
        // legend and the table may list the players differently.
        std::vector<ScoreSeries> series;
        series.reserve(names.size());
        for (std::string_view name : names) series.push_back(SessionPlayerSeries(log_, session, name, texts_));
        body += "<div class=\"charts\">\n";
        Chart(series, SeriesFigure::Score, text::kChartPunkteImSpiel);
        Chart(series, SeriesFigure::EnemyAircraftKills, text::kChartAbschuesseImSpiel);
        body += "</div>\n";
    }
    SessionFightsPart(session);
    // The check keeps an empty chat heading off the page. SessionChat has no such check, because
    // there the chat is the whole content.
    if (withChat && SessionHasChat(log_, session)) {
        body += "<h3>" + Text(text::kChat) + "</h3>\n";
        View(SessionChatView(log_, session).lines);
    }
    body += "</section>\n";
}

// Shows each session of the player as a row, followed by the sum, one chart and the fights. The
// rows and the chart both use the series inside file, which therefore has to stay alive to the
// end.
void PageWriter::PlayerSessions(std::string_view player) {
    const FilePlayer file = GetFilePlayer(log_, player, texts_);
    const ScoreSeries& series = file.series;
    const PlayerStats& total = file.total;
    body += "<h2>" + Text(text::kPunktewertung) + " " + Escaped(player) + "</h2>\n";
    std::vector<FiguresRow> rows;
    for (const auto& point : series.points) {
        const FileStruktur& entry = log_.SessionAt(point.session);
        rows.push_back({{Escaped(entry.StartDate), Escaped(entry.StartTime)}, &point.stats});
    }
    // The sum needs an empty second lead cell to keep its figures under the right columns. The
    // last value marks the row as the total for the style sheet.
    rows.push_back({{Text(text::kHtmlSumme), ""}, &total, true});
    const std::string heads[] = {Text(text::kHtmlDatum), Text(text::kHtmlBeginn)};
    FiguresTable(heads, rows);
    body += "<div class=\"charts\">\n";
    // Views the single series as a list of one, without copying it.
    Chart(std::span(&series, 1), SeriesFigure::Score, text::kChartPunkteJeSpiel);
    body += "</div>\n";
    // Counts the fights of the whole file here, whereas SessionPlayer counts only the missions
    // tied to its session.
    if (events_) PilotFightsPart(PilotsOfFile(events_->events, events_->tie), player);
}

// The score panel's texts and bars, laid out as the window shows them.
void PageWriter::Panel(const PlayerStats& stats) {
    const ScorePanelContents panel = ScorePanelFor(stats, texts_, separator_, radio_);
    // Leaves the div open on purpose, so that a label can follow inside it: figure adds the text
    // and closes it, and the kill table closes it at once. The width is in pixels.
    auto barDiv = [](int width, const Rgb& color) {
        return "<div class=\"bar\"><i style=\"width:" + std::to_string(width) + "px;background:" + CssColor(color) +
               "\"></i>";
    };
    auto figure = [&](const PanelFigure& shown, const Rgb& color) {
        body += barDiv(shown.bar, color) + "<b>" + Escaped(shown.text) + "</b></div>\n";
    };
    body += "<h3>" + Escaped(panel.heading) + "</h3>\n<div class=\"panel\">\n<div>\n";
    body += "<p class=\"big\">" + Text(text::kGesamtpunkte) + "</p><p class=\"big\">" + Escaped(panel.score) + "</p>\n";
    body += "<h4>" + Text(text::kGewehrmunition) + "</h4>\n";
    figure(panel.bullets, kFiredBarColor);
    figure(panel.hitBullets, kHitBarColor);
    figure(panel.hitToAir, kAirHitBarColor);
    body += "<h4>" + Text(text::kRaketen) + "</h4>\n";
    figure(panel.rockets, kFiredBarColor);
    figure(panel.hitRockets, kHitBarColor);
    body += "<h4>" + Text(text::kBomben) + "</h4>\n";
    figure(panel.bombs, kFiredBarColor);
    figure(panel.hitBombs, kHitBarColor);
    body += "<p class=\"mid\">" + Text(text::kDurchschnittProAbschuss) + "<br>" + Text(text::kBenoetigteTreffer) +
            "</p><p class=\"big\">" + Escaped(panel.hitsPerKill) + "</p>\n</div>\n<table>\n";
    // Must be made with the same radio_ as the panel, because the loop runs over panel.kills and
    // takes each caption from here by index.
    const auto classes = KillRows(stats, radio_);
    for (std::size_t k = 0; k < panel.kills.size(); ++k) {
        const PanelKillRow& row = panel.kills[k];
        // Each class fills two table rows, with the enemy count above the friendly one, and its
        // caption spans both.
        body += "<tr><td class=\"name\" rowspan=\"2\">" + Text(classes[k].text) + "</td><td class=\"count\">" +
                row.enemy + "</td><td>" + barDiv(row.enemyBar, kEnemyBarColor) +
                "</div></td></tr>\n<tr><td class=\"friend\">" + row.friendly + "</td><td>" +
                barDiv(row.friendlyBar, kFriendBarColor) + "</div></td></tr>\n";
    }
    body += "</table>\n</div>\n";
}

// The found flag of the result is not consulted, so the panel is written also when the session
// holds no block of the player.
void PageWriter::SessionPlayer(std::int64_t session, std::string_view player) {
    const SessionPlayerStats stats = GetSessionPlayerStats(log_, session, player, texts_);
    body += "<h2>" + SessionHeading(session) + "</h2>\n";
    Panel(stats.stats);
    const ScoreSeries series = SessionPlayerSeries(log_, session, player, texts_);
    body += "<div class=\"charts\">\n";
    Chart(std::span(&series, 1), SeriesFigure::Score, text::kChartPunkteImSpiel);
    Chart(std::span(&series, 1), SeriesFigure::EnemyAircraftKills, text::kChartAbschuesseImSpiel);
    body += "</div>\n";
    if (events_) {
        PilotFightsPart(
            PilotStatistics(events_->events, events_->tie.sessionMissions.at(static_cast<std::size_t>(session))),
            player);
    }
}

void PageWriter::SessionChat(std::int64_t session) {
    body += "<h2>" + SessionHeading(session) + "</h2>\n<h3>" + Text(text::kChat) + "</h3>\n";
    View(SessionChatView(log_, session).lines);
}

std::string OverviewPage(PageWriter& page, const ConsoleLog& log, bool withChat, std::string_view subtitle,
                         const Progress& progress) {
    // One list serves both the overview table and the sections, so each link finds its target. The
    // choice is that of the log exports: sessions with players, and those with only chat when chat
    // is wanted.
    std::vector<std::int64_t> sessions;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(log.sessions().size()); ++i) {
        if (log.SessionAt(i).PlayerCount != 0 || (withChat && SessionHasChat(log, i))) sessions.push_back(i);
    }
    page.SessionsOverview(sessions);
    page.PlayersOverFile();
    // Set only after the overview and the player table are done, so the bar stands still while
    // those are computed and then moves one step per session.
    progress.SetProgressRange(0, static_cast<int>(sessions.size()), 1);
    for (std::int64_t session : sessions) {
        page.SessionSection(session, withChat);
        progress.StepProgress();
    }
    if (withChat) page.UntiedMissionsSection();  // the whole file's page, not the players' over it
    return page.Finish(subtitle);
}

}  // namespace

// Makes the page in memory without touching the disk. Only the two overview kinds move the
// progress bar; the other kinds consist of a single part and leave it alone.
std::string MakeHtmlPage(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts,
                         char decimalSeparator, const Progress& progress, const TiedEventLog* events) {
    PageWriter page(log, texts, decimalSeparator, events);
    switch (request.kind) {
        // An empty string means that there is no page, not that there is an empty one.
        case ExportKind::None: return {};
        case ExportKind::WholeLog: return OverviewPage(page, log, true, {}, progress);
        case ExportKind::Overall:
            return OverviewPage(page, log, false, HtmlText(texts.TextById(text::kGesamtstatistik)), progress);
        case ExportKind::Session:
            page.SessionSection(request.session, true);
            return page.Finish(HtmlText(log.SessionAt(request.session).StartDate));
        case ExportKind::SessionLeaf:
            // The leaf's text alone tells chat from player, by the same comparison that
            // ExportSessionLeaf makes.
            if (request.text == texts.TextById(text::kChat)) {
                page.SessionChat(request.session);
            } else {
                page.SessionPlayer(request.session, request.text);
            }
            return page.Finish(HtmlText(request.text));
        case ExportKind::PlayerSessions: page.PlayerSessions(request.text); return page.Finish(HtmlText(request.text));
    }
    // Reached only by a kind outside the enumeration, since each named one returns above.
    return {};
}

void ExportHtmlPage(const ExportRequest& request, const ConsoleLog& log, const Sprache& texts, const Interaction& ui,
                    const std::filesystem::path& target, char decimalSeparator, const TiedEventLog* events) {
    // Returns before the progress window opens and before the target is touched.
    if (request.kind == ExportKind::None) return;
    std::string page;
    {
        // The window lives in this inner scope, so it goes away when the scope ends, also through
        // an exception. The write stays inside so that the saving message is showing meanwhile.
        ProgressWindow progress(ui);
        progress->SetMessage(texts.TextById(text::kExportLaeuft));
        // The page is complete before the target is written, so an error while it is made leaves
        // an existing file as it was. Unlike the log exports, this one takes over no lines from
        // the target.
        page = MakeHtmlPage(request, log, texts, decimalSeparator, progress.get(), events);
        progress->SetMessage(texts.TextById(text::kDateiSpeichern));
        WriteFileAtomically(target, page);
    }
}

}  // namespace aerotally
