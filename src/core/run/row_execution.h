// The execution of the ticked rows, one row at a time: what happens to a row's entry as a named
// outcome, the texts of the status column, of the console and of the run log in one place, and
// the tally that gives the summary. The window reads the cells, hands them here and writes the
// outcome back; the new names are the ones the preview has just written.
#pragma once

#include "file_system.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

enum class RowStatus {
    NoStem,    // the stem cell is empty: counted as ticked, nothing written or echoed
    Unchanged, // "跳过-名称无变化"
    EmptyName, // "跳过-文件名为空"
    NameTaken, // "失败-名称已存在"
    Refused,   // "失败: {reason}": a new name that would leave the folder or that the system
               // cannot store, or a trimmed name that is another entry
    Failed,    // "失败: {the system's text}"
    Renamed,   // "成功"
    Cancelled, // "已取消": the run was stopped before this row; nothing counted or echoed
};

// One row's cells as they stand, and the folder the row was listed from.
struct RowCells {
    QString stem;
    QString ext;
    QString new_name;
    QString folder;
};

struct RowOutcome {
    RowStatus status = RowStatus::NoStem;
    QString error;            // Refused and Failed: the text after "失败: "
    QString file_ext;         // the extension cell, trimmed, with its leading dot
    QString new_path;         // Renamed: where the entry is now
    QString new_stem;         // Renamed: the stem cell's new text
    QString new_ext;          // Renamed: the extension of the new name
    bool ext_changed = false; // Renamed: the extension cell takes new_ext

    // The status cell's text; empty for NoStem.
    QString status_text() const;
};

// The outcome of a ticked row that a cancelled run did not reach.
RowOutcome cancelled_row();

class ExecutionRun {
public:
    // Echoes the start banner.
    void begin();
    // Handles one ticked row: skips it, or renames its entry on disk; echoes, logs and counts.
    RowOutcome execute(const RowCells &cells);

    // The same in a run that renames chains whole: a row whose new name is taken is neither
    // counted nor echoed yet (NameTaken); it waits, and is tried again once its name is freed.
    RowOutcome try_row(const RowCells &cells);
    // Another try of a row that waited (not counted as ticked again).
    RowOutcome retry(const RowCells &cells);
    // A row whose new name stayed taken after every try: counted and echoed as taken.
    void give_up(const RowCells &cells);

    // The rows whose new names were taken, by the names they wait for.
    struct Waiting {
        int row;
        RowCells cells;
    };
    void wait(int row, const RowCells &cells);
    // The row, if any, that waits for the name a row renamed just now gave up.
    std::optional<Waiting> freed_by(const RowCells &renamed);
    // Every waiting row, in table order; none waits afterwards.
    std::vector<Waiting> take_waiting();
    // Echoes the end banner and the summary line, and logs the summary. Returns the counts as
    // the summary box shows them ("选中… 个文件 | 成功：… 个 | 跳过：… 个 | 失败：… 个").
    QString finish() const;

    struct Tally {
        int checked = 0;
        int renamed = 0;
        int skipped = 0;
        int failed = 0;
    };
    const Tally &tally() const { return tally_; }

private:
    RowOutcome attempt(const RowCells &cells);
    void rename(const RowCells &cells, const QString &old_full, const QString &new_name_with_ext, RowOutcome &outcome);
    // The exact names of a folder, listed at the first new name found taken there and kept in
    // step with the renames of the run; nullptr with `error` set when it cannot be listed.
    const QSet<QString> *folder_names(const QString &folder, QString &error);

    Tally tally_;
    QHash<QString, QSet<QString>> folders_;
    QMultiHash<QString, Waiting> waiting_;
};
