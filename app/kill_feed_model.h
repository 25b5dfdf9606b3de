#pragma once
// The kill feed as the table sees it: rows read from the event log as the view
// scrolls to them, so that the first screen of a feed of a gigabyte of missions
// shows at once. Sorting by a column reads the rest first.

#include <QAbstractTableModel>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

#include "lang/sprache.h"
#include "stats/fights_view.h"
#include "stats/kill_feed.h"

namespace aerotally::app {

class KillFeedModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit KillFeedModel(QObject* parent = nullptr);

    // Shows the kills of the missions of log, in file order. The log and texts
    // must stay as they are until the next showFeed or clear.
    void showFeed(const EventLog& log, std::vector<std::size_t> missions, KillTime time, const Sprache& texts);
    void clear();

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Reads on until `kills` kills are known and shows the new rows.
    void walkTo(std::size_t kills);
    // The rows that the walk found shown, the fates it learnt of the shown ones too.
    void showWalked();

    std::optional<KillFeedWalk> walk_;
    std::size_t shown_ = 0;  // rows the view knows of
    std::vector<std::size_t> order_;  // the rows' kills when sorted; empty: file order
    KillTime time_ = KillTime::kOfDay;
    const Sprache* texts_ = nullptr;
    QStringList header_;
};

}  // namespace aerotally::app
