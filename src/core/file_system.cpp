#include "file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace file_system {

namespace {

#if !defined(Q_OS_WIN)
QString errno_text(int error, const QString &path)
{
    return QStringLiteral("[Errno %1] %2: '%3'")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(error)), path);
}

QString errno_text(int error, const QString &from, const QString &to)
{
    return QStringLiteral("[Errno %1] %2: '%3' -> '%4'")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(error)), from, to);
}

#else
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
#endif

} // namespace

QString join(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    const QChar last = folder.back();
    if (last == u'/' || last == QDir::separator())
        return folder + name;
    return folder + QDir::separator() + name;
}

QString unsafe_name_reason(const QString &name)
{
    if (name.contains(u'/') || (QDir::separator() == u'\\' && name.contains(u'\\')))
        return QStringLiteral("新名称“%1”包含路径分隔符，不能移出所在文件夹").arg(name);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("新名称“%1”是保留名称").arg(name);
    if (name.contains(QChar(u'\0')))
        return QStringLiteral("新名称包含空字符");
    return QString();
}

#if !defined(Q_OS_WIN)

Listing list_names(const QString &folder)
{
    Listing result;
    const QByteArray path = QFile::encodeName(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir) {
        result.error = errno_text(errno, folder);
        return result;
    }
    int error = 0;
    for (;;) {
        // Only readdir's own errno counts; the work between two calls may set it too.
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        const char *n = entry->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        result.names.append(QFile::decodeName(n));
    }
    ::closedir(dir);
    if (error != 0) {
        result.names.clear();
        result.error = errno_text(error, folder);
    }
    return result;
}

EntryInfo entry_info(const QString &path)
{
    EntryInfo info;
    const QByteArray p = QFile::encodeName(path);
#if defined(STATX_BTIME)
    struct statx sx;
    if (::statx(AT_FDCWD, p.constData(), 0, STATX_TYPE | STATX_MTIME | STATX_BTIME, &sx) != 0)
        return info;
    if (S_ISREG(sx.stx_mode))
        info.kind = EntryKind::File;
    else if (S_ISDIR(sx.stx_mode))
        info.kind = EntryKind::Folder;
    if (sx.stx_mask & STATX_MTIME)
        info.modified = sx.stx_mtime.tv_sec;
    if (sx.stx_mask & STATX_BTIME)
        info.created = sx.stx_btime.tv_sec;
#else
    struct stat st;
    if (::stat(p.constData(), &st) != 0)
        return info;
    if (S_ISREG(st.st_mode))
        info.kind = EntryKind::File;
    else if (S_ISDIR(st.st_mode))
        info.kind = EntryKind::Folder;
    info.modified = st.st_mtime;
#if defined(Q_OS_DARWIN)
    info.created = st.st_birthtimespec.tv_sec;
#endif
#endif
    return info;
}

QString format_local_time(qint64 seconds)
{
    const time_t t = time_t(seconds);
    struct tm local;
    if (qint64(t) != seconds || !::localtime_r(&t, &local) || local.tm_year + 1900 > 9999 || local.tm_year + 1900 < 0)
        return QString();
    // Written by hand: this runs twice for every listed entry.
    char16_t buffer[19];
    const auto put = [&buffer](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            buffer[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, local.tm_year + 1900, 4);
    buffer[4] = u'-';
    put(5, local.tm_mon + 1, 2);
    buffer[7] = u'-';
    put(8, local.tm_mday, 2);
    buffer[10] = u' ';
    put(11, local.tm_hour, 2);
    buffer[13] = u':';
    put(14, local.tm_min, 2);
    buffer[16] = u':';
    put(17, local.tm_sec, 2);
    return QString(reinterpret_cast<const QChar *>(buffer), 19);
}

bool exists(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

namespace {

bool same_entry(const QByteArray &a, const QByteArray &b)
{
    struct stat sa, sb;
    return ::lstat(a.constData(), &sa) == 0 && ::lstat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// 0 on success, else the errno of the refusal.
int rename_exclusive(const QByteArray &from, const QByteArray &to)
{
#if defined(Q_OS_LINUX)
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // The file system refuses the flag. A file moves by a hard link, which fails when the
    // name is taken, and then loses its old name. A folder cannot be linked: an existence
    // test just before a plain rename is the one path that is not atomic.
    struct stat st;
    if (::lstat(from.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0)
                return 0;
            const int e = errno;
            ::unlink(to.constData());
            return e;
        }
        if (errno == EEXIST)
            return EEXIST;
    }
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
#elif defined(Q_OS_DARWIN)
    return ::renamex_np(from.constData(), to.constData(), RENAME_EXCL) == 0 ? 0 : errno;
#else
    struct stat st;
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
#endif
}

} // namespace

QString rename_no_replace(const QString &old_path, const QString &new_path)
{
    const QByteArray from = QFile::encodeName(old_path);
    const QByteArray to = QFile::encodeName(new_path);
    const int error = rename_exclusive(from, to);
    if (error == 0)
        return QString();
    // On a file system that ignores case, the new name can resolve to the entry itself.
    // Such a rename changes letter case only; it goes through a unique name in the same folder.
    if (error == EEXIST && old_path.compare(new_path, Qt::CaseInsensitive) == 0 && same_entry(from, to)) {
        const QFileInfo info(old_path);
        const QString temp = join(info.path(), QStringLiteral(".rename-%1.tmp")
                                                   .arg(QUuid::createUuid().toString(QUuid::Id128)));
        const QByteArray tmp = QFile::encodeName(temp);
        if (const int e = rename_exclusive(from, tmp); e != 0)
            return errno_text(e, old_path, new_path);
        if (const int e = rename_exclusive(tmp, to); e != 0) {
            rename_exclusive(tmp, from);
            return errno_text(e, old_path, new_path);
        }
        return QString();
    }
    return errno_text(error, old_path, new_path);
}

#else // Windows

Listing list_names(const QString &folder)
{
    Listing result;
    WIN32_FIND_DATAW data;
    const QString pattern = QDir::toNativeSeparators(join(folder, QStringLiteral("*")));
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
    const DWORD error = GetLastError();
    FindClose(h);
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
    if (fi.isFile())
        info.kind = EntryKind::File;
    else if (fi.isDir())
        info.kind = EntryKind::Folder;
    else
        return info;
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
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

bool exists(const QString &path) { return QFileInfo::exists(path); }

QString rename_no_replace(const QString &old_path, const QString &new_path)
{
    const QString from = QDir::toNativeSeparators(old_path);
    const QString to = QDir::toNativeSeparators(new_path);
    // Without MOVEFILE_REPLACE_EXISTING the move never replaces; a change of case alone succeeds.
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()), 0))
        return QString();
    return windows_error_text(GetLastError()) + QStringLiteral(": '%1' -> '%2'").arg(old_path, new_path);
}

#endif

} // namespace file_system
