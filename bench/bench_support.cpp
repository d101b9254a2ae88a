/*
 * Times work by running an untimed setup and then the measured function `runs` times and taking
 * the median; the floors, perl's rename and the dated previews all go through that one path.
 * Folder entries are generated from their index alone, so a folder can be rebuilt identically
 * before each run and a rename floor can work out every source name without listing anything. The
 * window is driven through its own methods and widgets, with events and painting forced inside the
 * call so that they fall within the measured time. While an Answerer lives, it clicks through
 * modal message boxes that would otherwise hold an execution up.
 */
#include "bench_support.h"

#include "file_info.h"
#include "window_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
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

namespace bench {

// Read at each call of median_ms, so --runs has to be parsed before the first measurement. With 0
// nothing is run and every median is 0.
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
    // The vector is this function's own copy, so sorting leaves the caller's order alone. An even
    // count gives the upper of the two middle values: index 2 of 4.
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
        // The setup runs before every round, not once, because some measured actions use up their
        // starting state: a renamed folder cannot be renamed again in the same way.
        setup();
        v.push_back(time_ms(measured));
    }
    return median(v);
}

QString stem_of(int i)
{
    // The index is part of each name, so no two entries collide. The day part stays within 1201 to
    // 1228, always a real date: i = 3 gives IMG_20231204_000003, i = 4 gives 照片_旅行_000004, i = 5
    // gives "my holiday photo 000005".
    switch (i % 3) {
    case 0: return QStringLiteral("IMG_2023%1_%2").arg(1201 + i % 28, 4, 10, QChar(u'0')).arg(i, 6, 10, QChar(u'0'));
    case 1: return QStringLiteral("照片_旅行_%1").arg(i, 6, 10, QChar(u'0'));
    default: return QStringLiteral("my holiday photo %1").arg(i, 6, 10, QChar(u'0'));
    }
}

QString name_of(int i)
{
    // Chosen by the same i % 3 as the stem, so shape and extension go together: dated names are
    // .jpg, Chinese ones .png, those with spaces .txt.
    static const char *exts[] = {".jpg", ".png", ".txt"};
    return stem_of(i) + QLatin1String(exts[i % 3]);
}

void make_folder(const QString &path, int n)
{
    // Whatever an earlier run left, renamed entries included, goes first, so the folder holds
    // exactly n entries afterwards. A count of zero or less leaves it empty.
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
                             // The body is empty because each step already fills data with the
                             // entry's attributes and times; no second call per entry is needed.
                             while (FindNextFileW(find, &data)) {
                             }
                             FindClose(find);
                         }
#else
                         const QByteArray dir = QFile::encodeName(path);
                         DIR *d = ::opendir(dir.constData());
                         // The descriptor belongs to the stream and is closed with it. Passing it
                         // to statx lets each entry be looked up by its bare name, without
                         // resolving the whole path again.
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
    // Each run renames every entry, so the folder is rebuilt before the next one, outside the
    // clock.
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
                             // The check comes first as part of the job being priced;
                             // RENAME_NOREPLACE then makes the kernel itself refuse a target that
                             // exists.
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
            // Names are passed with a zero byte between them because a third of them contain
            // spaces. %f prints the name without its leading "./", so that s/^/x_/ puts the prefix
            // on the name and not before the path.
            p.start("sh", {"-c", "find . -maxdepth 1 -type f -printf '%f\\0' | xargs -0 rename 's/^/x_/'"});
            // -1 waits without limit; the default would give up after 30 seconds.
            p.waitForFinished(-1);
        });
}

Answerer::Answerer()
{
    // A modal box runs its own event loop, in which this timer still fires while the code that
    // opened the box is waiting. The click is posted with the button as its context, so it is
    // dropped if the button is gone by then.
    connect(&timer_, &QTimer::timeout, this, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            QAbstractButton *b = box->button(QMessageBox::Yes);
            if (!b)
                b = box->button(QMessageBox::Ok);
            if (b)
                QTimer::singleShot(0, b, &QAbstractButton::click);
        }
    });
    // A box can wait up to about 5 ms for its answer, and that wait counts in the execution times.
    timer_.start(5);
}

void settle(BatchRenameTool &window)
{
    QCoreApplication::processEvents();
    // repaint() paints at once, where update() would only queue it, so a time that includes settle
    // includes the painting.
    widget<QTableWidget>(window, "tableFileList")->viewport()->repaint();
}

void load_folder(BatchRenameTool &window, const QString &path)
{
    window.select_folder_path = path;
    window.get_file_list();
    settle(window);
}

DatedPreviews dated_previews(BatchRenameTool &window, const std::function<void()> &after_named)
{
    // Run as the setup, so the forgetting itself is not timed and every cold run starts with
    // nothing known.
    const auto cold = [] { file_info::testing::forget_read_files(); };
    const auto preview = [&] { window.preview_rename(); };
    DatedPreviews d;
    show_tab(window, "tabNumber");
    widget<QComboBox>(window, "comboFormat")->setEditText("{拍摄时间}_{#}");
    widget<QCheckBox>(window, "chkFileInfo")->setChecked(true);
    d.named_cold = median_ms(cold, preview);
    // Relies on the cold runs just before: the last of them leaves every file read.
    d.named_warm = median_ms([] {}, preview);
    if (after_named)
        after_named();
    widget<QCheckBox>(window, "chkFileInfo")->setChecked(false);
    widget<QComboBox>(window, "comboFormat")->setEditText("pic_{#}");
    // Still ticked on return; a caller that then wants the table's own order has to untick it.
    widget<QCheckBox>(window, "chkByTimeTaken")->setChecked(true);
    d.ordered_cold = median_ms(cold, preview);
    d.ordered_warm = median_ms([] {}, preview);
    return d;
}

long current_rss_mb()
{
#if defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return long(counters.WorkingSetSize / (1024 * 1024));
#else
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    // The page size is brought to KB before multiplying: with 4,096-byte pages, 25,600 resident
    // pages x 4 / 1024 = 100 MB. An unreadable statm gives 0.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024) / 1024;
#endif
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
    // Linux gives this in KB. It is the process's high-water mark and never falls, so each reading
    // includes everything run earlier.
    return ru.ru_maxrss / 1024;
#endif
}

} // namespace bench
