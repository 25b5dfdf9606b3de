#pragma once
// SeriesChartView: a player's score series drawn under the score panel. The core
// decides the chart (stats/series_chart.h: ranges, ticks, colours), the same one
// the HTML page draws as SVG; this widget only maps it onto its own pixels. An
// own painter rather than Qt Charts: the chart is a handful of lines and labels,
// and that module would be a large dependency for them.

#include <QImage>
#include <QWidget>

#include <future>
#include <optional>

#include "stats/series_chart.h"

namespace aerotally::app {

class SeriesChartView : public QWidget {
    Q_OBJECT

public:
    explicit SeriesChartView(QWidget* parent = nullptr);
    ~SeriesChartView() override;
    SeriesChartView(const SeriesChartView&) = delete;
    SeriesChartView& operator=(const SeriesChartView&) = delete;

    void showChart(SeriesChart chart);
    // Nothing to draw: the chart's ground only.
    void clearChart();
    [[nodiscard]] const std::optional<SeriesChart>& chart() const { return chart_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws the picture at the present size: its ground and texts at once, its
    // lines on a helper thread, so that they are drawn while the window paints
    // the rest of the view.
    void startPicture();
    // Waits until the lines being drawn are in the picture.
    void finishPicture();
    [[nodiscard]] QRect plotRect() const;
    void drawGround(QPainter& painter) const;

    std::optional<SeriesChart> chart_;
    QImage picture_;  // the chart as drawn at the present size
    std::future<void> lines_;  // drawing into picture_ while it is valid
};

}  // namespace aerotally::app
