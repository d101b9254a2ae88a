// The run log: file name, line format, threshold, appending across starts, and the console line
// when the file cannot be opened.
#include "file_system.h"
#include "run_log.h"
#include "test_support.h"

#include <QDate>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_WIN)
#include <string>

#include <windows.h>
#endif

class TestRunLog : public QObject {
    Q_OBJECT

    QString original_cwd_;

    QStringList read_lines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase() { original_cwd_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(original_cwd_); }

    void file_format_threshold_and_append()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        QVERIFY(setup_global_logger(LogLevel::Warning, false));
        const QString name = opened_log_file_name();
        QVERIFY2(QFile::exists(name), "the file exists at once, before any record");
        QCOMPARE(QFile(name).size(), 0);
        qCDebug(rename_log) << "debug line";
        qCInfo(rename_log) << "info line";
        qCWarning(rename_log).noquote() << QStringLiteral("警告 one");
        qCCritical(rename_log).noquote() << QStringLiteral("错误 two");

        // A second start the same day appends to the same file (one of the next day starts a
        // file of its own: the lines of every file, in the order of their days).
        QVERIFY(setup_global_logger(LogLevel::Warning, false));
        qCCritical(rename_log).noquote() << "three";

        QStringList lines;
        for (const QString &file : QDir(dir.path()).entryList({QStringLiteral("rlog-*.log")}, QDir::Files, QDir::Name))
            lines += read_lines(file);
        QCOMPARE(lines.size(), 3);
        const QRegularExpression shape(
            R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} - batchrename - (WARNING|ERROR) - (.*)$)");
        const QStringList levels{"WARNING", "ERROR", "ERROR"};
        const QStringList messages{QStringLiteral("警告 one"), QStringLiteral("错误 two"), "three"};
        for (int i = 0; i < 3; ++i) {
            const auto m = shape.match(lines[i]);
            QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
            QCOMPARE(m.captured(1), levels[i]);
            QCOMPARE(m.captured(2), messages[i]);
        }
    }

    void qt_messages_stay_out_of_the_file()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        QVERIFY(setup_global_logger(LogLevel::Warning, false));
        const QString name = opened_log_file_name();
        // Messages of Qt itself, in its default channel and in channels of its own.
        QTest::ignoreMessage(QtWarningMsg, "a message of Qt's own");
        qWarning("a message of Qt's own");
        QTest::ignoreMessage(QtCriticalMsg, "a critical message of Qt's own");
        qCritical("a critical message of Qt's own");
        const QLoggingCategory library_channel("qt.qpa.fonts");
        QTest::ignoreMessage(QtWarningMsg, "font missing");
        qCWarning(library_channel) << "font missing";
        QObject a, b;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^QObject::connect"));
        QObject::connect(&a, "2nonexistent()", &b, "1deleteLater()");
        QCOMPARE(QFile(name).size(), 0);
        qCWarning(rename_log) << "ours";
        const QStringList lines = read_lines(name);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(QStringLiteral(" - batchrename - WARNING - ours")));
    }

    void unwritable_folder_gives_console_line()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        // A folder named like the log file makes opening it fail, also for root (today's and the
        // next day's, should the day end meanwhile).
        for (const QDate &day : {QDate::currentDate(), QDate::currentDate().addDays(1)})
            QVERIFY(QDir(dir.path()).mkdir(log_file_name(day)));
        ConsoleCapture console;
        QVERIFY(!setup_global_logger(LogLevel::Warning, false));
        QCOMPARE(console.lines.size(), 1);
        QVERIFY(console.lines[0].startsWith(QStringLiteral("创建日志文件失败: ")));
        qCCritical(rename_log) << "still works";
    }

    void console_echo_goes_to_stdout_only()
    {
        ConsoleCapture console;
        LogCapture log;
        log_print(QStringLiteral("跳过：a.txt（无变化）"));
        QCOMPARE(console.lines, QStringList{QStringLiteral("跳过：a.txt（无变化）")});
        QVERIFY(log.lines.isEmpty());
    }

    // The open log is an entry like any other: a rename in its folder (a start inside the folder
    // being renamed) moves it, and later records follow it.
    void open_log_can_be_renamed()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        QVERIFY(setup_global_logger(LogLevel::Warning, false));
        qCWarning(rename_log) << "before";
        const QString name = opened_log_file_name();
        const QString renamed = dir.filePath(QStringLiteral("13.log"));
        QCOMPARE(failure_text(file_system::rename_no_replace(dir.filePath(name), renamed)), QString());
        qCWarning(rename_log) << "after";
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("13.log")});
        const QStringList lines = read_lines(renamed);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QStringLiteral(" - WARNING - before")));
        QVERIFY(lines[1].endsWith(QStringLiteral(" - WARNING - after")));
        QVERIFY(QFile::remove(renamed)); // deletion is shared as well
        QDir::setCurrent(original_cwd_);
        setup_global_logger(LogLevel::Warning, false);
    }

#if defined(Q_OS_WIN)
    // Standard output that is a console receives the echo as characters, whatever the
    // console's code page: a Chinese line reads back as written.
    void echo_to_a_console()
    {
        FreeConsole();
        if (!AllocConsole())
            QSKIP("no console can be made here");
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO before;
        if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &before))
            QSKIP("this console keeps no screen buffer to read back (Wine without a display)");
        SetConsoleOutputCP(437);
        const HANDLE previous = GetStdHandle(STD_OUTPUT_HANDLE);
        SetStdHandle(STD_OUTPUT_HANDLE, console);
        const QString line = QStringLiteral("已选择文件夹：C:\\测试 目录");
        log_print(line);
        SetStdHandle(STD_OUTPUT_HANDLE, previous);
        CONSOLE_SCREEN_BUFFER_INFO after;
        QVERIFY(GetConsoleScreenBufferInfo(console, &after));
        QCOMPARE(after.dwCursorPosition.Y, SHORT(before.dwCursorPosition.Y + 1));
        std::wstring cells(size_t(after.dwSize.X), L' ');
        DWORD read = 0;
        QVERIFY(
            ReadConsoleOutputCharacterW(console, cells.data(), DWORD(cells.size()), before.dwCursorPosition, &read));
        CloseHandle(console);
        FreeConsole();
        QCOMPARE(QString::fromWCharArray(cells.data(), int(read)).trimmed(), line);
    }
#endif
};

QTEST_GUILESS_MAIN(TestRunLog)
#include "test_run_log.moc"
