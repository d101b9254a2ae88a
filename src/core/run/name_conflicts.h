// What a preview can tell before anything is renamed: the ticked rows whose new names the
// execution would refuse or fail, and why. A new name is in conflict when it is empty, when the
// platform refuses it or it is too long for the folder's file system, when another ticked row has
// the same new name, or when an entry holds it that the run does not rename away: a row that is
// not ticked or keeps its name, an entry the table does not list, a row that cannot move itself,
// or rows that hold each other's new names in a ring. A name held by a ticked row that the run
// renames away is no conflict: the execution renames such chains whole. Names compare as the
// folder's file system compares them (without letter case where it ignores case).
#pragma once

#include "file_system.h"
#include "listed_entry.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct NameConflict {
    enum class Kind {
        Empty,       //
        Refused,     // the platform's reason
        TooLong,     // the reason, with the name's length and the longest the file system takes
        SameNewName, // the other row (1-based, as the user counts rows)
        Held,        // the name of the entry that holds it
        Ring,        //
        NotInList,   // the reason: the list has no name for the row
    };
    int row = 0;
    Kind kind = Kind::Empty;
    QString argument;

    // The reason in Chinese, as the new-name cell's tooltip begins.
    QString reason() const;
};

class NameConflicts {
public:
    // `unlisted`: the names of the folder's entries that are no rows of the table.
    NameConflicts(const file_system::FolderRules &rules, const QStringList &unlisted);

    void reserve(qsizetype rows);
    // Every row of the table, in any order, with its stem and extension cells as the table holds
    // them (the entry's name, as listed_entry.h spells it); a ticked row also with its new name as
    // the preview wrote it. The
    // execution reads the cells and the new name trimmed, and passes over a row without a stem.
    void add_row(int row, const QString &stem_cell, const QString &ext_cell);
    void add_ticked_row(int row, const QString &stem_cell, const QString &ext_cell, const QString &new_name);

    // The conflicts, by row.
    std::vector<NameConflict> find() const;

    // A slot of the hash index that find() builds (name_conflicts.cpp).
    struct Slot {
        quint32 tag = 0;
        qint32 index = -1;
    };

private:
    // An entry that holds its name: a row, or an entry that is no row (row -1).
    struct Holder {
        int row;
        qsizetype ticked; // its index among the ticked rows; -1: not ticked
        QString stem;
        QString ext; // with its dot (listed_entry.h)
        quint64 hash;
    };
    struct Ticked {
        int row;
        qsizetype holder; // the row's own entry
        QString new_name; // trimmed
        quint64 new_hash;
        bool keeps; // the new name is the old one exactly: no conflict, nothing moves
        bool moves; // the new name is another name by the file system's comparison
    };
    // A name's hash as the file system compares names (letter case folded where it ignores it),
    // over the concatenation of its parts, so that a row's name needs no string of its own.
    quint64 hash(QStringView first, QStringView second = {}) const;
    bool same(const Holder &holder, const QString &name) const;
    qsizetype add_holder(int row, const ListedEntry &entry);
    std::optional<NameConflict> own_conflict(const Ticked &t) const;
    qsizetype holder_of(const Ticked &t, const std::vector<Slot> &slots) const;
    void resolve_chains(const std::vector<qsizetype> &waits_on, std::vector<NameConflict> &found,
                        std::vector<qsizetype> &found_at) const;

    file_system::FolderRules rules_;
    std::vector<Holder> holders_;
    std::vector<Ticked> ticked_;
};
