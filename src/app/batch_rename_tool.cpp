// The window's frame: building it, its defaults and wiring, emptying the table, reading a row's
// cells and tick box, and the About dialog.
#include "batch_rename_tool.h"

#include "about_dialog.h"
#include "file_system.h"
#include "freed_memory.h"
#include "run_log.h"
#include "table_writes.h"
#include "work_progress.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QMessageBox>

BatchRenameTool::BatchRenameTool() : QMainWindow(nullptr)
{
    setupUi(this);
    add_natural_order_box();
    add_subfolders_box();
    add_file_info_box();
    add_chinese_conversions();
    add_list_page();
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
    planned_rows_.reset();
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
    // The rows' tick items, which name the boxes just deleted, go with the rows. With a screen
    // reader listening, from the end, a few thousand at a time, answering between them (800,000
    // items take a second and the bridge hears of each); without one, in one go: each removal
    // walks the model's and the view's indexes, so a slice costs as much as the whole.
    if (QAccessible::isActive()) {
        for (int left = rows; left > 0;) {
            const int count = std::min(left, 8192);
            tableFileList->model()->removeRows(left - count, count);
            left -= count;
            progress.next(done + deleted);
        }
    }
    tableFileList->setRowCount(0);
    return rows;
}

void BatchRenameTool::log_print(const QString &text) { ::log_print(text); }

void BatchRenameTool::warn(const QString &text) { QMessageBox::warning(this, QStringLiteral("警告"), text); }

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
