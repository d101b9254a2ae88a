// The file-system unit on Windows: names are UTF-16 as the system keeps them, and the rename is
// MoveFileExW without the replace flag.
#include "file_system.h"
#include "file_system_internal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace file_system {

namespace {

// The system allocates the message buffer, which must go back through LocalFree. Inserts are
// ignored because no arguments are passed for them. When the system has no text for the code, the
// number in brackets still identifies the error.
QString windows_error_text(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = n ? QString::fromWCharArray(buffer, int(n)).trimmed() : QString();
    if (buffer)
        LocalFree(buffer);
    return QStringLiteral("[WinError %1] %2").arg(error).arg(text);
}

} // namespace

QString unsafe_name_reason(const QString &name) { return portable_name_reason(name); }

QString current_directory() { return QDir::toNativeSeparators(QDir::currentPath()); }

Listing list_names(const QString &folder)
{
    Listing result;
    WIN32_FIND_DATAW data;
    // An empty folder gives the bare pattern "*", which lists the current directory.
    const QString pattern = QDir::toNativeSeparators(join(folder, QStringLiteral("*")));
    // The basic level leaves out the short 8.3 names, which are not used here, and the large fetch
    // reads more entries per query.
    HANDLE h = FindFirstFileExW(reinterpret_cast<LPCWSTR>(pattern.utf16()), FindExInfoBasic, &data,
                                FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h == INVALID_HANDLE_VALUE) {
        result.error = windows_error_text(GetLastError()) + QStringLiteral(": '%1'").arg(folder);
        return result;
    }
    do {
        const QString n = QString::fromWCharArray(data.cFileName);
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            result.names.append(n);
    } while (FindNextFileW(h, &data));
    // Read before FindClose, which may overwrite the thread's last error.
    const DWORD error = GetLastError();
    FindClose(h);
    // FindNextFileW returns false both at the end and on a failure. After a failure the names
    // gathered so far are dropped, so part of a folder is not taken for the whole.
    if (error != ERROR_NO_MORE_FILES) {
        result.names.clear();
        result.error = windows_error_text(error) + QStringLiteral(": '%1'").arg(folder);
    }
    return result;
}

EntryInfo entry_info(const QString &path)
{
    EntryInfo info;
    const QFileInfo fi(path);
    info.is_link = fi.isSymLink();
    if (fi.isFile())
        info.kind = EntryKind::File;
    else if (fi.isDir())
        info.kind = EntryKind::Folder;
    else
        return info;
    // Reached only for files and folders; for the kind Other both times stay empty. Each time is
    // set on its own, so a missing creation time does not hide the modified time.
    const QDateTime m = fi.lastModified();
    const QDateTime c = fi.birthTime();
    if (m.isValid())
        info.modified = m.toSecsSinceEpoch();
    if (c.isValid())
        info.created = c.toSecsSinceEpoch();
    return info;
}

QString format_local_time(qint64 seconds)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds);
    // The year is judged in local time, as it would be shown.
    if (!t.isValid() || !year_in_range(t.date().year()))
        return QString();
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool exists(const QString &path) { return QFileInfo::exists(path); }

QString rename_no_replace(const QString &old_path, const QString &new_path)
{
    // Flags of 0 also leave out MOVEFILE_COPY_ALLOWED, so a move to another volume fails instead
    // of turning into a copy.
    const QString from = QDir::toNativeSeparators(old_path);
    const QString to = QDir::toNativeSeparators(new_path);
    // Without MOVEFILE_REPLACE_EXISTING the move never replaces; a change of case alone succeeds.
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()), 0))
        return QString();
    // One arg() call fills in both paths, so a "%2" inside the old path stays as it is.
    return windows_error_text(GetLastError()) + QStringLiteral(": '%1' -> '%2'").arg(old_path, new_path);
}

namespace testing {
// Both switches do nothing here: the rename is a single system call with no fallback to exercise.
void set_atomic_rename_unsupported(bool) {}
void fail_renames_after(int) {}
} // namespace testing

} // namespace file_system
