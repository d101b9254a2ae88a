// How the window writes the file table: its columns, pausing sorting (so that no row moves
// under a write) and painting while many cells are written, one change notice per written
// column range, and the items it makes.
#pragma once

#include <QSignalBlocker>
#include <QString>

#include <QTableWidgetItem>

#include <initializer_list>

class QTableWidget;

enum Column { ColTick, ColName, ColNewName, ColExt, ColStatus, ColFolder, ColModified, ColCreated };

// The data role under which a row's folder cell keeps the folder the row was listed from.
constexpr int listed_folder_role = 0x0100; // Qt::UserRole

// Turns the table's sorting off and sets it back to what it was on every way out. Given the
// columns a write changes, it leaves sorting on when the table sorts by none of them: no row can
// move then, and setting sorting back on would only sort 100,000 rows into the order they have.
class SortingPause {
public:
    explicit SortingPause(QTableWidget *table, std::initializer_list<int> written_columns = {});
    ~SortingPause();
    SortingPause(const SortingPause &) = delete;
    SortingPause &operator=(const SortingPause &) = delete;

private:
    QTableWidget *table_;
    bool paused_;
};

// Keeps the table from laying out and repainting while many rows are written or removed (its
// viewport hidden), lays it out once afterwards, and pauses sorting meanwhile.
class TableWriteGuard {
public:
    explicit TableWriteGuard(QTableWidget *table);
    ~TableWriteGuard();
    TableWriteGuard(const TableWriteGuard &) = delete;
    TableWriteGuard &operator=(const TableWriteGuard &) = delete;

private:
    QTableWidget *table_;
    bool viewport_was_hidden_;
    SortingPause sorting_; // set back after the layout, so the sort sees every row
};

// Writes many cells without a change signal per cell, then tells the view once that the
// written columns changed. The tick boxes' column is never in that range: the view would
// reset each box from its (empty) cell.
class CellWriteBatch {
public:
    CellWriteBatch(QTableWidget *table, int first_column, int last_column);
    ~CellWriteBatch();
    CellWriteBatch(const CellWriteBatch &) = delete;
    CellWriteBatch &operator=(const CellWriteBatch &) = delete;

private:
    QTableWidget *table_;
    QSignalBlocker blocker_;
    int first_;
    int last_;
};

// A new item with its text centred (Qt::AlignCenter). It answers that alignment until it is given
// another, without storing it as a second value: a cell of 100,000 rows holds one allocation fewer.
QTableWidgetItem *centred_item(const QString &text);

// An item of the stem column. Sorting by that column follows the natural order (digits by value)
// while `natural_order` is on, else the toolkit's own text order.
class StemItem : public QTableWidgetItem {
public:
    explicit StemItem(const QString &text) : QTableWidgetItem(text) {}
    bool operator<(const QTableWidgetItem &other) const override;
    static inline bool natural_order = false;
};
