#include "name_conflicts.h"

#include <QChar>

#include <algorithm>

QString NameConflict::reason() const
{
    switch (kind) {
    case Kind::Empty: return QStringLiteral("新文件名为空");
    case Kind::Refused: return argument;
    case Kind::TooLong: return argument;
    case Kind::SameNewName: return QStringLiteral("与第 %1 行的新文件名相同").arg(argument);
    case Kind::Held: return QStringLiteral("文件夹中已有名为“%1”的条目").arg(file_system::displayable(argument));
    case Kind::Ring: return QStringLiteral("新文件名互相占用，无法一次完成");
    case Kind::NotInList: return argument;
    }
    return QString();
}

namespace {

NameConflict conflict(int row, NameConflict::Kind kind, QString argument = {})
{
    return {row, kind, std::move(argument)};
}

// Whether `a` followed by `b` is `name`, by the comparison given.
bool joined_equal(QStringView a, QStringView b, QStringView name, Qt::CaseSensitivity cs)
{
    return name.size() == a.size() + b.size() && name.first(a.size()).compare(a, cs) == 0 &&
           name.sliced(a.size()).compare(b, cs) == 0;
}

} // namespace

NameConflicts::NameConflicts(const file_system::FolderRules &rules, const QStringList &unlisted) : rules_(rules)
{
    for (const QString &name : unlisted)
        add_holder(-1, {name, QString()});
}

quint64 NameConflicts::hash(QStringView first, QStringView second) const
{
    // Four UTF-16 units a step, packed whatever part they come from, so that a name hashes alike
    // in two parts or in one; folded a unit at a time where the file system ignores case, as
    // QString's case-insensitive comparison folds them.
    constexpr quint64 prime = 0x100000001b3ull;
    quint64 h = 0xcbf29ce484222325ull;
    quint64 word = 0;
    int filled = 0;
    const auto add = [&](char16_t u) {
        word |= quint64(u) << (16 * filled);
        if (++filled == 4) {
            h = (h ^ word) * prime;
            word = 0;
            filled = 0;
        }
    };
    for (const QStringView part : {first, second}) {
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QChar c = part[i];
            if (!rules_.ignores_case) {
                add(c.unicode());
            } else if (c.isHighSurrogate() && i + 1 < part.size() && part[i + 1].isLowSurrogate()) {
                // A character beyond the BMP folds as a whole, as file_system::compared_name does.
                const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, part[++i]));
                add(QChar::highSurrogate(f));
                add(QChar::lowSurrogate(f));
            } else {
                add(c.isSurrogate() ? c.unicode() : c.toCaseFolded().unicode());
            }
        }
    }
    h = (h ^ word ^ (quint64(filled) << 62)) * prime;
    // The low bits follow only the low bits of the units: mixed (MurmurHash3's finalizer), so
    // that names differing in a few digits do not crowd the index's slots.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

bool NameConflicts::same(const Holder &holder, const QString &name) const
{
    return joined_equal(holder.stem, holder.ext, name, rules_.ignores_case ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

void NameConflicts::reserve(qsizetype rows)
{
    holders_.reserve(holders_.size() + std::size_t(rows));
    ticked_.reserve(std::size_t(rows));
}

qsizetype NameConflicts::add_holder(int row, const ListedEntry &entry)
{
    holders_.push_back({row, -1, entry.stem, entry.ext, hash(entry.stem, entry.ext)});
    return qsizetype(holders_.size()) - 1;
}

void NameConflicts::add_row(int row, const QString &stem_cell, const QString &ext_cell)
{
    add_holder(row, ListedEntry::of(stem_cell, ext_cell));
}

void NameConflicts::add_ticked_row(int row, const QString &stem_cell, const QString &ext_cell, const QString &new_name)
{
    const ListedEntry entry = ListedEntry::of(stem_cell, ext_cell);
    const qsizetype holder = add_holder(row, entry);
    if (QStringView(stem_cell).trimmed().isEmpty())
        return; // the execution passes over it: it only holds its name
    const QString trimmed_new = file_system::canonical_name(new_name.trimmed());
    const auto is_old = [&](Qt::CaseSensitivity cs) { return joined_equal(entry.stem, entry.ext, trimmed_new, cs); };
    const bool keeps = is_old(Qt::CaseSensitive);
    const bool moves = !trimmed_new.isEmpty() && !is_old(rules_.ignores_case ? Qt::CaseInsensitive : Qt::CaseSensitive);
    holders_[std::size_t(holder)].ticked = qsizetype(ticked_.size());
    ticked_.push_back({row, holder, trimmed_new, hash(trimmed_new), keeps, moves});
}

// What a ticked row's new name is by itself: empty, refused, too long.
std::optional<NameConflict> NameConflicts::own_conflict(const Ticked &t) const
{
    using Kind = NameConflict::Kind;
    if (t.new_name.isEmpty())
        return conflict(t.row, Kind::Empty);
    if (const std::optional<file_system::Failure> refused = file_system::refusal(t.new_name))
        return conflict(t.row, Kind::Refused, refused->text);
    if (const std::optional<file_system::Failure> too_long = file_system::length_refusal(t.new_name, rules_))
        return conflict(t.row, Kind::TooLong, too_long->text);
    return std::nullopt;
}

namespace {

// Open addressing over a power of two: each slot holds the high half of a name's hash and an
// index into the holders or the ticked rows (-1: free), placed by the hash's low bits. 100,000
// rows take one array of 8-byte slots and no allocation per row; a probe reads another row only
// when the high halves agree.
using Slot = NameConflicts::Slot;

std::vector<Slot> empty_slots(qsizetype count)
{
    std::size_t size = 16;
    while (size < std::size_t(count) * 2)
        size *= 2;
    return std::vector<Slot>(size);
}

quint32 tag_of(quint64 hash) { return quint32(hash >> 32); }

// The slot where `hash` is, or the free slot where it would go, for the entry that `matches`.
template <class Matches>
std::size_t probe(const std::vector<Slot> &slots, quint64 hash, Matches matches)
{
    const std::size_t mask = slots.size() - 1;
    std::size_t at = std::size_t(hash) & mask;
    while (slots[at].index >= 0 && !(slots[at].tag == tag_of(hash) && matches(slots[at].index)))
        at = (at + 1) & mask;
    return at;
}

} // namespace

// The entry other than the row's own that holds its new name, or -1.
qsizetype NameConflicts::holder_of(const Ticked &t, const std::vector<Slot> &slots) const
{
    const std::size_t at =
        probe(slots, t.new_hash, [&](qint32 h) { return h != t.holder && same(holders_[std::size_t(h)], t.new_name); });
    return slots[at].index;
}

std::vector<NameConflict> NameConflicts::find() const
{
    using Kind = NameConflict::Kind;
    const qsizetype n = qsizetype(ticked_.size());
    const Qt::CaseSensitivity cs = rules_.ignores_case ? Qt::CaseInsensitive : Qt::CaseSensitive;
    std::vector<Slot> holder_slots = empty_slots(qsizetype(holders_.size()));
    for (qsizetype h = 0; h < qsizetype(holders_.size()); ++h) {
        const quint64 hash = holders_[std::size_t(h)].hash;
        holder_slots[probe(holder_slots, hash, [](qint32) { return false; })] = {tag_of(hash), qint32(h)};
    }
    std::vector<Slot> name_slots = empty_slots(n); // the first ticked row with each new name
    std::vector<NameConflict> found;
    std::vector<qsizetype> found_at(std::size_t(n), -1); // each ticked row's conflict in `found`
    const auto mark = [&](qsizetype i, NameConflict c) {
        found_at[std::size_t(i)] = qsizetype(found.size());
        found.push_back(std::move(c));
    };
    std::vector<qsizetype> waits_on(std::size_t(n), -1); // the ticked row that moves out of the way
    for (qsizetype i = 0; i < n; ++i) {
        const Ticked &t = ticked_[std::size_t(i)];
        if (t.keeps)
            continue;
        if (std::optional<NameConflict> own = own_conflict(t)) {
            mark(i, std::move(*own));
            continue;
        }
        const std::size_t at = probe(name_slots, t.new_hash, [&](qint32 other) {
            return ticked_[std::size_t(other)].new_name.compare(t.new_name, cs) == 0;
        });
        if (const qsizetype first = name_slots[at].index; first >= 0) {
            // The first row with the name takes it (the execution tries rows in table order, and
            // of the rows waiting for a name the first in the table); the others fail.
            mark(i, conflict(t.row, Kind::SameNewName, QString::number(ticked_[std::size_t(first)].row + 1)));
            continue;
        }
        name_slots[at] = {tag_of(t.new_hash), qint32(i)};
        const qsizetype h = holder_of(t, holder_slots);
        if (h < 0)
            continue;
        const Holder &holder = holders_[std::size_t(h)];
        if (holder.ticked >= 0 && ticked_[std::size_t(holder.ticked)].moves)
            waits_on[std::size_t(i)] = holder.ticked;
        else
            mark(i, conflict(t.row, Kind::Held, holder.stem + holder.ext));
    }
    resolve_chains(waits_on, found, found_at);
    std::sort(found.begin(), found.end(), [](const NameConflict &a, const NameConflict &b) { return a.row < b.row; });
    return found;
}

// A row whose name is held by a ticked row that moves waits for it: it follows that row's fate.
// Rows that wait on each other in a ring never move; a row behind one that cannot move is held.
void NameConflicts::resolve_chains(const std::vector<qsizetype> &waits_on, std::vector<NameConflict> &found,
                                   std::vector<qsizetype> &found_at) const
{
    using Kind = NameConflict::Kind;
    const auto mark = [&](qsizetype i, NameConflict c) {
        found_at[std::size_t(i)] = qsizetype(found.size());
        found.push_back(std::move(c));
    };
    enum State : char { Open, OnPath, Done };
    std::vector<State> state(waits_on.size(), Open);
    std::vector<qsizetype> path;
    for (std::size_t start = 0; start < waits_on.size(); ++start) {
        if (waits_on[start] < 0 || state[start] != Open)
            continue;
        path.clear();
        qsizetype j = qsizetype(start);
        while (state[std::size_t(j)] == Open && waits_on[std::size_t(j)] >= 0 && found_at[std::size_t(j)] < 0) {
            state[std::size_t(j)] = OnPath;
            path.push_back(j);
            j = waits_on[std::size_t(j)];
        }
        std::size_t free_from = path.size(); // rows of the path from here on form a ring
        if (state[std::size_t(j)] == OnPath) {
            free_from = std::size_t(std::find(path.begin(), path.end(), j) - path.begin());
            for (std::size_t k = free_from; k < path.size(); ++k)
                mark(path[k], conflict(ticked_[std::size_t(path[k])].row, Kind::Ring));
        }
        for (std::size_t k = free_from; k-- > 0;) {
            const qsizetype i = path[k];
            const qsizetype holder = waits_on[std::size_t(i)];
            if (found_at[std::size_t(holder)] >= 0) {
                const Holder &entry = holders_[std::size_t(ticked_[std::size_t(holder)].holder)];
                mark(i, conflict(ticked_[std::size_t(i)].row, Kind::Held, entry.stem + entry.ext));
            }
        }
        for (qsizetype i : path)
            state[std::size_t(i)] = Done;
    }
}
