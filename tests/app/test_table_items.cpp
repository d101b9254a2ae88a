// The file table's own items keep their text outside Qt's value list. Each test fills one table
// with plain QTableWidgetItems and one with the program's items, does the same to both, and
// expects the same: sort order, change signals, rows moved by an edit while sorted.
#include "table_writes.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// A cell's text, or none (an item made without a text, as an emptied new-name cell is).
using Cell = std::optional<QString>;

QTableWidgetItem *plain_item(const Cell &cell) { return cell ? new QTableWidgetItem(*cell) : new QTableWidgetItem(); }
QTableWidgetItem *text_item(const Cell &cell) { return cell ? new TextItem(*cell) : new TextItem(); }
QTableWidgetItem *stem_item(const Cell &cell) { return new StemItem(cell.value_or(QString())); }
QTableWidgetItem *plain_or_empty(const Cell &cell) { return new QTableWidgetItem(cell.value_or(QString())); }

using Make = std::function<QTableWidgetItem *(const Cell &)>;

// A table of one column with the cells, and in a second column each cell's first row, so that
// the order after a sort can be read back whatever the texts are.
void fill(QTableWidget &table, const QList<Cell> &cells, const Make &make)
{
    table.setColumnCount(2);
    table.setRowCount(int(cells.size()));
    for (int row = 0; row < cells.size(); ++row) {
        table.setItem(row, 0, make(cells[row]));
        table.setItem(row, 1, new QTableWidgetItem(QString::number(row)));
    }
}

QStringList row_order(const QTableWidget &table)
{
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows << table.item(row, 1)->text();
    return rows;
}

QList<Cell> some_cells()
{
    return {Cell(QStringLiteral("b")),
            Cell(),
            Cell(QString()),
            Cell(QStringLiteral("a")),
            Cell(QStringLiteral("B")),
            Cell(QStringLiteral("照片")),
            Cell(QStringLiteral("a")),
            Cell(),
            Cell(QStringLiteral("10")),
            Cell(QStringLiteral("9")),
            Cell(QStringLiteral("Äb")),
            Cell(QString(QChar(0xD800)) + QLatin1Char('x')),
            Cell(QStringLiteral("\U0001F600")),
            Cell(QString(QChar(0xFFFD)))};
}

} // namespace

class TestTableItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sort_order_as_the_toolkit_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("all_with_text");
        QTest::newRow("ascending") << int(Qt::AscendingOrder) << false;
        QTest::newRow("descending") << int(Qt::DescendingOrder) << false;
        QTest::newRow("stems ascending") << int(Qt::AscendingOrder) << true;
        QTest::newRow("stems descending") << int(Qt::DescendingOrder) << true;
    }

    // In the locale's order (Windows' own collation there), cells without a text as empty texts,
    // as plain items sort; equal texts keep their order (the sort is stable).
    void sort_order_as_the_toolkit()
    {
        QFETCH(int, order);
        QFETCH(bool, all_with_text);
        QTableWidget plain, own;
        fill(plain, some_cells(), all_with_text ? Make(plain_or_empty) : Make(plain_item));
        fill(own, some_cells(), all_with_text ? Make(stem_item) : Make(text_item));
        plain.sortItems(0, Qt::SortOrder(order));
        own.sortItems(0, Qt::SortOrder(order));
        QCOMPARE(row_order(own), row_order(plain));
        QCOMPARE(own.item(0, 0)->text(), plain.item(0, 0)->text());
    }

    // Mixed with plain items (a cell the user typed into where there was none), both ways round.
    void sort_beside_plain_items()
    {
        const QList<Cell> cells = some_cells();
        QTableWidget plain, mixed;
        fill(plain, cells, plain_item);
        fill(mixed, cells, plain_item);
        for (int row = 0; row < cells.size(); row += 2)
            mixed.setItem(row, 0, text_item(cells[row]));
        for (Qt::SortOrder way : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            plain.sortItems(0, way);
            mixed.sortItems(0, way);
            QCOMPARE(row_order(mixed), row_order(plain));
        }
    }

    void data_and_change_signals()
    {
        QTableWidget table(1, 1);
        auto *item = new TextItem(QStringLiteral("old"));
        table.setItem(0, 0, item);
        QSignalSpy changed(&table, &QTableWidget::itemChanged);
        QSignalSpy data_changed(table.model(), &QAbstractItemModel::dataChanged);
        QCOMPARE(table.model()->data(table.model()->index(0, 0)), QVariant(QStringLiteral("old")));
        QCOMPARE(table.model()->data(table.model()->index(0, 0), Qt::EditRole), QVariant(QStringLiteral("old")));
        item->setText(QStringLiteral("old"));
        QCOMPARE(changed.count(), 0); // unchanged: nobody is told
        QVERIFY(table.model()->setData(table.model()->index(0, 0), QStringLiteral("new")));
        QCOMPARE(item->text(), QStringLiteral("new"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QTableWidgetItem *>(), item);
        QCOMPARE(data_changed.count(), 1);
        QCOMPARE(data_changed.at(0).at(2).value<QList<int>>(), (QList<int>{Qt::DisplayRole, Qt::EditRole}));
        // Other roles stay with the toolkit's item.
        item->setToolTip(QStringLiteral("tip"));
        QCOMPARE(item->toolTip(), QStringLiteral("tip"));
        QCOMPARE(item->text(), QStringLiteral("new"));
        QCOMPARE(changed.count(), 2);
        // Taken out of its table it tells nobody, and a copy keeps the text and roles.
        QTableWidgetItem *taken = table.takeItem(0, 0);
        changed.clear();
        taken->setText(QStringLiteral("alone"));
        QCOMPARE(changed.count(), 0);
        std::unique_ptr<QTableWidgetItem> copy(taken->clone());
        QCOMPARE(copy->text(), QStringLiteral("alone"));
        QCOMPARE(copy->toolTip(), QStringLiteral("tip"));
        delete taken;
        QVERIFY(!TextItem().data(Qt::DisplayRole).isValid());
        QCOMPARE(centred_item(QStringLiteral("x"))->textAlignment(), int(Qt::AlignCenter));
    }

    // With sorting on, a text set on a cell of the sort column moves its row, as the toolkit's
    // own items do.
    void an_edit_moves_its_row_while_sorted()
    {
        const QList<Cell> cells{Cell(QStringLiteral("a")), Cell(QStringLiteral("c")), Cell(QStringLiteral("e")),
                                Cell(QStringLiteral("g"))};
        QTableWidget plain, own;
        fill(plain, cells, plain_item);
        fill(own, cells, text_item);
        for (QTableWidget *table : {&plain, &own}) {
            table->setSortingEnabled(true);
            table->sortItems(0, Qt::AscendingOrder);
            table->item(0, 0)->setText(QStringLiteral("f"));
            table->model()->setData(table->model()->index(3, 0), QStringLiteral("b"));
        }
        QCOMPARE(row_order(own), row_order(plain));
        QCOMPARE(row_order(own), (QStringList{"3", "1", "2", "0"}));
    }
};

QTEST_MAIN(TestTableItems)
#include "test_table_items.moc"
