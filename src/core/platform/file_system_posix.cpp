// The file-system unit on Linux and macOS: names are bytes (see file_system.h for their QString
// form), the rename is renameat2(RENAME_NOREPLACE) / renamex_np(RENAME_EXCL), and where the file
// system refuses those, a rename over a placeholder that reserved the target name first. The
// names' bytes and their QString form: file_system_posix_names.cpp.
#include "console.h"
#include "content_reader.h"
#include "file_system.h"
#include "file_system_internal.h"
#include "text_rules.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_system {

namespace {

bool atomic_rename_unsupported = false;

QString errno_text(int error, const QString &path)
{
    return QStringLiteral("[Errno %1] %2: '%3'").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)), path);
}

// Not errnos: the file system cannot rename this folder without losing what it holds; a name
// holds a character that no byte sequence stands for.
constexpr int folder_contents_at_risk = -1;
constexpr int name_not_encodable = -2;

QString errno_text(int error, const QString &from, const QString &to)
{
    if (error == folder_contents_at_risk)
        return QStringLiteral("此文件系统重命名非空文件夹会丢失其中的内容，未重命名: '%1' -> '%2'").arg(from, to);
    return QStringLiteral("[Errno %1] %2: '%3' -> '%4'")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(error)), from, to);
}

QString unencodable_text(const QString &path)
{
    return QStringLiteral("名称“%1”包含无法编码为文件名的字符").arg(displayable(path));
}

Failure errno_failure(int error, const QString &path) { return {failure_kind(error), errno_text(error, path)}; }

} // namespace

QString current_directory()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        if (::getcwd(buffer.data(), size_t(buffer.size())))
            return decode_name(QByteArrayView(buffer.constData(), qsizetype(std::strlen(buffer.constData()))));
        if (errno != ERANGE)
            return QString();
        buffer.resize(buffer.size() * 2);
    }
}

Listing list_names(const QString &folder)
{
    Listing result;
    const std::optional<QByteArray> path = encode_name(folder);
    if (!path) {
        result.failure = Failure{Failure::Kind::NameRefused, unencodable_text(folder)};
        return result;
    }
    DIR *dir = ::opendir(path->constData());
    if (!dir) {
        result.failure = errno_failure(errno, folder);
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
        result.names.append(decode_name(QByteArrayView(n, qsizetype(std::strlen(n)))));
    }
    ::closedir(dir);
    if (error != 0) {
        result.names.clear();
        result.failure = errno_failure(error, folder);
    }
    return result;
}

EntryListing list_entries(const QString &folder)
{
    EntryListing result;
    if ((result.failure = refused_listing(folder)))
        return result;
    Listing listing = list_names(folder);
    result.failure = listing.failure;
    result.entries.reserve(std::size_t(listing.names.size()));
    for (QString &name : listing.names) {
        EntryInfo info = entry_info(join(folder, name));
        result.entries.push_back({std::move(name), info});
    }
    return result;
}

namespace {

EntryKind kind_of(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

} // namespace

EntryInfo entry_info(const QString &path)
{
    EntryInfo info;
    const std::optional<QByteArray> p = encode_name(path);
    if (!p)
        return info;
#if defined(STATX_BTIME)
    // The entry itself first: for all but links that one call is the answer.
    struct statx sx;
    const unsigned mask = STATX_TYPE | STATX_MTIME | STATX_BTIME;
    if (::statx(AT_FDCWD, p->constData(), AT_SYMLINK_NOFOLLOW, mask, &sx) != 0)
        return info;
    if (S_ISLNK(sx.stx_mode)) {
        info.is_link = true;
        if (::statx(AT_FDCWD, p->constData(), 0, mask, &sx) != 0)
            return info;
    }
    info.kind = kind_of(sx.stx_mode);
    if (sx.stx_mask & STATX_MTIME)
        info.modified = sx.stx_mtime.tv_sec;
    if (sx.stx_mask & STATX_BTIME)
        info.created = sx.stx_btime.tv_sec;
#else
    struct stat st;
    if (::lstat(p->constData(), &st) != 0)
        return info;
    if (S_ISLNK(st.st_mode)) {
        info.is_link = true;
        if (::stat(p->constData(), &st) != 0)
            return info;
    }
    info.kind = kind_of(st.st_mode);
    info.modified = st.st_mtime;
#if defined(Q_OS_DARWIN)
    info.created = st.st_birthtimespec.tv_sec;
#endif
#endif
    return info;
}

QString format_local_time(qint64 seconds)
{
    // Seconds far outside the years 1..9999 give years that overflow tm_year + 1900.
    constexpr qint64 bound = 400'000'000'000; // about the year 14,700
    const time_t t = time_t(seconds);
    struct tm local;
    if (seconds < -bound || seconds > bound || qint64(t) != seconds || !::localtime_r(&t, &local) ||
        !year_in_range(local.tm_year + 1900))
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
    const std::optional<QByteArray> p = encode_name(path);
    struct stat st;
    return p && ::stat(p->constData(), &st) == 0;
}

bool has_entry(const QString &path)
{
    const std::optional<QByteArray> p = encode_name(path);
    struct stat st;
    return p && ::lstat(p->constData(), &st) == 0;
}

QString canonical_name(const QString &name)
{
    if (!text_rules::has_lone_surrogate(name))
        return name;
    const std::optional<QByteArray> bytes = encode_name(name);
    return bytes ? decode_name(*bytes) : name;
}

namespace {

bool same_inode(const QByteArray &a, const QByteArray &b)
{
    struct stat sa, sb;
    return ::lstat(a.constData(), &sa) == 0 && ::lstat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Whether a folder holds no entry; false when it cannot be read.
bool folder_is_empty(const QByteArray &path)
{
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return false;
    bool empty = true;
    while (const dirent *entry = ::readdir(dir)) {
        const char *n = entry->d_name;
        if (!(n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))) {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

// A folder moved where the file system refuses to rename it onto the placeholder folder, which
// POSIX file systems allow. The one seen doing so, fusefat, also loses everything inside a folder
// that it renames, so only an empty folder is renamed there. The name is tested once more right
// before a plain rename: a plain rename never replaces a file or a folder that holds anything, so
// only an empty folder made by another program between the test and the rename could be replaced,
// and the file systems that lead here refuse even that.
int rename_folder_if_absent(const QByteArray &from, const QByteArray &to)
{
    if (!folder_is_empty(from))
        return folder_contents_at_risk;
    struct stat st;
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Whether the name still holds the empty file that `fd` was opened on when it was made.
bool is_empty_placeholder(int fd, const QByteArray &name, const struct stat &made)
{
    struct stat now, named;
    return ::fstat(fd, &now) == 0 && now.st_size == 0 && ::lstat(name.constData(), &named) == 0 &&
           named.st_dev == made.st_dev && named.st_ino == made.st_ino && named.st_size == 0;
}

// A folder renamed over an empty folder made as its placeholder. A plain rename replaces a folder
// only while it is empty, so another program's files put into the placeholder are never lost.
int rename_over_placeholder_folder(const QByteArray &from, const QByteArray &to)
{
    if (::mkdir(to.constData(), 0700) != 0)
        return errno;
    if (placeholder_hook())
        placeholder_hook()(decode_name(to));
    if (::rename(from.constData(), to.constData()) == 0)
        return 0;
    const int e = errno;
    ::rmdir(to.constData());
    if (e == EPERM || e == EEXIST || e == ENOTEMPTY || e == EISDIR)
        return rename_folder_if_absent(from, to);
    return e;
}

// For file systems without an atomic no-replace rename. A file moves by a hard link, which fails
// when the name is taken, and then loses its old name. Where there are no hard links, and for
// folders, the target name is reserved first by creating it exclusively (an empty file, or an
// empty folder for a folder), and the entry is renamed over that placeholder, which is removed
// again when the rename fails. 0 on success, else the errno of the refusal.
int rename_over_placeholder(const QByteArray &from, const QByteArray &to)
{
    struct stat st;
    if (::lstat(from.constData(), &st) != 0)
        return errno;
    const bool folder = S_ISDIR(st.st_mode);
    if (!folder && !atomic_rename_unsupported) {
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
    if (folder)
        return rename_over_placeholder_folder(from, to);
    const int placeholder = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (placeholder < 0)
        return errno;
    struct stat made;
    const bool known = ::fstat(placeholder, &made) == 0;
    if (placeholder_hook())
        placeholder_hook()(decode_name(to));
    // Another program may have written into the placeholder, or put a file of its own in its
    // place, since it was made: renaming over it would lose that file. So the rename goes ahead
    // only while the name still holds the empty file made here, and a placeholder that is no
    // longer that is left alone. What remains is the moment between this test and the rename.
    int error = EEXIST;
    if (known && is_empty_placeholder(placeholder, to, made))
        error = ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (error != 0 && known && is_empty_placeholder(placeholder, to, made))
        ::unlink(to.constData());
    ::close(placeholder);
    return error;
}

// 0 on success, else the errno of the refusal.
int rename_exclusive_step(const QByteArray &from, const QByteArray &to)
{
    if (!atomic_rename_unsupported) {
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
#elif defined(Q_OS_DARWIN)
        if (::renamex_np(from.constData(), to.constData(), RENAME_EXCL) == 0)
            return 0;
        if (errno != ENOTSUP && errno != EINVAL)
            return errno;
#endif
    }
    return rename_over_placeholder(from, to);
}

} // namespace

NativeError move_no_replace(const QString &from, const QString &to)
{
    const std::optional<QByteArray> f = encode_name(from);
    const std::optional<QByteArray> t = encode_name(to);
    if (!f || !t)
        return name_not_encodable;
    return rename_exclusive_step(*f, *t);
}

bool same_entry(const QString &a, const QString &b)
{
    const std::optional<QByteArray> x = encode_name(a);
    const std::optional<QByteArray> y = encode_name(b);
    return x && y && same_inode(*x, *y);
}

Failure::Kind failure_kind(NativeError error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return Failure::Kind::Missing;
    case EEXIST:
    case ENOTEMPTY: return Failure::Kind::Taken;
    case ENAMETOOLONG: return Failure::Kind::TooLong;
    case EACCES:
    case EPERM:
    case EROFS: return Failure::Kind::Denied;
    case EINVAL:
    case EILSEQ:
    case name_not_encodable: return Failure::Kind::NameRefused;
    default: return Failure::Kind::Other;
    }
}

NativeError injected_failure() { return EIO; }

Failure move_failure(NativeError error, const QString &from, const QString &to)
{
    if (error == name_not_encodable)
        return {Failure::Kind::NameRefused, unencodable_text(encode_name(from) ? to : from)};
    return {failure_kind(error), errno_text(int(error), from, to)};
}

std::optional<FileIdentity> file_identity(const QString &path)
{
    const std::optional<QByteArray> p = encode_name(path);
    struct stat st;
    if (!p || ::stat(p->constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                        qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec, quint64(st.st_dev),
                        quint64(st.st_ino)};
}

std::optional<NativePath> native_path(const QString &path)
{
    const std::optional<QByteArray> p = encode_name(path);
    if (!p)
        return std::nullopt;
    return p->toStdString();
}

ContentReader::ContentReader(const QString &path, ReadBudget budget) : budget_(budget)
{
    clock_.start();
    const std::optional<QByteArray> p = encode_name(path);
    struct stat named;
    // Only a regular file is opened at all: opening a device can have effects of its own.
    if (!p || ::stat(p->constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    // Non-blocking: should a FIFO take the file's place before the open, the open returns at once.
    const int fd = ::open(p->constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino) {
        ::close(fd);
        return;
    }
    handle_ = fd;
    size_ = qint64(opened.st_size);
    open_ = true;
}

ContentReader::~ContentReader()
{
    if (mapping_)
        ::munmap(mapping_, size_t(size_));
    if (open_)
        ::close(int(handle_));
}

qint64 ContentReader::read_from_file(qint64 offset, char *buffer, qint64 length)
{
    qint64 filled = 0;
    while (filled < length) {
        const ssize_t n = ::pread(int(handle_), buffer + filled, size_t(length - filled), off_t(offset + filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        filled += n;
    }
    return filled;
}

void *ContentReader::map_file()
{
    if (qint64(size_t(size_)) != size_)
        return nullptr;
    void *m = ::mmap(nullptr, size_t(size_), PROT_READ, MAP_PRIVATE, int(handle_), 0);
    return m == MAP_FAILED ? nullptr : m;
}

void attach_parent_console() {}

bool write_console_line(const QString &) { return false; }

bool open_shared_append(QFile &file, const QString &name, QString *error)
{
    file.setFileName(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

namespace testing {
void set_atomic_rename_unsupported(bool unsupported) { atomic_rename_unsupported = unsupported; }
} // namespace testing

} // namespace file_system
