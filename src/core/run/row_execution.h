// The execution of the ticked rows: what happens to each row's entry as a named outcome, the
// order in which rows are tried (a row whose new name is held by another row of the run waits
// until that row has moved, so chains of names are renamed whole), when a waiting row is given
// up, what a cancelled run leaves, and every text of the status column, the console, the run log
// and the summary. The window hands the ticked rows in, takes one step at a time and writes it.
#pragma once

#include "file_system.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <vector>

enum class RowStatus {
    NoStem,    // the stem cell is empty: counted as ticked, nothing written or echoed
    Unchanged, // "跳过-名称无变化"
    EmptyName, // "跳过-文件名为空"
    NameTaken, // "失败-名称已存在"
    Refused,   // "失败: {reason}": a new name that would leave the folder, that the system cannot
               // store or that is too long for the folder's file system; never tried
    Failed,    // "失败: {the system's text}"
    Renamed,   // "成功"
    Waiting,   // tried, and waits for the name a row of the run is to free: nothing to write yet
    Cancelled, // "已取消": the run was stopped before this row was renamed; nothing counted or echoed
};

// Why the preview kept a row's name: a field its file lacks for the format, or no entry in the list.
enum class NoteKind { None, LacksField, NotInList };

// The preview's note on a row that keeps its name: its kind, its text ("无拍摄时间") and why.
struct RowNote {
    NoteKind kind = NoteKind::None;
    QString text;
    QString why;
};

// One row as the preview planned it (preview_plan.h): its cells as they stood (its entry as
// listed_entry.h spells them), the folder it was listed from, its new name, and the preview's
// note where it keeps its name. The cells are the table's own strings, shared; the note is none
// for most rows, so that a plan of 100,000 rows costs little beside the table.
struct RowCells {
    QString stem;
    QString ext;
    QString new_name;
    QString folder;
    std::shared_ptr<const RowNote> note = {};
};

// The name of the row's own entry, exactly as listed: the stem cell and the extension cell as they
// stand (an extension typed without its dot gets one). The rules see the trimmed stem; the
// entry renamed is this one, white space and all.
QString listed_name(const RowCells &cells);

struct RowOutcome {
    RowStatus status = RowStatus::NoStem;
    // Refused and Failed: what went wrong; its text follows "失败: ".
    std::optional<file_system::Failure> failure;
    QString tooltip;          // the status cell's tooltip, or empty
    QString file_ext;         // the extension cell, trimmed, with its leading dot
    QString new_path;         // Renamed: where the entry is now
    QString new_stem;         // Renamed: the stem cell's new text
    QString new_ext;          // Renamed: the extension of the new name
    bool ext_changed = false; // Renamed: the extension cell takes new_ext

    // The status cell's text; empty for NoStem and Waiting.
    QString status_text() const;
    // Whether the row has its outcome and the window writes it (not NoStem, not Waiting).
    bool written() const { return status != RowStatus::NoStem && status != RowStatus::Waiting; }
};

// A ticked row handed to the run, and one step of the run: a row and what happened to it.
struct RunRow {
    int row;
    RowCells cells;
};
struct RunStep {
    int row;
    RowOutcome outcome;
};

// What the run says at its end.
struct RunSummary {
    QString counts;        // "选中… 个文件 | 成功：… 个 | 跳过：… 个 | 失败：… 个"
    int not_processed = 0; // rows a cancel left as they were
    // "已取消：N 个未处理", or empty when every row was handled.
    QString cancelled_text() const;
    // The text of the box "完成".
    QString box_text() const;
};

class ExecutionRun {
public:
    // Echoes the start banner. `rows`: every ticked row, in table order; `rules`: how the
    // folder's file system compares names and how long they may be; `rules_by_folder`: the same
    // for each folder of a tree (a folder not in it takes `rules`).
    explicit ExecutionRun(std::vector<RunRow> rows, const file_system::FolderRules &rules = {},
                          const QHash<QString, file_system::FolderRules> &rules_by_folder = {});
    // The same over rows the caller keeps (the preview's plan): read, never changed or copied.
    explicit ExecutionRun(std::shared_ptr<const std::vector<RunRow>> rows, const file_system::FolderRules &rules = {},
                          const QHash<QString, file_system::FolderRules> &rules_by_folder = {});

    // The next step, or none once every row has its outcome. Each step tries at most one row, so
    // the caller can answer its user between steps. Rows are tried in table order; a row whose
    // new name is taken waits (a Waiting step), is tried again as soon as a row of the run frees
    // that name (of the rows waiting for one name, the first in the table), and once more after
    // each pass over the waiting rows that renamed any; the rows still waiting then are given up
    // as taken.
    std::optional<RunStep> next();
    // Stops the run: the rows not renamed yet, waiting ones too, come next as Cancelled.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // The rows handed in, and those that have their outcome.
    int total() const { return int(rows_->size()); }
    int settled() const { return settled_; }

    // Echoes the end banner and the summary line, and logs the summary.
    RunSummary finish() const;

    struct Tally {
        int checked = 0; // every ticked row, reached or not
        int renamed = 0;
        int skipped = 0;
        int failed = 0;
        int cancelled = 0;
    };
    const Tally &tally() const { return tally_; }

    // The folders the run renamed, in order (from, to): every row that lay in one, or under it,
    // lies under the new path, in the run (a row waiting there too) and in the table.
    using FolderMove = std::pair<QString, QString>;
    const std::vector<FolderMove> &folder_moves() const { return moves_; }

    // The run of one row to its end, for callers that need no steps.
    static RowOutcome run_one(const RowCells &cells, const file_system::FolderRules &rules = {});

private:
    enum class State : char { Untried, Waiting, Settled };
    const RowCells &cells_of(std::size_t index) const { return (*rows_)[index].cells; }
    // The folder a row's entry lies in now: as listed, or where a folder of the run moved it.
    const QString &folder_of(std::size_t index) const;
    RunStep try_row(std::size_t index);
    RunStep settle(std::size_t index, RowOutcome outcome);
    RowOutcome attempt(std::size_t index);
    void rename(std::size_t index, const QString &old_full, const QString &new_name_with_ext, RowOutcome &outcome);
    // The exact names of a folder, listed at the first new name found taken there and kept in
    // step with the renames of the run; nullptr with `error` set when it cannot be listed.
    const QSet<QString> *folder_names(const QString &folder, std::optional<file_system::Failure> &failure);
    QString wait_key(const QString &folder, const QString &name) const;
    std::optional<std::size_t> take_waiter(const QString &key);
    std::optional<RunStep> next_cancelled();
    std::optional<RunStep> next_retry();
    void stop_waiting(const QString &key, std::size_t index);
    const file_system::FolderRules &rules_for(const QString &folder) const;
    void folder_moved(const QString &from, const QString &to);

    std::shared_ptr<const std::vector<RunRow>> rows_;
    QHash<std::size_t, QString> moved_to_; // rows whose folder the run moved, and where it is now
    std::vector<State> state_;
    file_system::FolderRules rules_;
    Tally tally_;
    int settled_ = 0;
    bool cancelled_ = false;
    std::size_t first_pass_ = 0;    // the next row not tried yet
    std::size_t cancel_cursor_ = 0; // where a cancelled run looks for the next unsettled row
    std::deque<std::size_t> ready_; // rows whose names were just freed: tried next
    // The rows waiting for a name, by the name (folder and compared name), in table order: a
    // numbering past its end may leave 100,000 rows waiting for one name.
    QHash<QString, std::set<std::size_t>> waiting_;
    std::vector<std::size_t> pass_; // a pass over the waiting rows
    std::size_t pass_at_ = 0;
    bool pass_renamed_ = true; // whether the pass under way renamed any row (true before the first)
    bool giving_up_ = false;
    QHash<QString, QSet<QString>> folders_;
    QHash<QString, file_system::FolderRules> rules_by_folder_;
    QHash<QString, std::vector<std::size_t>> by_folder_; // the rows, by the folder they lie in
    std::vector<FolderMove> moves_;
};

// Where `folder` lies after these folder moves, taken in order (a folder under a moved folder
// moves with it).
QString moved_folder(QString folder, const std::vector<ExecutionRun::FolderMove> &moves);
