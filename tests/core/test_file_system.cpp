// The file-system unit: listing, entry kinds and times, and the rename that never replaces.
#include "file_system.h"
#include "test_support.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace file_system;

class TestFileSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listing_includes_hidden_entries()
    {
        Fixture fx;
        fx.file(".hidden");
        fx.file("a.txt");
        fx.folder("Sub");
        Listing l = list_names(fx.path());
        QVERIFY(l.ok());
        l.names.sort();
        QCOMPARE(l.names, (QStringList{".hidden", "Sub", "a.txt"}));
    }

    void listing_failure_has_system_text()
    {
        const Listing l = list_names(QStringLiteral("/nonexistent/folder/x"));
        QVERIFY(!l.ok());
        QVERIFY2(l.error.contains(QStringLiteral("/nonexistent/folder/x")), qPrintable(l.error));
        QVERIFY(l.names.isEmpty());
    }

    void kinds_follow_links()
    {
        Fixture fx;
        const QString file = fx.file("f");
        const QString dir = fx.folder("d");
        QVERIFY(QFile::link(file, fx.path() + "/link_to_file"));
        QVERIFY(QFile::link(dir, fx.path() + "/link_to_dir"));
        QVERIFY(QFile::link(fx.path() + "/missing", fx.path() + "/broken"));
        QCOMPARE(entry_info(file).kind, EntryKind::File);
        QCOMPARE(entry_info(dir).kind, EntryKind::Folder);
        QCOMPARE(entry_info(fx.path() + "/link_to_file").kind, EntryKind::File);
        QCOMPARE(entry_info(fx.path() + "/link_to_dir").kind, EntryKind::Folder);
        QCOMPARE(entry_info(fx.path() + "/broken").kind, EntryKind::Other);
        QVERIFY(!exists(fx.path() + "/broken"));
        QVERIFY(entry_info(file).modified.has_value());
    }

    void local_time_format()
    {
        const QString t = format_local_time(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 41)).toSecsSinceEpoch());
        QCOMPARE(t, QStringLiteral("2024-03-05 09:07:41"));
    }

    void rename_never_replaces()
    {
        Fixture fx;
        const QString a = fx.file("a.txt", "A");
        const QString b = fx.file("b.txt", "B");
        const QString error = rename_no_replace(a, b);
        QVERIFY(!error.isEmpty());
        QCOMPARE(fx.names(), (QStringList{"a.txt", "b.txt"}));
        QFile f(b);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("B"));
    }

    void rename_moves_files_and_folders()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.folder("dir");
        QCOMPARE(rename_no_replace(fx.path() + "/a.txt", fx.path() + "/A.TXT"), QString());
        QCOMPARE(rename_no_replace(fx.path() + "/dir", fx.path() + "/dir.mp4"), QString());
        QCOMPARE(fx.names(), (QStringList{"A.TXT", "dir.mp4"}));
    }

    void rename_failures_report_system_text()
    {
        Fixture fx;
        fx.file("a.txt");
        QString e = rename_no_replace(fx.path() + "/gone.txt", fx.path() + "/x.txt");
        QVERIFY2(e.contains("No such file"), qPrintable(e));
        e = rename_no_replace(fx.path() + "/a.txt", fx.path() + "/" + QString(300, u'x'));
        QVERIFY2(e.contains("too long"), qPrintable(e));
        QCOMPARE(fx.names(), QStringList{"a.txt"});
    }

    void hard_link_of_other_case_is_not_replaced()
    {
        // Two names of one file that differ in case only: the temporary-name path must not
        // replace the other name.
        Fixture fx;
        const QString upper = fx.file("A.txt", "x");
        QVERIFY(::link(QFile::encodeName(upper).constData(), QFile::encodeName(fx.path() + "/a.txt").constData()) == 0);
        QVERIFY(!rename_no_replace(upper, fx.path() + "/a.txt").isEmpty());
        QCOMPARE(fx.names(), (QStringList{"A.txt", "a.txt"}));
    }

    void unsafe_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unsafe");
        QTest::newRow("separator") << "a/b.txt" << true;
        QTest::newRow("dot") << "." << true;
        QTest::newRow("dot dot") << ".." << true;
        QTest::newRow("three dots") << "..." << false;
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + "b" << true;
        QTest::newRow("plain") << "a b.txt" << false;
    }
    void unsafe_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, unsafe);
        QCOMPARE(!unsafe_name_reason(name).isEmpty(), unsafe);
    }
};

QTEST_GUILESS_MAIN(TestFileSystem)
#include "test_file_system.moc"
