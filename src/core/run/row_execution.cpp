#include "row_execution.h"

#include "run_log.h"
#include "text_rules.h"

#include <algorithm>

using text_rules::trim;

namespace {

QString banner(const QString &title)
{
    const QString bar(50, u'=');
    return bar + u' ' + title + u' ' + bar;
}

} // namespace

QString RowOutcome::status_text() const
{
    switch (status) {
    case RowStatus::NoStem: return QString();
    case RowStatus::Unchanged: return QStringLiteral("跳过-名称无变化");
    case RowStatus::EmptyName: return QStringLiteral("跳过-文件名为空");
    case RowStatus::NameTaken: return QStringLiteral("失败-名称已存在");
    case RowStatus::Refused:
    case RowStatus::Failed: return QStringLiteral("失败: ") + error;
    case RowStatus::Renamed: return QStringLiteral("成功");
    case RowStatus::Cancelled: return QStringLiteral("已取消");
    }
    return QString();
}

RowOutcome cancelled_row()
{
    RowOutcome outcome;
    outcome.status = RowStatus::Cancelled;
    return outcome;
}

void ExecutionRun::begin() { log_print(banner(QStringLiteral("开始修改"))); }

RowOutcome ExecutionRun::execute(const RowCells &cells)
{
    RowOutcome outcome = try_row(cells);
    if (outcome.status == RowStatus::NameTaken)
        give_up(cells);
    return outcome;
}

RowOutcome ExecutionRun::try_row(const RowCells &cells)
{
    ++tally_.checked;
    return attempt(cells);
}

RowOutcome ExecutionRun::retry(const RowCells &cells) { return attempt(cells); }

void ExecutionRun::give_up(const RowCells &cells)
{
    ++tally_.failed;
    log_print(QStringLiteral("失败：%1 → %2（目标文件已存在）")
                  .arg(trim(cells.stem) + text_rules::with_leading_dot(trim(cells.ext)),
                       file_system::canonical_name(trim(cells.new_name))));
}

namespace {

// How the rows of one run find each other's names: trimmed, without letter case (a row that
// waits for a name that only differs in case is tried once more, and waits again if need be).
QString wait_key(const QString &folder, const QString &name) { return folder + u'/' + trim(name).toCaseFolded(); }

} // namespace

void ExecutionRun::wait(int row, const RowCells &cells)
{
    waiting_.insert(wait_key(cells.folder, file_system::canonical_name(trim(cells.new_name))), {row, cells});
}

std::optional<ExecutionRun::Waiting> ExecutionRun::freed_by(const RowCells &renamed)
{
    if (waiting_.isEmpty())
        return std::nullopt;
    const QString old_full = trim(renamed.stem) + text_rules::with_leading_dot(trim(renamed.ext));
    // Of the rows that wait for the name, the first in the table.
    const QString key = wait_key(renamed.folder, old_full);
    auto first = waiting_.end();
    for (auto it = waiting_.find(key); it != waiting_.end() && it.key() == key; ++it) {
        if (first == waiting_.end() || it->row < first->row)
            first = it;
    }
    if (first == waiting_.end())
        return std::nullopt;
    Waiting waiting = *first;
    waiting_.erase(first);
    return waiting;
}

std::vector<ExecutionRun::Waiting> ExecutionRun::take_waiting()
{
    std::vector<Waiting> rows(waiting_.cbegin(), waiting_.cend());
    waiting_.clear();
    std::sort(rows.begin(), rows.end(), [](const Waiting &a, const Waiting &b) { return a.row < b.row; });
    return rows;
}

RowOutcome ExecutionRun::attempt(const RowCells &cells)
{
    RowOutcome outcome;
    const QString old_name = trim(cells.stem);
    if (old_name.isEmpty())
        return outcome;
    outcome.file_ext = text_rules::with_leading_dot(trim(cells.ext));
    const QString old_full = old_name + outcome.file_ext;
    // The name as a listing would give it, so that it compares with the names on disk.
    const QString new_name_with_ext = file_system::canonical_name(trim(cells.new_name));
    if (new_name_with_ext == old_full) {
        log_print(QStringLiteral("跳过：%1（无变化）").arg(old_full));
        ++tally_.skipped;
        outcome.status = RowStatus::Unchanged;
        return outcome;
    }
    if (new_name_with_ext.isEmpty()) {
        log_print(QStringLiteral("跳过：%1（文件名为空）").arg(old_full));
        ++tally_.skipped;
        outcome.status = RowStatus::EmptyName;
        return outcome;
    }
    rename(cells, old_full, new_name_with_ext, outcome);
    if (outcome.status == RowStatus::Renamed) {
        ++tally_.renamed;
        qCInfo(rename_log).noquote() << QStringLiteral("成功：%1 → %2").arg(old_full, new_name_with_ext);
    } else if (outcome.status != RowStatus::NameTaken) { // counted when the run gives the row up
        ++tally_.failed;
        qCCritical(rename_log).noquote() << QStringLiteral("失败：%1 → 错误：%2").arg(old_full, outcome.error);
    }
    return outcome;
}

const QSet<QString> *ExecutionRun::folder_names(const QString &folder, QString &error)
{
    auto it = folders_.find(folder);
    if (it == folders_.end()) {
        const file_system::Listing listing = file_system::list_names(folder);
        if (!listing.ok()) {
            error = listing.error;
            return nullptr;
        }
        it = folders_.insert(folder, QSet<QString>(listing.names.cbegin(), listing.names.cend()));
    }
    return &*it;
}

// The rename block of one row: the checks, the conflict test and the rename.
void ExecutionRun::rename(const RowCells &cells, const QString &old_full, const QString &new_name_with_ext,
                          RowOutcome &outcome)
{
    const QString old_path = file_system::join(cells.folder, old_full);
    const QString new_path = file_system::join(cells.folder, new_name_with_ext);
    outcome.status = RowStatus::Refused;
    outcome.error = file_system::unsafe_name_reason(new_name_with_ext);
    // The cells are read trimmed: when the listed name had white space at its ends, the trimmed
    // path may name a different entry (a link too, even one that leads nowhere), which must
    // never be renamed in its place.
    if (outcome.error.isEmpty() && (cells.stem != trim(cells.stem) || cells.ext != trim(cells.ext)) &&
        file_system::has_entry(old_path))
        outcome.error =
            QStringLiteral("原名称首尾含空白字符，去除空白后的名称“%1”是另一个条目，未重命名").arg(old_full);
    if (!outcome.error.isEmpty())
        return;

    outcome.status = RowStatus::Failed;
    file_system::TargetName target = file_system::TargetName::Unknown;
    if (file_system::exists(new_path)) {
        const QSet<QString> *names = folder_names(cells.folder, outcome.error);
        if (!names)
            return;
        if (names->contains(new_name_with_ext)) {
            outcome.status = RowStatus::NameTaken;
            return;
        }
        if (names->contains(old_full))
            target = file_system::TargetName::NotListed;
    }
    bool taken = false;
    outcome.error = file_system::rename_no_replace(old_path, new_path, target, &taken);
    if (taken) {
        // Made by another program since the test above: the rename itself refused the name.
        outcome.status = RowStatus::NameTaken;
        outcome.error.clear();
        return;
    }
    if (!outcome.error.isEmpty())
        return;

    outcome.status = RowStatus::Renamed;
    if (auto it = folders_.find(cells.folder); it != folders_.end()) {
        it->remove(old_full);
        it->insert(new_name_with_ext);
    }
    outcome.new_path = new_path;
    std::tie(outcome.new_stem, outcome.new_ext) = text_rules::split_extension(new_name_with_ext);
    // The row must go on naming its entry: a new name without extension empties the extension
    // cell, and an extension read trimmed is written as it now is on disk.
    outcome.ext_changed = outcome.new_ext != cells.ext;
}

QString ExecutionRun::finish() const
{
    log_print(banner(QStringLiteral("修改完成")));
    const QString counts = QStringLiteral("选中%1 个文件 | 成功：%2 个 | 跳过：%3 个 | 失败：%4 个")
                               .arg(tally_.checked)
                               .arg(tally_.renamed)
                               .arg(tally_.skipped)
                               .arg(tally_.failed);
    log_print(QStringLiteral("总计：") + counts);
    qCInfo(rename_log).noquote() << QStringLiteral("总计：") + counts;
    return counts;
}
