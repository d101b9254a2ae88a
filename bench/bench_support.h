// What the benchmark's parts share: the run count, timing, the folders it makes, the
// system-call floors and perl's peer, the window driven headless, the peak memory, and the parts
// themselves.
#pragma once

#include "batch_rename_tool.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace bench {

extern int runs;
extern const char *const list_floor_name;
extern const char *const rename_floor_name;

double median(std::vector<double> v);
double time_ms(const std::function<void()> &f);
// The median over `runs` of the time `measured` takes, each after an untimed `setup`.
double median_ms(const std::function<void()> &setup, const std::function<void()> &measured);

// The entries of a benchmark folder: names of three shapes, made empty.
QString stem_of(int i);
QString name_of(int i);
void make_folder(const QString &path, int n);

// The floors beside the window's load and execution, and perl's rename (-1 where not installed).
double floor_list_ms(const QString &path);
double floor_rename_ms(const QString &path, int n);
double perl_rename_ms(const QString &path, int n);

// Answers the question with Yes and the summary with OK.
class Answerer : public QObject {
public:
    Answerer();

private:
    QTimer timer_;
};

// Lets the window handle its events and paint its table once.
void settle(BatchRenameTool &window);
// Lists a folder into the window, as "刷新" does, and paints it.
void load_folder(BatchRenameTool &window, const QString &path);

// The previews of a loaded folder by time taken, each with nothing read yet (cold) and with every
// file known (warm): "{拍摄时间}_{#}" with "使用文件信息", then "pic_{#}" numbered by time taken.
// `after_named` runs between the two (the table then holds the named preview).
struct DatedPreviews {
    double named_cold = 0, named_warm = 0, ordered_cold = 0, ordered_warm = 0;
};
DatedPreviews dated_previews(BatchRenameTool &window, const std::function<void()> &after_named = {});

long peak_rss_mb();
long current_rss_mb();

// The parts (bench_window.cpp, bench_media.cpp).
void bench_window(int n, const QString &root);
void profile(const QString &what, int n, const QString &root);
void bench_runaway(const QString &root);
void bench_photos(const QString &root, int n);
void bench_hostile_lists(const QString &root);
void bench_phone(const QString &root, int n);
void bench_tree(int n, const QString &root);

} // namespace bench
