/*
 * Feeds a table view from a walk over the event log that is read on only as far as rows are
 * needed. showFeed starts the walk and reads the first rows, the view's fetchMore calls extend it,
 * and showWalked tells the view what each step found. shown_ counts the rows announced so far and
 * may lag behind the walk only until showWalked has run. Sorting finishes the walk first and then
 * maps rows to kills through order_.
 */
#include "app/kill_feed_model.h"

#include <QApplication>

#include <algorithm>
#include <utility>

#include "app/qt_text.h"

namespace aerotally::app {
namespace {

// A screen and more at first; then each fetch doubles what is known, up to a
// bound that keeps a fetch as short as a scroll may take.
constexpr std::size_t kFirstRows = 256;
constexpr std::size_t kMostRowsAFetch = 16384;

// The wait cursor while the whole feed is read and sorted, whatever ends it.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each push needs exactly one pop; a copy of this
    // object would pop twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

KillFeedModel::KillFeedModel(QObject* parent) : QAbstractTableModel(parent) {}

void KillFeedModel::showFeed(const EventLog& log, std::vector<std::size_t> missions, KillTime time,
                             const Sprache& texts) {
    beginResetModel();
    walk_.emplace(log, std::move(missions));
    shown_ = 0;
    order_.clear();
    time_ = time;
    texts_ = &texts;
    header_.clear();
    // Converted once here, whereas the cells are converted each time data is called.
    for (const std::string& caption : KillFeedHeader(texts)) header_.push_back(FromCp1252(caption));
    endResetModel();
    // Comes after the reset, because the rows found are announced as insertions into the model
    // that is now empty.
    walkTo(kFirstRows);
}

void KillFeedModel::clear() {
    beginResetModel();
    // Without a walk, data, canFetchMore and sort return before they touch the log or texts_.
    walk_.reset();
    shown_ = 0;
    order_.clear();
    endResetModel();
}

int KillFeedModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(shown_); }

int KillFeedModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kKillColumns);
}

QVariant KillFeedModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !walk_ || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    // When sorted, row 3 shows kill order_[3]; in file order it shows kill 3.
    const Kill& kill = walk_->feed()[order_.empty() ? row : order_[row]];
    return FromCp1252(KillFeedRow(kill, *texts_, time_).at(static_cast<std::size_t>(index.column())));
}

QVariant KillFeedModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= header_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return header_.at(section);
}

bool KillFeedModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && walk_ && !walk_->done();
}

void KillFeedModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // With 256 rows shown the goal is 512, then 1024 and so on; from 16384 it grows by 16384 a
    // fetch, so 32768 is followed by 49152.
    walkTo(shown_ + std::clamp(shown_, kFirstRows, kMostRowsAFetch));
}

void KillFeedModel::walkTo(std::size_t kills) {
    if (!walk_) return;
    walk_->WalkTo(kills);
    showWalked();
}

void KillFeedModel::showWalked() {
    const std::size_t known = walk_->feed().size();
    // A fate learnt now may belong to a kill already shown.
    if (const auto changed = walk_->TakeFirstChanged(); changed && *changed < shown_) {
        // Only the last column is redrawn, from the first changed kill to the last row the view
        // knows; rows still to be inserted are not part of it.
        const int crew = static_cast<int>(kKillColumns) - 1;
        emit dataChanged(index(static_cast<int>(*changed), crew), index(static_cast<int>(shown_) - 1, crew));
    }
    if (known == shown_) return;
    // Both bounds are inclusive: going from 256 to 512 kills inserts rows 256 to 511. shown_ must
    // change between the begin and end calls, as rowCount reports it.
    beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(known) - 1);
    shown_ = known;
    endInsertRows();
}

void KillFeedModel::sort(int column, Qt::SortOrder order) {
    if (!walk_ || column < 0 || column >= static_cast<int>(kKillColumns)) return;
    const bool descending = order == Qt::DescendingOrder;
    if (column == 0 && !descending && order_.empty()) return;  // the file's order, as read
    const WaitCursor waiting;
    walk_->WalkToEnd();
    // Brings shown_ up to the whole feed, so that the row count matches the order computed below.
    showWalked();
    beginResetModel();
    order_ = KillFeedOrder(walk_->feed(), static_cast<std::size_t>(column), descending, *texts_);
    endResetModel();
}

}  // namespace aerotally::app
