#include "row_execution.h"

#include "listed_entry.h"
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

RowOutcome outcome_of(RowStatus status)
{
    RowOutcome outcome;
    outcome.status = status;
    return outcome;
}

} // namespace

QString listed_name(const RowCells &cells) { return ListedEntry::of(cells.stem, cells.ext).name(); }

QString RowOutcome::status_text() const
{
    switch (status) {
    case RowStatus::NoStem:
    case RowStatus::Waiting: return QString();
    case RowStatus::Unchanged: return QStringLiteral("跳过-名称无变化");
    case RowStatus::EmptyName: return QStringLiteral("跳过-文件名为空");
    case RowStatus::NameTaken: return QStringLiteral("失败-名称已存在");
    case RowStatus::Refused:
    case RowStatus::Failed: return QStringLiteral("失败: ") + (failure ? failure->text : QString());
    case RowStatus::Renamed: return QStringLiteral("成功");
    case RowStatus::Cancelled: return QStringLiteral("已取消");
    }
    return QString();
}

QString RunSummary::cancelled_text() const
{
    return not_processed > 0 ? QStringLiteral("已取消：%1 个未处理").arg(not_processed) : QString();
}

QString RunSummary::box_text() const
{
    const QString cancelled = cancelled_text();
    return QStringLiteral("批量修改完成！\n") + counts + (cancelled.isEmpty() ? QString() : u'\n' + cancelled);
}

ExecutionRun::ExecutionRun(std::vector<RunRow> rows, const file_system::FolderRules &rules,
                           const QHash<QString, file_system::FolderRules> &rules_by_folder)
    : ExecutionRun(std::make_shared<const std::vector<RunRow>>(std::move(rows)), rules, rules_by_folder)
{
}

ExecutionRun::ExecutionRun(std::shared_ptr<const std::vector<RunRow>> rows, const file_system::FolderRules &rules,
                           const QHash<QString, file_system::FolderRules> &rules_by_folder)
    : rows_(std::move(rows)), state_(rows_->size(), State::Untried), rules_(rules), rules_by_folder_(rules_by_folder)
{
    tally_.checked = int(rows_->size());
    // The rows by the folder they lie in, where they lie in more than one (a tree): only there can
    // a folder the run renames hold rows.
    const std::size_t count = rows_->size();
    std::size_t other = 1;
    while (other < count && cells_of(other).folder == cells_of(0).folder)
        ++other;
    if (other < count) {
        for (std::size_t index = 0; index < count; ++index)
            by_folder_[cells_of(index).folder].push_back(index);
    }
    log_print(banner(QStringLiteral("开始修改")));
}

const QString &ExecutionRun::folder_of(std::size_t index) const
{
    if (!moved_to_.isEmpty()) {
        const auto moved = moved_to_.constFind(index);
        if (moved != moved_to_.cend())
            return *moved;
    }
    return cells_of(index).folder;
}

const file_system::FolderRules &ExecutionRun::rules_for(const QString &folder) const
{
    const auto found = rules_by_folder_.constFind(folder);
    return found == rules_by_folder_.cend() ? rules_ : *found;
}

// A renamed entry was a folder that rows lie in (or under), or a folder the load listed: its move
// is kept for the window (every row under it, ticked or not, names its new path), the rows of the
// run under it lie under its new path now, and a row waiting for a name there waits for it at its
// new place.
void ExecutionRun::folder_moved(const QString &from, const QString &to)
{
    const bool listed = rules_by_folder_.contains(from);
    if (by_folder_.isEmpty() && !listed)
        return; // the rows of one folder: no row lies in the entry renamed
    QStringList inside;
    for (auto it = by_folder_.cbegin(); it != by_folder_.cend(); ++it) {
        if (file_system::is_within(it.key(), from))
            inside.append(it.key());
    }
    if (inside.isEmpty() && !listed)
        return;
    moves_.push_back({from, to});
    for (const QString &folder : inside) {
        const QString now = to + folder.mid(from.size());
        std::vector<std::size_t> indices = by_folder_.take(folder);
        for (const std::size_t index : indices) {
            const QString new_name = trim(cells_of(index).new_name);
            const bool waiting = state_[index] == State::Waiting;
            if (waiting)
                stop_waiting(wait_key(folder_of(index), new_name), index);
            moved_to_.insert(index, now);
            if (waiting)
                waiting_[wait_key(now, new_name)].insert(index);
        }
        std::vector<std::size_t> &there = by_folder_[now];
        there.insert(there.end(), indices.begin(), indices.end());
        folders_.remove(folder);
    }
    if (listed) {
        QStringList moved;
        for (auto it = rules_by_folder_.cbegin(); it != rules_by_folder_.cend(); ++it) {
            if (file_system::is_within(it.key(), from))
                moved.append(it.key());
        }
        for (const QString &folder : moved)
            rules_by_folder_.insert(to + folder.mid(from.size()), rules_by_folder_.take(folder));
    }
}

QString moved_folder(QString folder, const std::vector<ExecutionRun::FolderMove> &moves)
{
    for (const auto &[from, to] : moves) {
        if (file_system::is_within(folder, from))
            folder = to + folder.mid(from.size());
    }
    return folder;
}

RowOutcome ExecutionRun::run_one(const RowCells &cells, const file_system::FolderRules &rules)
{
    ExecutionRun run({{0, cells}}, rules);
    RowOutcome last;
    while (std::optional<RunStep> step = run.next())
        last = std::move(step->outcome);
    return last;
}

std::optional<RunStep> ExecutionRun::next()
{
    if (cancelled_)
        return next_cancelled();
    if (!ready_.empty()) {
        const std::size_t index = ready_.front();
        ready_.pop_front();
        return try_row(index);
    }
    if (first_pass_ < rows_->size())
        return try_row(first_pass_++);
    return next_retry();
}

// The rows the first pass left waiting are tried again, a pass at a time, while a pass renames
// any of them; then the rows still waiting are given up, one a step.
std::optional<RunStep> ExecutionRun::next_retry()
{
    while (true) {
        while (pass_at_ < pass_.size()) {
            const std::size_t index = pass_[pass_at_++];
            if (state_[index] != State::Waiting)
                continue; // tried since, as the row its name was freed by moved
            if (giving_up_) {
                stop_waiting(wait_key(folder_of(index), trim(cells_of(index).new_name)), index);
                ++tally_.failed;
                log_print(QStringLiteral("失败：%1 → %2（目标文件已存在）")
                              .arg(listed_name(cells_of(index)),
                                   file_system::canonical_name(trim(cells_of(index).new_name))));
                return settle(index, outcome_of(RowStatus::NameTaken));
            }
            return try_row(index);
        }
        if (waiting_.isEmpty())
            return std::nullopt;
        giving_up_ = !pass_renamed_;
        pass_renamed_ = false;
        pass_.clear();
        pass_at_ = 0;
        for (std::size_t index = 0; index < rows_->size(); ++index) {
            if (state_[index] == State::Waiting)
                pass_.push_back(index);
        }
    }
}

std::optional<RunStep> ExecutionRun::next_cancelled()
{
    while (cancel_cursor_ < rows_->size() && state_[cancel_cursor_] == State::Settled)
        ++cancel_cursor_;
    if (cancel_cursor_ >= rows_->size())
        return std::nullopt;
    const std::size_t index = cancel_cursor_++;
    if (state_[index] == State::Waiting)
        stop_waiting(wait_key(folder_of(index), trim(cells_of(index).new_name)), index);
    ++tally_.cancelled;
    return settle(index, outcome_of(RowStatus::Cancelled));
}

RunStep ExecutionRun::settle(std::size_t index, RowOutcome outcome)
{
    state_[index] = State::Settled;
    ++settled_;
    return {(*rows_)[index].row, std::move(outcome)};
}

QString ExecutionRun::wait_key(const QString &folder, const QString &name) const
{
    return folder + u'/' + file_system::compared_name(file_system::canonical_name(name), rules_for(folder));
}

// Of the rows waiting for the name `key`, the first in the table; it waits no more.
std::optional<std::size_t> ExecutionRun::take_waiter(const QString &key)
{
    const auto waiters = waiting_.find(key);
    if (waiters == waiting_.end())
        return std::nullopt;
    const std::size_t index = *waiters->begin();
    waiters->erase(waiters->begin());
    if (waiters->empty())
        waiting_.erase(waiters);
    return index;
}

void ExecutionRun::stop_waiting(const QString &key, std::size_t index)
{
    const auto waiters = waiting_.find(key);
    if (waiters == waiting_.end())
        return;
    waiters->erase(index);
    if (waiters->empty())
        waiting_.erase(waiters);
}

RunStep ExecutionRun::try_row(std::size_t index)
{
    const RowCells &cells = cells_of(index);
    const QString folder = folder_of(index);
    // The keys are made only where rows wait and the folder moves only where the rows lie in
    // several folders: most rows of a run are renamed at their first try.
    if (state_[index] == State::Waiting)
        stop_waiting(wait_key(folder, trim(cells.new_name)), index);
    RowOutcome outcome = attempt(index);
    if (outcome.status == RowStatus::NameTaken) {
        state_[index] = State::Waiting;
        waiting_[wait_key(folder, trim(cells.new_name))].insert(index);
        return {(*rows_)[index].row, outcome_of(RowStatus::Waiting)};
    }
    if (outcome.status == RowStatus::Renamed) {
        pass_renamed_ = true;
        if (!waiting_.isEmpty()) {
            if (std::optional<std::size_t> waiter = take_waiter(wait_key(folder, listed_name(cells))))
                ready_.push_back(*waiter);
        }
        if (!by_folder_.isEmpty() || !rules_by_folder_.isEmpty())
            folder_moved(file_system::join(folder, listed_name(cells)), outcome.new_path);
    }
    return settle(index, std::move(outcome));
}

RowOutcome ExecutionRun::attempt(std::size_t index)
{
    const RowCells &cells = cells_of(index);
    RowOutcome outcome;
    if (trim(cells.stem).isEmpty())
        return outcome;
    outcome.file_ext = text_rules::with_leading_dot(trim(cells.ext));
    const QString old_full = listed_name(cells);
    // The name as a listing would give it, so that it compares with the names on disk.
    const QString new_name_with_ext = file_system::canonical_name(trim(cells.new_name));
    if (new_name_with_ext == old_full) {
        log_print(QStringLiteral("跳过：%1（无变化）").arg(old_full));
        ++tally_.skipped;
        outcome.status = RowStatus::Unchanged;
        if (cells.note)
            outcome.tooltip = QStringLiteral("保持原名：") + cells.note->text +
                              (cells.note->why.isEmpty() ? QString() : QStringLiteral("（%1）").arg(cells.note->why));
        return outcome;
    }
    if (new_name_with_ext.isEmpty()) {
        log_print(QStringLiteral("跳过：%1（文件名为空）").arg(old_full));
        ++tally_.skipped;
        outcome.status = RowStatus::EmptyName;
        return outcome;
    }
    rename(index, old_full, new_name_with_ext, outcome);
    if (outcome.status == RowStatus::Renamed) {
        ++tally_.renamed;
        qCInfo(rename_log).noquote() << QStringLiteral("成功：%1 → %2").arg(old_full, new_name_with_ext);
    } else if (outcome.status != RowStatus::NameTaken) { // counted when the run gives the row up
        ++tally_.failed;
        qCCritical(rename_log).noquote()
            << QStringLiteral("失败：%1 → 错误：%2").arg(old_full, outcome.failure ? outcome.failure->text : QString());
    }
    return outcome;
}

const QSet<QString> *ExecutionRun::folder_names(const QString &folder, std::optional<file_system::Failure> &failure)
{
    auto it = folders_.find(folder);
    if (it == folders_.end()) {
        const file_system::Listing listing = file_system::list_names(folder);
        if (!listing.ok()) {
            failure = listing.failure;
            return nullptr;
        }
        it = folders_.insert(folder, QSet<QString>(listing.names.cbegin(), listing.names.cend()));
    }
    return &*it;
}

// The rename block of one row: the new name's own checks (a name refused there is never tried),
// the conflict test and the rename of the row's own entry.
void ExecutionRun::rename(std::size_t index, const QString &old_full, const QString &new_name_with_ext,
                          RowOutcome &outcome)
{
    const RowCells &cells = cells_of(index);
    const QString &folder = folder_of(index);
    outcome.status = RowStatus::Refused;
    outcome.failure = file_system::refusal(new_name_with_ext);
    if (!outcome.failure)
        outcome.failure = file_system::length_refusal(new_name_with_ext, rules_for(folder));
    if (outcome.failure)
        return;

    const QString old_path = file_system::join(folder, old_full);
    const QString new_path = file_system::join(folder, new_name_with_ext);
    outcome.status = RowStatus::Failed;
    file_system::TargetName target = file_system::TargetName::Unknown;
    if (file_system::exists(new_path)) {
        const QSet<QString> *names = folder_names(folder, outcome.failure);
        if (!names)
            return;
        if (names->contains(new_name_with_ext)) {
            outcome.status = RowStatus::NameTaken;
            return;
        }
        if (names->contains(old_full))
            target = file_system::TargetName::NotListed;
    }
    outcome.failure = file_system::rename_no_replace(old_path, new_path, target);
    if (outcome.failure && outcome.failure->kind == file_system::Failure::Kind::Taken) {
        // Made by another program since the test above: the rename itself refused the name.
        outcome.status = RowStatus::NameTaken;
        outcome.failure.reset();
        return;
    }
    if (outcome.failure)
        return;

    outcome.status = RowStatus::Renamed;
    if (auto it = folders_.find(folder); it != folders_.end()) {
        it->remove(old_full);
        it->insert(new_name_with_ext);
    }
    outcome.new_path = new_path;
    std::tie(outcome.new_stem, outcome.new_ext) = text_rules::split_extension(new_name_with_ext);
    // The row must go on naming its entry: a new name without extension empties the extension
    // cell, and an extension cell that differs from the new one in any way takes it.
    outcome.ext_changed = outcome.new_ext != cells.ext;
}

RunSummary ExecutionRun::finish() const
{
    log_print(banner(QStringLiteral("修改完成")));
    RunSummary summary;
    summary.counts = QStringLiteral("选中%1 个文件 | 成功：%2 个 | 跳过：%3 个 | 失败：%4 个")
                         .arg(tally_.checked)
                         .arg(tally_.renamed)
                         .arg(tally_.skipped)
                         .arg(tally_.failed);
    summary.not_processed = tally_.cancelled;
    log_print(QStringLiteral("总计：") + summary.counts);
    qCInfo(rename_log).noquote() << QStringLiteral("总计：") + summary.counts;
    return summary;
}
