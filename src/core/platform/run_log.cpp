/*
 * Filters and writes the program's log records and prints plain console lines. A record passes the
 * category's switches first and then message_handler, which hands it to the observer and the open
 * file. setup_global_logger installs both stages; calling it again replaces the threshold and the
 * file. Records are written under one mutex, so lines from several threads do not mix.
 */
#include "run_log.h"

#include "console.h"
#include "file_system.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <cstdio>

namespace {
constexpr char channel_name[] = "batchrename";
}

Q_LOGGING_CATEGORY(rename_log, channel_name)

namespace {

struct LogState {
    QMutex mutex;
    QFile file;
    LogLevel threshold = LogLevel::Warning;
    bool console_copy = false;
    ConsoleEcho echo;
    LogObserver observer;
};

// Built on first use, so records logged during static initialisation also find a constructed
// state.
LogState &state()
{
    static LogState s;
    return s;
}

LogLevel level_of(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return LogLevel::Debug;
    case QtInfoMsg: return LogLevel::Info;
    case QtWarningMsg: return LogLevel::Warning;
    case QtCriticalMsg: return LogLevel::Error;
    case QtFatalMsg: return LogLevel::Critical;
    }
    return LogLevel::Error;
}

QString level_name(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return QStringLiteral("DEBUG");
    case LogLevel::Info: return QStringLiteral("INFO");
    case LogLevel::Warning: return QStringLiteral("WARNING");
    case LogLevel::Error: return QStringLiteral("ERROR");
    case LogLevel::Critical: return QStringLiteral("CRITICAL");
    }
    return QStringLiteral("ERROR");
}

QtMessageHandler qt_handler = nullptr; // where Qt's own messages go

void message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The run log holds the program's own records only; Qt's messages go where Qt sends them.
    if (!context.category || qstrcmp(context.category, channel_name) != 0) {
        if (qt_handler)
            qt_handler(type, context, message);
        return;
    }
    LogState &s = state();
    const LogLevel level = level_of(type);
    if (level < s.threshold)
        return;
    const QString name = QString::fromLatin1(channel_name);
    QMutexLocker lock(&s.mutex);
    // Runs with the mutex held: an observer must not log to this category or call
    // set_log_observer, since the mutex is not recursive and the thread would wait for itself.
    if (s.observer)
        s.observer(level_name(level), message);
    const QString line = format_log_line(name, level_name(level), message);
    if (s.file.isOpen()) {
        s.file.write(line.toUtf8());
        s.file.write("\n");
        // Flushing each record hands it to the system at once, so the last lines are not lost with
        // a crash of the program.
        s.file.flush();
    } else if (level >= LogLevel::Warning) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    if (s.console_copy)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// With the threshold Warning (30), 30 <= 20 is false and info records are off. Critical messages
// stay on even for the threshold Critical; message_handler then drops them, as their level Error
// (40) is below 50.
void apply_threshold(QLoggingCategory *category)
{
    const LogLevel t = state().threshold;
    category->setEnabled(QtDebugMsg, t <= LogLevel::Debug);
    category->setEnabled(QtInfoMsg, t <= LogLevel::Info);
    category->setEnabled(QtWarningMsg, t <= LogLevel::Warning);
    category->setEnabled(QtCriticalMsg, true);
}

QLoggingCategory::CategoryFilter previous_filter = nullptr;

void category_filter(QLoggingCategory *category)
{
    // Only one filter can be installed, so the one replaced is called first to keep its settings
    // for the other categories.
    if (previous_filter)
        previous_filter(category);
    if (qstrcmp(category->categoryName(), channel_name) == 0)
        apply_threshold(category);
}

} // namespace

QString format_log_line(const QString &channel, const QString &level, const QString &message)
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" - ") +
           channel + QStringLiteral(" - ") + level + QStringLiteral(" - ") + message;
}

namespace {

QString &opened_name()
{
    static QString name;
    return name;
}

} // namespace

QString log_file_name(const QDate &day)
{
    return QStringLiteral("rlog-") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

QString opened_log_file_name() { return opened_name(); }

bool setup_global_logger(LogLevel level, bool enable_console)
{
    LogState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        s.threshold = level;
        s.console_copy = enable_console;
        if (s.file.isOpen())
            s.file.close();
    }
    // The category's own switches drop records below the threshold before any text is built.
    static bool filter_installed = false;
    // A second installation would return category_filter itself as the previous filter, and it
    // would then call itself without end.
    if (!filter_installed) {
        previous_filter = QLoggingCategory::installFilter(category_filter);
        filter_installed = true;
    }
    // A later call installs no filter, so the new threshold reaches the category only through this
    // line.
    apply_threshold(const_cast<QLoggingCategory *>(&rename_log()));
    // On a repeated setup the previous handler is message_handler; keeping it as qt_handler would
    // make foreign messages loop.
    if (QtMessageHandler previous = qInstallMessageHandler(message_handler); previous != message_handler)
        qt_handler = previous;

    const QString file_name = log_file_name(QDate::currentDate());
    opened_name() = file_name;
    bool opened = false;
    QString error;
    {
        QMutexLocker lock(&s.mutex);
        opened = file_system::open_shared_append(s.file, file_name, &error);
    }
    if (!opened)
        log_print(QStringLiteral("创建日志文件失败: ") + error);
    return opened;
}

// The echo hook comes first, then the console; plain UTF-8 bytes on stdout are the last resort.
void log_print(const QString &text)
{
    LogState &s = state();
    if (s.echo) {
        s.echo(text);
        return;
    }
    if (file_system::write_console_line(text))
        return;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ConsoleEcho set_console_echo(ConsoleEcho echo) { return std::exchange(state().echo, std::move(echo)); }

LogObserver set_log_observer(LogObserver observer)
{
    QMutexLocker lock(&state().mutex);
    return std::exchange(state().observer, std::move(observer));
}
