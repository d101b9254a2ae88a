// Benchmarks of the whole window at N entries (10,000 and 100,000 by default): load, preview of
// five rules, execution, clear, one scroll jump and peak memory, each beside a floor or a peer
// measured in the same run so that the ratios hold on a noisy machine.
//
// Also: 10,000 photos named from their time taken, beside exiv2's command-line program.
//
//   bench_batch_rename [N ...] [--runs R] [--photos (the photos only)] [--photo-count P]
#include "batch_rename_tool.h"
#include "exiv2_image.h"
#include "file_info.h"
#include "pinyin_converter.h"
#include "python_regex.h"
#include "resource_paths.h"
#include "run_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#if defined(Q_OS_WIN)
#include <windows.h>
// after windows.h
#include <psapi.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

int runs = 3;

#if defined(Q_OS_WIN)
const char *const list_floor_name = "FindFirstFileExW";
const char *const rename_floor_name = "GetFileAttributesW + MoveFileExW";
#else
const char *const list_floor_name = "readdir + statx";
const char *const rename_floor_name = "exists + renameat2";
#endif

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double time_ms(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

double median_ms(const std::function<void()> &setup, const std::function<void()> &measured)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        setup();
        v.push_back(time_ms(measured));
    }
    return median(v);
}

QString stem_of(int i)
{
    switch (i % 3) {
    case 0: return QStringLiteral("IMG_2023%1_%2").arg(1201 + i % 28, 4, 10, QChar(u'0')).arg(i, 6, 10, QChar(u'0'));
    case 1: return QStringLiteral("照片_旅行_%1").arg(i, 6, 10, QChar(u'0'));
    default: return QStringLiteral("my holiday photo %1").arg(i, 6, 10, QChar(u'0'));
    }
}

QString name_of(int i)
{
    static const char *exts[] = {".jpg", ".png", ".txt"};
    return stem_of(i) + QLatin1String(exts[i % 3]);
}

void make_folder(const QString &path, int n)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    for (int i = 0; i < n; ++i) {
#if defined(Q_OS_WIN)
        const std::wstring name = QDir::toNativeSeparators(path + u'/' + name_of(i)).toStdWString();
        CloseHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
#else
        const int fd = ::open(QFile::encodeName(path + u'/' + name_of(i)).constData(), O_CREAT | O_WRONLY, 0644);
        ::close(fd);
#endif
    }
}

// Floors: what the platform needs at least for the same job. On Windows the listing gives each
// entry's kind and times itself.
double floor_list_ms(const QString &path)
{
    return median_ms([] {},
                     [&] {
#if defined(Q_OS_WIN)
                         const std::wstring pattern =
                             QDir::toNativeSeparators(path + QStringLiteral("/*")).toStdWString();
                         WIN32_FIND_DATAW data;
                         const HANDLE find =
                             FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                              FIND_FIRST_EX_LARGE_FETCH);
                         if (find != INVALID_HANDLE_VALUE) {
                             while (FindNextFileW(find, &data)) {
                             }
                             FindClose(find);
                         }
#else
                         const QByteArray dir = QFile::encodeName(path);
                         DIR *d = ::opendir(dir.constData());
                         int fd = dirfd(d);
                         while (dirent *e = ::readdir(d)) {
                             struct statx sx;
                             ::statx(fd, e->d_name, 0, STATX_TYPE | STATX_MTIME | STATX_BTIME, &sx);
                         }
                         ::closedir(d);
#endif
                     });
}

double floor_rename_ms(const QString &path, int n)
{
    return median_ms([&] { make_folder(path, n); },
                     [&] {
                         for (int i = 0; i < n; ++i) {
#if defined(Q_OS_WIN)
                             const std::wstring from =
                                 QDir::toNativeSeparators(path + u'/' + name_of(i)).toStdWString();
                             const std::wstring to =
                                 QDir::toNativeSeparators(path + QStringLiteral("/x_") + name_of(i)).toStdWString();
                             if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES)
                                 MoveFileExW(from.c_str(), to.c_str(), 0);
#else
                             const QByteArray from = QFile::encodeName(path + u'/' + name_of(i));
                             const QByteArray to = QFile::encodeName(path + QStringLiteral("/x_") + name_of(i));
                             struct stat st;
                             if (::stat(to.constData(), &st) != 0)
                                 ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
#endif
                         }
                     });
}

double perl_rename_ms(const QString &path, int n)
{
#if defined(Q_OS_WIN)
    return -1;
#endif
    if (QStandardPaths::findExecutable("rename").isEmpty())
        return -1;
    return median_ms(
        [&] { make_folder(path, n); },
        [&] {
            QProcess p;
            p.setWorkingDirectory(path);
            p.start("sh", {"-c", "find . -maxdepth 1 -type f -printf '%f\\0' | xargs -0 rename 's/^/x_/'"});
            p.waitForFinished(-1);
        });
}

// Answers the question with Yes and the summary with OK.
class Answerer : public QObject {
public:
    Answerer()
    {
        connect(&timer_, &QTimer::timeout, this, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                QAbstractButton *b = box->button(QMessageBox::Yes);
                if (!b)
                    b = box->button(QMessageBox::Ok);
                if (b)
                    QTimer::singleShot(0, b, &QAbstractButton::click);
            }
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

template <class T>
T *w(BatchRenameTool &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

void settle(BatchRenameTool &window)
{
    QCoreApplication::processEvents();
    w<QTableWidget>(window, "tableFileList")->viewport()->repaint();
}

void load(BatchRenameTool &window, const QString &path)
{
    window.select_folder_path = path;
    window.get_file_list();
    settle(window);
}

struct Rule {
    const char *name;
    std::function<void(BatchRenameTool &)> set;
};

void show_tab(BatchRenameTool &window, const char *page)
{
    w<QTabWidget>(window, "tabWidget")->setCurrentWidget(w<QWidget>(window, page));
}

const std::vector<Rule> rules = {
    {"regex (\\d{4})(\\d{2})(\\d{2}) -> \\1-\\2-\\3",
     [](BatchRenameTool &b) {
         show_tab(b, "tabReplace");
         w<QLineEdit>(b, "edit_Find")->setText(R"((\d{4})(\d{2})(\d{2}))");
         w<QLineEdit>(b, "edit_Replace")->setText(R"(\1-\2-\3)");
         w<QCheckBox>(b, "chkRegex")->setChecked(true);
     }},
    {"regex \\s+ -> _",
     [](BatchRenameTool &b) {
         show_tab(b, "tabReplace");
         w<QLineEdit>(b, "edit_Find")->setText(R"(\s+)");
         w<QLineEdit>(b, "edit_Replace")->setText("_");
         w<QCheckBox>(b, "chkRegex")->setChecked(true);
     }},
    {"numbering pic_{#}_.{self}",
     [](BatchRenameTool &b) {
         show_tab(b, "tabNumber");
         w<QComboBox>(b, "comboFormat")->setEditText("pic_{#}_.{self}");
     }},
    {"pinyin (first letters upper)",
     [](BatchRenameTool &b) {
         show_tab(b, "tabConvert");
         w<QRadioButton>(b, "raBtn_zh_en_Fl")->setChecked(true);
     }},
    {"extension upper case",
     [](BatchRenameTool &b) {
         show_tab(b, "tabExtension");
         w<QRadioButton>(b, "raBtn_ext_upper_2")->setChecked(true);
     }},
};

// Per stem, in nanoseconds: our substitution, and CPython's re.sub with the compiled pattern.
std::pair<double, double> engine_vs_python(const QString &pattern, const QString &templ, const QStringList &stems)
{
    const double ours = median_ms([] {},
                                  [&] {
                                      for (const QString &s : stems)
                                          (void)python_regex::substitute(pattern, templ, s);
                                  }) *
                        1e6 / stems.size();
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        return {ours, -1};
    QTemporaryDir dir;
    QFile f(dir.filePath("stems.txt"));
    f.open(QIODevice::WriteOnly);
    f.write(stems.join(u'\n').toUtf8());
    f.close();
    const QString script = QStringLiteral("import re,sys,time\n"
                                          "stems=open(sys.argv[1],encoding='utf-8').read().split('\\n')\n"
                                          "p=re.compile(sys.argv[2]); t=sys.argv[3]; best=[]\n"
                                          "for _ in range(%1):\n"
                                          "  s=time.perf_counter()\n"
                                          "  for x in stems: p.sub(t,x)\n"
                                          "  best.append(time.perf_counter()-s)\n"
                                          "best.sort(); print(best[len(best)//2]*1e9/len(stems))\n")
                               .arg(runs);
    QProcess p;
    p.start(python, {"-c", script, f.fileName(), pattern, templ});
    p.waitForFinished(-1);
    return {ours, p.readAllStandardOutput().trimmed().toDouble()};
}

long peak_rss_mb()
{
#if defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return long(counters.PeakWorkingSetSize / (1024 * 1024));
#else
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024;
#endif
}

// The tick paths from the state a load leaves (every row ticked, "全选" chosen): unticking
// "全选", choosing one extension in the filter, ticking "全选" again; then sorting by a column,
// and a preview right after a sort.
// A fresh folder of n entries loaded, sorted by "原文件名" descending if asked, and the add rule
// set to put "x_" before every name: what each timed execution starts from.
void ready_to_add(BatchRenameTool &window, const QString &folder, int n, bool sorted)
{
    make_folder(folder, n);
    load(window, folder);
    if (sorted)
        w<QTableWidget>(window, "tableFileList")->sortByColumn(1, Qt::DescendingOrder);
    show_tab(window, "tabAdd");
    w<QLineEdit>(window, "Add_text")->setText("x_");
}

void bench_ticks(BatchRenameTool &window, QTableWidget *table)
{
    auto *all = w<QCheckBox>(window, "check_all_files");
    auto *filter = w<QComboBox>(window, "cob_filter_ext");
    const auto timed = [&](const char *what, const std::function<void()> &setup, const std::function<void()> &act) {
        const double ms = median_ms(setup, [&] {
            act();
            settle(window);
        });
        std::printf("| %s | %.0f ms | | |\n", what, ms);
    };
    timed(
        "untick \"全选\"", [&] { all->setChecked(true); }, [&] { all->setChecked(false); });
    timed(
        "choose .jpg in \"扩展名筛选\"", [&] { filter->setCurrentIndex(0); },
        [&] { filter->setCurrentText(QStringLiteral(".jpg")); });
    timed(
        "tick \"全选\" again", [&] { all->setChecked(false); }, [&] { all->setChecked(true); });
    timed(
        "sort by \"原文件名\"", [&] { table->sortByColumn(1, Qt::DescendingOrder); },
        [&] { table->sortByColumn(1, Qt::AscendingOrder); });
    rules.front().set(window);
    bool descending = false;
    timed(
        "preview right after a sort",
        [&] {
            descending = !descending;
            table->sortByColumn(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        },
        [&] { window.preview_rename(); });
}

void bench(int n, const QString &root)
{
    const QString folder = root + QStringLiteral("/n%1").arg(n);
    make_folder(folder, n);
    std::printf("\n### %d entries\n\n| measure | time | floor or peer | ratio |\n|---|---|---|---|\n", n);

    const double list_floor = floor_list_ms(folder);
    double load_ms = 0, clear_ms = 0, scroll_ms = 0;
    {
        BatchRenameTool window;
        window.show();
        settle(window);
        load_ms = median_ms(
            [&] {
                window.init_default();
                settle(window);
            },
            [&] { load(window, folder); });
        std::printf("| load (\"刷新\") until painted | %.0f ms | %s %.0f ms | %.1f x |\n", load_ms, list_floor_name,
                    list_floor, load_ms / list_floor);
        auto *table = w<QTableWidget>(window, "tableFileList");
        for (const Rule &r : rules) {
            r.set(window);
            const double ms = median_ms([] {},
                                        [&] {
                                            window.preview_rename();
                                            settle(window);
                                        });
            std::printf("| preview: %s | %.0f ms | | |\n", r.name, ms);
        }
        scroll_ms = median_ms(
            [&] {
                table->verticalScrollBar()->setValue(0);
                settle(window);
            },
            [&] {
                table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
                settle(window);
            });
        std::printf("| one scroll jump to the middle | %.1f ms | | |\n", scroll_ms);
        bench_ticks(window, table);
        clear_ms = median_ms([&] { load(window, folder); },
                             [&] {
                                 window.init_default();
                                 settle(window);
                             });
        std::printf("| \"清空\" on a full table | %.0f ms | | |\n", clear_ms);
    }

    const QString exec_folder = root + QStringLiteral("/exec%1").arg(n);
    double exec_ms = 0, exec_sorted_ms = 0;
    {
        BatchRenameTool window;
        window.show();
        settle(window);
        Answerer answerer;
        exec_ms = median_ms([&] { ready_to_add(window, exec_folder, n, false); }, [&] { window.start_rename(); });
        exec_sorted_ms = median_ms([&] { ready_to_add(window, exec_folder, n, true); }, [&] { window.start_rename(); });
        w<QTableWidget>(window, "tableFileList")->sortByColumn(1, Qt::AscendingOrder);
    }
    // Numbering up to the end number 99: every row past the 99th finds its name taken.
    const QString taken_folder = root + QStringLiteral("/taken%1").arg(n);
    double taken_ms = 0;
    {
        BatchRenameTool window;
        window.show();
        settle(window);
        Answerer answerer;
        taken_ms = median_ms(
            [&] {
                QDir(taken_folder).removeRecursively();
                make_folder(taken_folder, n);
                load(window, taken_folder);
                show_tab(window, "tabNumber");
                w<QComboBox>(window, "comboFormat")->setEditText("{#}");
                w<QSpinBox>(window, "spinStart")->setValue(1);
                w<QSpinBox>(window, "spinIncrement")->setValue(1);
                w<QSpinBox>(window, "spinEnd")->setValue(99);
                w<QSpinBox>(window, "spinDigits")->setValue(0);
            },
            [&] { window.start_rename(); });
    }
    QDir(taken_folder).removeRecursively();
    const double rename_floor = floor_rename_ms(exec_folder, n);
    std::printf("| execution, every row renamed | %.0f ms (%.1f us/row) | %s %.0f ms | %.1f x |\n", exec_ms,
                exec_ms * 1000 / n, rename_floor_name, rename_floor, exec_ms / rename_floor);
    std::printf("| execution, table sorted by \"原文件名\" | %.0f ms | %s %.0f ms | %.1f x |\n", exec_sorted_ms,
                rename_floor_name, rename_floor, exec_sorted_ms / rename_floor);
    std::printf("| execution, numbering to 99: %d names taken | %.0f ms | | |\n", n - 99, taken_ms);
    const double perl = perl_rename_ms(exec_folder, n);
    if (perl >= 0)
        std::printf("| | | perl rename %.0f ms | %.2f x |\n", perl, exec_ms / perl);

    QStringList stems;
    for (int i = 0; i < n; ++i)
        stems.append(stem_of(i));
    for (const auto &[pattern, templ] :
         std::vector<std::pair<QString, QString>>{{R"((\d{4})(\d{2})(\d{2}))", R"(\1-\2-\3)"}, {R"(\s+)", "_"}}) {
        const auto [ours, py] = engine_vs_python(pattern, templ, stems);
        if (py > 0)
            std::printf("| rule engine per stem: %s | %.0f ns | CPython re.sub %.0f ns | %.1f x faster |\n",
                        qPrintable(pattern), ours, py, py / ours);
        else
            std::printf("| rule engine per stem: %s | %.0f ns | (no python3) | |\n", qPrintable(pattern), ours);
    }
    const double table_load =
        median_ms([] {},
                  [] {
                      PinyinConverter converter(resource_path(QStringLiteral("data/pinyin_readings.txt")));
                      converter.load();
                  });
    const double pinyin_ms = median_ms([] {},
                                       [&] {
                                           for (const QString &s : stems)
                                               (void)chinese_to_pinyin(s, QStringLiteral("FIRST_UPPER"));
                                       });
    std::printf("| pinyin table, first load | %.1f ms | | |\n", table_load);
    std::printf("| pinyin of every stem, rule alone | %.0f ms | | |\n", pinyin_ms);
    std::printf("| peak memory so far | %ld MB | | |\n", peak_rss_mb());
    QDir(folder).removeRecursively();
    QDir(exec_folder).removeRecursively();
}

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
            load(window, folder);
            show_tab(window, "tabReplace");
            w<QLineEdit>(window, "edit_Find")->setText(R"((.+)+\d)");
            w<QLineEdit>(window, "edit_Replace")->setText("x");
            w<QCheckBox>(window, "chkRegex")->setChecked(true);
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
            QDateTime(QDate(2024, 5, 1), QTime(0, 0)).addSecs(i * 97).toString("yyyy:MM:dd HH:mm:ss").toLatin1();
        copy.replace(at, time.size(), time);
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 5, 10, QChar(u'0'));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(copy);
        paths << path;
    }
    BatchRenameTool window;
    window.show();
    load(window, folder);
    show_tab(window, "tabNumber");
    w<QComboBox>(window, "comboFormat")->setEditText("{拍摄时间}_{#}");
    w<QCheckBox>(window, "chkFileInfo")->setChecked(true);
    const double cold = median_ms([] { file_info::testing::forget_read_files(); }, [&] { window.preview_rename(); });
    const double warm = median_ms([] {}, [&] { window.preview_rename(); });
    const QString first = w<QTableWidget>(window, "tableFileList")->item(0, 2)->text();
    // exiv2's program is Debian's: the Windows build (under Wine) has none to compare with.
#if defined(Q_OS_WIN)
    const QString tool = QStringLiteral("(no exiv2 program here)");
#else
    const double tool_ms = median_ms([] {},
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
    const QString tool = QStringLiteral("%1 ms").arg(tool_ms, 0, 'f', 0);
#endif
    std::printf("\n| %d photos, \"{拍摄时间}_{#}\" (first: %s) | time |\n|---|---|\n"
                "| preview, nothing read yet | %.0f ms |\n| preview again, every photo known | %.0f ms |\n"
                "| exiv2 -g Exif.Photo.DateTimeOriginal over the same files | %s |\n",
                n, qPrintable(first), cold, warm, qPrintable(tool));
    QDir(folder).removeRecursively();
}

// Repeats one action on n entries `runs` times with nothing else measured, for a profiler:
// "load", "clear", "sort", "preview" (the first rule) or "exec" (the execution of the add rule
// on a fresh folder each time).
void profile(const QString &what, int n, const QString &root)
{
    const QString folder = root + QStringLiteral("/p%1").arg(n);
    make_folder(folder, n);
    BatchRenameTool window;
    window.show();
    settle(window);
    auto *table = w<QTableWidget>(window, "tableFileList");
    if (what == QLatin1String("exec")) {
        Answerer answerer;
        const double ms = median_ms([&] { ready_to_add(window, folder, n, false); }, [&] { window.start_rename(); });
        std::printf("exec of %d entries: %.0f ms (median of %d), peak memory %ld MB\n", n, ms, runs, peak_rss_mb());
        return;
    }
    if (what != QLatin1String("load"))
        load(window, folder);
    rules.front().set(window);
    const double ms = median_ms(
        [&] {
            if (what == QLatin1String("load"))
                window.init_default();
            else if (what == QLatin1String("clear"))
                load(window, folder);
            else if (what == QLatin1String("sort"))
                table->sortByColumn(1, Qt::DescendingOrder);
        },
        [&] {
            if (what == QLatin1String("load"))
                load(window, folder);
            else if (what == QLatin1String("clear"))
                window.init_default();
            else if (what == QLatin1String("sort"))
                table->sortByColumn(1, Qt::AscendingOrder);
            else
                window.preview_rename();
            settle(window);
        });
    std::printf("%s of %d entries: %.0f ms (median of %d), peak memory %ld MB\n", qPrintable(what), n, ms, runs,
                peak_rss_mb());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_console_echo([](const QString &) {});
    // The program's threshold: DEBUG and INFO records are dropped before they are formatted.
    QLoggingCategory::setFilterRules(QStringLiteral("batchrename.debug=false\nbatchrename.info=false"));
    std::vector<int> sizes;
    bool photos_only = false;
    int photo_count = 10000;
    QString profile_what;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (QByteArray(argv[i]) == "--photos")
            photos_only = true;
        else if (QByteArray(argv[i]) == "--profile" && i + 1 < argc)
            profile_what = QString::fromLatin1(argv[++i]);
        else if (QByteArray(argv[i]) == "--photo-count" && i + 1 < argc)
            photo_count = std::atoi(argv[++i]);
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {10000, 100000};
    QTemporaryDir root(QDir::tempPath() + "/batch-rename-bench-XXXXXX");
    if (!profile_what.isEmpty()) {
        for (int n : sizes)
            profile(profile_what, n, root.path());
        return 0;
    }
    std::printf("Median of %d runs; QT_QPA_PLATFORM=%s\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    bench_photos(root.path(), photo_count);
    if (photos_only)
        return 0;
    bench_runaway(root.path());
    for (int n : sizes)
        bench(n, root.path());
    return 0;
}
