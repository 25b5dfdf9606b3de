/*
 * Builds both logs as text from one time scale, seconds since midnight of day 0, so that the same
 * moment can be written into either. EveningAt makes such a time, and EveningClock and
 * EveningDated turn it into the stamps. Small lambdas then write the recurring groups of lines, a
 * session in one log and a mission or sortie in the other. Player names and mission paths agree
 * between the two, which lets a test match them up. Nothing is kept between calls: equal arguments
 * give equal text.
 */
#pragma once
// A console log and an event log written by one game evening: two sessions, three
// missions (one in each session, the second across midnight, the third after both
// sessions), with shared kills, a bail-out and capture, and a death after the
// kill. clockOffset moves every event-log stamp: another machine's clock.

#include <string>
#include <vector>

#include "test_support.h"

namespace aerotally::testing {

// 12-hour US stamps of 9 June 2010 (day 0) and the days after, from seconds since
// its midnight.
inline std::string EveningClock(int seconds) {
    // Drops the day: 24:15 is 87300 seconds, leaves 900 and is written 12:15:00 AM. The time must
    // not be negative, since the remainder would be negative too.
    const int time = seconds % 86400;
    const int hour = time / 3600;
    // Hours 0 and 12 both show as 12; AM or PM tells them apart.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour12, time / 60 % 60, time % 60, hour < 12 ? "AM" : "PM");
    return text;
}
// Only the day number moves, so times have to stay within June: 87300 seconds give Jun 10.
inline std::string EveningDated(int seconds) {
    return "Jun " + std::to_string(9 + seconds / 86400) + ", 2010 " + EveningClock(seconds);
}
// Hours past 23 are meant for the following day, as 24 for midnight and 26 for 2 AM.
inline int EveningAt(int hour, int minute, int second = 0) { return hour * 3600 + minute * 60 + second; }

inline constexpr const char* kEveningHunter = "=Bb=4xSH";
inline constexpr const char* kEveningBomber = "LLv26 Karjala";
inline constexpr const char* kEveningGunner = "II/KG26.Warsong";

inline std::string EveningConsoleLog() {
    std::vector<std::string> lines;
    const auto at = [](int seconds) { return "[" + EveningClock(seconds) + "] "; };
    const auto session = [&](int begin, int mission, const char* path, int stats, int end,
                             const std::vector<const char*>& players) {
        // Only the begin and end lines carry a date. The lines between have the clock alone, so a
        // reader must notice midnight by itself.
        lines.push_back(BeginLine(EveningDated(begin)));
        lines.push_back(at(mission) + "Loading mission " + path + "...");
        lines.push_back(at(mission) + "Mission: " + path + " is Playing");
        for (const char* player : players) {
            Append(lines, StatBlockLines(EveningClock(stats), player, {.score = 100}));
        }
        lines.push_back(at(stats) + kSep);
        lines.push_back(EndLine(EveningDated(end)));
    };
    session(EveningAt(20, 0), EveningAt(20, 5), "net/dogfight/a.mis", EveningAt(20, 50), EveningAt(21, 0),
            {kEveningHunter, kEveningBomber});
    // The mission loads at 11:45 PM and its statistics come at 12:15 AM, so the date changes
    // inside the session.
    session(EveningAt(23, 30), EveningAt(23, 45), "net/dogfight/c.mis", EveningAt(24, 15), EveningAt(24, 30),
            {kEveningHunter, kEveningBomber, kEveningGunner});
    return JoinLines(lines);
}

inline std::string EveningEventLog(int clockOffset = 0) {
    std::vector<std::string> lines;
    const auto line = [&](int seconds, const std::string& text) {
        // The offset is added here and in the mission line, so the times below stay on the console
        // log's scale. With 3600, the event of 20:20 is stamped 9:20:00 PM.
        lines.push_back("[" + EveningClock(seconds + clockOffset) + "] " + text);
    };
    const auto mission = [&](int seconds, const std::string& path) {
        lines.push_back("[" + EveningDated(seconds + clockOffset) + "] Mission: " + path + " is Playing");
        line(seconds, "Mission BEGIN");
    };
    const auto sortie = [&](int seconds, const std::string& pilot, const std::string& type) {
        line(seconds, pilot + ":" + type + "(0) seat occupied by " + pilot + " at 100.0 200.0");
        line(seconds, pilot + ":" + type + " loaded weapons 'default' fuel 100%");
        line(seconds + 30, pilot + ":" + type + " in flight at 110.0 210.0");
    };
    const std::string hunter = std::string(kEveningHunter) + ":Bf-109G-2";
    const std::string bomber = std::string(kEveningBomber) + ":Pe-8";
    const std::string gunner = std::string(kEveningGunner) + ":Ju-88A-4";

    mission(EveningAt(20, 5), "net/dogfight/a.mis");
    sortie(EveningAt(20, 6), kEveningHunter, "Bf-109G-2");
    sortie(EveningAt(20, 7), kEveningBomber, "Pe-8");
    line(EveningAt(20, 20), bomber + "(0) bailed out at 500.5 600.25");
    // The bomber's crew bailed out 30 seconds earlier: both lines concern the same lost aircraft.
    line(EveningAt(20, 20, 30), bomber + " shot down by " + hunter + " at 510.0 610.0");
    line(EveningAt(20, 21), bomber + "(0) was captured at 520.0 620.0");
    line(EveningAt(20, 25), "0_Static destroyed by " + hunter + " at 700.0 800.0");
    line(EveningAt(20, 30), "Mission END");

    mission(EveningAt(23, 45), "net/dogfight/c.mis");
    sortie(EveningAt(23, 46), kEveningHunter, "Bf-109G-2");
    // Starts at the same time as the sortie above, whose last line is 30 seconds later, so the
    // stamps step back here; lines stand in the order of the calls.
    sortie(EveningAt(23, 46), kEveningBomber, "Pe-8");
    sortie(EveningAt(23, 47), kEveningGunner, "Ju-88A-4");
    line(EveningAt(23, 59), hunter + " shot down by " + bomber + " at 900.0 950.0");
    // The death follows the kill by 65 seconds, with midnight between them.
    line(EveningAt(24, 0, 5), hunter + "(0) was killed at 901.0 951.0");
    line(EveningAt(24, 10), "SB_2M-103 shot down by " + bomber + " and " + gunner + " at 3458.8984 34003.77");
    // The same type at nearly the same place two minutes later, but this kill belongs to one
    // player while the one before is shared.
    line(EveningAt(24, 12), "SB_2M-103 shot down by " + gunner + " at 3459.0 34004.0");
    line(EveningAt(24, 20), "Mission END");

    // 2 AM on 10 June, an hour and a half after the last console session has ended.
    mission(EveningAt(26, 0), "net/dogfight/d.mis");
    sortie(EveningAt(26, 1), kEveningHunter, "Bf-109G-2");
    line(EveningAt(26, 10), "SB_2M-103 shot down by " + hunter + " at 1.0 2.0");
    line(EveningAt(26, 20), "Mission END");
    return JoinLines(lines);
}

}  // namespace aerotally::testing
