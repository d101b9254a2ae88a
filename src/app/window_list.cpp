// The window's side of the "名单" page: the page placed after "扩展名", the table's names it reads,
// its status texts in the status bar, and the record of the last preview it asks for.
#include "batch_rename_tool.h"

#include "list_import.h"
#include "list_page.h"
#include "listed_entry.h"
#include "row_execution.h"
#include "table_writes.h"
#include "text_rules.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QStatusBar>

void BatchRenameTool::add_list_page()
{
    ListPage::Table table;
    table.rows = [this] {
        // The names as the list rule reads them: the stem and the extension trimmed.
        list_columns::Table rows;
        const int count = tableFileList->rowCount();
        rows.extension_of.reserve(2 * count);
        for (int row = 0; row < count; ++row) {
            const QString stem = text_rules::trim(cell_text(row, ColName));
            const QString ext = text_rules::with_leading_dot(text_rules::trim(cell_text(row, ColExt)));
            rows.extension_of.insert(stem + ext, ext);
            rows.extension_of.insert(stem, ext);
            if (is_ticked(row))
                rows.ticked_extensions.append(ext);
        }
        return rows;
    };
    table.ticked_names = [this](bool whole_names) {
        QStringList names;
        for (int row = 0; row < tableFileList->rowCount(); ++row) {
            if (!is_ticked(row))
                continue;
            const QString stem = cell_text(row, ColName);
            names.append(whole_names ? ListedEntry::of(stem, cell_text(row, ColExt)).name() : stem);
        }
        return names;
    };
    list_page_ = new ListPage(std::move(table));
    tabList = list_page_;
    tabWidget->insertTab(tabWidget->indexOf(tabExtension) + 1, list_page_, QStringLiteral("名单"));
    connect(list_page_, &ListPage::status, this, [this](const QString &text) { statusBar()->showMessage(text); });
    connect(list_page_, &ListPage::export_requested, this, &BatchRenameTool::choose_export_file);
}

bool BatchRenameTool::import_list(const QString &path) { return list_page_->import_file(path); }

void BatchRenameTool::choose_export_file()
{
    if (!planned_rows_ || planned_rows_->empty()) {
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

// The last preview's ticked rows, their entries and new names, as the core writes the record.
bool BatchRenameTool::export_previewed_names(const QString &path)
{
    if (!planned_rows_ || planned_rows_->empty()) {
        warn(QStringLiteral("请先预览效果，再导出对照表！"));
        return false;
    }
    if (const std::optional<file_system::Failure> failure = list_files::save_record(path, *planned_rows_)) {
        warn(QStringLiteral("无法保存“%1”：%2")
                 .arg(file_system::displayable(QDir::toNativeSeparators(path)), file_system::chinese_text(*failure)));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("已导出对照表“%1”：%2 行")
                                 .arg(file_system::displayable(QDir::toNativeSeparators(path)))
                                 .arg(planned_rows_->size()));
    return true;
}
