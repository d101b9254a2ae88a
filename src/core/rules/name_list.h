// The list of the "名单" page, read once a preview: its entries, what is wrong with it, and which
// entry names a row. Entries are trimmed; blank lines are skipped (and counted). By order the
// entries are taken one a ticked row; by original name each line's first column is matched
// against a row's whole name, failing that its stem (a roster of student numbers matches
// "2023001.jpg"), by one hash look-up a row. The entries are views into the list's text, which
// the reading keeps; the last list read is kept too, so that the check before a preview and the
// preview itself read a list of 100,000 lines once.
#pragma once

#include "rename_request.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

class NameList {
public:
    explicit NameList(const ListParams &params);

    // Why the list cannot be previewed, as the "警告" box says it: a line of two columns in order
    // mode, a line of one column or an original name twice in name mode. None when it can be.
    std::optional<QString> warning() const { return read_->warning; }

    // The entries (lines that are not blank), and the blank lines skipped.
    int entries() const { return int(read_->entries.size()); }
    int blank_lines() const { return read_->blank_lines; }

    // By order: the entry for the `index`-th ticked row (from 0), or none past the list's end.
    std::optional<QStringView> entry_at(int index);
    // By original name: the new name for the row of this whole name (its stem and extension, as
    // the rules read them) and this stem, or none.
    std::optional<QStringView> entry_for(const QString &whole_name, const QString &stem);
    // The entries no row took (by order: those after the last ticked row).
    int unused() const;
    // The rows that found no entry, and those that found one.
    int missing() const { return missing_; }
    int matched() const { return matched_; }

    // What reading a list gives, shared by the lists of the same text.
    struct Entry {
        int line; // 1-based, as the user counts the text box's lines
        QStringView original;
        QStringView new_name;
    };
    struct Read {
        QString text; // what the views see
        bool by_name = false;
        std::vector<Entry> entries;
        QHash<QStringView, int> by_original; // original name -> its entry
        int blank_lines = 0;
        std::optional<QString> warning;
    };

private:
    std::shared_ptr<const Read> read_;
    std::vector<bool> used_;
    int missing_ = 0;
    int matched_ = 0;
};
