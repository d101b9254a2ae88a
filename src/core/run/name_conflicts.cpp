#include "name_conflicts.h"

#include <algorithm>

QString NameConflict::reason() const
{
    switch (kind) {
    case Kind::Empty: return QStringLiteral("新文件名为空");
    case Kind::Refused: return argument;
    case Kind::TooLong: return QStringLiteral("新文件名太长（长度 %1，此文件系统最多 %2）").arg(argument, argument2);
    case Kind::SameNewName: return QStringLiteral("与第 %1 行的新文件名相同").arg(argument);
    case Kind::Held: return QStringLiteral("文件夹中已有名为“%1”的条目").arg(file_system::displayable(argument));
    case Kind::Ring: return QStringLiteral("新文件名互相占用，无法一次完成");
    }
    return QString();
}

NameConflicts::NameConflicts(const file_system::FolderRules &rules, const QStringList &unlisted) : rules_(rules)
{
    for (const QString &name : unlisted)
        holders_.insert(key(name), {-1, name});
}

QString NameConflicts::key(const QString &name) const { return rules_.ignores_case ? name.toCaseFolded() : name; }

void NameConflicts::reserve(qsizetype rows)
{
    holders_.reserve(holders_.size() + rows);
    ticked_.reserve(std::size_t(rows));
}

void NameConflicts::add_row(int row, const QString &entry_name) { holders_.insert(key(entry_name), {row, entry_name}); }

void NameConflicts::add_ticked_row(int row, const QString &entry_name, const QString &old_name,
                                   const QString &new_name)
{
    add_row(row, entry_name);
    ticked_.push_back({row, entry_name, old_name, new_name});
}

namespace {

NameConflict conflict(int row, NameConflict::Kind kind, QString argument = {}, QString argument2 = {})
{
    return {row, kind, std::move(argument), std::move(argument2)};
}

} // namespace

// A row's own conflicts (what it names), and for the others the row whose entry holds the name.
std::optional<NameConflict> NameConflicts::own_conflict(const Ticked &t) const
{
    using Kind = NameConflict::Kind;
    if (t.new_name.isEmpty())
        return conflict(t.row, Kind::Empty);
    if (const QString reason = file_system::unsafe_name_reason(t.new_name); !reason.isEmpty())
        return conflict(t.row, Kind::Refused, reason);
    if (const qsizetype length = file_system::name_length(t.new_name); length > rules_.name_max)
        return conflict(t.row, Kind::TooLong, QString::number(length), QString::number(rules_.name_max));
    return std::nullopt;
}

std::vector<NameConflict> NameConflicts::find() const
{
    using Kind = NameConflict::Kind;
    const qsizetype n = qsizetype(ticked_.size());
    QHash<int, qsizetype> ticked_at; // by table row
    ticked_at.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        ticked_at.insert(ticked_[std::size_t(i)].row, i);
    const auto moves = [&](qsizetype i) {
        const Ticked &t = ticked_[std::size_t(i)];
        return !t.new_name.isEmpty() && key(t.new_name) != key(t.old_name);
    };
    std::vector<std::optional<NameConflict>> found(std::size_t(n), std::nullopt);
    std::vector<qsizetype> waits_on(std::size_t(n), -1); // the ticked row that moves out of the way
    QHash<QString, qsizetype> first_with;
    first_with.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const Ticked &t = ticked_[std::size_t(i)];
        if (t.new_name == t.old_name)
            continue; // keeps its name
        if ((found[std::size_t(i)] = own_conflict(t)))
            continue;
        const QString k = key(t.new_name);
        if (const auto first = first_with.constFind(k); first != first_with.constEnd()) {
            found[std::size_t(i)] = conflict(t.row, Kind::SameNewName, QString::number(ticked_[std::size_t(*first)].row + 1));
            if (!found[std::size_t(*first)])
                found[std::size_t(*first)] = conflict(ticked_[std::size_t(*first)].row, Kind::SameNewName, QString::number(t.row + 1));
            continue;
        }
        first_with.insert(k, i);
        const auto holder = holders_.constFind(k);
        if (holder == holders_.constEnd() || holder->row == t.row)
            continue;
        const auto holder_ticked = ticked_at.constFind(holder->row);
        if (holder_ticked != ticked_at.constEnd() && moves(*holder_ticked))
            waits_on[std::size_t(i)] = *holder_ticked;
        else
            found[std::size_t(i)] = conflict(t.row, Kind::Held, holder->name);
    }
    resolve_chains(waits_on, found);
    std::vector<NameConflict> out;
    for (std::optional<NameConflict> &c : found) {
        if (c)
            out.push_back(std::move(*c));
    }
    std::sort(out.begin(), out.end(), [](const NameConflict &a, const NameConflict &b) { return a.row < b.row; });
    return out;
}

// A row whose name is held by a ticked row that moves waits for it: it follows that row's fate.
// Rows that wait on each other in a ring never move; a row behind one that cannot move is held.
void NameConflicts::resolve_chains(const std::vector<qsizetype> &waits_on,
                                   std::vector<std::optional<NameConflict>> &found) const
{
    using Kind = NameConflict::Kind;
    enum State : char { Open, OnPath, Done };
    std::vector<State> state(waits_on.size(), Open);
    std::vector<qsizetype> path;
    for (std::size_t start = 0; start < waits_on.size(); ++start) {
        if (waits_on[start] < 0 || state[start] != Open)
            continue;
        path.clear();
        qsizetype j = qsizetype(start);
        while (state[std::size_t(j)] == Open && waits_on[std::size_t(j)] >= 0 && !found[std::size_t(j)]) {
            state[std::size_t(j)] = OnPath;
            path.push_back(j);
            j = waits_on[std::size_t(j)];
        }
        std::size_t free_from = path.size(); // rows of the path from here on form a ring
        if (state[std::size_t(j)] == OnPath) {
            free_from = std::size_t(std::find(path.begin(), path.end(), j) - path.begin());
            for (std::size_t k = free_from; k < path.size(); ++k)
                found[std::size_t(path[k])] = conflict(ticked_[std::size_t(path[k])].row, Kind::Ring);
        }
        bool blocked = found[std::size_t(j)].has_value();
        for (std::size_t k = free_from; k-- > 0;) {
            const qsizetype i = path[k];
            if (blocked) {
                const Ticked &holder = ticked_[std::size_t(waits_on[std::size_t(i)])];
                found[std::size_t(i)] = conflict(ticked_[std::size_t(i)].row, Kind::Held, holder.entry_name);
            }
        }
        for (qsizetype i : path)
            state[std::size_t(i)] = Done;
    }
}
