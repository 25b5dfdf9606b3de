#include "app/striped_stroke.h"

#include <QImage>
#include <QPainterPathStroker>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/concurrency.h"

namespace aerotally::app {
namespace {

// Narrow strips keep the scan converter's pool from overflowing; an outline of few
// edges is filled whole.
constexpr int kStripWidth = 8;  // device pixels
constexpr int kEdgesPerStrip = 64;
constexpr std::uint64_t kStripsPerWorker = 8;
// Points this close to a strip count as in it, so that rounding to the scan
// converter's grid cannot move a point that was set aside into the strip.
constexpr qreal kNear = 2;

struct Outline {
    std::vector<QPointF> points;  // as the stroker made them
    std::vector<qreal> deviceX;  // where each lands on the image
    std::vector<int> contourStarts;  // and the end of the last contour
};

// Only a path of straight edges: the stroker's outline of a polyline with the
// default joins and caps.
bool ReadOutline(const QPainterPath& stroke, const QTransform& device, Outline& outline) {
    outline.points.reserve(static_cast<std::size_t>(stroke.elementCount()));
    for (int i = 0; i < stroke.elementCount(); ++i) {
        const QPainterPath::Element element = stroke.elementAt(i);
        if (element.isCurveTo() || element.type == QPainterPath::CurveToDataElement) return false;
        if (element.isMoveTo()) outline.contourStarts.push_back(i);
        outline.points.emplace_back(element.x, element.y);
        outline.deviceX.push_back(device.map(outline.points.back()).x());
    }
    outline.contourStarts.push_back(stroke.elementCount());
    return true;
}

// The image's columns cut into strips of equal width (the last may be narrower or
// empty).
struct Strips {
    int count;
    int width;
    int imageWidth;

    [[nodiscard]] int left(int s) const { return s * width; }
    [[nodiscard]] int right(int s) const { return std::min(left(s) + width, imageWidth); }
    [[nodiscard]] bool leftOf(qreal x, int s) const { return x < left(s) - kNear; }
    [[nodiscard]] bool rightOf(qreal x, int s) const { return x > right(s) + kNear; }
};

// The strips a point counts as in: those before first have it on their right,
// those after last on their left. Both borders grow with the strip's number, so
// each is found from a guess in a step or two.
struct StripSpan {
    int first = 0;
    int last = -1;
};

StripSpan SpanOf(const Strips& strips, qreal x) {
    const auto guess = [&](qreal at, int below, int above) {
        const qreal s = at / strips.width;
        return s >= 0 ? (s < strips.count ? static_cast<int>(s) : above) : below;
    };
    StripSpan span{guess(x - kNear, 0, strips.count), guess(x + kNear, -1, strips.count - 1)};
    while (span.first > 0 && !strips.rightOf(x, span.first - 1)) --span.first;
    while (span.first < strips.count && strips.rightOf(x, span.first)) ++span.first;
    while (span.last + 1 < strips.count && !strips.leftOf(x, span.last + 1)) ++span.last;
    while (span.last >= 0 && strips.leftOf(x, span.last)) --span.last;
    return span;
}

// Where a point lies for strip s: right of it, in it or left of it.
int SideOf(const StripSpan& span, int s) { return s < span.first ? 1 : s > span.last ? -1 : 0; }

// The outline's edges that tell a strip's pixels: each run of points on one side
// of it becomes one edge from the run's first point to its last. A point can only
// be kept for the strips in its own and its neighbours' spans (elsewhere it and
// they lie on one side), so each strip is handed just those points, in order.
class StripOutlines {
public:
    StripOutlines(const Outline& outline, const Strips& strips) : outline_(outline) {
        spans_.reserve(outline.deviceX.size());
        for (const qreal x : outline.deviceX) spans_.push_back(SpanOf(strips, x));
        for (std::size_t c = 0; c + 1 < outline.contourStarts.size(); ++c) {
            StripSpan whole{strips.count, -1};
            for (int i = outline.contourStarts[c]; i < outline.contourStarts[c + 1]; ++i) {
                whole.first = std::min(whole.first, spans_[static_cast<std::size_t>(i)].first);
                whole.last = std::max(whole.last, spans_[static_cast<std::size_t>(i)].last);
            }
            contourSpans_.push_back(whole);
        }
    }

    // The points each strip may keep, candidates[s] for strip s.
    void gatherCandidates(std::vector<std::vector<int>>& candidates) const {
        const int strips = static_cast<int>(candidates.size());
        for (std::size_t c = 0; c + 1 < outline_.contourStarts.size(); ++c) {
            const int begin = outline_.contourStarts[c];
            const int stop = outline_.contourStarts[c + 1];
            for (int i = begin; i < stop; ++i) {
                StripSpan reach{0, strips - 1};  // a contour's ends always start and end its part
                if (i != begin && i + 1 != stop) {
                    reach = span(i);
                    for (const int n : {i - 1, i + 1}) {
                        reach.first = std::min(reach.first, span(n).first);
                        reach.last = std::max(reach.last, span(n).last);
                    }
                }
                for (int s = std::max(reach.first, 0); s <= std::min(reach.last, strips - 1); ++s) {
                    candidates[static_cast<std::size_t>(s)].push_back(i);
                }
            }
        }
    }

    // Strip s's part of the outline from its candidates.
    [[nodiscard]] QPainterPath partOf(int s, const std::vector<int>& candidates, Qt::FillRule fillRule) const {
        QPainterPath part;
        part.setFillRule(fillRule);
        std::size_t c = 0;
        for (const int i : candidates) {
            while (i >= outline_.contourStarts[c + 1]) ++c;
            // A closed contour wholly on one side gives the strip nothing.
            const StripSpan& whole = contourSpans_[c];
            if (s < whole.first || s > whole.last) continue;
            const int begin = outline_.contourStarts[c];
            const QPointF& point = outline_.points[static_cast<std::size_t>(i)];
            if (i == begin) {
                part.moveTo(point);
                continue;
            }
            const int side = SideOf(span(i), s);
            const bool kept = side == 0 || i + 1 == outline_.contourStarts[c + 1] || SideOf(span(i - 1), s) != side ||
                              SideOf(span(i + 1), s) != side;
            if (kept) part.lineTo(point);
        }
        return part;
    }

private:
    [[nodiscard]] const StripSpan& span(int i) const { return spans_[static_cast<std::size_t>(i)]; }

    const Outline& outline_;
    std::vector<StripSpan> spans_;
    std::vector<StripSpan> contourSpans_;  // the span of all its points
};

}  // namespace

void StrokeInStrips(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    QPaintDevice* device = painter.device();
    auto* image = device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const bool plain = image == nullptr || image->depth() % 8 != 0 || painter.hasClipping() ||
                       painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1 ||
                       pen.isCosmetic() || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern;
    const QPainterPath stroke = plain ? QPainterPath() : QPainterPathStroker(pen).createStroke(path);
    const QTransform toDevice = painter.deviceTransform();
    Outline outline;
    const int strips =
        std::min(image != nullptr ? image->width() / kStripWidth : 0, stroke.elementCount() / kEdgesPerStrip);
    if (plain || strips <= 1 || !ReadOutline(stroke, toDevice, outline)) {
        painter.save();
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.restore();
        return;
    }
    const Strips cut{strips, (image->width() + strips - 1) / strips, image->width()};
    const StripOutlines outlines(outline, cut);
    const int bytesPerPixel = image->depth() / 8;
    uchar* bits = image->bits();
    const QPainter::RenderHints hints = painter.renderHints();
    std::vector<std::vector<int>> candidates(static_cast<std::size_t>(strips));
    outlines.gatherCandidates(candidates);
    // The strips share no pixel, so workers may fill them at once; each takes the
    // next strip left, as the strips under the line's dense parts take longest.
    std::atomic<int> next{0};
    const unsigned workers = WorkerCount(static_cast<std::uint64_t>(strips), kStripsPerWorker);
    RunParallel(workers, [&](unsigned) {
        for (int s = next++; s < strips; s = next++) {
            const int left = cut.left(s);
            const int right = cut.right(s);
            if (left >= right) continue;
            const QPainterPath part = outlines.partOf(s, candidates[static_cast<std::size_t>(s)], stroke.fillRule());
            if (part.isEmpty()) continue;
            QImage strip(bits + static_cast<std::ptrdiff_t>(left) * bytesPerPixel, right - left, image->height(),
                         image->bytesPerLine(), image->format());
            QPainter stripPainter(&strip);
            stripPainter.setRenderHints(hints);
            stripPainter.setTransform(toDevice * QTransform::fromTranslate(-left, 0));
            stripPainter.fillPath(part, pen.brush());
        }
    });
}

}  // namespace aerotally::app
