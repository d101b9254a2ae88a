// The file-system unit on Windows: names are UTF-16 as the system keeps them (unpaired
// surrogates included), every call takes the \\?\ form of its path so that long paths and names
// that Win32 would otherwise rewrite (a trailing dot or space) reach the file system unchanged,
// and the rename is MoveFileExW without the replace flag.
#include "console.h"
#include "content_reader.h"
#include "file_system.h"
#include "file_system_internal.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <io.h>

#include <windows.h>

namespace file_system {

namespace {

QString windows_error_text(DWORD error)
{
    wchar_t *buffer = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    QString text = n ? QString::fromWCharArray(buffer, int(n)).trimmed() : QString();
    if (buffer)
        LocalFree(buffer);
    return QStringLiteral("[WinError %1] %2").arg(error).arg(text);
}

QString native(const QString &path)
{
    QString p = path;
    p.replace(u'/', u'\\');
    return p;
}

LPCWSTR wide(const QString &path) { return reinterpret_cast<LPCWSTR>(path.utf16()); }

// The \\?\ form of a path: the folder part made absolute and normal (separators, "." and ".."),
// the last name kept exactly as given.
QString extended_path(const QString &path)
{
    QString p = native(path);
    if (p.startsWith(QLatin1String("\\\\?\\")))
        return p;
    const qsizetype slash = p.lastIndexOf(u'\\');
    QString folder = slash < 0 ? QString() : p.left(slash + 1);
    const QString name = slash < 0 ? p : p.mid(slash + 1);
    if (folder.isEmpty())
        folder = QStringLiteral(".\\");
    const DWORD needed = GetFullPathNameW(wide(folder), 0, nullptr, nullptr);
    if (needed > 0) {
        QString full(qsizetype(needed), Qt::Uninitialized);
        const DWORD n = GetFullPathNameW(wide(folder), needed, reinterpret_cast<LPWSTR>(full.data()), nullptr);
        if (n > 0 && n < needed) {
            full.resize(n);
            folder = full;
        }
    }
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    if (folder.startsWith(QLatin1String("\\\\?\\")))
        return folder + name;
    if (folder.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + folder.mid(2) + name;
    return QStringLiteral("\\\\?\\") + folder + name;
}

qint64 to_epoch_seconds(const FILETIME &t)
{
    const qint64 ticks = (qint64(t.dwHighDateTime) << 32) | t.dwLowDateTime; // 100 ns since 1601
    const qint64 since_epoch = ticks - 116444736000000000LL;
    qint64 seconds = since_epoch / 10'000'000LL;
    if (since_epoch % 10'000'000LL < 0)
        --seconds; // whole seconds, rounded down before 1970 too
    return seconds;
}

bool is_link(DWORD attributes, DWORD reparse_tag)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (reparse_tag == IO_REPARSE_TAG_SYMLINK || reparse_tag == IO_REPARSE_TAG_MOUNT_POINT);
}

// Kind and times of what a symbolic link or junction points to; Other when it is broken.
void follow(const QString &extended, EntryInfo &info)
{
    info.kind = EntryKind::Other;
    info.modified.reset();
    info.created.reset();
    const HANDLE h = CreateFileW(wide(extended), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION data;
    if (GetFileInformationByHandle(h, &data)) {
        info.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
        info.modified = to_epoch_seconds(data.ftLastWriteTime);
        info.created = to_epoch_seconds(data.ftCreationTime);
    }
    CloseHandle(h);
}

// The entry's own attributes and times (a shortcut, .lnk, is a plain file); links followed.
EntryInfo info_from(const QString &extended, DWORD attributes, DWORD reparse_tag, const FILETIME &modified,
                    const FILETIME &created)
{
    EntryInfo info;
    if (is_link(attributes, reparse_tag)) {
        info.is_link = true;
        follow(extended, info);
        return info;
    }
    info.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
    info.modified = to_epoch_seconds(modified);
    info.created = to_epoch_seconds(created);
    return info;
}

// The reparse tag of an entry, for one that is a reparse point.
DWORD reparse_tag_of(const QString &extended)
{
    WIN32_FIND_DATAW data;
    const HANDLE h = FindFirstFileExW(wide(extended), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(h);
    return data.dwReserved0;
}

bool same_file(const QString &a, const QString &b)
{
    const auto id = [](const QString &path, BY_HANDLE_FILE_INFORMATION &data) {
        const HANDLE h = CreateFileW(wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        const bool ok = GetFileInformationByHandle(h, &data);
        CloseHandle(h);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION da, db;
    return id(a, da) && id(b, db) && da.dwVolumeSerialNumber == db.dwVolumeSerialNumber &&
           da.nFileIndexHigh == db.nFileIndexHigh && da.nFileIndexLow == db.nFileIndexLow;
}

} // namespace

std::optional<Failure> refusal(const QString &name)
{
    QString reason = portable_name_reason(name);
    if (reason.isEmpty())
        reason = windows_name_reason(name);
    if (reason.isEmpty())
        return std::nullopt;
    return Failure{Failure::Kind::NameRefused, reason};
}

QString current_directory()
{
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0)
        return QString();
    QString dir(qsizetype(needed), Qt::Uninitialized);
    const DWORD n = GetCurrentDirectoryW(needed, reinterpret_cast<LPWSTR>(dir.data()));
    if (n == 0 || n >= needed)
        return QString();
    dir.resize(n);
    if (dir.startsWith(QLatin1String("\\\\?\\UNC\\")))
        return QStringLiteral("\\\\") + dir.mid(8);
    if (dir.startsWith(QLatin1String("\\\\?\\")))
        return dir.mid(4);
    return dir;
}

namespace {

Failure listing_failure(DWORD error, const QString &folder)
{
    return {failure_kind(NativeError(error)), windows_error_text(error) + QStringLiteral(": '%1'").arg(native(folder))};
}

template <class OnEntry>
std::optional<Failure> find_entries(const QString &folder, OnEntry on_entry)
{
    const QString base = extended_path(join(folder, QStringLiteral("*")));
    WIN32_FIND_DATAW data;
    const HANDLE h =
        FindFirstFileExW(wide(base), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A drive's root has no "." and "..": when it is empty there is nothing to find at all.
        const DWORD attributes = GetFileAttributesW(wide(base.chopped(1)));
        if (error == ERROR_FILE_NOT_FOUND && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return std::nullopt;
        return listing_failure(error, folder);
    }
    const QString prefix = base.chopped(1);
    do {
        const QString n = QString::fromWCharArray(data.cFileName);
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            on_entry(n, prefix, data);
    } while (FindNextFileW(h, &data));
    const DWORD error = GetLastError();
    FindClose(h);
    if (error != ERROR_NO_MORE_FILES)
        return listing_failure(error, folder);
    return std::nullopt;
}

} // namespace

Listing list_names(const QString &folder)
{
    Listing result;
    result.failure = find_entries(
        folder, [&](const QString &name, const QString &, const WIN32_FIND_DATAW &) { result.names.append(name); });
    if (!result.ok())
        result.names.clear();
    return result;
}

EntryListing list_entries(const QString &folder)
{
    EntryListing result;
    if ((result.failure = refused_listing(folder)))
        return result;
    result.failure = find_entries(folder, [&](const QString &name, const QString &prefix, const WIN32_FIND_DATAW &d) {
        result.entries.push_back(
            {name, info_from(prefix + name, d.dwFileAttributes, d.dwReserved0, d.ftLastWriteTime, d.ftCreationTime)});
    });
    if (!result.ok())
        result.entries.clear();
    return result;
}

EntryInfo entry_info(const QString &path)
{
    const QString extended = extended_path(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide(extended), GetFileExInfoStandard, &data))
        return EntryInfo();
    const DWORD tag = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? reparse_tag_of(extended) : 0;
    return info_from(extended, data.dwFileAttributes, tag, data.ftLastWriteTime, data.ftCreationTime);
}

QString format_local_time(qint64 seconds)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds);
    if (!t.isValid() || !year_in_range(t.date().year()))
        return QString();
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool exists(const QString &path)
{
    // Links followed: a link whose target is gone does not exist.
    return entry_info(path).kind != EntryKind::Other;
}

bool has_entry(const QString &path)
{
    // The attributes of the name itself: a link or junction is not followed.
    return GetFileAttributesW(wide(extended_path(path))) != INVALID_FILE_ATTRIBUTES;
}

QString canonical_name(const QString &name) { return name; }

NativeError move_no_replace(const QString &from, const QString &to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move never replaces an entry.
    return MoveFileExW(wide(extended_path(from)), wide(extended_path(to)), 0) ? 0 : NativeError(GetLastError());
}

bool same_entry(const QString &a, const QString &b) { return same_file(extended_path(a), extended_path(b)); }

Failure::Kind failure_kind(NativeError error)
{
    switch (DWORD(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return Failure::Kind::Missing;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return Failure::Kind::Taken;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return Failure::Kind::TooLong;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return Failure::Kind::Denied;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY: return Failure::Kind::NameRefused;
    default: return Failure::Kind::Other;
    }
}

NativeError injected_failure() { return ERROR_IO_DEVICE; }

Failure move_failure(NativeError error, const QString &from, const QString &to)
{
    return {failure_kind(error),
            windows_error_text(DWORD(error)) + QStringLiteral(": '%1' -> '%2'").arg(native(from), native(to))};
}

namespace {

qint64 ticks_of(const FILETIME &t) { return qint64((quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime); }

// The identity of an open file: BY_HANDLE_FILE_INFORMATION has the size, the volume, the file
// index and the last write; FILE_BASIC_INFO the change time, which no program can set back.
std::optional<FileIdentity> identity_of(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION data;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandle(h, &data) || !GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic))
        return std::nullopt;
    return FileIdentity{qint64((quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow),
                        ticks_of(data.ftLastWriteTime) * 100, qint64(basic.ChangeTime.QuadPart) * 100,
                        quint64(data.dwVolumeSerialNumber), (quint64(data.nFileIndexHigh) << 32) | data.nFileIndexLow};
}

} // namespace

std::optional<FileIdentity> file_identity(const QString &path)
{
    const HANDLE h = CreateFileW(wide(extended_path(path)), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileIdentity> identity = identity_of(h);
    CloseHandle(h);
    return identity;
}

std::optional<NativePath> native_path(const QString &path) { return extended_path(path).toStdWString(); }

ContentReader::ContentReader(const QString &path, ReadBudget budget) : budget_(budget)
{
    clock_.start();
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open; the \\?\ form names a file
    // called CON as that file, never the device.
    const HANDLE h =
        CreateFileW(wide(extended_path(path)), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION data;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        return;
    }
    handle_ = reinterpret_cast<qintptr>(h);
    size_ = qint64((quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    open_ = true;
}

ContentReader::~ContentReader()
{
    if (mapping_)
        UnmapViewOfFile(mapping_);
    if (mapping_handle_)
        CloseHandle(reinterpret_cast<HANDLE>(mapping_handle_));
    if (open_)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

qint64 ContentReader::read_from_file(qint64 offset, char *buffer, qint64 length)
{
    qint64 filled = 0;
    while (filled < length) {
        OVERLAPPED at = {};
        const quint64 position = quint64(offset + filled);
        at.Offset = DWORD(position & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD(position >> 32);
        DWORD n = 0;
        const DWORD ask = DWORD(std::min<qint64>(length - filled, 1 << 30));
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer + filled, ask, &n, &at) || n == 0)
            break;
        filled += n;
    }
    return filled;
}

void *ContentReader::map_file()
{
    const HANDLE m = CreateFileMappingW(reinterpret_cast<HANDLE>(handle_), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!m)
        return nullptr;
    void *view = MapViewOfFile(m, FILE_MAP_READ, 0, 0, SIZE_T(size_));
    if (!view) {
        CloseHandle(m);
        return nullptr;
    }
    mapping_handle_ = reinterpret_cast<qintptr>(m);
    return view;
}

qsizetype name_max(const QString &folder)
{
    // The volume's root, from the folder's full path.
    QString root = extended_path(join(folder, QStringLiteral("x"))).chopped(1);
    const qsizetype drive = root.indexOf(u'\\', root.startsWith(QLatin1String("\\\\?\\UNC\\")) ? 8 : 4);
    const qsizetype share = root.startsWith(QLatin1String("\\\\?\\UNC\\")) ? root.indexOf(u'\\', drive + 1) : drive;
    if (share > 0)
        root = root.left(share + 1);
    DWORD max = 0;
    if (GetVolumeInformationW(wide(root), nullptr, 0, nullptr, &max, nullptr, nullptr, 0) && max > 0)
        return qsizetype(max);
    return 255;
}

qsizetype name_length(const QString &name) { return name.size(); }

void attach_parent_console()
{
    // A program of the GUI subsystem starts without standard output unless it was redirected.
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // Attaching made the console the standard handles; the C library's streams (Qt's own
    // messages) follow them. The echo writes characters (write_console_line), so the console's
    // code page, which is the user's and outlives the program, stays as it is.
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

bool write_console_line(const QString &line)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out == nullptr || out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode))
        return false;
    std::fflush(stdout); // what the C library holds comes first
    const QString text = line + QStringLiteral("\r\n");
    DWORD written = 0;
    WriteConsoleW(out, wide(text), DWORD(text.size()), &written, nullptr);
    return true;
}

bool open_shared_append(QFile &file, const QString &name, QString *error)
{
    // QFile's own share mode leaves out deletion, which would make the open log the one entry of
    // its folder that cannot be renamed.
    const HANDLE handle =
        CreateFileW(wide(extended_path(name)), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error)
            *error = windows_error_text(GetLastError());
        return false;
    }
    const int fd = _open_osfhandle(intptr_t(handle), _O_APPEND | _O_BINARY | _O_WRONLY);
    if (fd < 0) {
        CloseHandle(handle);
        if (error)
            *error = windows_error_text(ERROR_INVALID_HANDLE);
        return false;
    }
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace testing {
void set_atomic_rename_unsupported(bool) {}
} // namespace testing

} // namespace file_system
