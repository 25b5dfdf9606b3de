#pragma once
// SeriesChartView: a player's score series drawn under the score panel. The core
// decides the chart (stats/series_chart.h: ranges, ticks, colours), the same one
// the HTML page draws as SVG; this widget only maps it onto its own pixels. An
// own painter rather than Qt Charts: the chart is a handful of lines and labels,
// and that module would be a large dependency for them.

#include <QImage>
#include <QWidget>

#include <optional>

#include "stats/series_chart.h"

namespace aerotally::app {

class SeriesChartView : public QWidget {
    Q_OBJECT

public:
    explicit SeriesChartView(QWidget* parent = nullptr);

    void showChart(SeriesChart chart);
    // Nothing to draw: the chart's ground only.
    void clearChart();
    [[nodiscard]] const std::optional<SeriesChart>& chart() const { return chart_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawChart(QPainter& painter) const;

    std::optional<SeriesChart> chart_;
    QImage picture_;  // the chart as drawn at the present size
};

}  // namespace aerotally::app
