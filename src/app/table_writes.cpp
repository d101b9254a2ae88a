/*
 * Makes bulk writes to the file table cheap and supplies the items its cells hold. Scope guards do
 * the first part: each changes the table or its model when constructed and restores it when
 * destroyed, so a guard has to live exactly as long as the writes it covers. The items do the
 * second: they override data() and setData() to answer from their own members or from the row's
 * tick box, and operator< to decide the order when the table sorts.
 */
#include "table_writes.h"

#include "file_system.h"
#include "file_table_widget.h"
#include "text_rules.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

// The header spells this role as a number; the build stops here if it ever differs from Qt's.
static_assert(listed_folder_role == Qt::UserRole);

SortingPause::SortingPause(QTableWidget *table, std::initializer_list<int> written_columns, Afterwards afterwards)
    : table_(table), paused_(table->isSortingEnabled()), afterwards_(afterwards)
{
    const int sort_column = table->horizontalHeader()->sortIndicatorSection();
    // An empty column list pauses whatever the sort column is. With sorting by ColName and
    // {ColNewName, ColStatus} written, nothing matches and sorting stays on.
    if (paused_ && written_columns.size() > 0)
        paused_ = std::find(written_columns.begin(), written_columns.end(), sort_column) != written_columns.end();
    if (paused_)
        table_->setSortingEnabled(false);
}

SortingPause::~SortingPause()
{
    if (!paused_)
        return;
    // Has to come before sorting is switched on, because setSortingEnabled(true) sorts at once by
    // the column the indicator names.
    if (afterwards_ == KeepRows)
        table_->horizontalHeader()->setSortIndicator(-1, table_->horizontalHeader()->sortIndicatorOrder());
    table_->setSortingEnabled(true);
}

TableWriteGuard::TableWriteGuard(QTableWidget *table)
    : table_(table), viewport_was_hidden_(table->viewport()->isHidden()), sorting_(table)
{
    table_->viewport()->hide();
}

TableWriteGuard::~TableWriteGuard()
{
    // A guard made inside another finds the viewport already hidden and leaves showing it to the
    // outer one.
    if (!viewport_was_hidden_)
        table_->viewport()->show();
    table_->doItemsLayout();
}

CellWriteBatch::CellWriteBatch(QTableWidget *table, int first_column, int last_column)
    : table_(table), blocker_(table->model()), first_(first_column), last_(last_column)
{
}

CellWriteBatch::~CellWriteBatch()
{
    // Unblocked before the emit, since a blocked model would drop this signal too.
    blocker_.unblock();
    QAbstractItemModel *model = table_->model();
    // An empty table has no last row to name in the range.
    if (model->rowCount() > 0)
        Q_EMIT model->dataChanged(model->index(0, first_), model->index(model->rowCount() - 1, last_));
}

QVariant TextItem::data(int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return has_text_ ? QVariant(text_) : QVariant();
    return QTableWidgetItem::data(role);
}

void TextItem::setData(int role, const QVariant &value)
{
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        QTableWidgetItem::setData(role, value);
        return;
    }
    // As QTableWidgetItem does: an unchanged value tells nobody.
    const bool has_text = value.isValid();
    QString text = value.toString();
    // Both parts are compared because an invalid value and an empty string give the same text, yet
    // data() answers them differently.
    if (has_text == has_text_ && text == text_)
        return;
    text_ = std::move(text);
    has_text_ = has_text;
    // An item not yet placed in a table has no view to tell.
    if (QTableWidget *table = tableWidget()) {
        QAbstractItemModel *model = table->model();
        const QModelIndex index = model->index(table->row(this), table->column(this));
        if (index.isValid())
            Q_EMIT model->dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
}

bool TextItem::text_less(const QTableWidgetItem &other) const
{
    // The cast below relies on this check. CentredItem and StemItem pass it as well, since they
    // are constructed with TextType.
    if (other.type() != TextType)
        return QTableWidgetItem::operator<(other);
    // As the toolkit compares two texts (an item without one as an empty text): by the
    // locale's collation.
    return QString::localeAwareCompare(text_, static_cast<const TextItem &>(other).text_) < 0;
}

bool TextItem::operator<(const QTableWidgetItem &other) const { return text_less(other); }

namespace {

class CentredItem : public TextItem {
public:
    explicit CentredItem(const QString &text) : TextItem(text) {}
    QVariant data(int role) const override
    {
        QVariant value = TextItem::data(role);
        // Only fills in when no alignment is stored, so one set later wins.
        if (role == Qt::TextAlignmentRole && !value.isValid())
            return int(Qt::AlignCenter); // what setTextAlignment(Qt::AlignCenter) stores
        return value;
    }
    QTableWidgetItem *clone() const override { return new CentredItem(*this); }
};

} // namespace

QTableWidgetItem *centred_item(const QString &text) { return new CentredItem(text); }

TickItem::TickItem(QCheckBox *box) : QTableWidgetItem(TickType), box_(box)
{
    setFlags(flags() | Qt::ItemIsUserCheckable);
}

QVariant TickItem::data(int role) const
{
    // Read from the box at each call, so the item keeps no copy that could go stale; without a box
    // it answers unchecked.
    if (role == Qt::CheckStateRole)
        return box_ && box_->isChecked() ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::AccessibleTextRole) {
        // Asked for by a screen reader only: the row is looked up then.
        const QTableWidget *table = tableWidget();
        const int row = table ? table->row(this) : -1;
        if (row < 0)
            return QVariant();
        const QTableWidgetItem *stem = table->item(row, ColName);
        const QTableWidgetItem *ext = table->item(row, ColExt);
        return file_system::displayable((stem ? stem->text() : QString()) + (ext ? ext->text() : QString()));
    }
    return QTableWidgetItem::data(role);
}

void TickItem::setData(int role, const QVariant &value)
{
    if (role == Qt::CheckStateRole && box_) {
        // Only Qt::Checked ticks the box; any other value, partially checked included, unticks it.
        box_->setChecked(value.toInt() == Qt::Checked);
        return;
    }
    QTableWidgetItem::setData(role, value);
}

bool StemItem::operator<(const QTableWidgetItem &other) const
{
    const auto *table = qobject_cast<const FileTableWidget *>(tableWidget());
    // Ranks are handed out from 0 before such a sort; an item never given one keeps -1 and comes
    // first.
    if (table && table->sorting_by_rank() && other.type() == type())
        return rank_ < static_cast<const StemItem &>(other).rank_;
    // An item outside a FileTableWidget has no order setting to ask, so it compares as plain text.
    if (!table || !table->natural_order())
        return text_less(other);
    return text_rules::natural_less(text(), other.text());
}
