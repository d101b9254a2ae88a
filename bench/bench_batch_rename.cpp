// Benchmarks of the whole window at N entries (10,000 and 100,000 by default): load, preview of
// five rules, execution, clear, one scroll jump and peak memory, each beside a floor or a peer
// measured in the same run so that the ratios hold on a noisy machine.
//
// Also: 10,000 photos named from their time taken, beside exiv2's command-line program; 10,000
// files of a phone (photos and videos) dated; a video's reading alone; the refusal of hostile
// workbooks.
//
//   bench_batch_rename [N ...] [--runs R] [--photos (the photos only)] [--photo-count P]
//                      [--profile tree (the folder tree beside one folder only) | load | …]
#include "bench_support.h"

#include "run_log.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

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
    if (profile_what == QLatin1String("tree")) {
        for (int n : sizes)
            bench_tree(n, root.path());
        return 0;
    }
    if (!profile_what.isEmpty()) {
        for (int n : sizes)
            profile(profile_what, n, root.path());
        return 0;
    }
    std::printf("Median of %d runs; QT_QPA_PLATFORM=%s\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    bench_photos(root.path(), photo_count);
    bench_phone(root.path(), photo_count);
    if (photos_only)
        return 0;
    bench_runaway(root.path());
    bench_hostile_lists(root.path());
    for (int n : sizes)
        bench_window(n, root.path());
    for (int n : sizes)
        bench_tree(n, root.path());
    return 0;
}
