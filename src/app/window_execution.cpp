// The execution ("2.执行修改"): the preview again, the question, then each ticked row renamed on
// disk through the core's ExecutionRun and its outcome written into the row. A row whose new name
// is held by another row of the run waits, and is tried again as soon as that row has moved, and
// once more after each pass that renamed anything: chains of names are renamed whole, whatever
// the order of the rows; rows that hold each other's names in a ring stay as they are.
#include "batch_rename_tool.h"

#include "entry_icons.h"
#include "row_execution.h"
#include "run_log.h"
#include "table_writes.h"
#include "work_progress.h"

#include <QMessageBox>
#include <QStatusBar>

void BatchRenameTool::start_rename()
{
    preview_rename();
    qCDebug(rename_log).noquote() << QStringLiteral("校验标志check_flag_result:") +
                                         (check_flag_result ? QStringLiteral("True") : QStringLiteral("False"));
    if (!check_flag_result)
        return;
    const auto answer = QMessageBox::question(this, QStringLiteral("确认修改"),
                                              QStringLiteral("是否确定要批量修改文件名？\n修改后无法撤销！"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    const SortingPause sorting(tableFileList, {ColName, ColNewName, ColExt, ColStatus});
    ExecutionRun run;
    run.begin();
    int not_reached = 0;
    bool closing = false;
    {
        IconCache icons(icon_provider_);
        CellWriteBatch batch(tableFileList, ColName, ColStatus);
        const int rows = tableFileList->rowCount();
        WorkProgress progress(this, QStringLiteral("正在修改文件名……"), rows);
        for (int row = 0; row < rows; ++row) {
            if (!is_ticked(row))
                continue;
            // Cancelled, or the window closed: the rows not reached say so; the ones done keep
            // their statuses.
            if (!progress.next(row)) {
                write_outcome(row, cancelled_row(), icons);
                ++not_reached;
                continue;
            }
            const RowCells cells = row_cells(row);
            settle_row(run, row, cells, run.try_row(cells), icons);
        }
        retry_waiting_rows(run, progress.cancelled(), icons);
        closing = progress.closing();
    }
    // The statuses and the new stems are read in full, every row of them.
    fit_column_to_every_row(ColName);
    fit_column_to_every_row(ColStatus);
    const QString counts = run.finish();
    const QString cancelled = not_reached > 0 ? QStringLiteral("已取消：%1 个未处理").arg(not_reached) : QString();
    if (!cancelled.isEmpty())
        statusBar()->showMessage(cancelled);
    if (closing)
        return; // the window closes now
    QMessageBox::information(this, QStringLiteral("完成"),
                             QStringLiteral("批量修改完成！\n") + counts +
                                 (cancelled.isEmpty() ? QString() : u'\n' + cancelled));
}

RowCells BatchRenameTool::row_cells(int row) const
{
    return {cell_text(row, ColName), cell_text(row, ColExt), cell_text(row, ColNewName), row_folder(row)};
}

// Writes a row's outcome; a row whose name is taken waits instead. A rename frees the row's old
// name, and the row waiting for it (if any) is tried at once, and so on along the chain.
void BatchRenameTool::settle_row(ExecutionRun &run, int row, RowCells cells, RowOutcome outcome, IconCache &icons)
{
    for (;;) {
        if (outcome.status == RowStatus::NameTaken) {
            run.wait(row, cells);
            return;
        }
        write_outcome(row, outcome, icons);
        if (outcome.status != RowStatus::Renamed)
            return;
        std::optional<ExecutionRun::Waiting> next = run.freed_by(cells);
        if (!next)
            return;
        row = next->row;
        cells = std::move(next->cells);
        outcome = run.retry(cells);
    }
}

// The rows still waiting are tried again while a pass renames any of them; those left, and all
// of them when the run was cancelled, failed because their names stayed taken.
void BatchRenameTool::retry_waiting_rows(ExecutionRun &run, bool cancelled, IconCache &icons)
{
    bool renamed = !cancelled;
    while (renamed) {
        renamed = false;
        for (ExecutionRun::Waiting &waiting : run.take_waiting()) {
            const RowOutcome outcome = run.retry(waiting.cells);
            renamed = renamed || outcome.status == RowStatus::Renamed;
            settle_row(run, waiting.row, std::move(waiting.cells), outcome, icons);
        }
    }
    for (const ExecutionRun::Waiting &waiting : run.take_waiting()) {
        run.give_up(waiting.cells);
        RowOutcome taken;
        taken.status = RowStatus::NameTaken;
        write_outcome(waiting.row, taken, icons);
    }
}

// A row's status, and for a renamed entry its new stem (with the entry's icon) and extension. A
// row that kept its name for lack of file information keeps the preview's reason as the status's
// tooltip.
void BatchRenameTool::write_outcome(int row, const RowOutcome &outcome, IconCache &icons)
{
    if (outcome.status == RowStatus::NoStem)
        return;
    const QString reason = outcome.status == RowStatus::Unchanged ? cell_text(row, ColStatus) : QString();
    QTableWidgetItem *status = centred_item(outcome.status_text());
    if (!reason.isEmpty())
        status->setToolTip(QStringLiteral("保持原名：") + reason);
    tableFileList->setItem(row, ColStatus, status);
    if (outcome.status != RowStatus::Renamed)
        return;
    const auto *old_item = dynamic_cast<const StemItem *>(tableFileList->item(row, ColName));
    auto *name_item = new StemItem(outcome.new_stem, old_item && old_item->is_folder());
    name_item->setIcon(
        icons.renamed_icon(tableFileList->item(row, ColName), outcome.new_path, outcome.file_ext, outcome.new_ext));
    tableFileList->setItem(row, ColName, name_item);
    if (outcome.ext_changed)
        tableFileList->setItem(row, ColExt, centred_item(outcome.new_ext));
}
