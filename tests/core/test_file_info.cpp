// Names from what the files hold: the numbering format's file-information placeholders over
// photos, songs and other entries made by the test itself, missing fields, damaged files, the
// check box off, and one read per unchanged file.
#include "file_info.h"
#include "file_system.h"
#include "media_files.h"
#include "media_io.h"
#include "preview_plan.h"
#include "test_support.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <time.h>
#endif

namespace {

// Writes a piece list as "text|{field:argument}|...".
QString describe(const std::vector<file_info::Piece> &pieces)
{
    QStringList parts;
    for (const file_info::Piece &piece : pieces) {
        if (!piece.is_field) {
            parts << piece.text;
            continue;
        }
        for (const file_info::FieldName &name : file_info::field_names()) {
            if (name.field == piece.field)
                parts << QStringLiteral("{%1:%2}").arg(name.name, piece.text);
        }
    }
    return parts.join(u'|');
}

PreviewName preview_one(const QString &format, const QString &stem, const QString &ext, const QString &folder,
                        bool use_file_info = true)
{
    SeqParams seq;
    seq.format_text = format;
    seq.use_file_info = use_file_info;
    PreviewPlan plan(RenameRequest{QStringLiteral("Seq"), seq});
    return plan.next(stem, ext, folder);
}

const QDateTime notes_time(QDate(2021, 6, 15), QTime(10, 20, 30));

// The photos, songs and other entries of the placeholder table.
void make_media(const Fixture &fx)
{
    QVERIFY(media::write_photo(fx.path() + "/photo.jpg",
                               {"2024:05:01 08:30:15", "2024:05:01 08:30:16", "Canon", "Canon EOS R6  "}));
    QVERIFY(media::write_photo(fx.path() + "/digitized.jpg", {"", "2023:12:31 23:59:58", "", ""}));
    QVERIFY(media::write_photo(fx.path() + "/zero time.jpg", {"0000:00:00 00:00:00", "", "", ""}));
    QVERIFY(media::write_plain_png(fx.path() + "/screenshot.png"));
    QVERIFY(media::write_truncated(fx.path() + "/photo.jpg", fx.path() + "/broken.jpg", 100));
    QVERIFY(media::write_song(fx.path() + "/song.mp3", {"周杰伦", "晴天", "叶惠美", 3, 2003}));
    QVERIFY(media::write_song(fx.path() + "/bare.mp3", {}));
    QVERIFY(media::write_song(fx.path() + "/slash.mp3", {"AC/DC", "T.N.T.", "", 0, 0}));
    fx.file("notes.txt", "not a photo");
    QFile notes(fx.path() + "/notes.txt");
    QVERIFY(notes.open(QIODevice::ReadWrite));
    QVERIFY(notes.setFileTime(notes_time, QFileDevice::FileModificationTime));
    fx.folder("相册");
}

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(media::VideoInfo)

class TestFileInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#if !defined(Q_OS_WIN)
        // A zone eight hours from UTC (a POSIX rule, no zone database needed), so that a movie
        // header's UTC time shows converted.
        qputenv("TZ", "CST-8");
        tzset();
#endif
    }

    void parse_format_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("one field") << "{拍摄时间}"
                                   << "{拍摄时间:}";
        QTest::newRow("field, number") << "{拍摄时间:yyyyMMdd}_{#}"
                                       << "{拍摄时间:yyyyMMdd}|_{#}";
        QTest::newRow("two fields and text") << "{艺术家} - {标题}"
                                             << "{艺术家:}| - |{标题:}";
        QTest::newRow("digits of a number") << "{音轨:2}"
                                            << "{音轨:2}";
        QTest::newRow("not digits: literal") << "{音轨:ab}"
                                             << "{音轨:ab}";
        QTest::newRow("a text takes no argument") << "{标题:x}"
                                                  << "{标题:x}";
        QTest::newRow("unknown name: literal") << "{未知}{self}"
                                               << "{未知}{self}";
        QTest::newRow("braces around a field") << "{{拍摄时间}}"
                                               << "{|{拍摄时间:}|}";
        QTest::newRow("unclosed") << "a{拍摄时间"
                                  << "a{拍摄时间";
        QTest::newRow("close before open") << "a}b{"
                                           << "a}b{";
        QTest::newRow("colon in a time format") << "{修改时间:HH:mm}"
                                                << "{修改时间:HH:mm}";
    }
    void parse_format()
    {
        QFETCH(QString, format);
        QFETCH(QString, pieces);
        QCOMPARE(describe(file_info::parse_format(format)), pieces);
    }

    // Each placeholder over the files that have it and those that lack it: a row whose file
    // lacks a field keeps its name and says why.
    void placeholders_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("new_name");
        QTest::addColumn<QString>("note");
        const QString none;
        QTest::newRow("time taken, default format") << "{拍摄时间}"
                                                    << "photo.jpg"
                                                    << "20240501_083015.jpg" << none;
        QTest::newRow("time taken and number") << "{拍摄时间:yyyyMMdd}_{#}"
                                               << "photo.jpg"
                                               << "20240501_01.jpg" << none;
        QTest::newRow("own time format") << "{拍摄时间:yyyy-MM-dd HH.mm}"
                                         << "photo.jpg"
                                         << "2024-05-01 08.30.jpg" << none;
        QTest::newRow("digitized when no original") << "{拍摄时间}"
                                                    << "digitized.jpg"
                                                    << "20231231_235958.jpg" << none;
        QTest::newRow("a zero time is none") << "{拍摄时间}"
                                             << "zero time.jpg"
                                             << "zero time.jpg"
                                             << "无拍摄时间";
        QTest::newRow("make and model, trimmed") << "{相机品牌}_{相机型号}"
                                                 << "photo.jpg"
                                                 << "Canon_Canon EOS R6.jpg" << none;
        QTest::newRow("size of a photo") << "{宽度}x{高度}"
                                         << "photo.jpg"
                                         << "16x12.jpg" << none;
        QTest::newRow("size of a PNG") << "{宽度}x{高度}"
                                       << "screenshot.png"
                                       << "16x12.png" << none;
        QTest::newRow("screenshot: no time") << "{拍摄时间}_{#}"
                                             << "screenshot.png"
                                             << "screenshot.png"
                                             << "无拍摄时间";
        QTest::newRow("screenshot: no model") << "{相机型号}"
                                              << "screenshot.png"
                                              << "screenshot.png"
                                              << "无相机型号";
        QTest::newRow("truncated JPEG") << "{拍摄时间}"
                                        << "broken.jpg"
                                        << "broken.jpg"
                                        << "无拍摄时间";
        QTest::newRow("text file") << "{拍摄时间}"
                                   << "notes.txt"
                                   << "notes.txt"
                                   << "无拍摄时间";
        QTest::newRow("folder") << "{拍摄时间}"
                                << "相册"
                                << "相册"
                                << "无拍摄时间";
        QTest::newRow("artist and title") << "{艺术家} - {标题}"
                                          << "song.mp3"
                                          << "周杰伦 - 晴天.mp3" << none;
        QTest::newRow("track with digits") << "{音轨:2} {标题}"
                                           << "song.mp3"
                                           << "03 晴天.mp3" << none;
        QTest::newRow("album and year") << "{专辑}_{年份}_{self}"
                                        << "song.mp3"
                                        << "叶惠美_2003_song.mp3" << none;
        QTest::newRow("song without tags") << "{艺术家}"
                                           << "bare.mp3"
                                           << "bare.mp3"
                                           << "无艺术家";
        QTest::newRow("first missing field named") << "{标题}{专辑}"
                                                   << "slash.mp3"
                                                   << "slash.mp3"
                                                   << "无专辑";
        QTest::newRow("tag text kept as it is") << "{艺术家}"
                                                << "slash.mp3"
                                                << "AC/DC.mp3" << none;
        QTest::newRow("a photo has no artist") << "{艺术家}"
                                               << "photo.jpg"
                                               << "photo.jpg"
                                               << "无艺术家";
        QTest::newRow("a song has no time taken") << "{拍摄时间}"
                                                  << "song.mp3"
                                                  << "song.mp3"
                                                  << "无拍摄时间";
        QTest::newRow("modification time") << "{self}_{修改时间:yyyy-MM-dd_HHmmss}"
                                           << "notes.txt"
                                           << "notes_2021-06-15_102030.txt" << none;
        QTest::newRow("missing entry") << "{修改时间}"
                                       << "gone.txt"
                                       << "gone.txt"
                                       << "无修改时间";
        QTest::newRow("numbering placeholders still apply") << "{#}-{self}-{拍摄时间:yyyy}"
                                                            << "photo.jpg"
                                                            << "01-photo-2024.jpg" << none;
    }
    void placeholders()
    {
        QFETCH(QString, format);
        QFETCH(QString, name);
        QFETCH(QString, new_name);
        QFETCH(QString, note);
        Fixture fx;
        make_media(fx);
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString stem = dot < 0 ? name : name.left(dot);
        const QString ext = dot < 0 ? QString() : name.mid(dot);
        const PreviewName result = preview_one(format, stem, ext, fx.path());
        QCOMPARE(result.name, new_name);
        QCOMPARE(result.note, note);
    }

    // "{文件夹名}": the name of the folder that holds the entry; a drive's root is named by its
    // letter, and the root of a POSIX file system has none (the row keeps its name, saying why).
    void folder_name()
    {
        Fixture fx;
        fx.folder("旅行");
        fx.file("旅行/IMG_0001.jpg");
        const PreviewName named = preview_one("{文件夹名}_{#}", "IMG_0001", ".jpg", fx.path() + "/旅行");
        QCOMPARE(named.name, QStringLiteral("旅行_01.jpg"));
        QVERIFY(named.note.isEmpty());
#if defined(Q_OS_WIN)
        const PreviewName root = preview_one("{文件夹名}_{#}", "windows", "", "C:\\");
        QCOMPARE(root.name, QStringLiteral("C_01"));
#else
        const PreviewName root = preview_one("{文件夹名}_{#}", "tmp", "", "/");
        QCOMPARE(root.name, QStringLiteral("tmp"));
        QCOMPARE(root.note, QStringLiteral("无文件夹名"));
        QCOMPARE(root.why, QStringLiteral("它在文件系统的根中，所在的文件夹没有名称"));
#endif
    }

    // Two photos of one second are told apart by SubSecTimeOriginal: its digits are a fraction
    // of the second, read to the millisecond.
    void sub_seconds_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("msecs");
        QTest::newRow("none") << "" << 0;
        QTest::newRow("one digit") << "5" << 500;
        QTest::newRow("two digits") << "07" << 70;
        QTest::newRow("past milliseconds") << "123456" << 123;
        QTest::newRow("not digits") << "1a" << 0;
    }
    void sub_seconds()
    {
        QFETCH(QString, digits);
        QFETCH(int, msecs);
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/a.jpg", {"2024:05:01 08:30:15", "", "", "", digits}));
        const QDateTime taken = file_info::read_photo(fx.path() + "/a.jpg").taken;
        QCOMPARE(taken, file_info::shown_time(QDate(2024, 5, 1), QTime(8, 30, 15)).addMSecs(msecs));
        // The default format shows whole seconds, as before.
        QCOMPARE(preview_one("{拍摄时间}", "a", ".jpg", fx.path()).name, QStringLiteral("20240501_083015.jpg"));
    }

    // The creation time is the file system's own (where it keeps one): the same value the
    // table shows.
    void creation_time()
    {
        Fixture fx;
        fx.file("a.txt");
        const std::optional<qint64> created = file_system::entry_info(fx.path() + "/a.txt").created;
        const PreviewName result = preview_one("{创建时间:yyyyMMddHHmmss}", "a", ".txt", fx.path());
        if (!created) {
            QCOMPARE(result.note, QStringLiteral("无创建时间"));
            return;
        }
        QCOMPARE(result.name, QDateTime::fromSecsSinceEpoch(*created).toString("yyyyMMddHHmmss") + ".txt");
    }

    // Unticked, every text in braces but the numbering's own stays as typed, and no file is read.
    void check_box_off_keeps_braces()
    {
        Fixture fx;
        make_media(fx);
        file_info::testing::forget_read_files();
        const int reads = file_info::testing::library_reads();
        const PreviewName result = preview_one("{拍摄时间}_{#}_{艺术家}", "photo", ".jpg", fx.path(), false);
        QCOMPARE(result.name, QStringLiteral("{拍摄时间}_01_{艺术家}.jpg"));
        QVERIFY(result.note.isEmpty());
        QCOMPARE(file_info::testing::library_reads(), reads);
    }

    // A file is read once while its size and modification time stay; changed, it is read again.
    void read_once_while_unchanged()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/p.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        file_info::testing::forget_read_files();
        const int reads = file_info::testing::library_reads();
        QCOMPARE(preview_one("{拍摄时间}", "p", ".jpg", fx.path()).name, QStringLiteral("20240501_083015.jpg"));
        QCOMPARE(preview_one("{拍摄时间:yyyy}_{相机型号}", "p", ".jpg", fx.path()).note, QStringLiteral("无相机型号"));
        QCOMPARE(file_info::testing::library_reads(), reads + 1);
        QVERIFY(media::write_photo(fx.path() + "/p.jpg", {"2025:01:02 03:04:05", "", "", "X100V"}));
        QCOMPARE(preview_one("{拍摄时间}_{相机型号}", "p", ".jpg", fx.path()).name,
                 QStringLiteral("20250102_030405_X100V.jpg"));
        QCOMPARE(file_info::testing::library_reads(), reads + 2);
    }

    // A song retagged at the same size with its modification time put back (taggers that keep
    // a file's time) is read again: its entry's change time differs.
    void rewrite_with_the_time_put_back_is_read_again()
    {
        Fixture fx;
        const QString path = fx.path() + "/s.mp3";
        const QDateTime kept(QDate(2020, 1, 2), QTime(3, 4, 5));
        const auto write = [&](const QString &title) {
            QFile file(path);
            return media::write_song(path, {"歌手", title, "", 0, 0}) && file.open(QIODevice::ReadWrite) &&
                   file.setFileTime(kept, QFileDevice::FileModificationTime);
        };
        QVERIFY(write("晴天"));
        file_info::testing::forget_read_files();
        const qint64 size = QFileInfo(path).size();
        QCOMPARE(preview_one("{标题}", "s", ".mp3", fx.path()).name, QStringLiteral("晴天.mp3"));
        wait_for_a_later_change_time(fx.path(), path);
        QVERIFY(write("雨天"));
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(preview_one("{标题}", "s", ".mp3", fx.path()).name, QStringLiteral("雨天.mp3"));
    }

    // What a file says goes into a name without its control characters (line feeds, tabs, an
    // escape sequence's ESC) and without bidirectional controls that would show it reversed.
    void control_characters_removed_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stem");
        QTest::newRow("line feed and tab") << QStringLiteral("a\nb\tc") << QStringLiteral("abc");
        QTest::newRow("escape sequence") << QStringLiteral("\x1b[31m红\x1b[0m") << QStringLiteral("[31m红[0m");
        QTest::newRow("right-to-left override") << QStringLiteral("gpj.\u202Eexe") << QStringLiteral("gpj.exe");
        QTest::newRow("isolates and DEL") << QStringLiteral("\u2066x\u2069\x7f\u0085y") << QStringLiteral("xy");
        QTest::newRow("line and paragraph separators, Arabic letter mark")
            << QStringLiteral("a\u2028b\u2029c\u061Cd") << QStringLiteral("abcd");
        QTest::newRow("left-to-right and right-to-left marks stay")
            << QStringLiteral("a\u200Eb\u200Fc") << QStringLiteral("a\u200Eb\u200Fc");
        QTest::newRow("only controls") << QStringLiteral("\r\n") << QString();
    }
    void control_characters_removed()
    {
        QFETCH(QString, title);
        QFETCH(QString, stem);
        Fixture fx;
        QVERIFY(media::write_song(fx.path() + "/s.mp3", {"", title, "", 0, 0}));
        QVERIFY(media::write_photo(fx.path() + "/p.jpg", {"", "", title, ""}));
        const PreviewName song = preview_one("{标题}", "s", ".mp3", fx.path());
        const PreviewName photo = preview_one("{相机品牌}", "p", ".jpg", fx.path());
        QCOMPARE(song.name, stem.isEmpty() ? QStringLiteral("s.mp3") : stem + ".mp3");
        QCOMPARE(photo.name, stem.isEmpty() ? QStringLiteral("p.jpg") : stem + ".jpg");
        QCOMPARE(song.note, stem.isEmpty() ? QStringLiteral("无标题") : QString());
    }

    // Files that hang or crash a library's own reading lack their fields at once: a file that
    // holds nothing over 2 GiB (TagLib would scan every byte of it), boxes nested tens of
    // thousands deep (exiv2 and TagLib descend by recursion). A real M4A's tags still read.
    void hostile_files_lack_their_fields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2 GiB of nothing, tags") << "sparse.mp3"
                                                << "{艺术家}"
                                                << "无艺术家";
        QTest::newRow("2 GiB of nothing, Exif") << "sparse.mp3"
                                                << "{相机品牌}"
                                                << "无相机品牌";
        QTest::newRow("50,000 boxes deep, Exif") << "deep.heic"
                                                 << "{相机品牌}"
                                                 << "无相机品牌";
        QTest::newRow("100,000 udta deep, tags") << "deep.m4a"
                                                 << "{艺术家}"
                                                 << "无艺术家";
        QTest::newRow("deep under meta, tags") << "meta.m4a"
                                               << "{艺术家}"
                                               << "无艺术家";
        QTest::newRow("a real M4A") << "real.m4a"
                                    << "{艺术家} - {标题}"
                                    << "歌手 - 歌名.m4a";
        QTest::newRow("chapters 20,000 deep") << "deep chapters.mp3"
                                              << "{标题}"
                                              << "无标题";
        QTest::newRow("chapters 20,000 deep, each running past its parent") << "oversized chapters.mp3"
                                                                            << "{标题}"
                                                                            << "无标题";
        QTest::newRow("6,000 udta of size 0, each holding the moov after it") << "zero.m4a"
                                                                              << "{艺术家}"
                                                                              << "无艺术家";
        // Only the bytes read count, wherever they lie: sixteen of them far into a large file.
        QTest::newRow("a Make 1.5 GiB into a 2 GiB TIFF") << "far.tif"
                                                          << "{相机品牌}"
                                                          << "MMMMMMMMMMMMMMM.tif";
        QTest::newRow("chapters 3 deep") << "chapters.mp3"
                                         << "{标题}"
                                         << "标题.mp3";
        QTest::newRow("shallow boxes") << "shallow.heic"
                                       << "{相机品牌}"
                                       << "无相机品牌";
    }
    void hostile_files_lack_their_fields()
    {
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        Fixture fx;
        const QString path = fx.path() + "/" + name;
        if (name == "sparse.mp3")
            QVERIFY(media::write_sparse(path, qint64(2) << 30));
        else if (name == "deep.heic")
            QVERIFY(media::write_nested_boxes(path, "heic", "moov", 50'000));
        else if (name == "deep.m4a")
            QVERIFY(media::write_nested_boxes(path, "M4A ", "udta", 100'000));
        else if (name == "meta.m4a")
            QVERIFY(media::write_nested_boxes(path, "M4A ", "meta", 100'000));
        else if (name.contains("chapters"))
            QVERIFY(media::write_song_with_chapters(path, "标题", name == "chapters.mp3" ? 3 : 20'000,
                                                    name.startsWith("oversized") ? 10 : 0));
        else if (name == "zero.m4a")
            QVERIFY(media::write_zero_sized_nest(path, 6'000));
        else if (name == "far.tif")
            QVERIFY(media::write_tiff_make(path, qint64(3) << 29, 16, qint64(2) << 30));
        else if (name == "shallow.heic")
            QVERIFY(media::write_nested_boxes(path, "heic", "iprp", 10));
        else
            QVERIFY(media::write_m4a(path, "歌手", "歌名"));
        const qsizetype dot = name.lastIndexOf(u'.');
        const PreviewName result = preview_one(format, name.left(dot), name.mid(dot), fx.path());
        if (expected.contains(u'.'))
            QCOMPARE(result.name, expected);
        else
            QCOMPARE(result.note, expected);
    }

    // A row that keeps its name says why: the file holds no such field, or it could not be read
    // (not a format that holds it, damaged or nested past the checks, too large, not a regular file).
    void lack_reasons_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("why");
        QTest::newRow("a photo without a time") << "p.jpg"
                                                << "{拍摄时间}"
                                                << "文件中没有拍摄时间";
        QTest::newRow("a text file") << "t.txt"
                                     << "{拍摄时间}"
                                     << "无法读取：不是含有这项信息的文件格式";
        QTest::newRow("a song for a photo's field") << "s.mp3"
                                                    << "{相机品牌}"
                                                    << "无法读取：不是含有这项信息的文件格式";
        QTest::newRow("a song without an album") << "s.mp3"
                                                 << "{专辑}"
                                                 << "文件中没有专辑";
        QTest::newRow("boxes nested too deep") << "deep.heic"
                                               << "{相机品牌}"
                                               << "无法读取：文件已损坏或结构异常";
        QTest::newRow("2 GiB of nothing") << "sparse.mp3"
                                          << "{艺术家}"
                                          << "无法读取：需要读取的内容超过 32 MiB|无法读取：读取超过 2 秒";
#if !defined(Q_OS_WIN)
        QTest::newRow("a FIFO") << "fifo.jpg"
                                << "{拍摄时间}"
                                << "无法读取：它不是可以打开的普通文件";
#endif
    }
    void lack_reasons()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        QFETCH(QString, why);
        Fixture fx;
        const QString path = fx.path() + u'/' + file;
        if (file == "p.jpg")
            QVERIFY(media::write_photo(path, {"", "", "Canon", ""}));
        else if (file == "t.txt")
            fx.file(file, "just text");
        else if (file == "s.mp3")
            QVERIFY(media::write_song(path, {"歌手", "歌名", "", 0, 0}));
        else if (file == "deep.heic")
            QVERIFY(media::write_nested_boxes(path, "heic", "moov", 1'000));
        else if (file == "sparse.mp3")
            QVERIFY(media::write_sparse(path, qint64(2) << 30));
#if !defined(Q_OS_WIN)
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        file_info::testing::forget_read_files();
        const qsizetype dot = file.lastIndexOf(u'.');
        const PreviewName result = preview_one(format, file.left(dot), file.mid(dot), fx.path());
        QCOMPARE(result.name, file);
        // Either bound may end the reading of 2 GiB, whichever this machine reaches first.
        QVERIFY2(why.split(u'|').contains(result.why), qPrintable(result.why));
    }

    // The nesting checks read sizes as the libraries read them: an ID3v2 frame may run up to the
    // end of its parent's data including its own header (TagLib reads it), a box of size 0 runs
    // to the end of the file for TagLib (and is no box for exiv2), a child larger than its parent
    // is read whole by TagLib.
    void nesting_checks_follow_the_libraries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("within");
        QTest::newRow("chapters 100 deep") << "chapters" << 100 << "id3" << false;
        QTest::newRow("chapters 100 deep, each 10 bytes past its parent") << "oversized" << 100 << "id3" << false;
        QTest::newRow("chapters 3 deep, each 10 bytes past its parent") << "oversized" << 3 << "id3" << true;
        QTest::newRow("100 udta of size 0, TagLib") << "zero" << 100 << "taglib" << false;
        QTest::newRow("100 udta of size 0, exiv2") << "zero" << 100 << "exiv2" << true;
        QTest::newRow("10 udta of size 0, TagLib") << "zero" << 10 << "taglib" << true;
        QTest::newRow("moov 100 deep, exiv2") << "nested" << 100 << "exiv2" << false;
        QTest::newRow("moov 100 deep, TagLib") << "nested" << 100 << "taglib" << false;
        QTest::newRow("a real M4A, TagLib") << "m4a" << 0 << "taglib" << true;
    }
    void nesting_checks_follow_the_libraries()
    {
        QFETCH(QString, file);
        QFETCH(int, size);
        QFETCH(QString, reader);
        QFETCH(bool, within);
        Fixture fx;
        const QString path = fx.path() + "/f";
        if (file == "chapters" || file == "oversized")
            QVERIFY(media::write_song_with_chapters(path, "标题", size, file == "oversized" ? 10 : 0));
        else if (file == "zero")
            QVERIFY(media::write_zero_sized_nest(path, size));
        else if (file == "nested")
            QVERIFY(media::write_nested_boxes(path, "M4A ", "moov", size));
        else
            QVERIFY(media::write_m4a(path, "歌手", "歌名"));
        file_system::ContentReader content(path);
        QVERIFY(content.is_open());
        if (reader == "id3") {
            const QByteArray header = content.read_at(0, 10);
            const quint32 body = (quint32(header[6]) << 21) | (quint32(header[7]) << 14) | (quint32(header[8]) << 7) |
                                 quint32(header[9]);
            QCOMPARE(media_io::id3v2_nests_within(header, content.read_at(10, body)), within);
        } else {
            QCOMPARE(media_io::boxes_nest_within(content, reader == "taglib" ? media_io::BoxReader::TagLib
                                                                             : media_io::BoxReader::Exiv2),
                     within);
        }
    }

    // A value longer than any name (a 3 MB camera maker; ten times that takes exiv2 most of the
    // two seconds a file may cost) is cut to the longest name before it reaches a row, and never
    // in half a character; a TIFF's Make near its end is read.
    void values_longer_than_a_name_are_cut()
    {
        Fixture fx;
        QVERIFY(media::write_tiff_make(fx.path() + "/big.tif", 26, 3'000'000));
        const PreviewName big = preview_one("{相机品牌}", "big", ".tif", fx.path());
        QCOMPARE(big.name, QString(file_info::longest_value, u'M') + ".tif");
        QVERIFY(media::write_tiff_make(fx.path() + "/near.tif", 20'000'000, 16, 25'000'000));
        QCOMPARE(preview_one("{相机品牌}", "near", ".tif", fx.path()).name, QString(15, u'M') + ".tif");
        QCOMPARE(file_info::tidy(QString(300, u'x')).size(), file_info::longest_value);
        const QString emoji = QStringLiteral("😀");
        QString odd = QString(254, u'x') + emoji;
        QCOMPARE(file_info::tidy(odd), QString(254, u'x')); // the emoji would be cut in half
    }

    // Cut anywhere, a photo gives its true time or none; nothing throws, nothing is invented.
    void damaged_photos_give_nothing_false()
    {
        Fixture fx;
        const QString whole = fx.path() + "/whole.jpg";
        QVERIFY(media::write_photo(whole, {"2024:05:01 08:30:15", "", "Canon", ""}));
        const qsizetype size = QFileInfo(whole).size();
        for (qsizetype cut = 0; cut < size; cut += 7) {
            const QString part = fx.path() + QStringLiteral("/cut%1.jpg").arg(cut);
            QVERIFY(media::write_truncated(whole, part, cut));
            const file_info::PhotoFacts facts = file_info::read_photo(part);
            QVERIFY2(!facts.taken.isValid() ||
                         facts.taken == file_info::shown_time(QDate(2024, 5, 1), QTime(8, 30, 15)),
                     qPrintable(QString::number(cut)));
            QVERIFY(facts.make.isEmpty() || facts.make == QStringLiteral("Canon"));
            const file_info::AudioFacts audio = file_info::read_audio(part);
            QVERIFY(audio.artist.isEmpty());
        }
    }

    // Files are read through their real names: Chinese names and spaces in a Chinese folder,
    // and on POSIX systems a name that is not UTF-8.
    void names_read_through_the_real_path()
    {
        Fixture fx;
        const QString folder = fx.folder("相册 2024");
        QVERIFY(media::write_photo(folder + "/照片 一.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        QVERIFY(media::write_song(folder + "/歌 曲.mp3", {"歌手", "歌名", "", 7, 0}));
        QCOMPARE(preview_one("{拍摄时间:yyyyMMdd}", "照片 一", ".jpg", folder).name, QStringLiteral("20240501.jpg"));
        QCOMPARE(preview_one("{音轨:2}-{标题}", "歌 曲", ".mp3", folder).name, QStringLiteral("07-歌名.mp3"));
#if !defined(Q_OS_WIN)
        const QString bytes_name = file_system::decode_name(QByteArrayView("\xff\xfe photo.jpg"));
        QCOMPARE(failure_text(file_system::rename_no_replace(folder + "/照片 一.jpg", folder + "/" + bytes_name)),
                 QString());
        QCOMPARE(preview_one("{拍摄时间:yyyyMMdd}", bytes_name.chopped(4), ".jpg", folder).name,
                 QStringLiteral("20240501.jpg"));
        // Qt's own removal of the temporary folder cannot reach that name.
        QCOMPARE(failure_text(file_system::rename_no_replace(folder + "/" + bytes_name, folder + "/back.jpg")),
                 QString());
#endif
    }

    // A phone's and a camera's videos: the time taken (Apple's date as the clock showed it where
    // it was taken; else the movie header's, which is UTC, in the computer's time zone; none for
    // a zero), the frame size as a player shows it (turned upright), the duration; a video whose
    // mdat runs past the reader's bytes dated as a small one, whatever its size.
    void videos_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<media::VideoInfo>("video");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected"); // the new name, or "|" and why the row keeps its name

        const auto local = [](qint64 utc) {
            return QDateTime::fromSecsSinceEpoch(utc).toLocalTime().toString("yyyyMMdd_HHmmss");
        };
        media::VideoInfo iphone;
        iphone.created_utc = 1560000000; // 2019-06-08 13:20:00 UTC
        iphone.apple_creation = "2019-06-08T21:20:00+0800";
        iphone.rotation = 90;
        iphone.duration_ms = 187'400;
        QTest::newRow("an iPhone's MOV: Apple's date, upright, its length")
            << "IMG_0001.MOV" << iphone << "{拍摄时间}_{宽度}x{高度}_{时长}"
            << "20190608_212000_1080x1920_03分07秒.MOV";
        media::VideoInfo android;
        android.brand = "isom";
        android.created_utc = 1487751628; // 2017-02-22 08:20:28 UTC
        android.mdat_bytes = qint64(40) << 20;
        android.mdat_first = true;
        QTest::newRow("an Android MP4 of 40 MiB, its movie header last")
            << "VID_20170222.mp4" << android << "{拍摄时间}" << local(1487751628) + ".mp4";
        media::VideoInfo large = android;
        large.mdat_bytes = qint64(5) << 30;
        QTest::newRow("a video of 5 GiB")
            << "long.mp4" << large << "{拍摄时间}_{时长:h:mm:ss}" << local(1487751628) + "_0:00:05.mp4";
        media::VideoInfo phone_3gp;
        phone_3gp.brand = "3gp5";
        phone_3gp.created_utc = 1300000000;
        phone_3gp.width = 176;
        phone_3gp.height = 144;
        QTest::newRow("a 3GP") << "old.3gp" << phone_3gp << "{拍摄时间}_{宽度}" << local(1300000000) + "_176.3gp";
        media::VideoInfo undated;
        undated.brand = "mp42";
        QTest::newRow("an intact video without a time") << "clip.mp4" << undated << "{拍摄时间}"
                                                        << "|文件中没有拍摄时间";
        QTest::newRow("its length all the same") << "clip.mp4" << undated << "{时长}"
                                                 << "00分05秒.mp4";
    }
    void videos()
    {
        QFETCH(QString, name);
        QFETCH(media::VideoInfo, video);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        Fixture fx;
        QVERIFY(media::write_video(fx.path() + u'/' + name, video));
        const qsizetype dot = name.lastIndexOf(u'.');
        const PreviewName result = preview_one(format, name.left(dot), name.mid(dot), fx.path());
        if (expected.startsWith(u'|')) {
            QCOMPARE(result.name, name);
            QCOMPARE(result.why, expected.mid(1));
        } else {
            QCOMPARE(result.name, expected);
        }
    }

    // Videos that are not whole, or whose boxes loop, lack their fields for a reason that says so,
    // without a crash or a hang.
    void damaged_videos()
    {
        Fixture fx;
        media::VideoInfo video;
        video.created_utc = 1560000000;
        QVERIFY(media::write_video(fx.path() + "/whole.mov", video));
        QVERIFY(media::write_truncated(fx.path() + "/whole.mov", fx.path() + "/cut.mov", 120));
        const PreviewName cut = preview_one("{拍摄时间}", "cut", ".mov", fx.path());
        QCOMPARE(cut.name, QStringLiteral("cut.mov"));
        QCOMPARE(cut.why, QStringLiteral("无法读取：文件已损坏或结构异常"));
        // A moov whose one child claims to hold the whole moov again, and a box of size 1 whose
        // 64-bit size points back into itself.
        QVERIFY(
            write_bytes(fx.path() + "/loop.mov", QByteArray::fromHex("00000014667479707174202000000000717420200000"
                                                                     "0010") +
                                                     "moov" + QByteArray::fromHex("00000010") + "moov" +
                                                     QByteArray::fromHex("0000000100000000000000080000000000000000")));
        const PreviewName loop = preview_one("{拍摄时间}", "loop", ".mov", fx.path());
        QCOMPARE(loop.name, QStringLiteral("loop.mov"));
        QVERIFY2(loop.why == QStringLiteral("无法读取：文件已损坏或结构异常") ||
                     loop.why == QStringLiteral("文件中没有拍摄时间"),
                 qPrintable(loop.why));
    }

    // Photos as viewers show them: a camera's raw by its main image (not the thumbnail its first
    // directory holds), a photo held upright (Orientation 6) the other way round; a raw past the
    // reader's bytes dated as a small one.
    void photos_as_shown()
    {
        Fixture fx;
        QVERIFY(media::write_tiff_raw(fx.path() + "/raw.dng", 6000, 4000));
        QCOMPARE(preview_one("{宽度}x{高度}", "raw", ".dng", fx.path()).name, QStringLiteral("6000x4000.dng"));
        media::PhotoInfo upright{"2024:05:01 08:30:15", "", "", ""};
        upright.orientation = 6;
        QVERIFY(media::write_photo(fx.path() + "/upright.jpg", upright));
        QCOMPARE(preview_one("{宽度}x{高度}", "upright", ".jpg", fx.path()).name, QStringLiteral("12x16.jpg"));
        QVERIFY(media::write_cr3(fx.path() + "/IMG_0001.CR3", "Canon", "2021:03:04 05:06:07", qint64(40) << 20));
        QCOMPARE(preview_one("{拍摄时间}_{相机品牌}", "IMG_0001", ".CR3", fx.path()).name,
                 QStringLiteral("20210304_050607_Canon.CR3"));
    }

    void durations_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("text");
        QTest::newRow("under an hour") << qint64(187'400) << ""
                                       << "03分07秒";
        QTest::newRow("from an hour") << qint64(3'900'000) << ""
                                      << "1时05分00秒";
        QTest::newRow("a second rounded") << qint64(59'500) << ""
                                          << "01分00秒";
        QTest::newRow("just under an hour, rounded to one") << qint64(3'599'600) << ""
                                                            << "1时00分00秒";
        QTest::newRow("minutes alone count all") << qint64(5'400'000) << "mm"
                                                 << "90";
        QTest::newRow("milliseconds") << qint64(61'500) << "m:ss.zzz"
                                      << "1:01.500";
        QTest::newRow("quoted letters") << qint64(61'000) << "m'm'ss's'"
                                        << "1m01s";
        QTest::newRow("hours over a day") << qint64(90'000'000) << "hh-mm-ss"
                                          << "25-00-00";
    }
    void durations()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, argument);
        QFETCH(QString, text);
        QCOMPARE(file_info::duration_text(ms, argument), text);
    }
};

QTEST_GUILESS_MAIN(TestFileInfo)
#include "test_file_info.moc"
