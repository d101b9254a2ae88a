// Media and runaway work: a regular expression whose backtracking runs away, and photos named
// from their time taken beside exiv2's own program.
#include "bench_support.h"
#include "content_reader.h"

#include "exiv2_image.h"
#include "file_info.h"
#include "window_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdio>

namespace bench {

// A pattern whose backtracking runs away, (.+)+\d over 20 names of 26 letters: the whole
// execution, preview included, on a fresh folder each run.
void bench_runaway(const QString &root)
{
    const QString folder = root + QStringLiteral("/runaway");
    BatchRenameTool window;
    window.show();
    settle(window);
    Answerer answerer;
    const double ms = median_ms(
        [&] {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            for (int i = 0; i < 20; ++i) {
                QFile f(folder + u'/' + QString(26, QChar(u'a' + i)) + QStringLiteral(".txt"));
                f.open(QIODevice::WriteOnly);
            }
            load_folder(window, folder);
            show_tab(window, "tabReplace");
            widget<QLineEdit>(window, "edit_Find")->setText(R"((.+)+\d)");
            widget<QLineEdit>(window, "edit_Replace")->setText("x");
            widget<QCheckBox>(window, "chkRegex")->setChecked(true);
        },
        [&] { window.start_rename(); });
    std::printf("\n| measure | time |\n|---|---|\n| execution, runaway pattern (.+)+\\d over 20 names of 26 letters | "
                "%.1f ms |\n",
                ms);
    QDir(folder).removeRecursively();
}

// Photos named from their time taken: N copies of one small JPEG whose Exif DateTimeOriginal
// differs per copy, previewed with "{拍摄时间}_{#}" with nothing read yet (the program's cache
// empty; the system's file cache warm after the first run) and again (every photo known), beside
// exiv2's own command-line program printing the same field for the same files.
void bench_photos(const QString &root, int n)
{
    const QString folder = root + QStringLiteral("/photos");
    QDir().mkpath(folder);
    const QString model = folder + QStringLiteral("/model.jpg");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(model, "JPEG")) {
        std::printf("\n(no JPEG writer here: the photo benchmark is left out)\n");
        return;
    }
    const QString stamp = QStringLiteral("2024:05:01 08:30:15");
    try {
        const auto photo = open_exiv2_image(*file_system::native_path(model));
        photo->readMetadata();
        photo->exifData()["Exif.Photo.DateTimeOriginal"] = stamp.toStdString();
        photo->exifData()["Exif.Image.Model"] = std::string("Bench");
        photo->writeMetadata();
    } catch (...) {
        std::printf("\n(exiv2 could not write the model photo)\n");
        return;
    }
    QFile source(model);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    source.close();
    QFile::remove(model);
    const qsizetype at = bytes.indexOf(stamp.toLatin1());
    QStringList paths;
    for (int i = 0; i < n; ++i) {
        QByteArray copy = bytes;
        const QByteArray time =
            // Taken in an order other than the names' (a permutation where n is prime to 7919), as
            // photos of two cameras merged in one folder.
            QDateTime(QDate(2024, 5, 1), QTime(0, 0))
                .addSecs(qint64(i) * 7919 % n * 97)
                .toString("yyyy:MM:dd HH:mm:ss")
                .toLatin1();
        copy.replace(at, time.size(), time);
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 5, 10, QChar(u'0'));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(copy);
        paths << path;
    }
    BatchRenameTool window;
    window.show();
    load_folder(window, folder);
    QString first;
    // "按拍摄时间编号" with a plain numbering after: the times read (or known), then sorted.
    const DatedPreviews d =
        dated_previews(window, [&] { first = widget<QTableWidget>(window, "tableFileList")->item(0, 2)->text(); });
    widget<QCheckBox>(window, "chkByTimeTaken")->setChecked(false);
    const double plain = median_ms([] {}, [&] { window.preview_rename(); });
    // exiv2's program is Debian's: the Windows build (under Wine) has none to compare with.
#if defined(Q_OS_WIN)
    const QString tool = QStringLiteral("(no exiv2 program here)");
#else
    // Without the program every start fails at once: say so instead of timing the failures.
    const bool have_tool = !QStandardPaths::findExecutable(QStringLiteral("exiv2")).isEmpty();
    const double tool_ms =
        !have_tool ? 0
                   : median_ms([] {},
                               [&] {
                                   for (qsizetype from = 0; from < paths.size(); from += 2000) {
                                       QProcess exiv2;
                                       exiv2.setStandardOutputFile(QProcess::nullDevice());
                                       exiv2.start(QStringLiteral("exiv2"),
                                                   QStringList{"-q", "-g", "Exif.Photo.DateTimeOriginal", "-Pv"} +
                                                       paths.mid(from, 2000));
                                       exiv2.waitForFinished(-1);
                                   }
                               });
    const QString tool =
        have_tool ? QStringLiteral("%1 ms").arg(tool_ms, 0, 'f', 0) : QStringLiteral("(exiv2's program not installed)");
#endif
    std::printf("\n| %d photos, \"{拍摄时间}_{#}\" (first: %s) | time |\n|---|---|\n"
                "| preview, nothing read yet | %.0f ms |\n| preview again, every photo known | %.0f ms |\n"
                "| exiv2 -g Exif.Photo.DateTimeOriginal over the same files | %s |\n"
                "| \"pic_{#}\" numbered by time taken, nothing read yet | %.0f ms |\n"
                "| \"pic_{#}\" numbered by time taken, every photo known | %.0f ms |\n"
                "| \"pic_{#}\" in the table's order | %.0f ms |\n",
                n, qPrintable(first), d.named_cold, d.named_warm, qPrintable(tool), d.ordered_cold, d.ordered_warm,
                plain);
    QDir(folder).removeRecursively();
}

} // namespace bench
