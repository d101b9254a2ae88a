// The run log: file name, line format, threshold, appending across starts, and the console line
// when the file cannot be opened.
#include "run_log.h"
#include "test_support.h"

#include <QDate>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
        const QString name = QStringLiteral("rlog-%1.log").arg(QDate::currentDate().toString("yyyyMMdd"));

        QVERIFY(setup_global_logger(LogLevel::Warning, false));
        QVERIFY2(QFile::exists(name), "the file exists at once, before any record");
        QCOMPARE(QFile(name).size(), 0);
        qCDebug(rename_log) << "debug line";
        qCInfo(rename_log) << "info line";
        qCWarning(rename_log).noquote() << QStringLiteral("警告 one");
        qCCritical(rename_log).noquote() << QStringLiteral("错误 two");

        // A second start the same day appends to the same file.
        QVERIFY(setup_global_logger(LogLevel::Warning, false));
        qCCritical(rename_log).noquote() << "three";

        const QStringList lines = read_lines(name);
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
        const QString name = QStringLiteral("rlog-%1.log").arg(QDate::currentDate().toString("yyyyMMdd"));
        QVERIFY(setup_global_logger(LogLevel::Warning, false));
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
        // A folder named like the log file makes opening it fail, also for root.
        const QString name = QStringLiteral("rlog-%1.log").arg(QDate::currentDate().toString("yyyyMMdd"));
        QVERIFY(QDir(dir.path()).mkdir(name));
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
};

QTEST_GUILESS_MAIN(TestRunLog)
#include "test_run_log.moc"
