/*
 * Looks the data folder up anew on each call, so an override takes effect with the next lookup.
 */
#include "resource_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString &base_override()
{
    static QString folder;
    return folder;
}

// The data folder for a program whose executable lies in `app_dir`.
QString resource_base_dir_for(const QString &app_dir)
{
    // The macro must be a string literal, because it is joined to "/" at compile time.
    const QString installed = QDir::cleanPath(app_dir + QStringLiteral("/" BATCH_RENAME_DATA_DIR_FROM_BIN));
    return QFileInfo(installed).isDir() ? installed : app_dir;
}

} // namespace

void set_resource_base_dir(const QString &folder) { base_override() = folder; }

QString resource_base_dir()
{
    if (!base_override().isEmpty())
        return base_override();
    // Needs a running QCoreApplication, which knows the executable's folder.
    return resource_base_dir_for(QCoreApplication::applicationDirPath());
}

QString resource_path(const QString &relative_path)
{
    return QDir::cleanPath(resource_base_dir() + u'/' + relative_path);
}
