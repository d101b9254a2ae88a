// The preview ("1.预览效果"): the page shown becomes a request, the preview plan gives each ticked
// row its new name, and the rows whose new names the execution would refuse or fail are marked.
#include "batch_rename_tool.h"

#include "file_info.h"
#include "preview_plan.h"
#include "rename_rules.h"
#include "run_log.h"
#include "table_writes.h"
#include "work_progress.h"

#include <QBrush>
#include <QStatusBar>

void BatchRenameTool::preview_rename()
{
    if (select_folder_path.isEmpty()) {
        check_flag_result = false;
        warn(QStringLiteral("请先选择文件夹！"));
        return;
    }
    RenameRequest request = get_rename_mode();
    prepare_request(request);
    if (!request.has_mode() || !request.has_params()) {
        check_flag_result = false;
        warn(QStringLiteral("请选择重命名模式！"));
        return;
    }
    check_flag_result = validate_params(request.rename_mode, request.params);
    if (!check_flag_result)
        return;

    const int tableFileListRows = tableFileList->rowCount();
    qCDebug(rename_log).noquote() << QStringLiteral("tableFileListRows: %1").arg(tableFileListRows);
    if (tableFileListRows == 0) {
        check_flag_result = false;
        warn(QStringLiteral("列表中没有需要处理的文件！"));
        return;
    }
    // Sorted by a column the preview writes, the rows stay where they are (the sort indicator goes):
    // the running number follows the order on screen, and a second preview gives the same names.
    const SortingPause sorting(tableFileList, {ColNewName, ColStatus}, SortingPause::KeepRows);
    const std::optional<PreviewSummary> summary = write_new_names(request);
    if (!summary) {
        // Cancelled: no new names, and no execution until a whole preview.
        check_flag_result = false;
        statusBar()->showMessage(QStringLiteral("已取消预览"));
        return;
    }
    fit_column(ColNewName);
    show_preview_summary(*summary);
}

void BatchRenameTool::show_preview_summary(const PreviewSummary &summary)
{
    const QString status = preview_status(summary.tally, summary.conflicts);
    statusBar()->setToolTip(preview_status_tip(summary.tally));
    if (status.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(status);
}

// Empties a preview's cells: every status, and the new names of the rows not ticked (a ticked
// row's new name is replaced by the preview, or emptied with all the others if it is cancelled).
// Emptied by new items: after a sort an item no longer knows its place, and a text set on it
// would make the model search the whole table for it. A marked cell is emptied whatever its text.
void BatchRenameTool::empty_preview_cells(bool ticked_too)
{
    const auto empty_cell = [this](int row, int column) {
        const QTableWidgetItem *item = tableFileList->item(row, column);
        if (item && (!item->text().isEmpty() || item->data(Qt::ToolTipRole).isValid()))
            tableFileList->setItem(row, column, column == ColStatus ? centred_item(QString()) : new TextItem());
    };
    for (int row = 0, rows = tableFileList->rowCount(); row < rows; ++row) {
        if (ticked_too || !is_ticked(row))
            empty_cell(row, ColNewName);
        empty_cell(row, ColStatus);
    }
}

// Numbered by time taken: every ticked row's file is read first (a pass of its own on the
// progress), then the rows are numbered in the table's order with the numbers the times give.
bool BatchRenameTool::date_ticked_rows(PreviewPlan &plan, WorkProgress &progress)
{
    std::vector<RowCells> ticked;
    for (int row = 0, rows = tableFileList->rowCount(); row < rows; ++row) {
        if (is_ticked(row))
            ticked.push_back({cell_text(row, ColName), cell_text(row, ColExt), QString(), row_folder(row)});
    }
    return plan.date_rows(ticked, {}, [&](int done) { return progress.next(done); });
}

// Clears the new names and statuses, then writes the new name of every ticked row and marks the
// conflicts. Nothing when the user cancelled; the new-name column is then empty.
std::optional<BatchRenameTool::PreviewSummary> BatchRenameTool::write_new_names(const RenameRequest &request)
{
    const int rows = tableFileList->rowCount();
    CellWriteBatch batch(tableFileList, ColNewName, ColStatus);
    empty_preview_cells(false);
    PreviewPlan plan = listed_folders_.empty() ? PreviewPlan(request, folder_rules_, unlisted_names_)
                                               : PreviewPlan(request, listed_folders_);
    plan.reserve(rows);
    planned_rows_.reset();
    const int dating = plan.orders_by_time() ? rows : 0;
    WorkProgress progress(this, QStringLiteral("正在预览新文件名……"), dating + rows);
    if (dating > 0 && !date_ticked_rows(plan, progress)) {
        empty_preview_cells(true);
        return std::nullopt;
    }
    for (int row = 0; row < rows; ++row) {
        if (!progress.next(dating + row)) {
            empty_preview_cells(true);
            return std::nullopt;
        }
        const bool ticked = is_ticked(row);
        const QString folder = ticked || plan.needs_folders() ? row_folder(row) : QString();
        if (!ticked) {
            plan.pass_over(row, cell_text(row, ColName), cell_text(row, ColExt), folder);
            continue;
        }
        const PreviewName next = plan.next(row, cell_text(row, ColName), cell_text(row, ColExt), folder);
        tableFileList->setItem(row, ColNewName, new TextItem(next.name));
        // A file that lacks what the format names keeps its name; the status says so, and its
        // tooltip whether the file holds no such field or could not be read.
        if (!next.note.isEmpty()) {
            QTableWidgetItem *status = centred_item(next.note);
            status->setToolTip(next.why);
            tableFileList->setItem(row, ColStatus, status);
        }
    }
    planned_rows_ = std::make_shared<const std::vector<RunRow>>(plan.take_planned());
    const std::vector<NameConflict> conflicts = plan.conflicts();
    mark_conflicts(conflicts);
    mark_conflicts(plan.list_marks());
    return PreviewSummary{plan.tally(), qsizetype(conflicts.size())};
}

// A conflicting new name: a background that reads on light and dark palettes alike (red, half
// transparent over the base colour), the reason first in its tooltip, and the reason as the
// cell's description for a screen reader, which reads no colour and no tooltip.
void BatchRenameTool::mark_conflicts(const std::vector<NameConflict> &conflicts)
{
    const QBrush marked(QColor(220, 50, 47, 90));
    for (const NameConflict &conflict : conflicts) {
        QTableWidgetItem *item = tableFileList->item(conflict.row, ColNewName);
        if (!item)
            continue;
        item->setBackground(marked);
        item->setToolTip(conflict.reason() + QStringLiteral("\n新文件名：") + file_system::displayable(item->text()));
        item->setData(Qt::AccessibleDescriptionRole, conflict.reason());
    }
}

void BatchRenameTool::unmark_conflict(int row)
{
    QTableWidgetItem *item = tableFileList->item(row, ColNewName);
    if (!item || !item->data(Qt::ToolTipRole).isValid())
        return;
    item->setData(Qt::BackgroundRole, QVariant());
    item->setData(Qt::ToolTipRole, QVariant());
    item->setData(Qt::AccessibleDescriptionRole, QVariant());
}
