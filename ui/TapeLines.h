// The tape's lines as a list model for the tape window's list: one row per line of the engine's
// tape (pivella::Tape), kept in step with it by Follow, which tells the view only what changed
// (rows added at the end, rows dropped at the top, or everything after the tape was cleared).
#pragma once

#include "engine/Tape.h"

#include <QAbstractListModel>

#include <cstdint>

class TapeLines : public QAbstractListModel {
    Q_OBJECT
public:
    TapeLines(const pivella::Tape& tape, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Brings the rows in step with the tape after lines were added or it was cleared.
    void Follow();

private:
    const pivella::Tape& tape_;
    int rows_ = 0;
    std::uint64_t added_ = 0;
    std::uint64_t clears_ = 0;
};
