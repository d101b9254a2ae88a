// The file-system unit: listing, entry kinds and times, and the rename that never replaces.
#include "content_reader.h"
#include "file_system.h"
#include "test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <limits>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace file_system;

namespace {

// The no-replace rename's fallback for the life of one test.
struct Fallback {
    // The switch belongs to the code under test and not to this object, so it stays on for every
    // rename until it is turned back.
    Fallback() { testing::set_atomic_rename_unsupported(true); }
    // The destructor also runs when a failed check returns from the test early, so later tests
    // never inherit the fallback. The tests declare this object before their Fixture, so it is
    // destroyed after the fixture.
    ~Fallback() { testing::set_atomic_rename_unsupported(false); }
};

// Opening with WriteOnly creates the file or empties an existing one in place, so a rewrite keeps
// the same file under the name. The identity test and the placeholder hook rely on that. A failure
// ends the whole run through qFatal, because a QVERIFY in here would return from this helper alone
// and let the calling test carry on.
[[maybe_unused]] void write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, the
// partner runs first and the slot then runs once per row. A failed QVERIFY or QCOMPARE returns
// from the slot at once, so hooks set through testing::, mapped drives and a changed working
// directory must be undone before the first check or by a destructor. The tests make their own
// folders or volumes, so they don't depend on each other's order.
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
        // A folder is listed in no set order, so the names are sorted before they are compared.
        // The sort goes by code unit: "." (0x2E) comes before "S" (0x53), which comes before "a"
        // (0x61).
        l.names.sort();
        QCOMPARE(l.names, (QStringList{".hidden", "Sub", "a.txt"}));
    }

    void listing_failure_has_system_text()
    {
        const Listing l = list_names(QStringLiteral("/nonexistent/folder/x"));
        QVERIFY(!l.ok());
        QCOMPARE(kind_of(l.failure), QStringLiteral("missing"));
        // The system text must name the folder as the user would see it, so on Windows the
        // expected path has backslashes.
        QVERIFY2(l.failure->text.contains(QDir::toNativeSeparators(QStringLiteral("/nonexistent/folder/x"))),
                 qPrintable(l.failure->text));
        QVERIFY(l.names.isEmpty());
    }

    void kinds_follow_links()
    {
        Fixture fx;
        const QString file = fx.file("f");
        const QString dir = fx.folder("d");
        MAKE_LINK(fx, file, "link_to_file");
        MAKE_LINK(fx, dir, "link_to_dir");
        MAKE_LINK(fx, fx.path() + "/missing", "broken");
        QCOMPARE(entry_info(file).kind, EntryKind::File);
        QCOMPARE(entry_info(dir).kind, EntryKind::Folder);
        QCOMPARE(entry_info(fx.path() + "/link_to_file").kind, EntryKind::File);
        QCOMPARE(entry_info(fx.path() + "/link_to_dir").kind, EntryKind::Folder);
        // A link whose target is gone has nothing to take a kind from, so it is neither File nor
        // Folder. The next check shows that exists() is false for it although the entry is there,
        // so a false result does not prove that a name is free.
        QCOMPARE(entry_info(fx.path() + "/broken").kind, EntryKind::Other);
        QVERIFY(!exists(fx.path() + "/broken"));
        QVERIFY(entry_info(file).modified.has_value());
    }

    void local_time_format_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // The expected texts are local time, so the seconds are worked out from local dates when
        // the test runs. A fixed number of seconds would match its text in one time zone only.
        const auto local = [](int y, int m, int d, QTime t) { return QDateTime(QDate(y, m, d), t).toSecsSinceEpoch(); };
        // Month, day, hour and minute have one digit each here, so the row also checks that they
        // are padded to two.
        QTest::newRow("ordinary") << local(2024, 3, 5, QTime(9, 7, 41)) << "2024-03-05 09:07:41";
        // January 2 here, and December 30 in the next row, leave a day's margin. Whatever the
        // zone's offset, the moment stays within the years 1 to 9999 in UTC too.
        QTest::newRow("year 1") << local(1, 1, 2, QTime(0, 0)) << "0001-01-02 00:00:00";
        QTest::newRow("year 9999") << local(9999, 12, 30, QTime(23, 59, 59)) << "9999-12-30 23:59:59";
        // Seconds of mid-July in the years 0 and 10000 (the calendar has no year 0 to name).
        QTest::newRow("year 0") << qint64(-62150889600) << "";
        QTest::newRow("year 10000") << qint64(253420000000) << "";
        // The factor of -1 is applied after the shift, because shifting a negative number left is
        // undefined before C++20.
        QTest::newRow("far past") << qint64(-1) * (qint64(1) << 60) << "";
        // This second falls in the year 2147485547, just above the largest 32-bit int, 2147483647.
        // A year kept in an int would wrap round and might look valid.
        QTest::newRow("year beyond an int") << qint64(67768036191676799) << "";
        // Turning this value, or the smallest one below, into milliseconds would overflow 64 bits.
        // The expected result is an empty text, as for the other years that cannot be shown.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "";
    }
    void local_time_format()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(format_local_time(seconds), text);
    }

    void links_are_told_apart()
    {
        Fixture fx;
        const QString file = fx.file("f");
        MAKE_LINK(fx, file, "link");
        QVERIFY(!entry_info(file).is_link);
        // The two fields answer different questions about one entry: is_link speaks of the entry
        // itself, while kind speaks of what the link leads to. A single lookup that follows links
        // could not fill both.
        QVERIFY(entry_info(fx.path() + "/link").is_link);
        QCOMPARE(entry_info(fx.path() + "/link").kind, EntryKind::File);
    }

    void rename_never_replaces()
    {
        Fixture fx;
        const QString a = fx.file("a.txt", "A");
        const QString b = fx.file("b.txt", "B");
        QCOMPARE(kind_of(rename_no_replace(a, b)), QStringLiteral("taken"));
        QCOMPARE(fx.names(), (QStringList{"a.txt", "b.txt"}));
        // The list of names would look the same if b.txt had been overwritten, so its contents are
        // read back as well.
        QFile f(b);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("B"));
    }

    void rename_moves_files_and_folders()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.folder("dir");
        QCOMPARE(failure_text(rename_no_replace(fx.path() + "/a.txt", fx.path() + "/b.txt")), QString());
        QCOMPARE(failure_text(rename_no_replace(fx.path() + "/dir", fx.path() + "/dir.mp4")), QString());
        QCOMPARE(fx.names(), (QStringList{"b.txt", "dir.mp4"}));
        if (running_under_wine())
            QSKIP("Wine keeps the old letter case when a name changes in case alone on a Linux file system");
        // A change of letter case alone, also on a file system that ignores case.
        QCOMPARE(failure_text(rename_no_replace(fx.path() + "/b.txt", fx.path() + "/B.TXT")), QString());
        // Where case is ignored, looking up B.TXT finds b.txt, the very file being renamed. A
        // plain test for an existing target would refuse this rename as taken.
        QCOMPARE(fx.names(), (QStringList{"B.TXT", "dir.mp4"}));
    }

    void long_paths_list_and_rename()
    {
        // A folder path of more than 260 characters.
        Fixture fx;
        QString deep = fx.path();
        QString relative;
        // Each round makes one more folder inside the last, named with 40 copies of the next
        // letter, and adds 41 characters with the separator. From a fixture path of 60 characters,
        // six rounds (a to f) reach 306 and the loop ends. The whole path grows long while each
        // single name stays well under the usual limit of 255.
        for (int i = 0; deep.size() < 300; ++i) {
            relative += (relative.isEmpty() ? QString() : QStringLiteral("/")) + QString(40, QChar(u'a' + i));
            deep = fx.folder(relative);
        }
        fx.file(relative + "/inside.txt", "x");
        const Listing l = list_names(deep);
        QVERIFY2(l.ok(), qPrintable(failure_text(l.failure)));
        QCOMPARE(l.names, QStringList{"inside.txt"});
        QVERIFY(exists(join(deep, "inside.txt")));
        QCOMPARE(entry_info(join(deep, "inside.txt")).kind, EntryKind::File);
        QCOMPARE(failure_text(rename_no_replace(join(deep, "inside.txt"), join(deep, "renamed.txt"))), QString());
        QCOMPARE(list_names(deep).names, QStringList{"renamed.txt"});
    }

    void entries_come_with_kinds_and_times()
    {
        Fixture fx;
        fx.file("f.txt");
        fx.folder("d");
        EntryListing l = list_entries(fx.path());
        QVERIFY(l.ok());
        // A wrong size ends the test here, so the indexes 0 and 1 below stay in range.
        QCOMPARE(l.entries.size(), std::size_t(2));
        std::sort(l.entries.begin(), l.entries.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
        QCOMPARE(l.entries[0].name, QStringLiteral("d"));
        QCOMPARE(l.entries[0].info.kind, EntryKind::Folder);
        QCOMPARE(l.entries[1].info.kind, EntryKind::File);
        QVERIFY(l.entries[1].info.modified.has_value());
        // The ten minutes allow for coarse file times and slow machines, yet still catch a wrong
        // unit or epoch: a time in milliseconds would be off by far more.
        QVERIFY(qAbs(*l.entries[1].info.modified - QDateTime::currentSecsSinceEpoch()) < 600);
        QVERIFY(!list_entries(fx.path() + "/missing").ok());
    }

    // Windows' own rules for names, as text rules: they are the same table on every system.
    void windows_name_rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason"); // a part of the reason, or empty when the name is fine
        QTest::newRow("plain") << "photo 01.jpg"
                               << "";
        QTest::newRow("chinese") << "照片.jpg"
                                 << "";
        QTest::newRow("dots inside") << "a.b.c"
                                     << "";
        QTest::newRow("less than") << "a<b"
                                   << "“<”";
        QTest::newRow("greater than") << "a>b"
                                      << "“>”";
        QTest::newRow("colon") << "a:b"
                               << "“:”";
        QTest::newRow("quote") << "a\"b"
                               << "“\"”";
        QTest::newRow("bar") << "a|b"
                             << "“|”";
        QTest::newRow("question mark") << "a?"
                                       << "“?”";
        QTest::newRow("star") << "*.txt"
                              << "“*”";
        QTest::newRow("backslash") << "a\\b"
                                   << "“\\”";
        QTest::newRow("control U+0001") << QStringLiteral("a\u0001b") << "U+0001";
        QTest::newRow("control U+001F") << QStringLiteral("a\u001Fb") << "U+001f";
        QTest::newRow("tab") << "a\tb"
                             << "U+0009";
        QTest::newRow("trailing dot") << "photos."
                                      << "以点或空格结尾";
        QTest::newRow("trailing space") << "photos "
                                        << "以点或空格结尾";
        QTest::newRow("leading dot") << ".profile"
                                     << "";
        QTest::newRow("CON") << "CON"
                             << "“CON”";
        // Device names match in any letter case, and the reason gives the name in capitals
        // whatever the input looked like.
        QTest::newRow("con lower") << "con"
                                   << "“CON”";
        QTest::newRow("NUL with extension") << "nul.txt"
                                            << "“NUL”";
        // The part before the first dot decides, without the spaces at its end: "aux .tar.gz"
        // gives "aux ", then "aux", which is the device AUX. Cutting at the last dot would leave
        // "aux .tar" and miss it.
        QTest::newRow("AUX space before extension") << "aux .tar.gz"
                                                    << "“AUX”";
        QTest::newRow("PRN") << "Prn.md"
                             << "“PRN”";
        QTest::newRow("COM1") << "COM1"
                              << "“COM1”";
        QTest::newRow("com9 extension") << "com9.log"
                                        << "“COM9”";
        QTest::newRow("LPT5") << "lpt5.txt"
                              << "“LPT5”";
        // A superscript one counts as a port digit just as a plain 1 does. The row asks only for
        // "COM" in the reason, so it does not fix how the digit is shown.
        QTest::newRow("COM superscript") << QStringLiteral("COM\u00B9") << "COM";
        QTest::newRow("CONIN$") << "CONIN$"
                                << "“CONIN$”";
        QTest::newRow("conout$ with extension") << "conout$.txt"
                                                << "“CONOUT$”";
        QTest::newRow("CONIN$ space before extension") << "Conin$ .log"
                                                       << "“CONIN$”";
        // Without the dollar sign the name is an ordinary one, so the match must cover the sign
        // too.
        QTest::newRow("CONIN allowed") << "CONIN.txt"
                                       << "";
        QTest::newRow("COM0 allowed") << "COM0"
                                      << "";
        // The whole part before the dot has to match, with one digit from 1 to 9. Testing only how
        // the name begins would wrongly refuse COM10, and CONSOLE below as well.
        QTest::newRow("COM10 allowed") << "COM10.txt"
                                       << "";
        QTest::newRow("CONSOLE allowed") << "console.txt"
                                         << "";
        QTest::newRow("device inside allowed") << "my CON.txt"
                                               << "";
    }
    void windows_name_rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString got = windows_name_reason(name);
        if (reason.isEmpty())
            QVERIFY2(got.isEmpty(), qPrintable(got));
        else
            QVERIFY2(got.contains(reason), qPrintable(got));
            // Windows refuses every such name; Linux stores them all.
#if defined(Q_OS_WIN)
        QCOMPARE(kind_of(refusal(name)), reason.isEmpty() ? QStringLiteral("none") : QStringLiteral("name refused"));
#else
        // The table above is about the text alone and gives the same answer everywhere, while
        // refusal() applies the rules of the running system. A name such as "con" therefore has a
        // reason here and is still accepted.
        QVERIFY(!refusal(name));
#endif
    }

#if defined(Q_OS_WIN)
    void shortcut_is_a_plain_file()
    {
        // A shortcut (.lnk) to a folder is a file of its own; only symbolic links are followed.
        Fixture fx;
        const QString dir = fx.folder("target");
        // On Windows QFile::link makes a shortcut file and not a symbolic link, and the name has
        // to end in .lnk for that.
        QVERIFY(QFile::link(dir, fx.path() + "/shortcut.lnk"));
        const EntryInfo info = entry_info(fx.path() + "/shortcut.lnk");
        QCOMPARE(info.kind, EntryKind::File);
        QVERIFY(!info.is_link);
        // The listing must give the same kinds as entry_info(), so a kind that comes with the
        // listing may not follow the shortcut either.
        for (const Entry &e : list_entries(fx.path()).entries)
            QCOMPARE(e.info.kind, e.name == u"target" ? EntryKind::Folder : EntryKind::File);
    }

    void names_windows_would_shorten_are_reached()
    {
        // An entry whose name ends in a dot (made by another program) lists and renames as itself.
        Fixture fx;
        fx.file("a.", "dot");
        fx.file("a", "plain");
        QCOMPARE(fx.names(), (QStringList{"a", "a."}));
        QVERIFY(exists(fx.path() + "/a."));
        // Ordinary Windows path handling drops a dot at the end, so "a." would reach the file "a".
        // With both files present such a mix-up shows: it would leave "a." and "b.txt" in place of
        // "a" and "b.txt".
        QCOMPARE(failure_text(rename_no_replace(fx.path() + "/a.", fx.path() + "/b.txt")), QString());
        QCOMPARE(fx.names(), (QStringList{"a", "b.txt"}));
    }

    void empty_drive_root_lists_as_empty()
    {
        // A drive letter for an empty folder: its root holds no entry at all, not even "." or "..".
        Fixture fx;
        const QString folder = QDir::toNativeSeparators(fx.folder("drive"));
        wchar_t letter[] = L"Q:";
        // The letters are tried from Q down to K, and the break leaves the one that was defined in
        // the buffer. If none works, the loop ends with J, which is what the test below K looks
        // for.
        for (; letter[0] >= L'K'; --letter[0]) {
            if (GetDriveTypeW((std::wstring(letter) + L"\\").c_str()) == DRIVE_NO_ROOT_DIR &&
                DefineDosDeviceW(0, letter, folder.toStdWString().c_str()))
                break;
        }
        if (letter[0] < L'K')
            QSKIP("no free drive letter could be defined");
        const DWORD attributes = GetFileAttributesW((std::wstring(letter) + L"\\").c_str());
        const Listing l = list_names(QString::fromWCharArray(letter) + u'\\');
        // The drive letter outlives this function, so it is removed before any check or skip can
        // return. The attributes and the listing are therefore collected first and judged
        // afterwards. The exact match keeps the call from removing another definition of the same
        // letter.
        DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, letter, folder.toStdWString().c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES && running_under_wine())
            QSKIP("Wine accepts the drive letter but does not map it, so the empty root cannot be shown here");
        // A search that finds no entry must come out as a success with no names, not as a missing
        // folder.
        QVERIFY2(l.ok(), qPrintable(failure_text(l.failure)));
        QVERIFY(l.names.isEmpty());
    }
#endif

    void rename_failures_carry_their_kind_and_system_text()
    {
        Fixture fx;
        fx.file("a.txt");
        std::optional<Failure> e = rename_no_replace(fx.path() + "/gone.txt", fx.path() + "/x.txt");
        QCOMPARE(kind_of(e), QStringLiteral("missing"));
        // Reading through e is valid here because the comparison above returns from the test
        // unless e holds a failure of the kind "missing".
        QVERIFY2(e->text.contains(QDir::toNativeSeparators(fx.path() + "/gone.txt")), qPrintable(e->text));
        // 300 characters are more than the 255 that common file systems allow for one name,
        // although the path as a whole may be short enough.
        e = rename_no_replace(fx.path() + "/a.txt", fx.path() + "/" + QString(300, u'x'));
        // Wine reports a name too long for the Linux file system beneath it as not found.
        QCOMPARE(kind_of(e), running_under_wine() ? QStringLiteral("missing") : QStringLiteral("too long"));
        QCOMPARE(fx.names(), QStringList{"a.txt"});
        // The Chinese text is chosen by the kind of failure and comes first, so the user does not
        // have to start with the raw system text.
        QVERIFY(chinese_text(Failure{Failure::Kind::Denied, "[Errno 13] x"}).startsWith(QStringLiteral("没有权限")));
    }

    // A name that another program takes after every test of the program's own: the rename's own
    // refusal says that the name is taken, on either way of renaming.
    void name_taken_at_the_last_moment_data()
    {
        QTest::addColumn<bool>("fallback");
        QTest::newRow("no-replace rename") << false;
        QTest::newRow("placeholder") << true;
    }
    void name_taken_at_the_last_moment()
    {
        QFETCH(bool, fallback);
        Fixture fx;
        fx.file("a.txt", "A");
        testing::set_atomic_rename_unsupported(fallback);
        // The hook runs just before a move and creates the target then, after any earlier look at
        // the name has found it free. The refusal must therefore come from the move itself.
        testing::before_each_move([&](const QString &, const QString &to) { write_file(to, "theirs"); });
        const std::optional<Failure> error = rename_no_replace(fx.path() + "/a.txt", fx.path() + "/b.txt");
        // Both settings are put back before the first comparison, as a failed one would return and
        // leave the hook creating files during later renames.
        testing::before_each_move({});
        testing::set_atomic_rename_unsupported(false);
        QCOMPARE(kind_of(error), QStringLiteral("taken"));
        QCOMPARE(content(fx.path() + "/b.txt"), QByteArray("theirs"));
        QCOMPARE(content(fx.path() + "/a.txt"), QByteArray("A"));
        // Any other failure is not a taken name.
        QCOMPARE(kind_of(rename_no_replace(fx.path() + "/gone", fx.path() + "/c.txt")), QStringLiteral("missing"));
    }

    // The one way the program reads what an entry holds: only a regular file opens, and reads
    // stop for good at the budget's bytes or time.
    void content_reader_opens_only_files()
    {
        Fixture fx;
        fx.file("a.bin", "0123456789");
        fx.folder("dir");
        ContentReader file(fx.path() + "/a.bin");
        QVERIFY(file.is_open());
        QCOMPARE(file.size(), 10);
        QCOMPARE(file.read_at(3, 4), QByteArray("3456"));
        // A read that runs past the end is cut to what is there: from offset 8 of 10 bytes, 100
        // wanted bytes become 2. Starting at the end gives nothing, and neither case counts as
        // giving up, as the check of gave_up() below shows.
        QCOMPARE(file.read_at(8, 100), QByteArray("89"));
        QCOMPARE(file.read_at(10, 1), QByteArray());
        // The range is built from separate calls to map(), so repeated calls have to return the
        // same address. The mapping must cover the whole file, here 10 bytes.
        QVERIFY(file.map() && std::equal(file.map(), file.map() + 10, "0123456789"));
        QVERIFY(!file.gave_up());
        QVERIFY(!ContentReader(fx.path() + "/dir").is_open());
        QVERIFY(!ContentReader(fx.path() + "/missing").is_open());
#if !defined(Q_OS_WIN)
        // A FIFO without a writer, a device and a link to one: refused at once, never waited on.
        QCOMPARE(::mkfifo(QFile::encodeName(fx.path() + "/fifo").constData(), 0600), 0);
        QVERIFY(!ContentReader(fx.path() + "/fifo").is_open());
        QVERIFY(!ContentReader(QStringLiteral("/dev/zero")).is_open());
        QVERIFY(fx.link("/dev/zero", "zero.mp3"));
        // A link is judged by what it leads to and not by its name: this one is refused despite
        // its ending, while the link to a regular file below opens.
        QVERIFY(!ContentReader(fx.path() + "/zero.mp3").is_open());
        QVERIFY(fx.link(fx.path() + "/a.bin", "link.bin"));
        QVERIFY(ContentReader(fx.path() + "/link.bin").is_open());
#endif
    }

    void content_reader_gives_up_at_its_budget()
    {
        Fixture fx;
        fx.file("a.bin", QByteArray(100, 'x'));
        ContentReader bytes(fx.path() + "/a.bin", ReadBudget{40, 60'000});
        QCOMPARE(bytes.read_at(0, 30).size(), 30);
        // Of the 40 bytes, 30 are spent, and another 30 would make 60. The read returns nothing
        // instead of the 10 that are left, so a caller never takes a shortened block for the end
        // of the file. The one-byte read below would fit into those 10 and is refused all the
        // same.
        QCOMPARE(bytes.read_at(30, 30), QByteArray());
        QVERIFY(bytes.gave_up());
        QCOMPARE(bytes.read_at(0, 1), QByteArray()); // for good
        QVERIFY(!bytes.map());
        // A limit below zero has run out from the start, so the test need not wait. The byte
        // budget is far above the file's 100 bytes, which leaves time as the only reason to stop.
        ContentReader time(fx.path() + "/a.bin", ReadBudget{1'000'000, -1});
        QCOMPARE(time.read_at(0, 1), QByteArray());
        QVERIFY(time.gave_up());
    }

    // What tells a file's contents apart: a rewrite at the same size with the modification time
    // put back (as taggers that keep a file's time do), or another file moved into the name.
    void file_identity_sees_rewrites()
    {
        Fixture fx;
        const QString path = fx.file("song.mp3", "AAAA");
        fx.file("other.mp3", "AAAA");
        const QDateTime modified(QDate(2021, 6, 15), QTime(10, 20, 30));
        const auto set_modified = [&] {
            // ReadWrite opens the file without emptying it; WriteOnly would cut it to nothing
            // before the time is set.
            QFile file(path);
            return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
        };
        QVERIFY(set_modified());
        const std::optional<FileIdentity> before = file_identity(path);
        QVERIFY(before);
        QCOMPARE(file_identity(path), before);
        // The rewrite below restores both the size and the modification time, so the change time
        // has to tell the two states apart. File systems record it in steps, and a rewrite within
        // the same step could look like no change.
        wait_for_a_later_change_time(fx.path(), path);
        write_file(path, "BBBB");
        QVERIFY(set_modified());
        const std::optional<FileIdentity> rewritten = file_identity(path);
        QVERIFY(rewritten);
        QCOMPARE(rewritten->size, before->size);
        QCOMPARE(rewritten->modified_ns, before->modified_ns);
        // Size and modification time were just shown to be equal, so this inequality must come
        // from something else in the identity.
        QVERIFY(rewritten != before);
        // The name has to be free first, because rename_no_replace() would refuse to move the
        // other file onto it. That file has the same four bytes, so its contents cannot explain
        // the new identity.
        QVERIFY(QFile::remove(path));
        QCOMPARE(failure_text(rename_no_replace(fx.path() + "/other.mp3", path)), QString());
        QVERIFY(file_identity(path) != rewritten);
        QVERIFY(!file_identity(fx.path() + "/missing"));
    }

#if !defined(Q_OS_WIN)
    // Where the file system refuses the atomic no-replace rename and hard links, the target name
    // is reserved by a placeholder first.
    void placeholder_fallback_renames_files_and_folders()
    {
        Fallback fallback;
        Fixture fx;
        fx.file("a.txt", "A");
        fx.folder("dir");
        fx.file("dir/inside", "I");
        QCOMPARE(failure_text(rename_no_replace(fx.path() + "/a.txt", fx.path() + "/b.txt")), QString());
        QCOMPARE(failure_text(rename_no_replace(fx.path() + "/dir", fx.path() + "/dir.mp4")), QString());
        QCOMPARE(fx.names(), (QStringList{"b.txt", "dir.mp4"}));
        QCOMPARE(content(fx.path() + "/b.txt"), QByteArray("A"));
        QCOMPARE(content(fx.path() + "/dir.mp4/inside"), QByteArray("I"));
    }

    void placeholder_fallback_never_replaces_data()
    {
        QTest::addColumn<bool>("folder_source");
        QTest::addColumn<bool>("folder_target");
        QTest::newRow("file over file") << false << false;
        QTest::newRow("file over folder") << false << true;
        // For a file and a folder the system's own rename reports a mismatch of types. The result
        // must still be "taken", the same as for two entries of one type.
        QTest::newRow("folder over file") << true << false;
        // POSIX rename() replaces an empty folder with a folder without any error, so this case
        // needs a guard of its own.
        QTest::newRow("folder over empty folder") << true << true;
    }
    void placeholder_fallback_never_replaces()
    {
        QFETCH(bool, folder_source);
        QFETCH(bool, folder_target);
        Fallback fallback;
        Fixture fx;
        folder_source ? void(fx.folder("src")) : void(fx.file("src", "S"));
        folder_target ? void(fx.folder("dst")) : void(fx.file("dst", "D"));
        QCOMPARE(kind_of(rename_no_replace(fx.path() + "/src", fx.path() + "/dst")), QStringLiteral("taken"));
        QCOMPARE(fx.names(), (QStringList{"dst", "src"}));
        if (!folder_target)
            QCOMPARE(content(fx.path() + "/dst"), QByteArray("D"));
    }

    void placeholder_removed_after_a_failure()
    {
        // A folder cannot move into itself: the rename fails after the target was reserved.
        Fallback fallback;
        Fixture fx;
        fx.folder("dir");
        QVERIFY(rename_no_replace(fx.path() + "/dir", fx.path() + "/dir/inner"));
        QCOMPARE(fx.names(), QStringList{"dir"});
        // The target lay inside the folder being moved, so a placeholder left behind would be
        // found in here and not beside it.
        QVERIFY(QDir(fx.path() + "/dir").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        // A vanished source reserves nothing.
        QCOMPARE(kind_of(rename_no_replace(fx.path() + "/gone", fx.path() + "/new")), QStringLiteral("missing"));
        QCOMPARE(fx.names(), QStringList{"dir"});
    }

    // Another program that writes into the placeholder, or puts its own file in its place, in
    // the moment before the rename: the rename does not go over it, the file and its data stay,
    // and the failure says the name is taken.
    void placeholder_touched_before_the_rename_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("written into") << false;
        QTest::newRow("replaced") << true;
    }
    void placeholder_touched_before_the_rename()
    {
        QFETCH(bool, replace);
        Fallback fallback;
        Fixture fx;
        fx.file("a.txt", "A");
        testing::on_placeholder_made([&](const QString &placeholder) {
            // The new file is empty, so no data in it shows that it belongs to someone else. The
            // rename has to notice that the entry is no longer the one it made.
            if (replace) {
                QFile::remove(placeholder);
                write_file(placeholder, "");
            } else {
                write_file(placeholder, "their data");
            }
        });
        const std::optional<Failure> error = rename_no_replace(fx.path() + "/a.txt", fx.path() + "/b.txt");
        // The hook refers to the local variable replace, so it must be gone before this function
        // returns, also by way of a failed comparison.
        testing::on_placeholder_made({});
        QCOMPARE(kind_of(error), QStringLiteral("taken"));
        QCOMPARE(fx.names(), (QStringList{"a.txt", "b.txt"}));
        QCOMPARE(content(fx.path() + "/a.txt"), QByteArray("A"));
        QCOMPARE(content(fx.path() + "/b.txt"), QByteArray(replace ? "" : "their data"));
    }

    void names_round_trip_data()
    {
        // Valid UTF-8 decodes as usual, and each byte that is not part of it becomes the code unit
        // 0xDC00 plus the byte: 0xFF turns into U+DCFF. No byte is lost, so encoding can restore
        // the exact name.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("ascii") << QByteArray("a.txt") << QStringLiteral("a.txt");
        QTest::newRow("chinese") << QByteArray("\xe7\x85\xa7\xe7\x89\x87") << QStringLiteral("照片");
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("😀");
        // The mark at the start belongs to the name and must not be dropped as a byte order mark.
        // The literal is split because the letter a would otherwise be read as another digit of
        // \xbf.
        QTest::newRow("leading U+FEFF") << QByteArray("\xef\xbb\xbf"
                                                      "a")
                                        << QStringLiteral("\uFEFFa");
        // 照片 in GBK: its second character happens to be valid UTF-8 (U+01AC).
        QTest::newRow("GBK bytes") << QByteArray("\xd5\xd5\xc6\xac.txt")
                                   << QString(QChar(0xDCD5)) + QChar(0xDCD5) + QChar(0x01AC) + ".txt";
        QTest::newRow("ff fe") << QByteArray("\xff\xfe.txt") << QString(QChar(0xDCFF)) + QChar(0xDCFE) + ".txt";
        QTest::newRow("truncated sequence")
            << QByteArray("a\xe7\x85") << QStringLiteral("a") + QChar(0xDCE7) + QChar(0xDC85);
        // A lenient decoder would turn these two bytes into "/", and the name would gain a path
        // separator. They are kept as two escaped bytes instead.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QString(QChar(0xDCC0)) + QChar(0xDCAF);
        QTest::newRow("encoded surrogate")
            << QByteArray("\xed\xa0\x80") << QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80);
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                        << QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80);
        // After a bad byte, decoding goes on with the next one, so the valid character in the
        // middle survives between two escapes.
        QTest::newRow("valid between invalid")
            << QByteArray("\xff\xe4\xb8\xad\xff") << QString(QChar(0xDCFF)) + QStringLiteral("中") + QChar(0xDCFF);
    }
    void names_round_trip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QCOMPARE(decode_name(bytes), name);
        QCOMPARE(encode_name(name), std::optional<QByteArray>(bytes));
    }

    void unencodable_names_are_refused()
    {
        // A lone high surrogate, or a lone low one that no byte stands for.
        for (const char16_t unit : {char16_t(0xD800), char16_t(0xDC41)}) {
            const QString name = QStringLiteral("a") + QChar(unit);
            QVERIFY(!encode_name(name));
            QCOMPARE(kind_of(refusal(name)), QStringLiteral("name refused"));
            QVERIFY(refusal(name)->text.contains(QStringLiteral("无法编码")));
        }
        QVERIFY(!refusal(QString(QChar(0xDCFF)) + ".txt"));
    }

    void undecodable_names_list_and_rename_exactly()
    {
        Fixture fx;
        const QByteArray folder = QFile::encodeName(fx.path());
        // The file is made with the system call and raw bytes, since QFile could not be given this
        // name.
        const int fd = ::open((folder + "/\xff\xfe.txt").constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // This name is what a lossy decoder would make of the two bad bytes above. If decoding
        // lost them, the rename would reach this file instead, and the check of its contents at
        // the end would show it.
        fx.file(QStringLiteral("\uFFFD\uFFFD.txt"), "real");
        Listing l = list_names(fx.path());
        l.names.sort();
        const QString undecodable = QString(QChar(0xDCFF)) + QChar(0xDCFE) + ".txt";
        QCOMPARE(l.names, (QStringList{undecodable, QStringLiteral("\uFFFD\uFFFD.txt")}));
        QVERIFY(exists(join(fx.path(), undecodable)));
        QCOMPARE(entry_info(join(fx.path(), undecodable)).kind, EntryKind::File);
        QCOMPARE(failure_text(rename_no_replace(join(fx.path(), undecodable), join(fx.path(), "x" + undecodable))),
                 QString());
        QVERIFY(::access((folder + "/x\xff\xfe.txt").constData(), F_OK) == 0);
        QCOMPARE(content(fx.path() + QStringLiteral("/\uFFFD\uFFFD.txt")), QByteArray("real"));
        ::unlink((folder + "/x\xff\xfe.txt").constData()); // Qt cannot name it to clean up
    }

    void working_directory_that_is_not_utf8()
    {
        Fixture fx;
        const QByteArray odd = QFile::encodeName(fx.path()) + "/\xe4\xb8\xad\xff";
        QVERIFY(::mkdir(odd.constData(), 0755) == 0);
        const QByteArray before = QFile::encodeName(QDir::currentPath());
        QVERIFY(::chdir(odd.constData()) == 0);
        const QString cwd = current_directory();
        // The working directory belongs to the whole process, so it is restored before the results
        // are checked; a failed check would otherwise leave later tests in the odd folder.
        QVERIFY(::chdir(before.constData()) == 0);
        QCOMPARE(cwd, fx.path() + QStringLiteral("/中") + QChar(0xDCFF));
        QCOMPARE(encode_name(cwd), std::optional<QByteArray>(odd));
        QVERIFY(list_names(cwd).ok());
        ::rmdir(odd.constData()); // Qt cannot name it to clean up
    }
#endif

#if defined(Q_OS_LINUX)
    // The file systems of USB sticks, mounted through FUSE: no atomic no-replace rename, no hard
    // links, a name reserved in one letter case is taken in every case, each spelling of a name has
    // an inode number of its own, and fusefat refuses to rename a folder onto an empty folder.
    void case_only_renames_on_fuse_volumes_data() { FuseVolume::add_test_rows(); }
    void case_only_renames_on_fuse_volumes()
    {
        QFETCH(int, kind);
        FuseVolume volume{FuseVolume::Kind(kind)};
        REQUIRE_MOUNTED(volume);
        const QString v = volume.path();
        write_file(v + "/Photo.JPG", "P");
        QVERIFY(QDir(v).mkdir("Album"));
        write_file(v + "/Album/inside.txt", "I");
        QVERIFY(QDir(v).mkdir("Empty"));
        // The volume finds Photo.JPG under the new spelling too, so the rename has to see that the
        // taken name is its own source.
        QCOMPARE(failure_text(rename_no_replace(v + "/Photo.JPG", v + "/photo.JPG")), QString());
        QCOMPARE(failure_text(rename_no_replace(v + "/Empty", v + "/empty")), QString());
        // What the execution passes when its listing holds the old name and not the new one.
        QCOMPARE(failure_text(rename_no_replace(v + "/photo.JPG", v + "/PHOTO.jpg", TargetName::NotListed)), QString());
        QCOMPARE(content(v + "/PHOTO.jpg"), QByteArray("P"));
        const QString error = failure_text(rename_no_replace(v + "/Album", v + "/album"));
        if (kind == FuseVolume::Fat) {
            // fusefat loses what a folder holds when it renames it: such a folder is left alone.
            QVERIFY2(error.contains(QStringLiteral("丢失")), qPrintable(error));
            // The refusal must leave the folder under its old name with its file inside, and no
            // placeholder or temporary name beside it.
            QCOMPARE(volume.names(), (QStringList{"Album", "PHOTO.jpg", "empty"}));
            QCOMPARE(content(v + "/Album/inside.txt"), QByteArray("I"));
        } else {
            QCOMPARE(error, QString());
            QCOMPARE(volume.names(), (QStringList{"PHOTO.jpg", "album", "empty"}));
            QCOMPARE(content(v + "/album/inside.txt"), QByteArray("I"));
        }
    }

    void renames_on_fuse_volumes_never_replace_data() { FuseVolume::add_test_rows(); }
    void renames_on_fuse_volumes_never_replace()
    {
        QFETCH(int, kind);
        FuseVolume volume{FuseVolume::Kind(kind)};
        REQUIRE_MOUNTED(volume);
        const QString v = volume.path();
        QVERIFY(QDir(v).mkdir("dir"));
        write_file(v + "/a.txt", "A");
        write_file(v + "/taken.txt", "T");
        QVERIFY(QDir(v).mkdir("empty"));
        QVERIFY(QDir(v).mkdir("full"));
        write_file(v + "/full/kept.txt", "K");
        // Folders and files are renamed...
        QCOMPARE(failure_text(rename_no_replace(v + "/dir", v + "/dir.mp4")), QString());
        QCOMPARE(failure_text(rename_no_replace(v + "/a.txt", v + "/b.txt")), QString());
        // ...and never onto another entry, in any letter case.
        for (const QString &from : {QStringLiteral("dir.mp4"), QStringLiteral("b.txt")}) {
            // TAKEN.TXT and Full match existing entries only when case is ignored, so comparing
            // the names exactly would wrongly find them free. The empty folder is included because
            // a folder could silently replace it.
            for (const QString &to : {QStringLiteral("taken.txt"), QStringLiteral("TAKEN.TXT"), QStringLiteral("empty"),
                                      QStringLiteral("Full")}) {
                QVERIFY2(rename_no_replace(v + u'/' + from, v + u'/' + to), qPrintable(from + u'>' + to));
            }
        }
        // Besides the kept entries, the exact list shows that the eight refused renames left no
        // placeholder or temporary name behind.
        QCOMPARE(volume.names(), (QStringList{"b.txt", "dir.mp4", "empty", "full", "taken.txt"}));
        QCOMPARE(content(v + "/b.txt"), QByteArray("A"));
        QCOMPARE(content(v + "/taken.txt"), QByteArray("T"));
        QCOMPARE(content(v + "/full/kept.txt"), QByteArray("K"));
        QVERIFY(QDir(v + "/empty").isEmpty());
    }
#endif

    void hard_link_of_other_case_is_not_replaced()
    {
        // Two names of one file that differ in case only: the temporary-name path must not
        // replace the other name.
        Fixture fx;
        const QString upper = fx.file("A.txt", "x");
#if defined(Q_OS_WIN)
        QSKIP("hard links named in two cases need a case-sensitive folder");
#else
        QVERIFY(::link(QFile::encodeName(upper).constData(), QFile::encodeName(fx.path() + "/a.txt").constData()) == 0);
        // Both names lead to one file, so comparing file identities would take this for a change
        // of case alone. POSIX rename() would not help either: for two links to the same file it
        // does nothing and reports success.
        QCOMPARE(kind_of(rename_no_replace(upper, fx.path() + "/a.txt")), QStringLiteral("taken"));
        QCOMPARE(fx.names(), (QStringList{"A.txt", "a.txt"}));

        // When the move back fails too, the entry stays in its folder and the text names it.
        testing::fail_renames_after(1);
        // One rename is let through, which moves A.txt to its temporary name, and the next ones
        // fail, including the move back. The entry is then left under a name the user never chose,
        // so the error has to state it.
        const QString error = failure_text(rename_no_replace(upper, fx.path() + "/a.txt"));
        testing::fail_renames_after(-1);
        const QStringList names = fx.names();
        QCOMPARE(names.size(), 2);
        // The temporary name starts with a dot, which sorts before "a", so it is at index 0 and
        // the untouched other link at index 1.
        QCOMPARE(names[1], QStringLiteral("a.txt"));
        QVERIFY2(names[0].startsWith(".rename-") && error.contains(QStringLiteral("“%1”").arg(names[0])),
                 qPrintable(error));
#endif
    }

    void unsafe_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unsafe");
        QTest::newRow("separator") << "a/b.txt" << true;
        QTest::newRow("dot") << "." << true;
        QTest::newRow("dot dot") << ".." << true;
#if defined(Q_OS_WIN)
        QTest::newRow("three dots") << "..." << true; // Windows would drop the trailing dots
#else
        QTest::newRow("three dots") << "..." << false;
#endif
        // The zero is added as a QChar because a plain string literal would end there. The system
        // calls would stop at it as well and reach an entry named "a".
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + "b" << true;
        QTest::newRow("plain") << "a b.txt" << false;
    }
    void unsafe_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, unsafe);
        QCOMPARE(bool(refusal(name)), unsafe);
    }
};

// The tests need no window system, so the main function is the one without a GUI. The class is
// declared in a source file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(TestFileSystem)
#include "test_file_system.moc"
