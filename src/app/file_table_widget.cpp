#include "file_table_widget.h"

#include "file_system.h"

#include "table_writes.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

class NameDisplayDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return file_system::displayable(QStyledItemDelegate::displayText(value, locale));
    }

protected:
    // The tick column's cells are checkable for screen readers; the row's own box is drawn over
    // them, so the cell draws no check mark of its own.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == ColTick)
            option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
};

QAccessible::UpdateHandler platform_handler = nullptr;

// What a screen reader is told, less the changes of tick boxes out of view. A load or "全选" ticks
// 100,000 boxes, each sending its change to the accessibility bridge: several seconds more with a
// screen reader listening, which hears nothing it can use (a box out of view is no accessible
// object it can reach; its row's tick cell tells its state when read). A box in view still tells.
void tell_screen_reader(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::StateChanged) {
        if (const auto *box = qobject_cast<const QCheckBox *>(event->object());
            box && box->isHidden() && box->parentWidget() &&
            qobject_cast<const FileTableWidget *>(box->parentWidget()->parentWidget()))
            return;
    }
    // Qt's own path: a table's change was applied to its interface before this handler was
    // called, and no platform's bridge sends such changes on, so they end here.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    if (platform_handler) {
        platform_handler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tell_screen_reader);
}

} // namespace

FileTableWidget::FileTableWidget(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new NameDisplayDelegate(this));
    static const bool installed = [] {
        platform_handler = QAccessible::installUpdateHandler(tell_screen_reader);
        return true;
    }();
    Q_UNUSED(installed);
}

// Space (or Select) on a row's tick cell toggles the row's box at once; the view would first move
// the focus into the box, and only a second Space would toggle it.
void FileTableWidget::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && event->modifiers() == Qt::NoModifier &&
        current.isValid() && current.column() == ColTick) {
        const QTableWidgetItem *cell = item(current.row(), ColTick);
        if (cell && cell->type() == TickItem::TickType) {
            if (QCheckBox *box = static_cast<const TickItem *>(cell)->box()) {
                box->toggle();
                tell_check_changed(current);
                event->accept();
                return;
            }
        }
    }
    QTableWidget::keyPressEvent(event);
}

// A screen reader on the cell hears its new state (the box itself is outside the table's cells).
void FileTableWidget::tell_check_changed(const QModelIndex &index)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    if (QAccessibleInterface *cell = cells ? cells->cellAt(index.row(), index.column()) : nullptr) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void FileTableWidget::place_visible_cell_widgets()
{
    std::vector<QPointer<QWidget>> now;
    const int rows = rowCount();
    if (rows > 0 && viewport()->isVisible()) {
        int first = rowAt(0);
        int last = rowAt(viewport()->height() - 1);
        if (first < 0)
            first = 0;
        if (last < 0)
            last = rows - 1;
        const int columns = columnCount();
        for (int row = first; row <= last; ++row) {
            for (int column = 0; column < columns; ++column) {
                QWidget *w = cellWidget(row, column);
                if (!w)
                    continue;
                w->setGeometry(visualRect(model()->index(row, column)));
                if (column == ColTick)
                    name_tick_box(w, row);
                if (w->isHidden())
                    w->show();
                now.emplace_back(w);
            }
        }
    }
    for (const QPointer<QWidget> &w : shown_) {
        if (w && std::find(now.begin(), now.end(), w) == now.end())
            w->hide();
    }
    shown_ = std::move(now);
}

// A screen reader reads a tick box by its row's entry. Only the boxes in view are named, and
// named again when their rows change (a sort, a rename): nothing is paid for 100,000 boxes.
void FileTableWidget::name_tick_box(QWidget *box, int row)
{
    const QTableWidgetItem *stem = item(row, ColName);
    const QTableWidgetItem *ext = item(row, ColExt);
    const QString name = file_system::displayable((stem ? stem->text() : QString()) + (ext ? ext->text() : QString()));
    if (box->accessibleName() != name)
        box->setAccessibleName(name);
}

void FileTableWidget::updateEditorGeometries()
{
    place_visible_cell_widgets();
    // A text editor opened by a double click is the one other editor; keep it over its cell.
    if (state() == EditingState) {
        QWidget *editor = QApplication::focusWidget();
        const QModelIndex index = currentIndex();
        if (editor && editor->parentWidget() == viewport() && index.isValid()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = visualRect(index);
            itemDelegateForIndex(index)->updateEditorGeometry(editor, option, index);
        }
    }
}

void FileTableWidget::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    place_visible_cell_widgets();
}

void FileTableWidget::sort_by_rank(int column)
{
    by_rank_ = true;
    model()->sort(column, Qt::AscendingOrder);
    by_rank_ = false;
}

bool FileTableWidget::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableWidget::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = file_system::displayable(index.data(Qt::DisplayRole).toString());
    const QRect rect = visualRect(index);
    // A cell's own tooltip (a new name's conflict, a status's reason) comes first.
    if (const QString own = index.data(Qt::ToolTipRole).toString(); index.isValid() && !own.isEmpty()) {
        QToolTip::showText(help->globalPos(), own, viewport(), rect);
        return true;
    }
    // The text's room: the cell less the margins and the icon the style draws.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int room = rect.width() - 2 * margin;
    if (!index.data(Qt::DecorationRole).isNull())
        room -= iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize);
    if (index.isValid() && !text.isEmpty() && fontMetrics().horizontalAdvance(text) > room)
        QToolTip::showText(help->globalPos(), text, viewport(), rect);
    else
        QToolTip::hideText();
    return true;
}
