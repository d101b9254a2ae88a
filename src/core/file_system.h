// The program's only contact with the platform's file-system calls: listing a folder in one go,
// reading an entry's kind and times, testing existence, and the rename that never replaces.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace file_system {

enum class EntryKind { File, Folder, Other };

struct EntryInfo {
    EntryKind kind = EntryKind::Other; // links followed; a broken link is Other
    std::optional<qint64> modified; // seconds since the epoch; empty when it cannot be read
    std::optional<qint64> created;  // empty where the file system keeps no creation time
};

struct Listing {
    QStringList names; // every entry but "." and "..", hidden ones included, unsorted
    QString error;     // the system's error text; empty on success
    bool ok() const { return error.isEmpty(); }
};

// All entry names of `folder` in one go.
Listing list_names(const QString &folder);

// Kind and times of one entry, following links.
EntryInfo entry_info(const QString &path);

// "YYYY-MM-DD HH:MM:SS" in local time, or an empty text when the time cannot be converted.
QString format_local_time(qint64 seconds);

// Whether a path names an existing entry (links followed: a broken link does not exist).
bool exists(const QString &path);

// Renames `old_path` to `new_path` inside one folder and never replaces an existing entry.
// A change of letter case alone succeeds on file systems that ignore case.
// Returns the system's error text, or an empty text on success.
QString rename_no_replace(const QString &old_path, const QString &new_path);

// Why `name` cannot name an entry inside its folder (a path separator, ".", "..", a NUL), or an
// empty text when it can.
QString unsafe_name_reason(const QString &name);

// The folder's native path joined with a name.
QString join(const QString &folder, const QString &name);

} // namespace file_system
