#include "app/kill_feed_table.h"

#include <QHeaderView>

#include <algorithm>

namespace aerotally::app {

KillFeedTable::KillFeedTable(QWidget* parent) : QTableView(parent) {
    setSortingEnabled(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    // A row as high as a line of text: rows of one height also spare measuring each.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
}

// No column takes more than a third of the view while they do not all fit: the
// crew's fate stays in view beside long names.
void KillFeedTable::fitColumns() {
    resizeColumnsToContents();
    QHeaderView& header = *horizontalHeader();
    const int room = viewport()->width();
    int wanted = 0;
    for (int column = 0; column < header.count(); ++column) wanted += header.sectionSize(column);
    if (wanted <= room) return;
    const int most = std::max(room / 3, header.minimumSectionSize());
    for (int column = 0; column < header.count(); ++column) {
        if (header.sectionSize(column) > most) header.resizeSection(column, most);
    }
}

}  // namespace aerotally::app
