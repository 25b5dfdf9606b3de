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
    for (const char* component : {"tabPunkte", "tabVerlauf"}) {
        setTabData(addTab(QString()), QString::fromLatin1(component));
    }
}

bool ViewTabs::setCaption(const QString& component, const QString& caption) {
    for (int i = 0; i < count(); ++i) {
        if (tabData(i).toString() != component) continue;
        setTabText(i, caption);
        return true;
    }
    return false;
}

QSize ViewTabs::sizeHint() const { return QTabBar::sizeHint() + QSize(kRightMargin, 0); }

}  // namespace aerotally::app
