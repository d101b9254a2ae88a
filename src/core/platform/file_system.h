// The program's only contact with the platform's file-system calls: listing a folder in one go,
// reading an entry's kind and times, testing existence, and the rename that never replaces. The
// same unit also reads what files hold (content_reader.h) and writes to the console and the run
// log's file (console.h); its platform calls are in file_system_posix.cpp and _windows.cpp.
//
// Names are QStrings that hold the entry's real name losslessly. On Windows that is the UTF-16
// name itself, unpaired surrogates included. On POSIX systems a name is bytes: valid UTF-8 is
// decoded, and every byte that is not part of valid UTF-8 becomes the lone surrogate U+DC80 +
// (byte - 0x80), which encodes back to that byte (the scheme Python calls "surrogateescape").
// So a row always names exactly the entry it was listed from. file_system.cpp holds what both
// platforms share; file_system_posix.cpp and file_system_windows.cpp hold the platform calls.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace file_system {

enum class EntryKind { File, Folder, Other };

struct EntryInfo {
    EntryKind kind = EntryKind::Other; // links followed; a broken link is Other
    bool is_link = false;              // the entry itself is a symbolic link (or a junction)
    std::optional<qint64> modified;    // seconds since the epoch; empty when it cannot be read
    std::optional<qint64> created;     // empty where the file system keeps no creation time
};

// A file-system call that failed, or a name refused before any call is made: its kind, which
// the program decides by, and the text a user reads: the system's own words for a failed call (its
// error number, message and the paths it named), the program's reason for a name it refuses.
struct Failure {
    enum class Kind {
        Missing,     // the entry or its folder is not there
        Taken,       // the new name is another entry's
        NameRefused, // a name the file system or the program does not take
        TooLong,     // a name or a path longer than the file system takes
        Denied,      // no right to it, or the file system is read-only
        Other,
    };
    Kind kind = Kind::Other;
    QString text;
};
// The failure as the program words it in Chinese where it speaks for itself (a path from the
// command line that cannot be opened), the system's text after it; the status column and the run
// log show the text alone, as they always have.
QString chinese_text(const Failure &failure);

struct Listing {
    QStringList names; // every entry but "." and "..", hidden ones included, unsorted
    std::optional<Failure> failure;
    bool ok() const { return !failure; }
};

// All entry names of `folder` in one go.
Listing list_names(const QString &folder);

struct Entry {
    QString name;
    EntryInfo info;
};

struct EntryListing {
    std::vector<Entry> entries; // as list_names, each with its kind and times
    std::optional<Failure> failure;
    bool ok() const { return !failure; }
};

// All entries of `folder` with their kinds and times (on Windows from the listing itself).
EntryListing list_entries(const QString &folder);

// How a folder's file system compares and bounds names: whether it ignores letter case (Windows,
// FAT and exFAT, also through FUSE), and the longest name it takes, counted as name_length counts.
struct FolderRules {
    bool ignores_case = false;
    qsizetype name_max = 255;
};
// Found by asking the folder: its system's limit, and whether one of its `entries` is found again
// with its letter case changed. Where no name has letters to change, the platform's usual rule.
FolderRules folder_rules(const QString &folder, const std::vector<Entry> &entries);
// A name as the folder's file system compares names: each character folded to one case where it
// ignores case, else as it is. Two names are the same name there when these are equal.
QString compared_name(QStringView name, const FolderRules &rules);
// A name longer than the folder's file system takes: a failure of kind TooLong saying so.
std::optional<Failure> length_refusal(const QString &name, const FolderRules &rules);
// A name's length as the file system counts it: UTF-8 bytes on POSIX systems (the bytes a name
// that is not UTF-8 keeps), UTF-16 units on Windows.
qsizetype name_length(const QString &name);

// Kind and times of one entry, following links.
EntryInfo entry_info(const QString &path);

// What tells that a file's content may have changed: its size, its modification time and the
// time its entry last changed (which no program can set back), and which file it is (device and
// inode on POSIX systems, volume and file ID on Windows), links followed. A file rewritten at the
// same size with its modification time put back, or another file moved into its name, differs.
struct FileIdentity {
    qint64 size = 0;
    qint64 modified_ns = 0;
    qint64 changed_ns = 0;
    quint64 volume = 0;
    quint64 file_id = 0;
    bool operator==(const FileIdentity &) const = default;
};
// Empty when the entry cannot be read.
std::optional<FileIdentity> file_identity(const QString &path);

// "YYYY-MM-DD HH:MM:SS" in local time, or an empty text when the time cannot be converted or
// its year lies outside 1..9999.
QString format_local_time(qint64 seconds);

// Whether a path names an existing entry (links followed: a broken link does not exist).
bool exists(const QString &path);

// Whether the folder holds an entry of this name, whatever it is: a link is not followed, so a
// dangling link or a link loop counts as an entry.
bool has_entry(const QString &path);

// What the caller knows of the new name when it asks for a rename.
enum class TargetName {
    Unknown,
    // The folder's listing (kept in step with the caller's renames) holds the old name exactly and
    // no entry of exactly the new name: an entry found at the new name is the entry itself, found
    // under another letter case.
    NotListed,
};

// Renames `old_path` to `new_path` inside one folder and never replaces an existing entry.
// A change of letter case alone succeeds on file systems that ignore case, also where every
// spelling of a name gets its own inode number (FAT and exFAT through FUSE).
// Nothing on success; a failure of kind Taken when the new name was taken (by an entry another
// program made, say).
std::optional<Failure> rename_no_replace(const QString &old_path, const QString &new_path,
                                         TargetName target = TargetName::Unknown);

// The form in which a listing names the entry that `name` would name: on POSIX systems escaped
// bytes that together are valid UTF-8 become the characters they encode ("\xc3\xa9" is "é").
// A name that cannot be encoded, and every name on Windows, is returned as it is.
QString canonical_name(const QString &name);

// Why `name` cannot name an entry inside its folder on this platform (a path separator, ".",
// "..", a NUL, a character the system cannot store in a name): a failure of kind NameRefused with
// the reason; nothing when it can.
std::optional<Failure> refusal(const QString &name);

// Why Windows cannot store `name` as it stands: a character it forbids in names (< > : " / \ | ?
// * and U+0001..U+001F), a reserved device name (CON, CONIN$, CONOUT$, PRN, AUX, NUL, COM1..COM9,
// LPT1..LPT9, with or without extension), or a trailing dot or space, which Windows would silently drop.
// Empty when it can. Pure text rules, the same on every platform; the rename uses them on Windows.
QString windows_name_reason(const QString &name);

// Writes `bytes` as the file at `path`, whole or not at all (a file there before is replaced only
// once the new one is complete): the failure, or none.
std::optional<Failure> write_whole(const QString &path, const QByteArray &bytes);

// The folder's native path joined with a name.
QString join(const QString &folder, const QString &name);
// Whether `path` is `folder` or lies under it (by the platform's separators).
bool is_within(const QString &path, const QString &folder);

// The process's working directory, in the native form of separators.
QString current_directory();

// `text` with every unpaired surrogate shown as U+FFFD, for display only.
QString displayable(const QString &text);

// Whether a path that shows U+FFFD may stand for another entry: some folder on the way holds,
// beside the name shown, an entry whose name is not valid Unicode but is shown the same. A path
// that a dialog returned in such a case may name the look-alike instead of the entry chosen.
bool has_look_alike(const QString &path);

#if !defined(_WIN32)
// The lossless conversions between a POSIX name (bytes) and its QString form described above.
QString decode_name(QByteArrayView bytes);
// Empty when `name` holds a character that no byte sequence stands for (an unpaired surrogate
// outside U+DC80..U+DCFF).
std::optional<QByteArray> encode_name(const QString &name);
#endif

namespace testing {
// Makes the rename behave as on a file system that refuses the atomic no-replace rename and
// hard links (FAT, exFAT, many network and FUSE file systems), so that its fallback runs.
void set_atomic_rename_unsupported(bool unsupported);
// After `count` more successful rename steps, every further step fails with an I/O error;
// a negative count turns this off.
void fail_renames_after(int count);
// Called with the path of each placeholder that the fallback rename makes, right after making
// it: another program's write into it, or its replacement, in the moment before the rename.
void on_placeholder_made(std::function<void(const QString &placeholder)> hook);
// Called before each rename step with its two paths: another program that takes the new name
// between the program's own test and the rename.
void before_each_move(std::function<void(const QString &from, const QString &to)> hook);
// A listing of a folder for which `refused` answers true fails with "permission denied", as a
// folder the user may not read does (the tests run as root, whom no permission stops); none: off.
void refuse_listing(std::function<bool(const QString &folder)> refused);
} // namespace testing

} // namespace file_system
