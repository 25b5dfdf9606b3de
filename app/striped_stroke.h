#pragma once
// A wide antialiased line of thousands of points, stroked onto an image pixel for
// pixel as QPainter::drawPath strokes it, in a fraction of the time.
//
// Qt's raster engine fills the pen's outline with a scan converter that keeps the
// cells of the outline in a small pool; when a line of many points zigzags over a
// few hundred pixels the pool overflows again and again, and every band of rows it
// then works through reads the whole outline anew. Here the outline is filled in
// narrow vertical strips of the image, each strip a device of its own, and each
// gets only the edges it needs. Exact, because the scan converter drops what lies
// right of its device and gathers what lies left of it into one column outside
// it, where only the coverage per row counts: a run of outline edges wholly right
// of a strip gives none of its cells, and a run wholly left of it gives each row
// the same coverage as one edge from the run's first point to its last. So every
// strip's cells, and so its pixels, are those of the whole outline.

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace aerotally::app {

// Draws path with pen as painter.drawPath(path) does, with painter's pen, render
// hints and transform otherwise as they are. painter must paint on a QImage; on
// any other device it draws the path itself.
void StrokeInStrips(QPainter& painter, const QPainterPath& path, const QPen& pen);

}  // namespace aerotally::app
