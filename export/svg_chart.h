#pragma once
// A series chart as inline SVG for the HTML page: title, value grid, axis labels
// and one polyline per player, drawn into a fixed view box that the page scales.

#include <string>

#include "stats/series_chart.h"

namespace aerotally {

// "#rrggbb"
[[nodiscard]] std::string CssColor(const Rgb& color);

// Appends one <svg> element; every text in it is escaped.
void AppendSvgChart(std::string& out, const SeriesChart& chart);

}  // namespace aerotally
