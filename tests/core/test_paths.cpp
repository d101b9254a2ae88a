// Paths from outside the listed folder: made absolute against the folder the program started in,
// and split into folder and name by the platform's own separators.
#include "paths.h"

#include <QTest>

namespace {

void row(const char *name, const char *a, const char *b, const char *c)
{
    QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << QString::fromUtf8(c);
}

} // namespace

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
        row("up past the root", "..\\..\\..", "C:\\x", "C:\\");
        row("absolute", "D:\\a\\.\\b\\", "C:\\x", "D:\\a\\b");
        row("rooted", "\\a", "D:\\x", "D:\\a");
        row("drive-relative, same drive", "c:a", "C:\\x", "C:\\x\\a");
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
        row("bare name", "a.txt", ".", "a.txt");
        row("trailing separator", "/x/dir/", "/x", "dir");
#if defined(Q_OS_WIN)
        row("backslashes", "C:\\x\\a.txt", "C:\\x", "a.txt");
        row("both separators", "C:\\x/y\\a.txt", "C:\\x/y", "a.txt");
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
};

QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"
