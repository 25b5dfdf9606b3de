/*
 * Builds a painter path through a line's points and, when they outnumber the pixel columns,
 * reduces each run of neighbouring points in one column to at most four.
 */
#include "app/thinned_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace aerotally::app {

QPainterPath ThinnedLinePath(const std::vector<QPointF>& points, qreal devicePixelRatio) {
    QPainterPath path;
    // At ratio 2, x = 3.4 falls into column 6. floor, unlike a cast, also keeps -0.5 and 0.5 in
    // different columns.
    const auto column = [devicePixelRatio](const QPointF& point) { return std::floor(point.x() * devicePixelRatio); };
    const auto add = [&path](const QPointF& point) {
        if (path.elementCount() == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    };
    if (points.empty()) return path;
    const qreal columns = std::abs(column(points.back()) - column(points.front())) + 1;
    if (static_cast<qreal>(points.size()) <= columns) {
        for (const QPointF& point : points) add(point);
        return path;
    }
    for (std::size_t first = 0; first < points.size();) {
        const qreal at = column(points[first]);
        std::size_t lowest = first;
        std::size_t highest = first;
        std::size_t end = first + 1;
        // Only consecutive points form a run: a line that comes back to a column starts a new one
        // there.
        for (; end < points.size() && column(points[end]) == at; ++end) {
            if (points[end].y() < points[lowest].y()) lowest = end;
            if (points[end].y() > points[highest].y()) highest = end;
        }
        // Sorting the indices restores the points' order, and unique drops a point that fills
        // several roles: {4, 6, 4, 7} becomes 4, 6, 7.
        std::array<std::size_t, 4> kept{first, lowest, highest, end - 1};
        std::sort(kept.begin(), kept.end());
        const auto last = std::unique(kept.begin(), kept.end());
        for (auto index = kept.begin(); index != last; ++index) add(points[*index]);
        first = end;
    }
    return path;
}

}  // namespace aerotally::app
