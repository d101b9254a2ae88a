// What the program does at its start, before and just after the application object exists.
#include "startup.h"

#include "console.h"
#include "file_system.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

// Tries the folder beside the program first and stops at the first catalogue that both loads and
// installs.
bool install_qt_translations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // The application object is the parent because installTranslator() takes no ownership; the
    // translator must outlive this call for its texts to be found.
    auto *translator = new QTranslator(app);
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder) && QCoreApplication::installTranslator(translator))
            return true;
    }
    delete translator;
    return false;
}

QString program_version() { return QStringLiteral(BATCH_RENAME_VERSION); }

QStringList arguments_left(const QStringList &all, const std::vector<char *> &given, char *const *left, int left_count)
{
    // The loop below uses one index for both lists, so they must be equally long. An empty list
    // has no program name to start from.
    if (all.size() != qsizetype(given.size()) || all.isEmpty())
        return all;
    QStringList kept{all.front()};
    int next = 1;
    for (qsizetype i = 1; i < all.size() && next < left_count; ++i) {
        // Compares pointers, not texts, so two arguments spelt alike stay distinct. With given =
        // {p0, p1, p2, p3} and left = {p0, p3}, indexes 1 and 2 are passed over, 3 matches, and
        // the result is all[0], all[3].
        if (given[std::size_t(i)] == left[next]) {
            kept.append(all[i]);
            ++next;
        }
    }
    return kept;
}

void print_command_line_answer(const QString &text, bool fault)
{
    for (const QString &line : text.split(u'\n')) {
        // The stream is the fallback for a line that write_console_line() reports as not written.
        if (!file_system::write_console_line(line))
            std::fputs((line + u'\n').toUtf8().constData(), fault ? stderr : stdout);
    }
    std::fflush(fault ? stderr : stdout);
}

QByteArray default_platform(int argc, const char *const argv[], bool platform_in_environment)
{
    if (platform_in_environment)
        return {};
    // Starts at 1, since argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            return {};
    }
    return QByteArrayLiteral("windows:fontengine=directwrite");
}
