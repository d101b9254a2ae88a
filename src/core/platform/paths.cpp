#include "paths.h"

#include <QStringList>

namespace paths {

namespace {

#if defined(Q_OS_WIN)
constexpr QChar separator = u'\\';
#else
constexpr QChar separator = u'/';
#endif

// `names` with "." dropped and each ".." taking away the name before it, if any.
QStringList cleaned(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        if (name.isEmpty() || name == u".")
            continue;
        if (name == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(name);
    }
    return kept;
}

QStringList split_names(QStringView path)
{
    QStringList names;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path[i])) {
            names.append(path.mid(start, i - start).toString());
            start = i + 1;
        }
    }
    return names;
}

#if defined(Q_OS_WIN)
bool is_drive(QStringView path) { return path.size() >= 2 && path[1] == u':' && path[0].isLetter(); }

// The root of an absolute path ("C:" or "\\server\share") and the length of the text it takes.
std::pair<QString, qsizetype> root_of(const QString &path)
{
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
        // "\\server\share": the first two names after the two separators.
        qsizetype end = 2;
        for (int names = 0; names < 2 && end <= path.size(); ++names) {
            while (end < path.size() && !is_separator(path[end]))
                ++end;
            if (names == 0)
                ++end;
        }
        end = std::min(end, path.size());
        QString root = path.left(end);
        root.replace(u'/', u'\\');
        return {root, end};
    }
    if (is_drive(path))
        return {path.left(2), 2};
    return {QString(), 0};
}
#endif

} // namespace

bool is_separator(QChar c)
{
#if defined(Q_OS_WIN)
    return c == u'\\' || c == u'/';
#else
    return c == u'/';
#endif
}

QString absolute_path(const QString &path, const QString &base)
{
#if defined(Q_OS_WIN)
    if (path.startsWith(QLatin1String("\\\\?\\")) || path.startsWith(QLatin1String("\\\\.\\")))
        return path;
    const bool unc = path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
    const bool drive_absolute = is_drive(path) && path.size() >= 3 && is_separator(path[2]);
    QString full;
    if (unc || drive_absolute)
        full = path;
    else if (is_drive(path) && root_of(base).first.compare(path.left(2), Qt::CaseInsensitive) != 0)
        full = path.left(2) + separator + path.mid(2); // another drive's current folder is not known
    else if (is_drive(path))
        full = base + separator + path.mid(2);
    else if (!path.isEmpty() && is_separator(path[0]))
        full = root_of(base).first + path;
    else
        full = base + separator + path;
    const auto [root, length] = root_of(full);
    return root + separator + cleaned(split_names(QStringView(full).mid(length))).join(separator);
#else
    const QString full = path.startsWith(u'/') ? path : base + u'/' + path;
    return u'/' + cleaned(split_names(full)).join(u'/');
#endif
}

QString parent_of(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && is_separator(p.back()))
        p.chop(1);
    qsizetype cut = p.size() - 1;
    while (cut >= 0 && !is_separator(p[cut]))
        --cut;
    if (cut < 0)
        return QStringLiteral(".");
#if defined(Q_OS_WIN)
    if (cut == 2 && is_drive(p))
        return p.left(3); // "C:\", not "C:" (the drive's current folder)
#endif
    return cut == 0 ? p.left(1) : p.left(cut);
}

QString name_of(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && is_separator(p.back()))
        p.chop(1);
    qsizetype cut = p.size() - 1;
    while (cut >= 0 && !is_separator(p[cut]))
        --cut;
    return p.mid(cut + 1);
}

} // namespace paths
