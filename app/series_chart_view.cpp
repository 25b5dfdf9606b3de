#include "app/series_chart_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <vector>

#include "app/look.h"
#include "app/qt_text.h"
#include "app/striped_stroke.h"
#include "app/thinned_line.h"
#include "platform/concurrency.h"

namespace aerotally::app {
namespace {

const QColor kPlotGround(255, 255, 255);
const QColor kGrid(227, 221, 213);
const QColor kAxis(119, 119, 119);
// Room for the title above, the value labels left and the time labels below.
constexpr int kTitleHeight = 22;
constexpr int kValueLabelWidth = 44;
constexpr int kTimeLabelHeight = 18;
constexpr int kMargin = 8;
constexpr int kMaxDottedPoints = 80;
// Lines of fewer points are drawn at once: a thread would cost more than they.
constexpr std::size_t kPointsWorthAThread = 1000;

QColor ToColor(const Rgb& rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// Where the chart's values land in the plot.
struct PlotMapping {
    const SeriesChart& chart;
    QRect plot;

    [[nodiscard]] qreal x(std::int64_t value) const { return plot.left() + chart.XFraction(value) * plot.width(); }
    [[nodiscard]] qreal y(std::int64_t value) const { return plot.bottom() - chart.YFraction(value) * plot.height(); }
};

// The chart's lines, over everything else: a painter of their own may draw them
// on a helper thread (the picture is an image).
void DrawLines(QPainter& painter, const PlotMapping& at) {
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = painter.device()->devicePixelRatioF();
    std::vector<QPointF> points;
    for (const auto& line : at.chart.lines) {
        points.clear();
        for (const auto& point : line.points) points.emplace_back(at.x(point.x), at.y(point.y));
        StrokeInStrips(painter, ThinnedLinePath(points, ratio), QPen(ToColor(line.color), 2.5));
        if (line.points.size() > kMaxDottedPoints) continue;
        painter.setBrush(ToColor(line.color));
        painter.setPen(Qt::NoPen);
        for (const QPointF& point : points) painter.drawEllipse(point, 3, 3);
    }
}

}  // namespace

SeriesChartView::SeriesChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScoreChart"));
    setAutoFillBackground(true);
    SetColour(*this, QPalette::Window, WindowColour());
}

SeriesChartView::~SeriesChartView() { finishPicture(); }

// The picture is begun at once when the chart comes: the window paints the panel
// and the tree before it comes to the chart, and a chart hidden behind its tab is
// drawn by the time the tab is chosen.
void SeriesChartView::showChart(SeriesChart chart) {
    finishPicture();
    chart_ = std::move(chart);
    picture_ = QImage();
    if (!size().isEmpty()) startPicture();
    update();
}

void SeriesChartView::clearChart() {
    finishPicture();
    chart_.reset();
    picture_ = QImage();
    update();
}

// The text area in front of the panel repaints what lies under it on every report,
// chat and scroll: the chart of thousands of points is drawn once into a picture,
// and the picture copied after. It is an opaque image, as a pixmap here is, so
// that its lines can be drawn in strips.
void SeriesChartView::paintEvent(QPaintEvent*) {
    finishPicture();
    if (picture_.size() != size() * devicePixelRatioF()) {
        startPicture();
        finishPicture();
    }
    QPainter(this).drawImage(0, 0, picture_);
}

void SeriesChartView::startPicture() {
    const qreal ratio = devicePixelRatioF();
    picture_ = QImage(size() * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(WindowColour());
    {
        QPainter painter(&picture_);
        painter.setFont(font());  // a painter on a widget starts with the widget's font, one on a picture does not
        drawGround(painter);
    }
    const QRect plot = plotRect();
    if (!chart_ || chart_->lines.empty() || plot.width() <= 0 || plot.height() <= 0) return;
    const auto drawLines = [this, plot] {
        QPainter painter(&picture_);
        DrawLines(painter, {*chart_, plot});
    };
    std::size_t points = 0;
    for (const auto& line : chart_->lines) points += line.points.size();
    if (points < kPointsWorthAThread) {
        drawLines();
    } else {
        lines_ = StartInBackground(drawLines);
    }
}

void SeriesChartView::finishPicture() {
    if (lines_.valid()) lines_.get();
}

QRect SeriesChartView::plotRect() const {
    return rect().adjusted(kMargin + kValueLabelWidth, kMargin + kTitleHeight, -kMargin - 8,
                           -kMargin - kTimeLabelHeight);
}

void SeriesChartView::drawGround(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect plot = plotRect();
    painter.fillRect(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), kPlotGround);
    if (!chart_ || plot.width() <= 0 || plot.height() <= 0) return;
    const SeriesChart& chart = *chart_;
    const PlotMapping mapping{chart, plot};
    const auto x = [&](std::int64_t value) { return mapping.x(value); };
    const auto y = [&](std::int64_t value) { return mapping.y(value); };

    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(plot.left(), kMargin, plot.width(), kTitleHeight), Qt::AlignCenter, FromCp1252(chart.title));
    font.setBold(false);
    font.setPixelSize(11);
    painter.setFont(font);

    for (const auto& tick : chart.yTicks) {
        const qreal at = y(tick.value);
        painter.setPen(kGrid);
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(kMargin, at - 8, kValueLabelWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                         FromCp1252(tick.label));
    }
    painter.setPen(kAxis);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    const qreal groundLeft = kMargin;
    const qreal groundRight = width() - kMargin;
    for (const auto& tick : chart.xTicks) {
        const qreal at = x(tick.value);
        painter.setPen(kAxis);
        painter.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + 4));
        painter.setPen(Qt::black);
        // A label under a tick at either end is moved inward, not cut at the chart's edge.
        const QString label = FromCp1252(tick.label);
        const qreal half = painter.fontMetrics().horizontalAdvance(label) / 2.0;
        const qreal inward = std::max<qreal>(0, groundLeft - (at - half)) - std::max<qreal>(0, at + half - groundRight);
        painter.drawText(QRectF(at - 40 + inward, plot.bottom() + 4, 80, kTimeLabelHeight - 4), Qt::AlignCenter, label);
    }
}

}  // namespace aerotally::app
