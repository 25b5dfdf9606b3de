#include "app/kill_feed_table.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <vector>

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

// Measured by the rows in view and the captions (the view's own measure asks the
// cells of the first thousand rows). No column takes more than a third of the view while they do not all fit:
// the crew's fate stays in view beside long names.
void KillFeedTable::fitColumns() {
    if (model() == nullptr) return;
    QHeaderView& header = *horizontalHeader();
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    const int rows = std::min(model()->rowCount(), viewport()->height() / rowHeight + 1);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int grid = showGrid() ? 1 : 0;
    std::vector<int> widths;
    int wanted = 0;
    for (int column = 0; column < header.count(); ++column) {
        int width = header.sectionSizeHint(column);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex cell = model()->index(row, column);
            width = std::max(width, itemDelegateForIndex(cell)->sizeHint(option, cell).width() + grid);
        }
        widths.push_back(width);
        wanted += width;
    }
    const int room = viewport()->width();
    const int most = wanted <= room ? room : std::max(room / 3, header.minimumSectionSize());
    for (int column = 0; column < header.count(); ++column) {
        header.resizeSection(column, std::min(widths[static_cast<std::size_t>(column)], most));
    }
}

}  // namespace aerotally::app
