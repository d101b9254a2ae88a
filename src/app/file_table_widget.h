// The file table: a QTableWidget whose cell widgets (one tick box per row) are shown only for
// the rows inside the viewport. QAbstractItemView shows and places every index widget at each
// layout, and the repaint manager then walks all siblings of each one, which grows with the
// square of the row count; with a handful of visible tick boxes a table of 100,000 rows stays fast.
// Cells keep an entry's real name, which may hold unpaired surrogates; they are shown as U+FFFD.
#pragma once

#include <QPointer>
#include <QTableWidget>
#include <vector>

class FileTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit FileTableWidget(QWidget *parent = nullptr);

    // Places and shows the cell widgets of the rows in view; hides the ones that left it.
    void place_visible_cell_widgets();

    // Whether the stem column sorts by the natural order (digits by value); off at start.
    bool natural_order() const { return natural_order_; }
    void set_natural_order(bool on) { natural_order_ = on; }
    // Puts the rows in the order of the ranks given to the items of `column` (StemItem), without
    // a sort indicator.
    void sort_by_rank(int column);
    bool sorting_by_rank() const { return by_rank_; }

protected:
    // A cell whose text does not fit shows it in full as its tooltip, unless it has one of its own.
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void name_tick_box(QWidget *box, int row);
    void tell_check_changed(const QModelIndex &index);

    std::vector<QPointer<QWidget>> shown_;
    bool natural_order_ = false;
    bool by_rank_ = false;
};
