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

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct NameConflict {
    enum class Kind {
        Empty,       //
        Refused,     // the platform's reason
        TooLong,     // the name's length, the longest the file system takes
        SameNewName, // the other row (1-based, as the user counts rows)
        Held,        // the name of the entry that holds it
        Ring,        //
    };
    int row = 0;
    Kind kind = Kind::Empty;
    QString argument;
    QString argument2;

    // The reason in Chinese, as the new-name cell's tooltip begins.
    QString reason() const;
};

class NameConflicts {
public:
    // `unlisted`: the names of the folder's entries that are no rows of the table.
    NameConflicts(const file_system::FolderRules &rules, const QStringList &unlisted);

    // Every row of the table, in any order: the name of its entry as the table holds it, and for a
    // ticked row its old name and its new name as the execution reads them (trimmed).
    void reserve(qsizetype rows);
    void add_row(int row, const QString &entry_name);
    void add_ticked_row(int row, const QString &entry_name, const QString &old_name, const QString &new_name);

    // The conflicts, by row.
    std::vector<NameConflict> find() const;

private:
    struct Holder {
        int row; // -1: an entry that is no row
        QString name;
    };
    struct Ticked {
        int row;
        QString entry_name;
        QString old_name;
        QString new_name;
    };
    QString key(const QString &name) const;
    std::optional<NameConflict> own_conflict(const Ticked &t) const;
    void resolve_chains(const std::vector<qsizetype> &waits_on, std::vector<std::optional<NameConflict>> &found) const;

    file_system::FolderRules rules_;
    QHash<QString, Holder> holders_; // by key: the entry that holds the name
    std::vector<Ticked> ticked_;
};
