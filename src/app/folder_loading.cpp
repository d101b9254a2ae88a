// Loading a folder into the table ("文件夹", "刷新"): the listing, the rows with their tick boxes,
// icons and cells, the extension filter's choices; and "自然顺序", which orders the rows as a load
// does.
#include "batch_rename_tool.h"

#include "entry_icons.h"
#include "file_system.h"
#include "folder_rows.h"
#include "run_log.h"
#include "table_writes.h"
#include "work_progress.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardPaths>
#include <QStatusBar>

void BatchRenameTool::select_folder()
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("选择要批量重命名的文件夹"), start);
    if (!folder.isEmpty() && file_system::has_look_alike(folder)) {
        // Qt's dialog shows a name that is not valid Unicode with U+FFFD and returns that text,
        // which names the look-alike beside it, a folder the user did not choose.
        warn(QStringLiteral("所选文件夹的路径含有无法显示的字符，旁边有名称看起来相同的另一个文件夹，"
                            "无法确定选中的是哪一个，未打开。请先在文件管理器中为它改名。"));
        return;
    }
    if (folder.isEmpty())
        get_file_list();
    else
        open_folder(folder);
}

void BatchRenameTool::get_file_list()
{
    // One progress over the listing, the emptying of the old rows and the filling of the new.
    const int old_rows = tableFileList->rowCount();
    WorkProgress progress(this, QStringLiteral("正在加载文件列表……"), old_rows);
    const folder_rows::Order order =
        natural_order_box_->isChecked() ? folder_rows::Order::Natural : folder_rows::Order::CodePoint;
    std::optional<folder_rows::Listing> listed =
        subfolders_box_->isChecked()
            ? folder_rows::list_tree(select_folder_path, folder_rename_flag, order, [&] { return progress.next(0); })
            : folder_rows::list_rows(select_folder_path, folder_rename_flag, order);
    if (!listed) {
        // Cancelled while listing a tree: an empty table, as a load cancelled later leaves it.
        leave_load_cancelled(progress);
        return;
    }
    folder_rows::Listing &listing = *listed;
    if (!listing.ok()) {
        const QString line = QStringLiteral("获取文件和文件夹列表失败：") + listing.failure->text;
        log_print(line);
        qCCritical(rename_log).noquote() << line;
        // The console and the run log as they always were; the status bar in the kind's Chinese.
        statusBar()->showMessage(QStringLiteral("获取文件和文件夹列表失败：") +
                                 file_system::chinese_text(*listing.failure));
        return;
    }
    statusBar()->clearMessage();
    qCDebug(rename_log).noquote() << QStringLiteral("获取文件夹中的所有文件和文件夹： path:") + select_folder_path;
    // The steps: emptying the old rows, filling the new ones, ticking them.
    progress.set_total(old_rows + 2 * int(listing.rows.size()));
    const int removed = remove_all_rows(progress, 0);
    cob_filter_ext->clear();
    bool filled = fill_rows(listing.rows, progress, removed);
    if (filled) {
        folder_rules_ = listing.rules;
        unlisted_names_ = std::move(listing.unlisted);
        listed_folders_ = std::move(listing.folders);
        update_ext_filter_dropdown(listing.extensions);
        filled = !progress.cancelled();
    }
    if (!filled) {
        leave_load_cancelled(progress);
        return;
    }
    show_unreadable_folders(listing);
    log_print(QStringLiteral("已加载 %1 个文件和文件夹到列表，包含选择框").arg(listing.rows.size()));
}

// A cancelled load: an empty table, as after "清空", and the status bar says so.
void BatchRenameTool::leave_load_cancelled(WorkProgress &progress)
{
    remove_all_rows(progress, 0);
    cob_filter_ext->clear();
    listed_folders_.clear();
    statusBar()->showMessage(QStringLiteral("已取消加载"));
}

// The subfolders of a tree that could not be listed: counted in the status bar, each named in the
// run log with the system's reason; the rows that could be listed stay.
void BatchRenameTool::show_unreadable_folders(const folder_rows::Listing &listing)
{
    if (listing.unreadable.empty())
        return;
    for (const auto &[folder, failure] : listing.unreadable) {
        const QString line = QStringLiteral("无法读取子文件夹：%1：%2").arg(folder, failure.text);
        log_print(line);
        qCCritical(rename_log).noquote() << line;
    }
    statusBar()->showMessage(
        QStringLiteral("%1 个子文件夹无法读取，其中的文件未列出（详见运行日志）。").arg(listing.unreadable.size()));
}

bool BatchRenameTool::fill_rows(const std::vector<folder_rows::Row> &rows, WorkProgress &progress, int done)
{
    {
        IconCache icons(icon_provider_);
        TableWriteGuard guard(tableFileList);
        tableFileList->setRowCount(int(rows.size()));
        // The view reads the cells when it paints: a change signal per new cell would only make
        // it look up each cell's place. The guard lays out and repaints once at the end.
        const QSignalBlocker quiet_model(tableFileList->model());
        QWidget *viewport = tableFileList->viewport();
        int row = 0;
        for (const folder_rows::Row &r : rows) {
            if (!progress.next(done + row))
                return false;
            auto *box = new QCheckBox(viewport);
            // The table keeps the focus: its tick cell stands for the box (Space toggles it there),
            // so moving onto the cell does not move the focus into the box.
            box->setFocusPolicy(Qt::NoFocus);
            group_tick_box(box);
            tableFileList->setItem(row, ColTick, new TickItem(box));
            tableFileList->setCellWidget(row, ColTick, box);
            box->hide(); // shown when its row scrolls into view (and quiet to screen readers till then)
            // Placing the box resets it from the (empty) cell, so its state is set afterwards.
            box->setChecked(all_files_flag);
            fill_row(row++, r, icons);
        }
        set_col_align({ColExt, ColStatus, ColModified}, Qt::AlignCenter);
    }
    // Sorting is back on, so the columns are sized from the rows in the order shown (Qt measures
    // at most 1,000 of them).
    tableFileList->resizeColumnsToContents();
    for (int column = ColName; column <= ColCreated; ++column)
        cap_column(column);
    return true;
}

void BatchRenameTool::fill_row(int row, const folder_rows::Row &r, IconCache &icons)
{
    const auto [modified, created] = folder_rows::time_cells(r.info);
    auto *name_item = new StemItem(r.stem, r.info.kind == file_system::EntryKind::Folder);
    name_item->setIcon(icons.icon(r.path, r.info, r.ext));
    tableFileList->setItem(row, ColName, name_item);
    tableFileList->setItem(row, ColNewName, new TextItem(QString()));
    // The columns that set_col_align centres get items centred from the start.
    tableFileList->setItem(row, ColExt, centred_item(r.ext));
    tableFileList->setItem(row, ColStatus, centred_item(QString()));
    auto *folder_item = new TextItem(r.folder);
    // The folder the row was listed from; the cell's text is only shown (and editable).
    folder_item->setData(listed_folder_role, r.folder);
    tableFileList->setItem(row, ColFolder, folder_item);
    tableFileList->setItem(row, ColModified, centred_item(modified));
    tableFileList->setItem(row, ColCreated, new TextItem(created));
}

void BatchRenameTool::update_ext_filter_dropdown(const QStringList &extlist)
{
    cob_filter_ext->clear();
    cob_filter_ext->addItem(folder_rows::every_extension);
    cob_filter_ext->addItems(folder_rows::filter_choices(extlist));
    cob_filter_ext->setCurrentIndex(0);
}

void BatchRenameTool::set_col_align(const QList<int> &cols, Qt::Alignment align)
{
    const int rows = tableFileList->rowCount();
    for (int column : cols) {
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem *item = tableFileList->item(row, column);
            if (item && item->textAlignment() != int(align))
                item->setTextAlignment(align);
        }
    }
}

// "自然顺序", beside the folder box, unticked at start: the list's order at the next load, and
// the stem column's order when its header is clicked.
void BatchRenameTool::add_natural_order_box()
{
    natural_order_box_ = new QCheckBox(QStringLiteral("自然顺序"), check_foldername->parentWidget());
    natural_order_box_->setObjectName(QStringLiteral("chkNaturalOrder"));
    natural_order_box_->setToolTip(QStringLiteral("按数字大小和中文排序规则排列文件名（第2集在第10集之前）"));
    // The row of the two check boxes under the table.
    const int at = horizontalLayout_5->indexOf(check_foldername);
    horizontalLayout_5->insertWidget(at < 0 ? -1 : at + 1, natural_order_box_);
}

// "包含子文件夹", beside "修改文件夹名", unticked at start: a load lists the chosen folder and every
// folder under it.
void BatchRenameTool::add_subfolders_box()
{
    subfolders_box_ = new QCheckBox(QStringLiteral("包含子文件夹"), check_foldername->parentWidget());
    subfolders_box_->setObjectName(QStringLiteral("chkSubfolders"));
    subfolders_box_->setToolTip(
        QStringLiteral("加载时列出所选文件夹及其所有子文件夹中的文件（“文件路径”列为各自所在的文件夹）；"
                       "不进入指向文件夹的链接"));
    const int at = horizontalLayout_5->indexOf(check_foldername);
    horizontalLayout_5->insertWidget(at < 0 ? -1 : at + 1, subfolders_box_);
}

// "自然顺序" ticked or unticked: the listed rows take the order it names at once. Sorted by the
// stem column, they sort by it again; in the order of a load (no sort column, or the tick column,
// whose cells are all alike), they take that order again: folders first, then files, each by its
// whole name. Sorted by another column, they stay.
void BatchRenameTool::natural_order_isChecked(bool on)
{
    tableFileList->set_natural_order(on);
    const QHeaderView *header = tableFileList->horizontalHeader();
    int sorted_by = tableFileList->isSortingEnabled() ? header->sortIndicatorSection() : -1;
    if (sorted_by >= tableFileList->columnCount())
        sorted_by = -1; // no column: the header's indicator was pushed beyond the columns made after it
    if (tableFileList->rowCount() == 0 || (sorted_by > ColTick && sorted_by != ColName))
        return;
    WorkProgress busy(this, QStringLiteral("正在排列文件……"), 0);
    if (sorted_by == ColName) {
        tableFileList->sortByColumn(ColName, header->sortIndicatorOrder());
        return;
    }
    struct Entry {
        StemItem *item;
        QString name;
        QString folder;
    };
    std::vector<Entry> entries;
    for (int row = 0; row < tableFileList->rowCount(); ++row) {
        if (auto *item = dynamic_cast<StemItem *>(tableFileList->item(row, ColName)))
            entries.push_back({item, item->text() + cell_text(row, ColExt), row_folder(row)});
    }
    const folder_rows::Order order = on ? folder_rows::Order::Natural : folder_rows::Order::CodePoint;
    folder_rows::sort_as_listed(
        entries, order, [](const Entry &e) { return e.item->is_folder(); },
        [](const Entry &e) -> const QString & { return e.name; });
    // A tree's rows keep to their folders, the folders in the tree's order.
    if (listed_folders_.size() > 1) {
        QStringList folders;
        for (const Entry &e : entries)
            folders.append(e.folder);
        folders.removeDuplicates();
        std::sort(folders.begin(), folders.end(),
                  [order](const QString &a, const QString &b) { return folder_rows::tree_folder_less(a, b, order); });
        QHash<QString, int> rank;
        for (int k = 0; k < folders.size(); ++k)
            rank.insert(folders[k], k);
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const Entry &a, const Entry &b) { return rank.value(a.folder) < rank.value(b.folder); });
    }
    for (std::size_t rank = 0; rank < entries.size(); ++rank)
        entries[rank].item->set_rank(int(rank));
    tableFileList->sort_by_rank(ColName);
}
