#include "app/view_tabs.h"

namespace aerotally::app {
namespace {

constexpr int kRightMargin = 8;  // the main window's margin beside the view

}  // namespace

ViewTabs::ViewTabs(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("ViewTabs"));
    setDrawBase(false);
    setExpanding(false);
    setFocusPolicy(Qt::TabFocus);  // a click on a tab leaves the keyboard in the tree
    addTab(QString());  // Page::Panel
    addTab(QString());  // Page::Chart
}

void ViewTabs::setCaptions(const QString& panel, const QString& chart) {
    setTabText(static_cast<int>(Page::Panel), panel);
    setTabText(static_cast<int>(Page::Chart), chart);
}

QSize ViewTabs::sizeHint() const { return QTabBar::sizeHint() + QSize(kRightMargin, 0); }

}  // namespace aerotally::app
