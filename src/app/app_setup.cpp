// What the program sets up once its application object exists.
#include "batch_rename_tool.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Tries the folder beside the program before Qt's own and stops at the first success; false means
// nothing was installed.
bool install_qt_translations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // installTranslator takes no ownership, so the application as parent keeps the translator
    // alive after the return.
    auto *translator = new QTranslator(app);
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder) && QCoreApplication::installTranslator(translator))
            return true;
    }
    delete translator;
    return false;
}

QString program_version() { return QStringLiteral(BATCH_RENAME_VERSION); }

// Empty when the environment or an argument already names a platform, so that this default does
// not compete with that choice.
QByteArray default_platform(int argc, const char *const argv[], bool platform_in_environment)
{
    if (platform_in_environment)
        return {};
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            return {};
    }
    return QByteArrayLiteral("windows:fontengine=directwrite");
}
