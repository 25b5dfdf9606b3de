/*
 * Turns a series chart into one inline SVG element appended to the caller's string. The chart
 * supplies fractions for its values, which are scaled into a fixed plot area, so the page can
 * resize the drawing without new coordinates. Title, grid and lines are written in that order, and
 * SVG paints later elements over earlier ones. Titles, names and labels pass through the HTML
 * escaping on their way in.
 */
#include "export/svg_chart.h"

#include <cstdio>

#include "export/html_text.h"
#include "export/string_append.h"
#include "platform/line_breaks.h"

namespace aerotally {
namespace {

// The view box and the plot area inside it.
constexpr double kWidth = 640;
constexpr double kHeight = 300;
// The margins hold text: value labels to the left, the title at y 22 above, and the x labels at y
// 282 below.
constexpr double kLeft = 56;
constexpr double kRight = 624;
constexpr double kTop = 40;
constexpr double kBottom = 262;
// Beyond this many points a line's dots would only blur it.
constexpr std::size_t kMaxDottedPoints = 80;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

double PlotX(const SeriesChart& chart, std::int64_t x) { return kLeft + chart.XFraction(x) * (kRight - kLeft); }
// SVG's y grows downwards, so the fraction is taken off the bottom edge: 0 gives 262, 0.5 gives
// 151 and 1 gives 40.
double PlotY(const SeriesChart& chart, std::int64_t y) { return kBottom - chart.YFraction(y) * (kBottom - kTop); }

// Only cp1252 is escaped; anchor and cssClass go into the attributes as they are, so pass fixed
// words for them.
void AppendText(std::string& out, double x, double y, std::string_view anchor, std::string_view cp1252,
                std::string_view cssClass = {}) {
    out += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + std::string(anchor) + "\"";
    if (!cssClass.empty()) out += " class=\"" + std::string(cssClass) + "\"";
    out += ">";
    AppendHtmlText(out, cp1252);
    out += "</text>";
}

void AppendGrid(std::string& out, const SeriesChart& chart) {
    for (const auto& tick : chart.yTicks) {
        const std::string y = Number(PlotY(chart, tick.value));
        AppendAll(out, "<line class=\"grid\" x1=\"", Number(kLeft), "\" y1=\"", y, "\" x2=\"", Number(kRight),
                  "\" y2=\"", y, "\"/>");
        AppendText(out, kLeft - 6, PlotY(chart, tick.value) + 4, "end", tick.label);
    }
    for (const auto& tick : chart.xTicks) {
        const std::string x = Number(PlotX(chart, tick.value));
        AppendAll(out, "<line class=\"axis\" x1=\"", x, "\" y1=\"", Number(kBottom), "\" x2=\"", x, "\" y2=\"",
                  Number(kBottom + 5), "\"/>");
        AppendText(out, PlotX(chart, tick.value), kBottom + 20, "middle", tick.label);
    }
    // Drawn after the grid so that the axis covers a grid line at the same height.
    out += "<line class=\"axis\" x1=\"" + Number(kLeft) + "\" y1=\"" + Number(kBottom) + "\" x2=\"" + Number(kRight) +
           "\" y2=\"" + Number(kBottom) + "\"/>";
}

void AppendLine(std::string& out, const SeriesChart& chart, const ChartLine& line) {
    const std::string color = CssColor(line.color);
    out += "<g><title>";
    AppendHtmlText(out, line.name);
    out += "</title><polyline fill=\"none\" stroke=\"" + color + "\" stroke-width=\"2.5\" points=\"";
    for (const auto& point : line.points) {
        out += Number(PlotX(chart, point.x)) + "," + Number(PlotY(chart, point.y)) + " ";
    }
    out += "\"/>";
    // A polyline with a single point paints nothing, so its dot is what shows it.
    if (line.points.size() <= kMaxDottedPoints) {
        for (const auto& point : line.points) {
            out += "<circle cx=\"" + Number(PlotX(chart, point.x)) + "\" cy=\"" + Number(PlotY(chart, point.y)) +
                   "\" r=\"3\" fill=\"" + color + "\"/>";
        }
    }
    out += "</g>";
}

}  // namespace

std::string CssColor(const Rgb& color) {
    char text[8];
    // The mask keeps each channel to two digits, so the text fills the eight bytes exactly with
    // its terminator: 255, 128, 0 gives #ff8000.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red & 0xFF, color.green & 0xFF, color.blue & 0xFF);
    return text;
}

void AppendSvgChart(std::string& out, const SeriesChart& chart) {
    out += "<svg class=\"chart\" viewBox=\"0 0 " + Number(kWidth) + " " + Number(kHeight) + "\" role=\"img\"><title>";
    AppendHtmlText(out, chart.title);
    out += "</title>";
    AppendText(out, kWidth / 2, 22, "middle", chart.title, "title");
    AppendGrid(out, chart);
    for (const auto& line : chart.lines) AppendLine(out, chart, line);
    out += "</svg>\n";
}

}  // namespace aerotally
