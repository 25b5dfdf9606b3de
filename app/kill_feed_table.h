#pragma once
// The kill feed's table: one line a kill, sortable by its columns, its columns as
// wide as their texts while they fit the view, the widest ones shortened when not
// (the whole text shows as the cell's tool tip).

#include <QTableView>

namespace aerotally::app {

class KillFeedTable : public QTableView {
    Q_OBJECT

public:
    explicit KillFeedTable(QWidget* parent = nullptr);

    // The columns sized anew for the rows in view.
    void fitColumns();
};

}  // namespace aerotally::app
