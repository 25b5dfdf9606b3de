#include "app/view_tabs.h"

namespace aerotally::app {
namespace {

constexpr int kRightMargin = 8;  // the main window's margin beside the view
constexpr int kFightsIndex = static_cast<int>(ViewTabs::Page::Fights);

}  // namespace

ViewTabs::ViewTabs(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("ViewTabs"));
    setDrawBase(false);
    setExpanding(false);
    setFocusPolicy(Qt::TabFocus);  // a click on a tab leaves the keyboard in the tree
    addTab(QString());  // Page::Panel
    addTab(QString());  // Page::Chart
}

void ViewTabs::setCaptions(const QString& panel, const QString& chart, const QString& fights) {
    setTabText(static_cast<int>(Page::Panel), panel);
    setTabText(static_cast<int>(Page::Chart), chart);
    fightsCaption_ = fights;
    if (count() > kFightsIndex) setTabText(kFightsIndex, fights);
}

void ViewTabs::setFightsTab(bool shown) {
    if (shown == (count() > kFightsIndex)) return;
    if (shown) {
        addTab(fightsCaption_);
    } else {
        removeTab(kFightsIndex);
    }
}

QSize ViewTabs::sizeHint() const { return QTabBar::sizeHint() + QSize(kRightMargin, 0); }

}  // namespace aerotally::app
