#include "batch_rename_tool.h"

#include "about_dialog.h"
#include "entry_icons.h"
#include "file_system.h"
#include "folder_rows.h"
#include "preview_plan.h"
#include "rename_rules.h"
#include "row_execution.h"
#include "run_log.h"
#include "table_writes.h"
#include "text_rules.h"
#include "work_progress.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

namespace {

QString true_false(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

BatchRenameTool::BatchRenameTool() : QMainWindow(nullptr)
{
    setupUi(this);
    add_natural_order_box();
    add_file_info_box();
    add_chinese_conversions();
    // The numbering format starts empty although its list holds the example formats.
    comboFormat->setEditText(QString());
    init_default();
    bind_functions();
    set_up_keyboard();
    set_up_accessibility();
    widen_format_box();
    fit_about_page();
    fit_first_window();
    setAcceptDrops(true);
    select_folder_path = file_system::current_directory();
    folder_path->setText(file_system::displayable(select_folder_path));
    tab_current_widget = tabWidget->currentWidget();
    check_flag_result = false;
    on_add_type_changed(combo_add->currentText());
    about_dialog = nullptr;
    focus_first_field();
}

BatchRenameTool::~BatchRenameTool() = default;

void BatchRenameTool::init_default()
{
    all_files_flag = check_all_files->isChecked();
    folder_rename_flag = check_foldername->isChecked();
    chkAutoFill->hide();
    if (tableFileList->rowCount() > 0) {
        WorkProgress progress(this, QStringLiteral("正在清空列表……"), tableFileList->rowCount());
        remove_all_rows(progress, 0);
        // Giving ~300 MB back takes the system a moment: meanwhile the emptied table is shown.
        release_freed_memory();
    }
    tableFileList->setColumnCount(8);
    cob_filter_ext->clear();
    tableFileList->setHorizontalHeaderLabels({QStringLiteral("🟥"), QStringLiteral("原文件名"),
                                              QStringLiteral("新文件名"), QStringLiteral("扩展名"),
                                              QStringLiteral("状态"), QStringLiteral("文件路径"),
                                              QStringLiteral("最后修改时间"), QStringLiteral("文件创建时间")});
    name_tick_column();
    tableFileList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    tableFileList->setSortingEnabled(true);
    for (int column = 0; column < 8; ++column)
        tableFileList->setColumnWidth(column, start_width(column));
}

void BatchRenameTool::bind_functions()
{
    connect(btn_Select_folder, &QPushButton::clicked, this, [this] { select_folder(); });
    connect(btn_Preview, &QPushButton::clicked, this, [this] { preview_rename(); });
    connect(btn_Execute, &QPushButton::clicked, this, [this] { start_rename(); });
    connect(btn_Refresh, &QPushButton::clicked, this, [this] { get_file_list(); });
    connect(btn_Clear, &QPushButton::clicked, this, [this] { init_default(); });
    connect(btn_Test, &QPushButton::clicked, this, [this] { (void)get_rename_mode(); });
    connect(btn_help, &QPushButton::clicked, this, [this] { show_about_dialog(); });
    connect(tabWidget, &QTabWidget::currentChanged, this, &BatchRenameTool::on_tab_changed);
    connect(check_all_files, &QCheckBox::toggled, this, &BatchRenameTool::all_files_isChecked);
    connect(check_foldername, &QCheckBox::toggled, this, &BatchRenameTool::folder_rename_isChecked);
    chkRegex->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chkRegex, &QCheckBox::customContextMenuRequested, this, &BatchRenameTool::show_regex_help_menu);
    file_info_box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(file_info_box_, &QCheckBox::customContextMenuRequested, this, &BatchRenameTool::show_file_info_help_menu);
    connect(combo_add, &QComboBox::currentTextChanged, this, &BatchRenameTool::on_add_type_changed);
    connect(cob_filter_ext, &QComboBox::currentTextChanged, this, &BatchRenameTool::on_ext_filter_changed);
    connect(raBtn_Method1, &QRadioButton::toggled, this, &BatchRenameTool::on_method_radio_toggled);
    connect(raBtn_Method2, &QRadioButton::toggled, this, &BatchRenameTool::on_method_radio_toggled);
    connect(chk_Char_del, &QCheckBox::toggled, this, &BatchRenameTool::on_char_del_toggled);
    connect(natural_order_box_, &QCheckBox::toggled, this, &BatchRenameTool::natural_order_isChecked);
}

// ---------------------------------------------------------------------------------------------
// Folder listing

QCheckBox *BatchRenameTool::row_tick_box(int row) const
{
    const QTableWidgetItem *item = tableFileList->item(row, ColTick);
    if (item && item->type() == TickItem::TickType)
        return static_cast<const TickItem *>(item)->box();
    return qobject_cast<QCheckBox *>(tableFileList->cellWidget(row, ColTick));
}

QString BatchRenameTool::cell_text(int row, int column) const
{
    const QTableWidgetItem *item = tableFileList->item(row, column);
    return item ? item->text() : QString();
}

// Empties the table, counting each deleted tick box as a step of `progress` from `done` on; the
// steps it took.
int BatchRenameTool::remove_all_rows(WorkProgress &progress, int done)
{
    const int rows = tableFileList->rowCount();
    if (rows == 0)
        return 0;
    // Deleting the tick boxes in the order they were made keeps each deletion's search of its
    // siblings short; left to the view, each one would search the whole list. A cancel does not
    // stop it: the table is never left half emptied.
    TableWriteGuard guard(tableFileList);
    const QObjectList children = tableFileList->viewport()->children();
    int deleted = 0;
    for (QObject *child : children) {
        if (auto *box = qobject_cast<QCheckBox *>(child)) {
            progress.next(done + deleted++);
            delete box;
        }
    }
    qDeleteAll(tick_groups_); // QButtonGroup must be a complete type here, or its destructor is skipped
    tick_groups_.clear();
    // The rows' tick items, which name the boxes just deleted, go with the rows: from the end, a
    // few thousand at a time, answering between them (800,000 items take a second).
    for (int left = rows; left > 0;) {
        const int count = std::min(left, 8192);
        tableFileList->model()->removeRows(left - count, count);
        left -= count;
        progress.next(done + deleted);
    }
    tableFileList->setRowCount(0);
    return rows;
}

void BatchRenameTool::log_print(const QString &text) { ::log_print(text); }

void BatchRenameTool::warn(const QString &text) { QMessageBox::warning(this, QStringLiteral("警告"), text); }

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
    folder_rows::Listing listing = folder_rows::list_rows(
        select_folder_path, folder_rename_flag,
        natural_order_box_->isChecked() ? folder_rows::Order::Natural : folder_rows::Order::CodePoint);
    if (!listing.ok()) {
        const QString line = QStringLiteral("获取文件和文件夹列表失败：") + listing.failure->text;
        log_print(line);
        qCCritical(rename_log).noquote() << line;
        statusBar()->showMessage(file_system::displayable(line));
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
        update_ext_filter_dropdown(listing.extensions);
        filled = !progress.cancelled();
    }
    if (!filled) {
        // Cancelled: an empty table, as after "清空".
        remove_all_rows(progress, 0);
        cob_filter_ext->clear();
        statusBar()->showMessage(QStringLiteral("已取消加载"));
        return;
    }
    log_print(QStringLiteral("已加载 %1 个文件和文件夹到列表，包含选择框").arg(listing.rows.size()));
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
    auto *folder_item = new TextItem(select_folder_path);
    // The folder the row was listed from; the cell's text is only shown (and editable).
    folder_item->setData(listed_folder_role, select_folder_path);
    tableFileList->setItem(row, ColFolder, folder_item);
    tableFileList->setItem(row, ColModified, centred_item(modified));
    tableFileList->setItem(row, ColCreated, new TextItem(created));
}

void BatchRenameTool::update_ext_filter_dropdown(const QStringList &extlist)
{
    cob_filter_ext->clear();
    cob_filter_ext->addItem(QStringLiteral("全选"));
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

// ---------------------------------------------------------------------------------------------
// Ticks and the extension filter

// Ticking many rows is long work: the window refuses input meanwhile and its progress dialog
// answers. Begun by the user, a cancel puts every box, "全选" and the filter back as they were;
// at the end of a load it cancels the load.
class BatchRenameTool::TickWork {
public:
    explicit TickWork(BatchRenameTool &window)
        : window_(window), progress_(&window, QStringLiteral("正在勾选文件……"), window.tableFileList->rowCount())
    {
        if (!progress_.outermost())
            return;
        const int rows = window.tableFileList->rowCount();
        ticks_.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            ticks_.push_back(window.is_ticked(row));
        // "全选" as it was: the flag follows the box, which may have been toggled just now.
        all_files_ = window.all_files_flag;
        filter_ = window.applied_filter_;
    }
    bool next(int row) { return progress_.next(row); }
    bool cancelled() const { return progress_.cancelled(); }
    // After a cancel: what the user began is undone (a load undoes itself).
    void undo_if_cancelled()
    {
        if (!progress_.cancelled() || !progress_.outermost())
            return;
        for (int row = 0; row < int(ticks_.size()); ++row) {
            if (QCheckBox *box = window_.row_tick_box(row))
                box->setChecked(ticks_[std::size_t(row)]);
        }
        const QSignalBlocker quiet_box(window_.check_all_files);
        const QSignalBlocker quiet_filter(window_.cob_filter_ext);
        window_.all_files_flag = all_files_;
        window_.check_all_files->setChecked(all_files_);
        window_.cob_filter_ext->setCurrentIndex(std::max(0, window_.cob_filter_ext->findText(filter_)));
        window_.applied_filter_ = filter_;
    }

private:
    BatchRenameTool &window_;
    WorkProgress progress_;
    std::vector<bool> ticks_;
    bool all_files_ = true;
    QString filter_;
};

void BatchRenameTool::all_files_isChecked(bool state)
{
    TickWork work(*this);
    all_files_flag = state;
    const int rows = tableFileList->rowCount();
    for (int row = 0; row < rows && work.next(row); ++row) {
        if (QCheckBox *box = row_tick_box(row))
            box->setChecked(state);
        else
            log_print(QStringLiteral("第 %1 行的第0列没有 QCheckBox 控件").arg(row));
    }
    work.undo_if_cancelled();
}

void BatchRenameTool::folder_rename_isChecked(bool state)
{
    folder_rename_flag = state;
    log_print(QStringLiteral("folder_rename_flag: ") + true_false(state));
}

void BatchRenameTool::on_ext_filter_changed(const QString &selected_ext)
{
    log_print(selected_ext);
    TickWork work(*this);
    if (selected_ext == u"全选") {
        all_files_flag = true;
        check_all_files->setChecked(true);
        all_files_isChecked(true);
    } else {
        filter_by_extension(selected_ext);
    }
    applied_filter_ = selected_ext;
    work.undo_if_cancelled();
}

void BatchRenameTool::filter_by_extension(const QString &target_ext)
{
    TickWork work(*this);
    all_files_flag = false;
    check_all_files->setChecked(false);
    if (target_ext.isEmpty())
        return;
    const int rows = tableFileList->rowCount();
    for (int row = 0; row < rows && work.next(row); ++row) {
        const QTableWidgetItem *item = tableFileList->item(row, ColExt);
        if (!item)
            continue;
        if (QCheckBox *box = row_tick_box(row))
            box->setChecked(folder_rows::extension_matches(item->text(), target_ext));
        else
            log_print(QStringLiteral("第 %1 行的第0列没有 QCheckBox 控件").arg(row));
    }
    work.undo_if_cancelled();
}

bool BatchRenameTool::is_ticked(int row) const
{
    const QCheckBox *box = row_tick_box(row);
    return box && box->isChecked();
}

// The folder a row was listed from. A row that was not listed (none are, but a test may make
// one) falls back to the cell's text as it stands.
QString BatchRenameTool::row_folder(int row) const
{
    const QTableWidgetItem *item = tableFileList->item(row, ColFolder);
    if (!item)
        return QString();
    const QVariant listed = item->data(listed_folder_role);
    return listed.isValid() ? listed.toString() : item->text();
}

// ---------------------------------------------------------------------------------------------
// About

void BatchRenameTool::show_about_dialog()
{
    qCDebug(rename_log).noquote() << QStringLiteral("显示关于软件对话框");
    if (!about_dialog_created_) {
        about_dialog = new AboutDialog(this);
        about_dialog_created_ = true;
    } else if (!about_dialog) {
        qCDebug(rename_log).noquote() << QStringLiteral("显示关于软件对话框异常，重新创建");
        about_dialog = new AboutDialog(this);
    }
    about_dialog->show();
    about_dialog->raise();
    about_dialog->activateWindow();
}
