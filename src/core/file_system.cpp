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
    if (name.contains(u'/') || (native_separator == u'\\' && name.contains(u'\\')))
        return QStringLiteral("新名称“%1”包含路径分隔符，不能移出所在文件夹").arg(name);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("新名称“%1”是保留名称").arg(name);
    if (name.contains(QChar(u'\0')))
        return QStringLiteral("新名称包含空字符");
    return QString();
}

bool has_lone_surrogate(const QString &text) { return text_rules::has_lone_surrogate(text); }

QString displayable(const QString &text)
{
    return has_lone_surrogate(text) ? text_rules::replace_lone_surrogates(text, QChar::ReplacementCharacter) : text;
}

bool year_in_range(int year) { return year >= 1 && year <= 9999; }

} // namespace file_system
