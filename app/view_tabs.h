#pragma once
// The tabs that pick which of a player's views fills the view area: his score
// panel, the chart of his score, or whom he shot down and who shot him down. They stand in the menu bar's corner, above
// the view, because the view area keeps the size and places of the score panel; a window tall enough shows the chart
// under the panel and needs no tabs.

#include <QString>
#include <QTabBar>

#include <algorithm>

namespace aerotally::app {

class ViewTabs : public QTabBar {
    Q_OBJECT

public:
    enum class Page { Panel, Chart, Fights };  // in the tabs' order

    explicit ViewTabs(QWidget* parent = nullptr);

    [[nodiscard]] Page page() const { return static_cast<Page>(std::max(currentIndex(), 0)); }
    void setCaptions(const QString& panel, const QString& chart, const QString& fights);
    // The fights' tab is there only while the window shows an event log.
    void setFightsTab(bool shown);

    // The tabs end where the view under them ends, a margin short of the window's edge.
    [[nodiscard]] QSize sizeHint() const override;

private:
    QString fightsCaption_;
};

}  // namespace aerotally::app
