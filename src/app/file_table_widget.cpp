#include "file_table_widget.h"

#include "file_system.h"

#include "table_writes.h"

#include <QApplication>
#include <QHelpEvent>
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
};

} // namespace

FileTableWidget::FileTableWidget(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new NameDisplayDelegate(this));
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
