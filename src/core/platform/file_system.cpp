/*
 * Holds the platform-neutral half of the file-system unit: path joining, name rules, budgeted
 * reading, case-aware name comparison and the rename that never replaces. Each of these does the
 * deciding here and leaves the system calls to primitives that the platform files define, such as
 * move_no_replace, list_names and read_from_file. A rename tries one direct move and takes a
 * detour through a temporary name only when a change of letter case collides with the entry
 * itself. The test hooks and the failure countdown are process-wide state, so a test that sets one
 * must also turn it off.
 */
#include "file_system.h"
#include "console.h"
#include "content_reader.h"
#include "file_system_internal.h"
#include "text_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace file_system {

QString join(const QString &folder, const QString &name)
{
    // An empty folder yields the bare name, which stays relative to the working directory. A
    // separator already at the end is not doubled: "/" and "a" give "/a".
    if (folder.isEmpty())
        return name;
    const QChar last = folder.back();
    if (last == u'/' || last == native_separator)
        return folder + name;
    return folder + native_separator + name;
}

std::optional<Failure> write_whole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The chain stops at the first step that fails. A QSaveFile destroyed without a commit
    // discards its temporary file, so the earlier file at the path survives a short write.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    Failure::Kind kind = Failure::Kind::Other;
    if (file.error() == QFileDevice::PermissionsError)
        kind = Failure::Kind::Denied;
    else if (!QFileInfo(path).absoluteDir().exists())
        kind = Failure::Kind::Missing;
    return Failure{kind, file.errorString() + QStringLiteral(": ") + path};
}

bool is_within(const QString &path, const QString &folder)
{
    // A case-sensitive text test: neither path is normalised, so both must be spelled alike. With
    // folder "/a/b", "/a/bc" passes this prefix test but fails below because its next character is
    // "c". With folder "/", the folder's own trailing separator is the boundary.
    if (!path.startsWith(folder))
        return false;
    if (path.size() == folder.size())
        return true;
    const QChar next = path[folder.size()];
    const QChar last = folder.isEmpty() ? QChar() : folder.back();
    return next == u'/' || next == native_separator || last == u'/' || last == native_separator;
}

QString portable_name_reason(const QString &name)
{
    // One pass: this runs for every new name of a preview.
    bool separator = false;
    bool nul = false;
    for (const QChar c : name) {
        separator = separator || c == u'/' || c == native_separator;
        nul = nul || c.isNull();
    }
    // The order of the tests decides which reason is given when several apply; an empty text means
    // no objection.
    if (separator)
        return QStringLiteral("新名称“%1”包含路径分隔符，不能移出所在文件夹").arg(name);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("新名称“%1”是保留名称").arg(name);
    if (nul)
        return QStringLiteral("新名称包含空字符");
    return QString();
}

QString windows_name_reason(const QString &name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // U+0000 is not covered here; portable_name_reason reports it.
        if (u >= 0x01 && u <= 0x1F)
            return QStringLiteral("新名称“%1”包含 Windows 不允许的控制字符 U+%2")
                .arg(displayable(name))
                .arg(uint(u), 4, 16, QChar(u'0'));
        if (QStringView(u"<>:\"/\\|?*").contains(c))
            return QStringLiteral("新名称“%1”包含 Windows 不允许的字符“%2”").arg(displayable(name), QString(c));
    }
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return QStringLiteral("新名称“%1”以点或空格结尾，Windows 会去掉它们").arg(displayable(name));
    // The device names are reserved with any extension, and with spaces before it.
    QStringView before_dot = QStringView(name).first(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    // "con .txt" gives "con " before the first dot, and "con" after this loop, so it is still
    // recognised.
    while (before_dot.endsWith(u' '))
        before_dot.chop(1);
    // The shortest reserved name has 3 characters ("CON") and the longest 7 ("CONOUT$"), so other
    // lengths leave before a string is built and searched.
    if (before_dot.size() < 3 || before_dot.size() > 7)
        return QString();
    const QString base = before_dot.toString().toUpper();
    static const QStringList devices = [] {
        QStringList d{QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
        // Windows also reserves the ports written with superscript 1, 2 and 3, hence 12 endings
        // for each of the two prefixes. The list is built once, on first use.
        for (const QString &port : {QStringLiteral("COM"), QStringLiteral("LPT")}) {
            for (const QChar digit : QStringView(u"123456789\u00B9\u00B2\u00B3"))
                d.append(port + digit);
        }
        return d;
    }();
    if (devices.contains(base))
        return QStringLiteral("新名称“%1”含 Windows 保留的设备名称“%2”").arg(displayable(name), base);
    return QString();
}

QString displayable(const QString &text)
{
    return text_rules::has_lone_surrogate(text) ? text_rules::replace_lone_surrogates(text, QChar::ReplacementCharacter)
                                                : text;
}

bool has_look_alike(const QString &path)
{
    const QChar shown = QChar::ReplacementCharacter;
    // Most of the cost below is listing folders, so a path without U+FFFD leaves at once.
    if (!path.contains(shown))
        return false;
    qsizetype start = 0;
    while (start < path.size()) {
        qsizetype end = start;
        while (end < path.size() && path[end] != u'/' && path[end] != native_separator)
            ++end;
        const QString component = path.mid(start, end - start);
        if (component.contains(shown)) {
            // The parent keeps its trailing separator, so a component directly under the root
            // lists "/" and not an empty path.
            const Listing parent = list_names(start == 0 ? QStringLiteral(".") : path.left(start));
            for (const QString &name : parent.names) {
                // An entry whose real name contains U+FFFD has no lone surrogate and is no
                // look-alike; only a name that display changed into this component counts.
                if (name != component && text_rules::has_lone_surrogate(name) && displayable(name) == component)
                    return true;
            }
        }
        start = end + 1;
    }
    return false;
}

bool ContentReader::spend(qint64 bytes)
{
    // Giving up is final: even a smaller request that would still fit is refused afterwards, so a
    // parser cannot carry on with gaps in its data.
    if (gave_up_)
        return false;
    // The charge is made before the read. With a budget of 32 MiB and 31 MiB spent, a request for
    // 1 MiB passes and one for 2 MiB is refused whole, without being added to the count. When both
    // limits are exceeded, time is the reported cause.
    if (read_ + bytes > budget_.bytes || clock_.elapsed() > budget_.milliseconds) {
        gave_up_ = true;
        out_of_time_ = clock_.elapsed() > budget_.milliseconds;
        return false;
    }
    read_ += bytes;
    return true;
}

qint64 ContentReader::read_at(qint64 offset, char *buffer, qint64 length)
{
    if (!open_ || offset < 0 || length <= 0 || offset >= size_)
        return 0;
    // Clamping comes before the charge, so only bytes that exist are counted: offset 90 with
    // length 50 in a file of 100 bytes costs 10.
    length = std::min(length, size_ - offset);
    return spend(length) ? read_from_file(offset, buffer, length) : 0;
}

const uchar *ContentReader::map()
{
    // spend(0) adds no bytes but still checks the clock and an earlier refusal. An existing
    // mapping is returned without asking again, even after the reader gave up. An empty file is
    // never mapped.
    if (!mapping_ && open_ && size_ > 0 && spend(0))
        mapping_ = map_file();
    return static_cast<const uchar *>(mapping_);
}

QByteArray ContentReader::read_at(qint64 offset, qint64 length)
{
    if (!open_ || offset < 0 || offset >= size_ || length <= 0)
        return QByteArray();
    const qint64 n = std::min(length, size_ - offset);
    if (read_ + n > budget_.bytes) { // given up before anything is allocated
        gave_up_ = true;
        return QByteArray();
    }
    QByteArray bytes(qsizetype(n), Qt::Uninitialized);
    // The other overload does the charging and the time check; charging here as well would count
    // the bytes twice. A short or refused read shrinks the array to what arrived.
    bytes.truncate(qsizetype(read_at(offset, bytes.data(), bytes.size())));
    return bytes;
}

FolderRules folder_rules(const QString &folder, const std::vector<Entry> &entries)
{
    FolderRules rules;
    rules.name_max = name_max(folder);
#if defined(Q_OS_WIN)
    // Stands only if no entry below can be probed; a probe can also set it back to false.
    rules.ignores_case = true;
#endif
    for (const Entry &entry : entries) {
        const QString &name = entry.name;
        // The probe needs a spelling that differs: "Photo.jpg" is looked up as "PHOTO.JPG",
        // "README" as "readme", while "123" has no other case and is passed over. The first usable
        // entry settles the answer, so at most one lookup is made.
        const QString other = name.toUpper() == name ? name.toLower() : name.toUpper();
        // A name whose other case is an entry of its own tells nothing.
        if (other == name ||
            std::any_of(entries.begin(), entries.end(), [&](const Entry &e) { return e.name == other; }))
            continue;
        rules.ignores_case = has_entry(join(folder, other));
        break;
    }
    return rules;
}

QString compared_name(QStringView name, const FolderRules &rules)
{
    if (!rules.ignores_case)
        return name.toString();
    // Code point by code point, as QString's case-insensitive comparison folds them; a surrogate
    // without its partner stays as it is (a name that is not valid Unicode).
    QString folded;
    folded.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            // A pair must be folded as one code point, since its halves have no case of their own:
            // U+10400 becomes U+10428, which changes only the low surrogate.
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1]));
            folded += QChar(QChar::highSurrogate(f));
            folded += QChar(QChar::lowSurrogate(f));
            ++i;
        } else {
            folded += c.isSurrogate() ? c : c.toCaseFolded();
        }
    }
    return folded;
}

std::optional<Failure> length_refusal(const QString &name, const FolderRules &rules)
{
    // The unit matters: 85 Chinese characters of three UTF-8 bytes each make 255 and fit a limit
    // of 255 on POSIX systems, while 86 make 258 and are refused.
    const qsizetype length = name_length(name);
    if (length <= rules.name_max)
        return std::nullopt;
    return Failure{Failure::Kind::TooLong,
                   QStringLiteral("新文件名太长（长度 %1，此文件系统最多 %2）").arg(length).arg(rules.name_max)};
}

// The upper bound keeps a year to the four digits that the formatted time has room for.
bool year_in_range(int year) { return year >= 1 && year <= 9999; }

namespace {

// Negative means off, 0 makes each further move fail, and a positive value is the number of
// successful moves still allowed.
int renames_before_failure = -1;

} // namespace

std::function<void(const QString &)> &placeholder_hook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

namespace {

std::function<void(const QString &, const QString &)> move_hook;

// One move, counted by the failure-injection seam.
NativeError counted_move(const QString &from, const QString &to)
{
    // Runs ahead of the injected failure, so the hook also sees moves that are then made to fail.
    if (move_hook)
        move_hook(from, to);
    if (renames_before_failure == 0)
        return injected_failure();
    const NativeError error = move_no_replace(from, to);
    // Failed moves do not count down. With a count of 1, a case change that needs the detour
    // reaches its temporary name, then fails both the second move and the move back.
    if (error == 0 && renames_before_failure > 0)
        --renames_before_failure;
    return error;
}

qsizetype last_separator(const QString &path)
{
    // Gives -1 when there is no separator; callers add 1, so the name then starts at 0 and the
    // folder part is empty.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(native_separator));
}

// Whether the folder's listing holds the old name exactly and no entry of exactly the new name.
bool listing_says_same_entry(const QString &old_path, const QString &new_path)
{
    const qsizetype cut = last_separator(old_path);
    const Listing listing = list_names(cut < 0 ? QStringLiteral(".") : old_path.left(cut + 1));
    return listing.ok() && listing.names.contains(old_path.mid(cut + 1)) &&
           !listing.names.contains(new_path.mid(last_separator(new_path) + 1));
}

// A change of letter case alone where the file system finds the new name taken by the entry
// itself: the entry goes through a unique name in the same folder, and back when the second
// step fails.
std::optional<Failure> rename_through_temporary(const QString &old_path, const QString &new_path)
{
    const QString temp_name = QStringLiteral(".rename-%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128));
    // The temporary name stays in the entry's own folder, because the move primitive works inside
    // one folder only.
    const QString temp = old_path.left(last_separator(old_path) + 1) + temp_name;
    // Nothing has moved yet, so returning is enough. The failure names the caller's two paths, not
    // the temporary one.
    if (const NativeError e = counted_move(old_path, temp); e != 0)
        return move_failure(e, old_path, new_path);
    if (const NativeError e = counted_move(temp, new_path); e != 0) {
        Failure failure = move_failure(e, old_path, new_path); // back under its old name, as if never moved
        if (counted_move(temp, old_path) != 0) {
            // The entry is now under neither name the caller knows. The kind no longer suggests a
            // plain refusal such as Taken, and the text gives the name to look for.
            failure.kind = Failure::Kind::Other;
            failure.text += QStringLiteral("；条目仍在原文件夹中，现名为“%1”").arg(temp_name);
        }
        return failure;
    }
    return std::nullopt;
}

} // namespace

std::optional<Failure> rename_no_replace(const QString &old_path, const QString &new_path, TargetName target)
{
    // The direct move comes first, and its error stands unless the new name is taken and the paths
    // differ only in case. "Photo.jpg" to "photo.jpg" may then take the detour; "Photo.jpg" to
    // "other.jpg" stays Taken. The caller's own knowledge is consulted before the inode test, and
    // the folder listing last.
    const NativeError error = counted_move(old_path, new_path);
    if (error == 0)
        return std::nullopt;
    // On a file system that ignores case, the new name can resolve to the entry itself. Most
    // such file systems give both spellings one identity; FAT and exFAT through FUSE give each
    // spelling an inode of its own, and there the folder's exact names decide.
    if (failure_kind(error) == Failure::Kind::Taken && old_path != new_path &&
        old_path.compare(new_path, Qt::CaseInsensitive) == 0 &&
        (target == TargetName::NotListed || same_entry(old_path, new_path) ||
         listing_says_same_entry(old_path, new_path)))
        return rename_through_temporary(old_path, new_path);
    return move_failure(error, old_path, new_path);
}

QString chinese_text(const Failure &failure)
{
    const char *said = "";
    switch (failure.kind) {
    case Failure::Kind::Missing: said = "文件或文件夹不存在"; break;
    case Failure::Kind::Taken: said = "名称已被占用"; break;
    case Failure::Kind::NameRefused: said = "文件系统不接受这个名称"; break;
    case Failure::Kind::TooLong: said = "名称或路径太长"; break;
    case Failure::Kind::Denied: said = "没有权限，或文件系统只读"; break;
    case Failure::Kind::Other: said = "系统报告错误"; break;
    }
    return QString::fromUtf8(said) + QStringLiteral("（%1）").arg(displayable(failure.text));
}

namespace {
std::function<bool(const QString &)> &listing_refusal()
{
    static std::function<bool(const QString &)> refused;
    return refused;
}
} // namespace

std::optional<Failure> refused_listing(const QString &folder)
{
    // The hook is tested before it is called, since calling an empty std::function throws.
    if (!listing_refusal() || !listing_refusal()(folder))
        return std::nullopt;
    return Failure{Failure::Kind::Denied, QStringLiteral("Permission denied: %1").arg(folder)};
}

namespace testing {
// Passing an empty function to any of the hook setters removes the hook.
void refuse_listing(std::function<bool(const QString &)> refused) { listing_refusal() = std::move(refused); }
void fail_renames_after(int count) { renames_before_failure = count; }
void on_placeholder_made(std::function<void(const QString &)> hook) { placeholder_hook() = std::move(hook); }
void before_each_move(std::function<void(const QString &, const QString &)> hook) { move_hook = std::move(hook); }
} // namespace testing

} // namespace file_system
