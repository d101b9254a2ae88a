// How the window writes the file table: its columns, pausing sorting (so that no row moves
// under a write) and painting while many cells are written, one change notice per written
// column range, and the items it makes.
#pragma once

#include <QSignalBlocker>
#include <QString>

#include <QTableWidgetItem>

#include <initializer_list>

class QCheckBox;
class QTableWidget;

enum Column { ColTick, ColName, ColNewName, ColExt, ColStatus, ColFolder, ColModified, ColCreated };

// The data role under which a row's folder cell keeps the folder the row was listed from.
constexpr int listed_folder_role = 0x0100; // Qt::UserRole

// Turns the table's sorting off and sets it back to what it was on every way out. Given the
// columns a write changes, it leaves sorting on when the table sorts by none of them: no row can
// move then, and setting sorting back on would only sort 100,000 rows into the order they have.
// With KeepRows, a table sorted by a written column keeps its rows where they are: sorting comes
// back on without a sort column (the header's sort indicator goes), until the user sorts again.
class SortingPause {
public:
    enum Afterwards { SortAgain, KeepRows };
    explicit SortingPause(QTableWidget *table, std::initializer_list<int> written_columns = {},
                          Afterwards afterwards = SortAgain);
    ~SortingPause();
    SortingPause(const SortingPause &) = delete;
    SortingPause &operator=(const SortingPause &) = delete;

private:
    QTableWidget *table_;
    bool paused_;
    Afterwards afterwards_;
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

// An item that keeps its text beside it instead of among its values (where Qt keeps a list of
// role and QVariant pairs): one allocation fewer per cell of 100,000 rows, and a sort compares
// two texts directly instead of copying both out as QVariants first. It behaves as a QTableWidgetItem
// holding the same text: data() answers it (nothing when made without a text or given an invalid
// value), setData() stores it and tells the view. Its text is always a string: a value of
// another type for the display role is kept as its string.
class TextItem : public QTableWidgetItem {
public:
    static constexpr int TextType = QTableWidgetItem::UserType + 1;
    TextItem() : QTableWidgetItem(TextType) {}
    explicit TextItem(const QString &text) : QTableWidgetItem(TextType), text_(text), has_text_(true) {}
    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;
    bool operator<(const QTableWidgetItem &other) const override;
    QTableWidgetItem *clone() const override { return new TextItem(*this); }

protected:
    // Whether this item sorts before `other` as QTableWidgetItem sorts two texts: by the
    // locale's collation (QString::localeAwareCompare).
    bool text_less(const QTableWidgetItem &other) const;

private:
    QString text_;
    bool has_text_ = false;
};

// The tick column's item: no text, only the row's tick box (the row's cell widget). The window
// finds a row's box through it, moved with its row by a sort as the box is, in one step; the
// view's own look-up (cellWidget) turns the cell's QModelIndex into a QPersistentModelIndex and
// searches two hashes: nearly half of a preview of 100,000 rows, which asks every row's box.
// To a screen reader the cell is what the box is: checkable, checked as the box is, named after
// the row's entry (the table's delegate draws no second box under the real one).
class TickItem : public QTableWidgetItem {
public:
    static constexpr int TickType = QTableWidgetItem::UserType + 2;
    explicit TickItem(QCheckBox *box);
    QCheckBox *box() const { return box_; }
    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;
    QTableWidgetItem *clone() const override { return new TickItem(*this); }

private:
    QCheckBox *box_;
};

// A new item with its text centred (Qt::AlignCenter). It answers that alignment until it is given
// another, without storing it as a second value: a cell of 100,000 rows holds one allocation fewer.
QTableWidgetItem *centred_item(const QString &text);

// An item of the stem column, which knows whether its row is a folder's. Sorting by that column
// follows the natural order (digits by value) while its table (a FileTableWidget) says so, else
// the toolkit's own text order; while the table sorts by rank, the rank given.
class StemItem : public TextItem {
public:
    explicit StemItem(const QString &text, bool folder = false) : TextItem(text), folder_(folder) {}
    bool operator<(const QTableWidgetItem &other) const override;
    QTableWidgetItem *clone() const override { return new StemItem(*this); }
    bool is_folder() const { return folder_; }
    void set_rank(int rank) { rank_ = rank; }

private:
    bool folder_;
    int rank_ = -1;
};
