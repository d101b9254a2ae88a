// The "名单" page: new names from a list the user pastes, types or imports (a text file, a CSV or
// an .xlsx workbook), taken by the table's order or matched by original name; the ticked rows'
// names copied for the round trip through a spreadsheet, and the last preview's names saved as a
// CSV record.
#include "batch_rename_tool.h"

#include "list_import.h"
#include "row_execution.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// After "扩展名", before "其它处理".
void BatchRenameTool::add_list_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabList"));
    tabList = page;

    list_edit_ = new QPlainTextEdit(page);
    list_edit_->setObjectName(QStringLiteral("edit_List"));
    list_edit_->setPlaceholderText(QStringLiteral("每行一个新名称，按表格顺序依次用于勾选的行；"
                                                  "或从表格复制“原文件名”“新文件名”两列粘贴到这里。"));
    list_edit_->setAccessibleName(QStringLiteral("名单"));
    list_edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    list_edit_->setTabChangesFocus(false);
    list_count_ = new QLabel(QStringLiteral("共 0 行"), page);
    list_count_->setObjectName(QStringLiteral("label_ListCount"));

    list_by_order_ = new QRadioButton(QStringLiteral("按表格顺序"), page);
    list_by_order_->setObjectName(QStringLiteral("raBtn_ListByOrder"));
    list_by_order_->setToolTip(QStringLiteral("第 1 行是表格中第一个勾选行的新名称，第 2 行是第二个，依此类推"));
    list_by_order_->setChecked(true);
    list_by_name_ = new QRadioButton(QStringLiteral("按原文件名对应"), page);
    list_by_name_->setObjectName(QStringLiteral("raBtn_ListByName"));
    list_by_name_->setToolTip(
        QStringLiteral("每行是原文件名和新文件名两列，用制表符分开；原文件名可以含扩展名，也可以不含"));
    auto *modes = new QButtonGroup(page);
    modes->addButton(list_by_order_);
    modes->addButton(list_by_name_);
    list_whole_names_ = new QCheckBox(QStringLiteral("名单中的名称含扩展名"), page);
    list_whole_names_->setObjectName(QStringLiteral("chkListWholeNames"));
    list_whole_names_->setToolTip(
        QStringLiteral("不勾选：名单中的名称是新的主文件名，扩展名保持不变；勾选：名单中的名称是完整的新文件名"));

    const auto button = [page](const char *name, const char *text, const char *tip) {
        auto *b = new QPushButton(QString::fromUtf8(text), page);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    QPushButton *import = button("btn_ListImport", "导入…", "从 .txt、.csv、.tsv 或 .xlsx 文件读入名单");
    QPushButton *copy = button("btn_ListCopyNames", "复制原文件名",
                               "把勾选行的原文件名按表格顺序复制到剪贴板，每行一个，便于在表格程序中编辑");
    QPushButton *save =
        button("btn_ListExport", "导出对照表…", "把上次预览中勾选行的原文件名和新文件名保存为 CSV 文件，留作记录");

    auto *left = new QVBoxLayout;
    left->addWidget(list_edit_, 1);
    left->addWidget(list_count_);
    auto *right = new QVBoxLayout;
    right->addWidget(list_by_order_);
    right->addWidget(list_by_name_);
    right->addWidget(list_whole_names_);
    right->addSpacing(6);
    right->addWidget(import);
    right->addWidget(copy);
    right->addWidget(save);
    right->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    tabWidget->insertTab(tabWidget->indexOf(tabExtension) + 1, page, QStringLiteral("名单"));

    // The count follows the typing a moment later: a list of 100,000 lines is not counted at
    // every key.
    auto *recount = new QTimer(page);
    recount->setSingleShot(true);
    recount->setInterval(150);
    connect(recount, &QTimer::timeout, this, &BatchRenameTool::count_list_entries);
    connect(list_edit_, &QPlainTextEdit::textChanged, recount, qOverload<>(&QTimer::start));
    connect(import, &QPushButton::clicked, this, &BatchRenameTool::choose_list_file);
    connect(copy, &QPushButton::clicked, this, &BatchRenameTool::copy_listed_names);
    connect(save, &QPushButton::clicked, this, &BatchRenameTool::choose_export_file);
}

void BatchRenameTool::count_list_entries()
{
    const QString text = list_edit_->toPlainText();
    int entries = 0;
    for (QStringView line : QStringView(text).tokenize(u'\n'))
        entries += line.trimmed().isEmpty() ? 0 : 1;
    list_count_->setText(QStringLiteral("共 %1 行").arg(entries));
}

ListParams BatchRenameTool::list_params() const
{
    return {list_by_name_->isChecked(), list_edit_->toPlainText(), list_whole_names_->isChecked()};
}

void BatchRenameTool::choose_list_file()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("导入名单"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("名单 (*.txt *.csv *.tsv *.xlsx);;所有文件 (*)"));
    if (!path.isEmpty())
        import_list(path);
}

// What was read fills the text box, where the user sees and can edit every entry before the
// preview; a list of two columns is one of original and new names. Bad input leaves the box as
// it was.
bool BatchRenameTool::import_list(const QString &path)
{
    const name_list::Imported imported = name_list::import_file(path);
    if (imported.failure) {
        warn(imported.failure->chinese);
        return false;
    }
    bool two_columns = true;
    for (const QStringList &row : imported.rows)
        two_columns = two_columns && row.size() >= 2;
    list_edit_->setPlainText(name_list::as_text(imported.rows));
    count_list_entries();
    if (two_columns)
        list_by_name_->setChecked(true);
    else
        list_by_order_->setChecked(true);
    statusBar()->showMessage(QStringLiteral("已导入“%1”（%2）：%3 行%4")
                                 .arg(file_system::displayable(QFileInfo(path).fileName()), imported.encoding)
                                 .arg(imported.rows.size())
                                 .arg(two_columns ? QStringLiteral("，两列：按原文件名对应") : QString()));
    return true;
}

// The ticked rows' names in the table's order, one a line: stems, or whole names when the list
// holds whole names.
void BatchRenameTool::copy_listed_names()
{
    QStringList names;
    const bool whole = list_whole_names_->isChecked();
    for (int row = 0; row < tableFileList->rowCount(); ++row) {
        if (!is_ticked(row))
            continue;
        const RowCells cells = row_cells(row);
        names.append(whole ? listed_name(cells) : cells.stem);
    }
    if (names.isEmpty()) {
        warn(QStringLiteral("没有勾选的行！"));
        return;
    }
    QApplication::clipboard()->setText(names.join(u'\n'));
    statusBar()->showMessage(QStringLiteral("已复制 %1 个原文件名").arg(names.size()));
}

void BatchRenameTool::choose_export_file()
{
    if (previewed_.empty()) {
        warn(QStringLiteral("请先预览效果，再导出对照表！"));
        return;
    }
    const QString start =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/重命名对照表.csv");
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("导出对照表"), start, QStringLiteral("CSV 文件 (*.csv)"));
    if (!path.isEmpty())
        export_previewed_names(path);
}

// The last preview's ticked rows, their original and new names, as a CSV in UTF-8 with a
// byte-order mark; written whole or not at all.
bool BatchRenameTool::export_previewed_names(const QString &path)
{
    if (previewed_.empty()) {
        warn(QStringLiteral("请先预览效果，再导出对照表！"));
        return false;
    }
    std::vector<QStringList> rows;
    rows.reserve(previewed_.size() + 1);
    rows.push_back({QStringLiteral("原文件名"), QStringLiteral("新文件名")});
    for (const PreviewedName &name : previewed_)
        rows.push_back({listed_name({name.stem, name.ext, {}, {}, {}, {}}), name.new_name});
    QSaveFile file(path);
    const QByteArray csv = name_list::to_csv(rows);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        warn(QStringLiteral("无法保存“%1”：%2").arg(file_system::displayable(path), file.errorString()));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("已导出对照表“%1”：%2 行")
                                 .arg(file_system::displayable(QDir::toNativeSeparators(path)))
                                 .arg(previewed_.size()));
    return true;
}
