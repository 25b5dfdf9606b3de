#include "app/striped_stroke.h"

#include <QImage>
#include <QPainterPathStroker>

#include <algorithm>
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

enum class Side : unsigned char { In, Left, Right };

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

// The outline's edges that tell the strip's pixels: each run of points on one side
// of it becomes one edge from the run's first point to its last.
QPainterPath StripOutline(const Outline& outline, Qt::FillRule fillRule, int left, int right) {
    std::vector<Side> sides(outline.points.size());
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const qreal x = outline.deviceX[i];
        sides[i] = x < left - kNear ? Side::Left : x > right + kNear ? Side::Right : Side::In;
    }
    QPainterPath part;
    part.setFillRule(fillRule);
    for (std::size_t c = 0; c + 1 < outline.contourStarts.size(); ++c) {
        const auto begin = static_cast<std::size_t>(outline.contourStarts[c]);
        const auto end = static_cast<std::size_t>(outline.contourStarts[c + 1]);
        // A closed contour wholly on one side gives the strip nothing.
        const bool oneSide = sides[begin] != Side::In && std::all_of(sides.begin() + static_cast<std::ptrdiff_t>(begin),
                                                                     sides.begin() + static_cast<std::ptrdiff_t>(end),
                                                                     [&](Side side) { return side == sides[begin]; });
        if (oneSide) continue;
        part.moveTo(outline.points[begin]);
        for (std::size_t i = begin + 1; i < end; ++i) {
            const Side side = sides[i];
            if (side != Side::In && sides[i - 1] == side) {
                while (i + 1 < end && sides[i + 1] == side) ++i;
            }
            part.lineTo(outline.points[i]);
        }
    }
    return part;
}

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
    const int width = (image->width() + strips - 1) / strips;
    const int bytesPerPixel = image->depth() / 8;
    uchar* bits = image->bits();
    const QPainter::RenderHints hints = painter.renderHints();
    // The strips share no pixel, so workers may fill them at once.
    const unsigned workers = WorkerCount(static_cast<std::uint64_t>(strips), kStripsPerWorker);
    RunParallel(workers, [&](unsigned w) {
        for (int s = strips * static_cast<int>(w) / static_cast<int>(workers);
             s < strips * static_cast<int>(w + 1) / static_cast<int>(workers); ++s) {
            const int left = s * width;
            const int right = std::min(left + width, image->width());
            if (left >= right) continue;
            const QPainterPath part = StripOutline(outline, stroke.fillRule(), left, right);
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
