/*
 * Joins paths, judges new names and matches shown names against real ones, for both platform
 * sides. Each reason function stops at the first rule a name breaks and returns its message, so an
 * empty text means the name passed that function's rules. Names that go into the Windows messages
 * pass through displayable(), because a lone surrogate has no valid encoding. The same replacement
 * lets has_look_alike() compare a shown path with the names that list_names() finds.
 */
#include "file_system.h"
#include "file_system_internal.h"
#include "text_rules.h"

namespace file_system {

QString join(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    const QChar last = folder.back();
    if (last == u'/' || last == native_separator)
        return folder + name;
    return folder + native_separator + name;
}

QString portable_name_reason(const QString &name)
{
    // A backslash is refused only where it is the native separator; elsewhere it is an ordinary
    // character in a name.
    if (name.contains(u'/') || (native_separator == u'\\' && name.contains(u'\\')))
        return QStringLiteral("新名称“%1”包含路径分隔符，不能移出所在文件夹").arg(name);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("新名称“%1”是保留名称").arg(name);
    if (name.contains(QChar(u'\0')))
        return QStringLiteral("新名称包含空字符");
    return QString();
}

QString windows_name_reason(const QString &name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // The range starts at 1 because portable_name_reason() reports a NUL. A tab is shown as
        // U+0009.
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
    QString base = name.left(name.indexOf(u'.')).toUpper();
    // "nul .tar.gz" is cut at its first dot to "NUL ", and this loop leaves "NUL". Without a dot,
    // left(-1) keeps the whole name.
    while (base.endsWith(u' '))
        base.chop(1);
    static const QStringList devices = [] {
        QStringList d{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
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

bool has_lone_surrogate(const QString &text) { return text_rules::has_lone_surrogate(text); }

QString displayable(const QString &text)
{
    return has_lone_surrogate(text) ? text_rules::replace_lone_surrogates(text, QChar::ReplacementCharacter) : text;
}

bool has_look_alike(const QString &path)
{
    const QChar shown = QChar::ReplacementCharacter;
    if (!path.contains(shown))
        return false;
    qsizetype start = 0;
    while (start < path.size()) {
        qsizetype end = start;
        while (end < path.size() && path[end] != u'/' && path[end] != native_separator)
            ++end;
        const QString component = path.mid(start, end - start);
        if (component.contains(shown)) {
            // The prefix keeps its separator, so "a/b" lists "a/"; a relative path's first
            // component is looked up in ".". A folder that cannot be listed counts as having no
            // look-alike.
            const Listing parent = list_names(start == 0 ? QStringLiteral(".") : path.left(start));
            for (const QString &name : parent.names) {
                // A name that really holds U+FFFD, with no lone surrogate, is not a look-alike.
                if (name != component && has_lone_surrogate(name) && displayable(name) == component)
                    return true;
            }
        }
        start = end + 1;
    }
    return false;
}

bool year_in_range(int year) { return year >= 1 && year <= 9999; }

} // namespace file_system
