// A folder tree listed whole ("包含子文件夹"): n entries in 1,000 folders (ten folders of a hundred
// folders each) beside n entries in one folder, both loaded, previewed and renamed in the same run.
#include "bench_support.h"

#include "window_support.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include <cstdio>

namespace bench {

namespace {

// n entries spread over 1,000 leaf folders under ten folders, the benchmark's names in each.
void make_tree(const QString &root, int n)
{
    QDir(root).removeRecursively();
    // 10,000 entries give 10 to each folder. Below 1,000 each folder gets one until n is used up:
    // with n = 500, folders 0 to 499 hold one entry and the rest get a count of zero or less,
    // which make_folder turns into empty folders.
    const int per_folder = std::max(1, n / 1000);
    // The number splits into its two levels: folder 234 becomes d2/e34.
    for (int folder = 0; folder < 1000; ++folder)
        make_folder(root + QStringLiteral("/d%1/e%2").arg(folder / 100).arg(folder % 100, 2, 10, QChar(u'0')),
                    std::min(per_folder, n - folder * per_folder));
}

void ready(BatchRenameTool &window, const QString &folder)
{
    load_folder(window, folder);
    show_tab(window, "tabAdd");
    widget<QLineEdit>(window, "Add_text")->setText("x_");
}

} // namespace

void bench_tree(int n, const QString &root)
{
    const QString flat = root + QStringLiteral("/flat%1").arg(n);
    const QString tree = root + QStringLiteral("/tree%1").arg(n);
    make_folder(flat, n);
    make_tree(tree, n);
    std::printf("\n### A tree of %d entries in 1,000 folders, beside %d in one folder\n\n"
                "| measure | tree | one folder | ratio |\n|---|---|---|---|\n",
                n, n);
    BatchRenameTool window;
    window.show();
    settle(window);
    // Stays ticked for both folders, so the flat one is listed with the same option and the ratio
    // shows the folders' shape alone.
    widget<QCheckBox>(window, "chkSubfolders")->setChecked(true);
    const auto timed = [&](const QString &folder, const std::function<void()> &setup,
                           const std::function<void()> &measured) {
        Q_UNUSED(folder);
        return median_ms(setup, measured);
    };
    // The table is emptied before each run, outside the clock, so every load fills an empty
    // window.
    const auto load = [&](const QString &folder) {
        return timed(
            folder,
            [&] {
                window.init_default();
                settle(window);
            },
            [&] { load_folder(window, folder); });
    };
    const double load_tree = load(tree), load_flat = load(flat);
    std::printf("| load (\"刷新\") until painted | %.0f ms | %.0f ms | %.2f x |\n", load_tree, load_flat,
                load_tree / load_flat);
    const auto preview = [&](const QString &folder) {
        // Once is enough: a preview renames nothing on disk, so every run finds the same table and
        // rule.
        ready(window, folder);
        return median_ms([] {}, [&] { window.preview_rename(); });
    };
    const double preview_tree = preview(tree), preview_flat = preview(flat);
    std::printf("| preview (add \"x_\") | %.0f ms | %.0f ms | %.2f x |\n", preview_tree, preview_flat,
                preview_tree / preview_flat);
    // Needed from here on: start_rename opens message boxes, and nobody is there to answer them.
    Answerer answerer;
    const auto execute = [&](const QString &folder, bool is_tree) {
        return median_ms(
            [&] {
                // An execution leaves every name changed, so the same shape is rebuilt and then
                // loaded again before each run; rows of the previous run would name files that are
                // gone.
                if (is_tree)
                    make_tree(folder, n);
                else
                    make_folder(folder, n);
                ready(window, folder);
            },
            [&] { window.start_rename(); });
    };
    const double exec_tree = execute(tree, true), exec_flat = execute(flat, false);
    std::printf("| execution, every row renamed | %.0f ms | %.0f ms | %.2f x |\n", exec_tree, exec_flat,
                exec_tree / exec_flat);
    std::printf("| peak memory so far | %ld MB | | |\n", peak_rss_mb());
    QDir(flat).removeRecursively();
    QDir(tree).removeRecursively();
}

} // namespace bench
