#pragma once
// A line of far more points than its picture has pixel columns looks the same,
// but for the shades along its edges, drawn through four of each column's points:
// the first and the last, which join the column to its neighbours, and the lowest
// and the highest, between which its ink runs. A player's chart of thousands of
// sessions so strokes a fraction of its points.

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace aerotally::app {

// The path through points, in their order. When there are more points than the
// device pixel columns (at devicePixelRatio device pixels a unit) from the first
// point's to the last one's, it keeps of the points that fall into one column the
// first, the lowest, the highest and the last; otherwise it goes through all.
[[nodiscard]] QPainterPath ThinnedLinePath(const std::vector<QPointF>& points, qreal devicePixelRatio);

}  // namespace aerotally::app
