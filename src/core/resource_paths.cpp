/*
 * Looks for the data folder again at each call and joins relative paths to it.
 */
#include "resource_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resource_base_dir()
{
    const QString app_dir = QCoreApplication::applicationDirPath();
    // The macro must be a string literal, since it is pasted onto the slash.
    const QString installed = QDir::cleanPath(app_dir + QStringLiteral("/" BATCH_RENAME_DATA_DIR_FROM_BIN));
    if (QFileInfo(installed).isDir())
        return installed;
    return app_dir;
}

QString resource_path(const QString &relative_path)
{
    return QDir::cleanPath(resource_base_dir() + u'/' + relative_path);
}
