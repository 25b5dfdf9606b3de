#include "app/view_tabs.h"

namespace aerotally::app {
namespace {

constexpr int kRightMargin = 8;  // the main window's margin beside the view
const QString kFightsTab = QStringLiteral("tabAbschuesse");
constexpr int kFightsIndex = static_cast<int>(ViewTabs::Page::Fights);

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
    if (component == kFightsTab) fightsCaption_ = caption;
    for (int i = 0; i < count(); ++i) {
        if (tabData(i).toString() != component) continue;
        setTabText(i, caption);
        return true;
    }
    return component == kFightsTab;
}

void ViewTabs::setFightsTab(bool shown) {
    if (shown == (count() > kFightsIndex)) return;
    if (shown) {
        setTabData(addTab(fightsCaption_), kFightsTab);
    } else {
        removeTab(kFightsIndex);
    }
}

QSize ViewTabs::sizeHint() const { return QTabBar::sizeHint() + QSize(kRightMargin, 0); }

}  // namespace aerotally::app
