// Paths from outside the listed folder: made absolute against the folder the program started in,
// and split into folder and name by the platform's own separators.
#include "file_system.h"
#include "paths.h"
#include "test_support.h"

#include <QDir>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <QTest>

namespace {

// Feeds one row of a table whose three columns are all QString, in the order the addColumn calls
// declared them. The literals are read as UTF-8, so Chinese folder names arrive intact. Tables
// with a list, int or URL column stream their values themselves.
void row(const char *name, const char *a, const char *b, const char *c)
{
    QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << QString::fromUtf8(c);
}

} // namespace

// Qt Test runs a slot once for each row its "_data" partner adds; a slot without a partner runs
// once. Expected values are mostly written with "/", so results are converted before comparing
// where one table serves every platform.
class TestPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void absolute_path_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("absolute");
#if defined(Q_OS_WIN)
        row("dot", ".", "C:\\音乐", "C:\\音乐");
        row("dot slash", ".\\", "C:\\音乐", "C:\\音乐");
        row("a name", "sub", "C:\\音乐", "C:\\音乐\\sub");
        row("forward slashes", "sub/a b/./c", "C:\\x", "C:\\x\\sub\\a b\\c");
        row("up", "..\\y", "C:\\x\\z", "C:\\x\\y");
        // One ".." already reaches the root from C:\x; the two left over are dropped, not reported
        // as an error.
        row("up past the root", "..\\..\\..", "C:\\x", "C:\\");
        row("absolute", "D:\\a\\.\\b\\", "C:\\x", "D:\\a\\b");
        // A path with a root but no drive takes only the drive of the base, D:, and ignores its
        // folder x.
        row("rooted", "\\a", "D:\\x", "D:\\a");
        // The drive letter is matched without regard to case, and the result carries the base's
        // spelling: "c:a" on C:\x gives C:\x\a.
        row("drive-relative, same drive", "c:a", "C:\\x", "C:\\x\\a");
        // The base says nothing about a folder on another drive, so the name is placed at the root
        // of D:.
        row("drive-relative, other drive", "D:a", "C:\\x", "D:\\a");
        row("UNC", "\\\\server\\share\\a\\..\\b", "C:\\x", "\\\\server\\share\\b");
        row("relative on a UNC base", "a", "\\\\server\\share\\x", "\\\\server\\share\\x\\a");
        row("extended kept", "\\\\?\\C:\\a\\..\\b", "C:\\x", "\\\\?\\C:\\a\\..\\b");
#else
        row("dot", ".", "/home/张三/music", "/home/张三/music");
        row("dot slash", "./", "/home/music", "/home/music");
        row("a name", "sub", "/home/music", "/home/music/sub");
        row("a file", "m1.mp3", "/home/music", "/home/music/m1.mp3");
        row("up", "../photos/./a", "/home/music", "/home/photos/a");
        row("up past the root", "../../..", "/home", "/");
        // Repeated slashes collapse, the leading pair too, and the trailing one goes, so one
        // folder has one spelling.
        row("absolute, cleaned", "//srv//a/./b/", "/home", "/srv/a/b");
        // On POSIX systems a backslash is a character of a name.
        row("backslash is a name's", "a\\b", "/home", "/home/a\\b");
        row("root", "/", "/home", "/");
#endif
    }
    void absolute_path()
    {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(QString, absolute);
        QCOMPARE(paths::absolute_path(path, base), absolute);
    }

    void parent_and_name_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        // A bare name has the parent ".", not an empty string, so the parent can still be used as
        // a folder.
        row("bare name", "a.txt", ".", "a.txt");
        // The trailing separator is ignored before splitting; otherwise the name would be empty
        // and the parent /x/dir. "/" counts as a separator on Windows too, so this row stands
        // outside the #if.
        row("trailing separator", "/x/dir/", "/x", "dir");
#if defined(Q_OS_WIN)
        row("backslashes", "C:\\x\\a.txt", "C:\\x", "a.txt");
        // The split is at the last separator of either kind, and the parent keeps its own mixture:
        // C:\x/y stays as it was written.
        row("both separators", "C:\\x/y\\a.txt", "C:\\x/y", "a.txt");
        // The root keeps its separator, because "C:" alone means the current folder of that drive.
        row("in a drive's root", "C:\\a.txt", "C:\\", "a.txt");
#else
        row("slashes", "/x/y/a.txt", "/x/y", "a.txt");
        row("a backslash in a name", "/x/a\\b.txt", "/x", "a\\b.txt");
        row("in the root", "/a.txt", "/", "a.txt");
#endif
    }
    void parent_and_name()
    {
        QFETCH(QString, path);
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QCOMPARE(paths::parent_of(path), parent);
        QCOMPARE(paths::name_of(path), name);
    }
    void command_line_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("nothing") << QStringList{"batch-rename"} << none << -1 << none;
        QTest::newRow("a folder") << QStringList{"batch-rename", "/tmp/photos"} << "/tmp/photos" << -1 << none;
        QTest::newRow("help") << QStringList{"batch-rename", "--help"} << none << 0 << "用法: batch-rename [文件夹]";
        QTest::newRow("version") << QStringList{"batch-rename", "-v"} << none << 0 << "batch-rename 1.2.3";
        // A refused line yields no path at all, not even the first of the two.
        QTest::newRow("two folders") << QStringList{"batch-rename", "a", "b"} << none << 2
                                     << "batch-rename: 只能给出一个文件夹（用 --help 查看用法）";
    }
    void command_line()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QFETCH(int, exit_code);
        QFETCH(QString, message);
        const paths::CommandLine line = paths::read_command_line(arguments, QStringLiteral("1.2.3"));
        QCOMPARE(line.exit_code, exit_code);
        QCOMPARE(line.path, path);
        // Only the first line is compared, so the lines of the help text after its usage line can
        // change freely.
        QCOMPARE(line.message.section(u'\n', 0, 0), message);
    }

    // A drag's URL list read as the entries' exact names; anything but local files refuses the drop.
    void dropped_paths_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/x/a b.txt"), QUrl::fromLocalFile("/x/照片.jpg")}
                                   << QStringList{"/x/a b.txt", "/x/照片.jpg"};
        // One URL that is not a local file empties the whole result; a.txt is not returned on its
        // own.
        QTest::newRow("a web address") << QList<QUrl>{QUrl::fromLocalFile("/x/a.txt"),
                                                      QUrl("https://example.invalid/a")}
                                       << QStringList{};
        QTest::newRow("nothing") << QList<QUrl>{} << QStringList{};
    }
    void dropped_paths()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, expected);
        QMimeData mime;
        mime.setUrls(urls);
        QStringList got = paths::dropped_paths(&mime);
        // Brings both platforms to the table's spelling: separators become "/" and a leading drive
        // letter is cut off. Elsewhere than on Windows neither step changes these paths.
        for (QString &path : got)
            path = QDir::fromNativeSeparators(path).remove(QRegularExpression("^[A-Za-z]:"));
        QCOMPARE(got, expected);
    }

#if !defined(Q_OS_WIN)
    // The bytes of a name that is not UTF-8, percent-encoded in the URL list, name that entry.
    void dropped_bytes_name_that_entry()
    {
        QMimeData mime;
        // Set as raw bytes because a QUrl built from text could not carry %FF%FE, which is not
        // valid UTF-8. The "#" line is a comment in the uri-list format and must yield no entry.
        mime.setData("text/uri-list", "# a comment\r\nfile:///x/%FF%FEa.txt\r\n");
        // The expected name goes through decode_name, so both routes to a name must agree. The
        // literal is split because a hex escape runs on through hex digits: "\xfea" would swallow
        // the "a".
        QCOMPARE(paths::dropped_paths(&mime), QStringList{"/x/" + file_system::decode_name("\xff\xfe"
                                                                                           "a.txt")});
    }
#endif

    // One folder opens with every row ticked; entries of one folder open it with only them; a
    // missing entry, or entries of two folders, refuse the drop.
    void drop_target_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("names");
        // An empty folder in the result is how a refused drop shows.
        const QString refused;
        QTest::newRow("a folder") << QStringList{"inner"} << "inner" << QStringList{};
        QTest::newRow("two files") << QStringList{"inner/a.txt", "inner/c.jpg"} << "inner"
                                   << QStringList{"a.txt", "c.jpg"};
        // Refused because the parents differ: a.txt lies in inner, while inner itself lies in the
        // fixture's folder.
        QTest::newRow("a file and a folder") << QStringList{"inner/a.txt", "inner"} << refused << QStringList{};
        QTest::newRow("a missing file") << QStringList{"inner/a.txt", "inner/gone.txt"} << refused << QStringList{};
#if defined(Q_OS_WIN)
        QTest::newRow("backslashes") << QStringList{"inner\\a.txt"} << "inner" << QStringList{"a.txt"};
#else
        // "." stands for the fixture's own folder. The fixture also holds a/b.txt, so splitting at
        // the backslash would find an existing file and open the wrong folder, a.
        QTest::newRow("a backslash in a name") << QStringList{"a\\b.txt"} << "." << QStringList{"a\\b.txt"};
#endif
    }
    void drop_target()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, folder);
        QFETCH(QStringList, names);
        Fixture fx;
        fx.folder("inner");
        fx.file("inner/a.txt");
        fx.file("inner/c.jpg");
        fx.folder("a");
        fx.file("a/b.txt");
#if !defined(Q_OS_WIN)
        // Left out on Windows, where this path would be a/b.txt again.
        fx.file("a\\b.txt");
#endif
        QStringList full;
        for (const QString &path : dropped)
            full.append(fx.path() + u'/' + path);
        const paths::DropTarget target = paths::drop_target(full);
        const QString expected = folder.isEmpty() ? QString() : folder == u"." ? fx.path() : fx.path() + u'/' + folder;
        QCOMPARE(QDir::fromNativeSeparators(target.folder), expected);
        QCOMPARE(target.names, names);
        // The rows ticked after the drop: every row for a folder, only the dropped ones for files.
        if (!target.folder.isEmpty()) {
            // For dropped files this asks about the first of them; for a dropped folder, names is
            // empty and a.txt stands in for any row.
            QVERIFY(target.ticks(names.value(0, QStringLiteral("a.txt"))));
            // A name that was not dropped is ticked exactly when a whole folder was. No such file
            // exists in the fixture, so the name alone has to decide.
            QCOMPARE(target.ticks(QStringLiteral("not dropped.txt")), names.isEmpty());
        }
    }

    // What a path on the command line opens: a folder, a file's folder; a missing path, or a
    // folder that cannot be listed, warns instead.
    void command_line_target_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("warning"); // how it begins
        QTest::newRow("a folder") << "inner"
                                  << "inner" << QString();
        QTest::newRow("a file") << "inner/a.txt"
                                << "inner" << QString();
        QTest::newRow("missing") << "gone" << QString() << QStringLiteral("无法打开命令行给出的路径");
    }
    void command_line_target()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, warning);
        Fixture fx;
        fx.folder("inner");
        fx.file("inner/a.txt");
        const paths::OpenTarget target = paths::command_line_target(fx.path() + u'/' + path);
        QCOMPARE(QDir::fromNativeSeparators(target.folder), folder.isEmpty() ? QString() : fx.path() + u'/' + folder);
        // Every string starts with an empty one, so startsWith alone would let an unexpected
        // warning pass; the second condition demands that a warning appears exactly when one is
        // expected.
        QVERIFY2(target.warning.startsWith(warning) && target.warning.isEmpty() == warning.isEmpty(),
                 qPrintable(target.warning));
    }

    // Started on a folder or in its own folder, the program works in Documents (or home without
    // one); started anywhere else, it stays.
    void start_folder()
    {
        Fixture fx;
        const QString program = fx.folder("program");
        const QString elsewhere = fx.folder("elsewhere");
        // An empty result means the current folder is kept.
        QCOMPARE(paths::start_folder(false, elsewhere, program, "/docs", "/home"), QString());
        QCOMPARE(paths::start_folder(true, elsewhere, program, "/docs", "/home"), QStringLiteral("/docs"));
        // "/." names the program's folder in another spelling, so comparing the two strings as
        // they stand would take it for a different folder and stay there.
        QCOMPARE(paths::start_folder(false, program + "/.", program, "/docs", "/home"), QStringLiteral("/docs"));
        QCOMPARE(paths::start_folder(true, elsewhere, program, QString(), "/home"), QStringLiteral("/home"));
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"
