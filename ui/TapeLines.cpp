/*
 * Presents an engine tape, held by reference, as a list model. data reads each row's text straight
 * from the tape. rows_, added_ and clears_ record what the view was last told, so that Follow can
 * report only the difference.
 */
#include "ui/TapeLines.h"

#include <algorithm>

TapeLines::TapeLines(const pivella::Tape& tape, QObject* parent)
    : QAbstractListModel(parent), tape_(tape), rows_(static_cast<int>(tape.Lines().size())),
      added_(tape.Added()), clears_(tape.Clears()) {}

int TapeLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant TapeLines::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    return QString::fromStdString(tape_.Lines()[static_cast<std::size_t>(index.row())]);
}

void TapeLines::Follow() {
    const int lines = static_cast<int>(tape_.Lines().size());
    // A changed clear count, or an Added counter that went backwards, cannot be expressed as
    // inserts and removals, so the whole model is reset.
    if (tape_.Clears() != clears_ || tape_.Added() < added_) {
        beginResetModel();
        rows_ = lines;
        added_ = tape_.Added();
        clears_ = tape_.Clears();
        endResetModel();
        return;
    }
    // The count is capped at the tape's length. With 150 lines added to a tape of 100, only 100
    // are new rows.
    const auto newLines = static_cast<int>(std::min<std::uint64_t>(tape_.Added() - added_, lines));
    if (newLines == 0) return;
    // The lines that went from the top to make room.
    const int dropped = rows_ + newLines - lines;
    if (dropped > 0) {
        beginRemoveRows({}, 0, std::min(dropped, rows_) - 1);
        rows_ -= std::min(dropped, rows_);
        endRemoveRows();
    }
    beginInsertRows({}, rows_, lines - 1);
    rows_ = lines;
    endInsertRows();
    added_ = tape_.Added();
}
