#include "batch_rename_tool.h"

#include "about_dialog.h"
#include "file_system.h"
#include "pinyin_converter.h"
#include "rename_rules.h"
#include "run_log.h"
#include "text_rules.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QSet>
#include <QTranslator>

#include <algorithm>
#include <optional>

using text_rules::trim;
using text_rules::with_leading_dot;

namespace {

enum Column { ColTick, ColName, ColNewName, ColExt, ColStatus, ColFolder, ColModified, ColCreated };

const QString unknown_time = QStringLiteral("未知");

// The data role under which a row's folder cell keeps the folder the row was listed from.
constexpr int listed_folder_role = Qt::UserRole;

QString true_false(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Keeps the table from laying out and repainting while many rows are written or removed (its
// viewport hidden), lays it out once afterwards, and restores its sorting state on every way out.
class TableWriteGuard {
public:
    explicit TableWriteGuard(FileTableWidget *table)
        : table_(table), sorting_(table->isSortingEnabled()), viewport_was_hidden_(table->viewport()->isHidden())
    {
        table_->setSortingEnabled(false);
        table_->viewport()->hide();
    }
    ~TableWriteGuard()
    {
        if (!viewport_was_hidden_)
            table_->viewport()->show();
        table_->doItemsLayout();
        table_->setSortingEnabled(sorting_);
    }
    TableWriteGuard(const TableWriteGuard &) = delete;
    TableWriteGuard &operator=(const TableWriteGuard &) = delete;

private:
    FileTableWidget *table_;
    bool sorting_;
    bool viewport_was_hidden_;
};

// Writes many cells without a change signal per cell, then tells the view once that the
// written columns changed. The tick boxes' column is never in that range: the view would
// reset each box from its (empty) cell.
class CellWriteBatch {
public:
    CellWriteBatch(QTableWidget *table, int first_column, int last_column)
        : table_(table), blocker_(table->model()), first_(first_column), last_(last_column)
    {
    }
    ~CellWriteBatch()
    {
        blocker_.unblock();
        QAbstractItemModel *model = table_->model();
        if (model->rowCount() > 0)
            Q_EMIT model->dataChanged(model->index(0, first_), model->index(model->rowCount() - 1, last_));
    }
    CellWriteBatch(const CellWriteBatch &) = delete;
    CellWriteBatch &operator=(const CellWriteBatch &) = delete;

private:
    QTableWidget *table_;
    QSignalBlocker blocker_;
    int first_;
    int last_;
};

// The two time cells of a row: both "未知" when the modification time cannot be read, the
// creation time alone "未知" where the file system keeps none.
std::pair<QString, QString> time_cells(const file_system::EntryInfo &info)
{
    const QString modified = info.modified ? file_system::format_local_time(*info.modified) : QString();
    if (modified.isEmpty())
        return {unknown_time, unknown_time};
    const QString created = info.created ? file_system::format_local_time(*info.created) : QString();
    return {modified, created.isEmpty() ? unknown_time : created};
}

QTableWidgetItem *centred_item(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

// Icons of one load or one execution. Plain files of one extension share the icon the platform
// draws for that file type; a folder, a link (drawn with an overlay) and, on Windows, a program,
// a shortcut or an icon file get the provider's icon for their own path.
class IconCache {
public:
    explicit IconCache(QFileIconProvider &provider) : provider_(provider) {}
    QIcon icon(const QString &path, const file_system::EntryInfo &info, const QString &ext)
    {
        if (info.kind == file_system::EntryKind::Other)
            return QIcon();
        if (!shares_icon(info, ext) || file_system::has_lone_surrogate(path))
            return provider_.icon(QFileInfo(path));
        auto it = file_icons_.constFind(ext);
        if (it == file_icons_.constEnd())
            it = file_icons_.insert(ext, provider_.icon(QFileInfo(path)));
        return *it;
    }

    // The icon of a renamed entry: the one its row shows while the entry keeps its extension
    // (it is the same entry), else the provider's for the new path.
    QIcon renamed_icon(const QTableWidgetItem *old_item, const QString &new_path, const QString &old_ext,
                       const QString &new_ext)
    {
        if (old_item && new_ext == old_ext && !old_item->icon().isNull())
            return old_item->icon();
        return icon(new_path, file_system::entry_info(new_path), new_ext);
    }

private:
    static bool shares_icon(const file_system::EntryInfo &info, [[maybe_unused]] const QString &ext)
    {
        if (info.kind != file_system::EntryKind::File || info.is_link)
            return false;
#if defined(Q_OS_WIN)
        static const QStringList own_icons{".exe", ".lnk", ".ico", ".url", ".scr", ".msc", ".cpl"};
        return !own_icons.contains(ext, Qt::CaseInsensitive);
#else
        return true;
#endif
    }

    QFileIconProvider &provider_;
    QHash<QString, QIcon> file_icons_;
};

// What one execution knows of the folders it renames in: the exact names of each, listed once
// at the first new name found taken and kept in step with the renames of the run, so that a
// taken name costs one lookup instead of one listing.
class FolderNames {
public:
    // The names of `folder`, or nullptr with `error` set when it cannot be listed.
    const QSet<QString> *names(const QString &folder, QString &error)
    {
        auto it = folders_.find(folder);
        if (it == folders_.end()) {
            file_system::Listing listing = file_system::list_names(folder);
            if (!listing.ok()) {
                error = listing.error;
                return nullptr;
            }
            it = folders_.insert(folder, QSet<QString>(listing.names.cbegin(), listing.names.cend()));
        }
        return &*it;
    }
    void renamed(const QString &folder, const QString &old_name, const QString &new_name)
    {
        auto it = folders_.find(folder);
        if (it == folders_.end())
            return;
        it->remove(old_name);
        it->insert(new_name);
    }

private:
    QHash<QString, QSet<QString>> folders_;
};

struct BatchRenameTool::RunState {
    explicit RunState(QFileIconProvider &provider) : icons(provider) {}
    IconCache icons;
    FolderNames folders;
    int fail_count = 0;
};

bool install_qt_translations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto *translator = new QTranslator(app);
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder) && QCoreApplication::installTranslator(translator))
            return true;
    }
    delete translator;
    return false;
}

BatchRenameTool::BatchRenameTool() : QMainWindow(nullptr)
{
    setupUi(this);
    // The numbering format starts empty although its list holds the example formats.
    comboFormat->setEditText(QString());
    init_default();
    bind_functions();
    select_folder_path = file_system::current_directory();
    folder_path->setText(file_system::displayable(select_folder_path));
    tab_current_widget = tabWidget->currentWidget();
    check_flag_result = false;
    on_add_type_changed(combo_add->currentText());
    about_dialog = nullptr;
}

BatchRenameTool::~BatchRenameTool() = default;

void BatchRenameTool::init_default()
{
    all_files_flag = check_all_files->isChecked();
    folder_rename_flag = check_foldername->isChecked();
    chkAutoFill->hide();
    remove_all_rows();
    tableFileList->setColumnCount(8);
    cob_filter_ext->clear();
    tableFileList->setHorizontalHeaderLabels({QStringLiteral("🟥"), QStringLiteral("原文件名"),
                                              QStringLiteral("新文件名"), QStringLiteral("扩展名"),
                                              QStringLiteral("状态"), QStringLiteral("文件路径"),
                                              QStringLiteral("最后修改时间"), QStringLiteral("文件创建时间")});
    tableFileList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    tableFileList->setSortingEnabled(true);
    const int widths[] = {10, 240, 280, 80, 120, 260, 160, 160};
    for (int column = 0; column < 8; ++column)
        tableFileList->setColumnWidth(column, widths[column]);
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
    connect(combo_add, &QComboBox::currentTextChanged, this, &BatchRenameTool::on_add_type_changed);
    connect(cob_filter_ext, &QComboBox::currentTextChanged, this, &BatchRenameTool::on_ext_filter_changed);
    connect(raBtn_Method1, &QRadioButton::toggled, this, &BatchRenameTool::on_method_radio_toggled);
    connect(raBtn_Method2, &QRadioButton::toggled, this, &BatchRenameTool::on_method_radio_toggled);
    connect(chk_Char_del, &QCheckBox::toggled, this, &BatchRenameTool::on_char_del_toggled);
}

// ---------------------------------------------------------------------------------------------
// Tabs and the request

void BatchRenameTool::on_tab_changed(int index)
{
    tab_current_widget = tabWidget->widget(index);
    qCDebug(rename_log).noquote() << QStringLiteral("当前 Tab 的控件对象: ") +
                                         (tab_current_widget ? tab_current_widget->objectName() : QString());
}

RenameRequest BatchRenameTool::get_rename_mode() const
{
    const QWidget *tab = tab_current_widget;
    if (tab == tabReplace)
        return {QString(rename_mode::Replace),
                ReplaceParams{edit_Find->text(), edit_Replace->text(), chkRegex->isChecked()}};
    if (tab == tabNumber) {
        SeqParams p;
        p.start_num = spinStart->value();
        p.end_num = spinEnd->value();
        p.increment = spinIncrement->value();
        p.digits = spinDigits->value();
        p.format_text = trim(comboFormat->currentText());
        p.is_random = chkRandom->isChecked();
        return {QString(rename_mode::Seq), p};
    }
    if (tab == tabExtension) {
        ExtParams p;
        if (raBtn_ext_upper_2->isChecked())
            p.ext_type = QStringLiteral("upper");
        else if (raBtn_ext_lower->isChecked())
            p.ext_type = QStringLiteral("lower");
        else if (raBtn_ext_replace->isChecked()) {
            p.ext_type = QStringLiteral("replace");
            p.ext_text = trim(lineEdit->text());
        }
        return {QString(rename_mode::Ext), p};
    }
    if (tab == tabConvert) {
        const std::pair<const QRadioButton *, const char *> choices[] = {
            {raBtn_lower, "lower"}, {raBtn_upper, "upper"}, {raBtn_initial, "initial"},
            {raBtn_zh_en, "ch_to_En"}, {raBtn_zh_en_Fl, "ch_to_En_Fi"}};
        for (const auto &[button, type] : choices) {
            if (button->isChecked())
                return {QString(rename_mode::Convert), ConvertParams{QString::fromLatin1(type)}};
        }
        return {QString(rename_mode::Convert), std::monostate{}};
    }
    if (tab == tabAdd)
        return {QString(rename_mode::Add), AddParams{combo_add->currentText(), trim(Add_text->text()), spin_pos->value()}};
    if (tab == tabDelete) {
        if (chk_Char_del->isChecked() && raBtn_Method1->isChecked())
            return {QString(rename_mode::Delete), DeleteParams{QStringLiteral("positionMethod1"),
                                                               spin_start_pos->value(), spin_del_count->value()}};
        if (chk_Char_del->isChecked() && raBtn_Method2->isChecked())
            return {QString(rename_mode::Delete), DeleteParams{QStringLiteral("positionMethod2"),
                                                               spin_start_pos2->value(), spin_end_pos2->value()}};
        return {QString(rename_mode::Delete),
                DeleteParams{QStringLiteral("text"), trim(delete_text->text()), QString()}};
    }
    qCDebug(rename_log).noquote() << QStringLiteral("当前页面没有对应的重命名模式, tab: ") +
                                         (tab ? tab->objectName() : QString());
    return {};
}

QString BatchRenameTool::generate_new_name(const QString &old_name, const QString &mode,
                                           const RenameParams &params) const
{
    return ::generate_new_name(old_name, mode, params);
}

bool BatchRenameTool::validate_params(const QString &mode, const RenameParams &params)
{
    if (const std::optional<QString> warning = ::validate_params(mode, params)) {
        warn(*warning);
        return false;
    }
    return true;
}

QString BatchRenameTool::chinese_to_pinyin(const QString &text, const QString &convert_type) const
{
    return ::chinese_to_pinyin(text, convert_type);
}

void BatchRenameTool::on_add_type_changed(const QString &)
{
    const bool at_position = combo_add->currentText() == u"扩展添加";
    label_14->setVisible(at_position);
    spin_pos->setVisible(at_position);
    label_15->setVisible(at_position);
}

void BatchRenameTool::on_method_radio_toggled(bool checked)
{
    if (checked)
        chk_Char_del->setChecked(true);
}

void BatchRenameTool::on_char_del_toggled(bool checked)
{
    if (!checked) {
        raBtn_Method1->setChecked(false);
        raBtn_Method2->setChecked(false);
    }
}

void BatchRenameTool::show_regex_help_menu(const QPoint &position)
{
    QMenu menu(this);
    QAction *help = menu.addAction(QStringLiteral("正则表达式帮助"));
    connect(help, &QAction::triggered, this, &BatchRenameTool::show_regex_help);
    menu.exec(chkRegex->mapToGlobal(position));
}

QString BatchRenameTool::regex_help_text()
{
    return QStringLiteral("正则表达式使用说明：\n"
                          "\n"
                          "常用模式：\n"
                          "• \\d+ - 匹配一个或多个数字\n"
                          "• \\D+ - 匹配一个或多个非数字字符\n"
                          "• [a-zA-Z] - 匹配任意英文字母\n"
                          "• \\w+ - 匹配单词字符（字母、数字、下划线）\n"
                          "• \\s+ - 匹配空白字符\n"
                          "• . - 匹配任意字符\n"
                          "• * - 匹配前一个字符零次或多次\n"
                          "• + - 匹配前一个字符一次或多次\n"
                          "\n"
                          "分组引用：\n"
                          "• (...) - 分组\n"
                          "• $1, $2 - 引用分组内容\n"
                          "\n"
                          "示例：\n"
                          "• 查找：(\\d{4})(\\d{2})(\\d{2})  替换：$1-$2-$3\n"
                          "  将20231210转为2023-12-10\n"
                          "\n"
                          "• 查找：(.+)_(\\d{4})  替换：NEW_$1_$2\n"
                          "  在文件名前添加NEW_前缀\n"
                          "\n"
                          "• 查找：\\s+  替换：_\n"
                          "  将空格替换为下划线\n"
                          "\n"
                          "• 查找：\\[.*\\]  替换：空\n"
                          "  删除中括号内容\n"
                          "\n"
                          "• 查找：\\d+  替换：NUM\n"
                          "  将所有数字替换为NUM\n"
                          "\n"
                          "提示：使用$1, $2等引用分组内容");
}

void BatchRenameTool::show_regex_help()
{
    QMessageBox::information(this, QStringLiteral("正则表达式帮助"), regex_help_text());
}

// ---------------------------------------------------------------------------------------------
// Folder listing

QCheckBox *BatchRenameTool::row_tick_box(int row) const
{
    return qobject_cast<QCheckBox *>(tableFileList->cellWidget(row, ColTick));
}

QString BatchRenameTool::cell_text(int row, int column) const
{
    const QTableWidgetItem *item = tableFileList->item(row, column);
    return item ? item->text() : QString();
}

void BatchRenameTool::remove_all_rows()
{
    if (tableFileList->rowCount() == 0)
        return;
    // Deleting the tick boxes in the order they were made keeps each deletion's search of its
    // siblings short; left to the view, each one would search the whole list.
    TableWriteGuard guard(tableFileList);
    const QObjectList children = tableFileList->viewport()->children();
    for (QObject *child : children) {
        if (auto *box = qobject_cast<QCheckBox *>(child))
            delete box;
    }
    tableFileList->setRowCount(0);
}

void BatchRenameTool::log_print(const QString &text) { ::log_print(text); }

void BatchRenameTool::warn(const QString &text)
{
    QMessageBox::warning(this, QStringLiteral("警告"), text);
}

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
    if (!folder.isEmpty()) {
        select_folder_path = folder;
        folder_path->setText(folder);
        log_print(QStringLiteral("已选择文件夹：") + folder);
    }
    get_file_list();
}

void BatchRenameTool::get_file_list()
{
    file_system::EntryListing listing = file_system::list_entries(select_folder_path);
    if (!listing.ok()) {
        const QString line = QStringLiteral("获取文件和文件夹列表失败：") + listing.error;
        log_print(line);
        qCCritical(rename_log).noquote() << line;
        return;
    }
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const file_system::Entry &a, const file_system::Entry &b) {
                  return text_rules::codepoint_less(a.name, b.name);
              });
    qCDebug(rename_log).noquote() << QStringLiteral("获取文件夹中的所有文件和文件夹： path:") + select_folder_path;

    remove_all_rows();
    cob_filter_ext->clear();

    // Folders first, then files, each in name order; other entries (broken links) are left out.
    std::vector<ListedEntry> entries, files;
    for (file_system::Entry &e : listing.entries) {
        QString path = file_system::join(select_folder_path, e.name);
        if (e.info.kind == file_system::EntryKind::Folder && folder_rename_flag)
            entries.push_back({std::move(e.name), std::move(path), e.info});
        else if (e.info.kind == file_system::EntryKind::File)
            files.push_back({std::move(e.name), std::move(path), e.info});
    }
    std::move(files.begin(), files.end(), std::back_inserter(entries));

    const QStringList extlist = fill_rows(entries);
    update_ext_filter_dropdown(extlist);
    log_print(QStringLiteral("已加载 %1 个文件和文件夹到列表，包含选择框").arg(entries.size()));
}

QStringList BatchRenameTool::fill_rows(const std::vector<ListedEntry> &entries)
{
    QStringList extlist;
    {
        IconCache icons(icon_provider_);
        TableWriteGuard guard(tableFileList);
        tableFileList->setRowCount(int(entries.size()));
        // The view reads the cells when it paints: a change signal per new cell would only make
        // it look up each cell's place. The guard lays out and repaints once at the end.
        const QSignalBlocker quiet_model(tableFileList->model());
        QWidget *viewport = tableFileList->viewport();
        int row = 0;
        for (const ListedEntry &e : entries) {
            QString stem = e.name;
            QString ext;
            if (e.info.kind == file_system::EntryKind::File) {
                std::tie(stem, ext) = text_rules::split_extension(e.name);
                if (!ext.isEmpty())
                    extlist.append(ext);
            }
            const auto [modified, created] = time_cells(e.info);
            auto *box = new QCheckBox(viewport);
            tableFileList->setCellWidget(row, ColTick, box);
            // Placing the box resets it from the (empty) cell, so its state is set afterwards.
            box->setChecked(all_files_flag);
            box->hide(); // shown when its row scrolls into view
            auto *name_item = new QTableWidgetItem(stem);
            name_item->setIcon(icons.icon(e.path, e.info, ext));
            tableFileList->setItem(row, ColName, name_item);
            tableFileList->setItem(row, ColNewName, new QTableWidgetItem(QString()));
            tableFileList->setItem(row, ColExt, new QTableWidgetItem(ext));
            tableFileList->setItem(row, ColStatus, new QTableWidgetItem(QString()));
            auto *folder_item = new QTableWidgetItem(select_folder_path);
            // The folder the row was listed from; the cell's text is only shown (and editable).
            folder_item->setData(listed_folder_role, select_folder_path);
            tableFileList->setItem(row, ColFolder, folder_item);
            tableFileList->setItem(row, ColModified, new QTableWidgetItem(modified));
            tableFileList->setItem(row, ColCreated, new QTableWidgetItem(created));
            ++row;
        }
        set_col_align({ColExt, ColStatus, ColModified}, Qt::AlignCenter);
    }
    // Sorting is back on, so the columns are sized from the rows in the order shown (Qt measures
    // at most 1,000 of them).
    tableFileList->resizeColumnsToContents();
    return extlist;
}

void BatchRenameTool::update_ext_filter_dropdown(const QStringList &extlist)
{
    QStringList distinct = extlist;
    std::sort(distinct.begin(), distinct.end(), text_rules::codepoint_less);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    cob_filter_ext->clear();
    cob_filter_ext->addItem(QStringLiteral("全选"));
    cob_filter_ext->addItems(distinct);
    cob_filter_ext->setCurrentIndex(0);
}

void BatchRenameTool::set_col_align(const QList<int> &cols, Qt::Alignment align)
{
    const int rows = tableFileList->rowCount();
    for (int column : cols) {
        for (int row = 0; row < rows; ++row) {
            if (QTableWidgetItem *item = tableFileList->item(row, column))
                item->setTextAlignment(align);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Ticks and the extension filter

void BatchRenameTool::all_files_isChecked(bool state)
{
    all_files_flag = state;
    const int rows = tableFileList->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (QCheckBox *box = row_tick_box(row))
            box->setChecked(state);
        else
            log_print(QStringLiteral("第 %1 行的第0列没有 QCheckBox 控件").arg(row));
    }
}

void BatchRenameTool::folder_rename_isChecked(bool state)
{
    folder_rename_flag = state;
    log_print(QStringLiteral("folder_rename_flag: ") + true_false(state));
}

void BatchRenameTool::on_ext_filter_changed(const QString &selected_ext)
{
    log_print(selected_ext);
    if (selected_ext == u"全选") {
        all_files_flag = true;
        check_all_files->setChecked(true);
        all_files_isChecked(true);
    } else {
        filter_by_extension(selected_ext);
    }
}

void BatchRenameTool::filter_by_extension(const QString &target_ext)
{
    all_files_flag = false;
    check_all_files->setChecked(false);
    if (target_ext.isEmpty())
        return;
    const QString wanted = target_ext.startsWith(u'.') ? target_ext : u'.' + target_ext;
    const int rows = tableFileList->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem *item = tableFileList->item(row, ColExt);
        if (!item)
            continue;
        QString ext = trim(item->text());
        if (!ext.startsWith(u'.'))
            ext.prepend(u'.');
        if (QCheckBox *box = row_tick_box(row))
            box->setChecked(ext == wanted);
        else
            log_print(QStringLiteral("第 %1 行的第0列没有 QCheckBox 控件").arg(row));
    }
}

// ---------------------------------------------------------------------------------------------
// Preview

void BatchRenameTool::preview_rename()
{
    if (select_folder_path.isEmpty()) {
        check_flag_result = false;
        warn(QStringLiteral("请先选择文件夹！"));
        return;
    }
    const RenameRequest request = get_rename_mode();
    if (!request.has_mode() || !request.has_params()) {
        check_flag_result = false;
        warn(QStringLiteral("请选择重命名模式！"));
        return;
    }
    check_flag_result = validate_params(request.rename_mode, request.params);
    if (!check_flag_result)
        return;

    const bool sorting_enabled = tableFileList->isSortingEnabled();
    tableFileList->setSortingEnabled(false);
    const int tableFileListRows = tableFileList->rowCount();
    qCDebug(rename_log).noquote() << QStringLiteral("tableFileListRows: %1").arg(tableFileListRows);
    if (tableFileListRows == 0) {
        tableFileList->setSortingEnabled(sorting_enabled);
        check_flag_result = false;
        warn(QStringLiteral("列表中没有需要处理的文件！"));
        return;
    }
    write_new_names(request);
    tableFileList->resizeColumnToContents(ColNewName);
    tableFileList->setSortingEnabled(sorting_enabled);
}

// Clears the new names and statuses, then writes the new name of every ticked row.
void BatchRenameTool::write_new_names(const RenameRequest &request)
{
    const int rows = tableFileList->rowCount();
    CellWriteBatch batch(tableFileList, ColNewName, ColStatus);
    for (int row = 0; row < rows; ++row) {
        for (int column : {ColNewName, ColStatus}) {
            if (QTableWidgetItem *item = tableFileList->item(row, column))
                item->setText(QString());
        }
    }
    const bool is_ext = request.rename_mode == rename_mode::Ext;
    const bool is_seq = request.rename_mode == rename_mode::Seq;
    RenameParams params = request.params;
    int current_seq_index = 0;
    for (int row = 0; row < rows; ++row) {
        const QCheckBox *box = row_tick_box(row);
        if (!box || !box->isChecked())
            continue;
        const QString old_name = trim(cell_text(row, ColName));
        const QString file_ext = with_leading_dot(trim(cell_text(row, ColExt)));
        if (is_ext) {
            const QString new_file_ext = convert_extension(file_ext, std::get<ExtParams>(params));
            tableFileList->setItem(row, ColNewName, new QTableWidgetItem(old_name + new_file_ext));
            continue;
        }
        if (is_seq)
            std::get<SeqParams>(params).current_index = current_seq_index;
        const QString new_name = generate_new_name(old_name, request.rename_mode, params);
        qCDebug(rename_log).noquote() << QStringLiteral("old_name:%1     new_name:%2").arg(old_name, new_name);
        tableFileList->setItem(row, ColNewName, new QTableWidgetItem(new_name + file_ext));
        if (is_seq)
            ++current_seq_index;
    }
}

// ---------------------------------------------------------------------------------------------
// Execution

void BatchRenameTool::start_rename()
{
    preview_rename();
    qCDebug(rename_log).noquote() << QStringLiteral("校验标志check_flag_result:") + true_false(check_flag_result);
    if (!check_flag_result)
        return;
    const auto answer = QMessageBox::question(this, QStringLiteral("确认修改"),
                                              QStringLiteral("是否确定要批量修改文件名？\n修改后无法撤销！"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    const bool sorting_enabled = tableFileList->isSortingEnabled();
    tableFileList->setSortingEnabled(false);
    const QString banner(50, u'=');
    log_print(banner + QStringLiteral(" 开始修改 ") + banner);
    int chk_count = 0, success_count = 0, skip_count = 0, fail_count = 0;
    RunState run(icon_provider_);
    std::optional<CellWriteBatch> batch(std::in_place, tableFileList, ColName, ColStatus);
    const int rows = tableFileList->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QCheckBox *box = row_tick_box(row);
        if (!box || !box->isChecked())
            continue;
        ++chk_count;
        const QString old_name = trim(cell_text(row, ColName));
        if (old_name.isEmpty())
            continue;
        const QString file_ext = with_leading_dot(trim(cell_text(row, ColExt)));
        // The name as a listing would give it, so that it compares with the names on disk.
        const QString new_name_with_ext = file_system::canonical_name(trim(cell_text(row, ColNewName)));
        const QString old_full = old_name + file_ext;
        if (new_name_with_ext == old_full) {
            log_print(QStringLiteral("跳过：%1（无变化）").arg(old_full));
            ++skip_count;
            tableFileList->setItem(row, ColStatus, centred_item(QStringLiteral("跳过-名称无变化")));
            continue;
        }
        if (new_name_with_ext.isEmpty()) {
            log_print(QStringLiteral("跳过：%1（文件名为空）").arg(old_full));
            ++skip_count;
            tableFileList->setItem(row, ColStatus, centred_item(QStringLiteral("跳过-文件名为空")));
            continue;
        }
        if (rename_row(row, old_name, file_ext, new_name_with_ext, run))
            ++success_count;
    }
    fail_count = run.fail_count;
    batch.reset();
    // The statuses and the new stems are read in full.
    tableFileList->resizeColumnToContents(ColName);
    tableFileList->resizeColumnToContents(ColStatus);
    log_print(banner + QStringLiteral(" 修改完成 ") + banner);
    const QString counts = QStringLiteral("选中%1 个文件 | 成功：%2 个 | 跳过：%3 个 | 失败：%4 个")
                               .arg(chk_count)
                               .arg(success_count)
                               .arg(skip_count)
                               .arg(fail_count);
    log_print(QStringLiteral("总计：") + counts);
    qCInfo(rename_log).noquote() << QStringLiteral("总计：") + counts;
    QMessageBox::information(this, QStringLiteral("完成"), QStringLiteral("批量修改完成！\n") + counts);
    tableFileList->setSortingEnabled(sorting_enabled);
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

// The rename block of one row: conflict test, rename, and the row's cells. Returns true when the
// entry was renamed; a taken name or a failure counts in the run's fail_count.
bool BatchRenameTool::rename_row(int row, const QString &old_name, const QString &file_ext,
                                 const QString &new_name_with_ext, RunState &run)
{
    const QString old_full = old_name + file_ext;
    const QString file_folder_path = row_folder(row);
    const QString old_path = file_system::join(file_folder_path, old_full);
    const QString new_path = file_system::join(file_folder_path, new_name_with_ext);

    QString error = file_system::unsafe_name_reason(new_name_with_ext);
    // The cells are read trimmed; when the listed name had white space at its ends, the trimmed
    // path may name a different entry (a link too, even one that leads nowhere), which must
    // never be renamed in its place.
    const QString raw_ext = cell_text(row, ColExt);
    if (error.isEmpty()) {
        const QString raw_stem = cell_text(row, ColName);
        if ((raw_stem != trim(raw_stem) || raw_ext != trim(raw_ext)) && file_system::has_entry(old_path))
            error = QStringLiteral("原名称首尾含空白字符，去除空白后的名称“%1”是另一个条目，未重命名").arg(old_full);
    }
    file_system::TargetName target = file_system::TargetName::Unknown;
    if (error.isEmpty() && file_system::exists(new_path)) {
        if (const QSet<QString> *names = run.folders.names(file_folder_path, error)) {
            if (names->contains(new_name_with_ext)) {
                log_print(QStringLiteral("失败：%1 → %2（目标文件已存在）").arg(old_full, new_name_with_ext));
                tableFileList->setItem(row, ColStatus, centred_item(QStringLiteral("失败-名称已存在")));
                ++run.fail_count;
                return false;
            }
            if (names->contains(old_full))
                target = file_system::TargetName::NotListed;
        }
    }
    if (error.isEmpty())
        error = file_system::rename_no_replace(old_path, new_path, target);
    if (!error.isEmpty()) {
        qCCritical(rename_log).noquote() << QStringLiteral("失败：%1 → 错误：%2").arg(old_full, error);
        tableFileList->setItem(row, ColStatus, centred_item(QStringLiteral("失败: ") + error));
        ++run.fail_count;
        return false;
    }
    run.folders.renamed(file_folder_path, old_full, new_name_with_ext);
    qCInfo(rename_log).noquote() << QStringLiteral("成功：%1 → %2").arg(old_full, new_name_with_ext);
    tableFileList->setItem(row, ColStatus, centred_item(QStringLiteral("成功")));
    const auto [new_base_name, new_ext] = text_rules::split_extension(new_name_with_ext);
    auto *name_item = new QTableWidgetItem(new_base_name);
    name_item->setIcon(run.icons.renamed_icon(tableFileList->item(row, ColName), new_path, file_ext, new_ext));
    tableFileList->setItem(row, ColName, name_item);
    // The row must go on naming its entry: a new name without extension empties column 3, and an
    // extension read trimmed is written as it now is on disk.
    if (new_ext != raw_ext)
        tableFileList->setItem(row, ColExt, centred_item(new_ext));
    return true;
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
