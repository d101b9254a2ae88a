// The window at N entries: load, previews, ticks, sort, scroll, clear, execution, the regular-
// expression engine beside CPython, the pinyin rule, peak memory; and one action repeated for a
// profiler.
#include "bench_support.h"

#include "list_import.h"
#include "pinyin_converter.h"
#include "python_regex.h"
#include "resource_paths.h"
#include "window_support.h"
#include "workbook_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

namespace bench {

namespace {

// One line of the preview table: the label printed and the steps that put the window's widgets in
// the state for it. Setting a rule previews nothing by itself here; the caller runs the preview.
struct Rule {
    const char *name;
    std::function<void(BatchRenameTool &)> set;
};

// The first entry matters beyond its own line: bench_ticks and profile use rules.front() as their
// standard rule. It changes one name in three, as only the IMG names hold eight digits in a row:
// IMG_20231204_000003 becomes IMG_2023-12-04_000003, and the six digits at the end stay.
const std::vector<Rule> rules = {
    {"regex (\\d{4})(\\d{2})(\\d{2}) -> \\1-\\2-\\3",
     [](BatchRenameTool &b) {
         show_tab(b, "tabReplace");
         widget<QLineEdit>(b, "edit_Find")->setText(R"((\d{4})(\d{2})(\d{2}))");
         widget<QLineEdit>(b, "edit_Replace")->setText(R"(\1-\2-\3)");
         widget<QCheckBox>(b, "chkRegex")->setChecked(true);
     }},
    {"regex \\s+ -> _",
     [](BatchRenameTool &b) {
         show_tab(b, "tabReplace");
         widget<QLineEdit>(b, "edit_Find")->setText(R"(\s+)");
         widget<QLineEdit>(b, "edit_Replace")->setText("_");
         widget<QCheckBox>(b, "chkRegex")->setChecked(true);
     }},
    {"numbering pic_{#}_.{self}",
     [](BatchRenameTool &b) {
         show_tab(b, "tabNumber");
         widget<QComboBox>(b, "comboFormat")->setEditText("pic_{#}_.{self}");
     }},
    {"pinyin (first letters upper)",
     [](BatchRenameTool &b) {
         show_tab(b, "tabConvert");
         widget<QRadioButton>(b, "raBtn_zh_en_Fl")->setChecked(true);
     }},
    {"traditional to simplified (OpenCC)",
     [](BatchRenameTool &b) {
         show_tab(b, "tabConvert");
         widget<QRadioButton>(b, "raBtn_t2s")->setChecked(true);
     }},
    {"extension upper case",
     [](BatchRenameTool &b) {
         show_tab(b, "tabExtension");
         widget<QRadioButton>(b, "raBtn_ext_upper_2")->setChecked(true);
     }},
};

// Per stem, in nanoseconds: our substitution, and CPython's re.sub with the compiled pattern.
std::pair<double, double> engine_vs_python(const QString &pattern, const QString &templ, const QStringList &stems)
{
    // Milliseconds for all stems times 1e6, over their number, gives nanoseconds per stem: 5 ms
    // over 10,000 stems is 500 ns. The list must not be empty.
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
    // Joined without a newline at the end, so that Python's split gives back exactly the same
    // number of stems.
    f.write(stems.join(u'\n').toUtf8());
    f.close();
    // Compiling the pattern, starting the interpreter and reading the file all stay outside
    // Python's clock. It makes the same number of runs and takes the same element of the sorted
    // times as median() does, so the two figures compare like with like.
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
    // Output that is not a number becomes 0, which the caller treats like the -1 of a missing
    // interpreter: it prints no ratio.
    return {ours, p.readAllStandardOutput().trimmed().toDouble()};
}

// A fresh folder of n entries loaded, sorted by "原文件名" descending if asked, and the add rule
// set to put "x_" before every name: what each timed execution starts from.
void ready_to_add(BatchRenameTool &window, const QString &folder, int n, bool sorted)
{
    make_folder(folder, n);
    load_folder(window, folder);
    // Sorted after the load, as it is the loaded rows that have to be in the other order when the
    // execution starts.
    if (sorted)
        widget<QTableWidget>(window, "tableFileList")->sortByColumn(1, Qt::DescendingOrder);
    show_tab(window, "tabAdd");
    widget<QLineEdit>(window, "Add_text")->setText("x_");
}

// A fresh folder of n entries loaded and numbered "{#}" from 1 up to the end number 99: every row
// past the 99th finds its name taken.
void ready_to_number_to_99(BatchRenameTool &window, const QString &folder, int n)
{
    QDir(folder).removeRecursively();
    make_folder(folder, n);
    load_folder(window, folder);
    show_tab(window, "tabNumber");
    widget<QComboBox>(window, "comboFormat")->setEditText("{#}");
    widget<QSpinBox>(window, "spinStart")->setValue(1);
    widget<QSpinBox>(window, "spinIncrement")->setValue(1);
    // With start 1 and step 1 only 99 numbers exist, so of 10,000 rows 9,901 have to go through
    // the handling of a taken name.
    widget<QSpinBox>(window, "spinEnd")->setValue(99);
    widget<QSpinBox>(window, "spinDigits")->setValue(0);
}

// The tick paths from the state a load leaves (every row ticked, "全选" chosen): unticking
// "全选", choosing one extension in the filter, ticking "全选" again; then sorting by a column,
// and a preview right after a sort.

void bench_ticks(BatchRenameTool &window, QTableWidget *table)
{
    auto *all = widget<QCheckBox>(window, "check_all_files");
    auto *filter = widget<QComboBox>(window, "cob_filter_ext");
    // Every action is timed together with settle, so the figure is the time until the change is on
    // screen, not only until the signal handlers return.
    const auto timed = [&](const char *what, const std::function<void()> &setup, const std::function<void()> &act) {
        const double ms = median_ms(setup, [&] {
            act();
            settle(window);
        });
        std::printf("| %s | %.0f ms | | |\n", what, ms);
    };
    // Each setup puts the box in the opposite state first. Setting a check box to the state it
    // already has emits no change signal, so without this the later runs would time nothing.
    timed(
        "untick \"全选\"", [&] { all->setChecked(true); }, [&] { all->setChecked(false); });
    // Going back to the first entry makes each choice of .jpg a real change of the filter. The
    // .jpg names are one third of the benchmark's folder.
    timed(
        "choose .jpg in \"扩展名筛选\"", [&] { filter->setCurrentIndex(0); },
        [&] { filter->setCurrentText(QStringLiteral(".jpg")); });
    timed(
        "tick \"全选\" again", [&] { all->setChecked(false); }, [&] { all->setChecked(true); });
    // The descending sort in the setup gives the timed ascending one rows to move on every run,
    // not an order already reached.
    timed(
        "sort by \"原文件名\"", [&] { table->sortByColumn(1, Qt::DescendingOrder); },
        [&] { table->sortByColumn(1, Qt::AscendingOrder); });
    rules.front().set(window);
    bool descending = false;
    timed(
        "preview right after a sort",
        [&] {
            // The direction flips on each run so that every preview follows a real reordering of
            // the rows. The sort is in the setup, so only its after-effects on the preview are
            // timed.
            descending = !descending;
            table->sortByColumn(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        },
        [&] { window.preview_rename(); });
}

// Names from a list: a preview from a list of n lines by the table's order and by original name,
// and the import of an .xlsx workbook of n rows into the text box.
// A roster as LibreOffice saves one: a header, serial numbers in A, names in B as shared strings of
// rich-text runs, a date column in its number format.
QByteArray rich_roster(int n)
{
    // The three headers take indices 0 to 2 of the shared strings, so the name of entry i,
    // appended in order below, lands at index i + 2: the first student is string 3. The B cells
    // count on this order.
    QStringList shared{QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("日期")};
    std::vector<workbook::Cell> cells{{"A1", "s", "0"}, {"B1", "s", "1"}, {"C1", "s", "2"}};
    shared.reserve(n + 3);
    // Widened before the multiplication, so that three cells per row are counted in std::size_t
    // and not in int.
    cells.reserve(std::size_t(n) * 3 + 3);
    for (int i = 1; i <= n; ++i) {
        shared.append(QStringLiteral("学生|%1号").arg(i));
        // Row 1 holds the header, so entry 1 is written to A2, B2 and C2.
        const QString row = QString::number(i + 1);
        cells.push_back({u'A' + row, QString(), QString::number(i)});
        cells.push_back({u'B' + row, QStringLiteral("s"), QString::number(i + 2)});
        // The i % 400 keeps the day numbers within 45000 to 45399 however many rows there are.
        cells.push_back({u'C' + row, QString(), QString::number(45000 + i % 400), {}, 1});
    }
    workbook::Book book;
    book.sheets = {{QStringLiteral("名单"), workbook::sheet_xml(cells)}};
    book.shared_strings = workbook::shared_strings_xml(shared);
    book.styles = workbook::styles_xml({{176, QStringLiteral("yyyy\"年\"m\"月\"d\"日\"")}}, {0, 176});
    return workbook::make(book);
}

// The "名单" page with a list of n names, by the table's order or by original name.
void set_list(BatchRenameTool &window, int n, bool by_name)
{
    QString text;
    // By name, each line is an original name, a tab and its new name, built with name_of so that
    // it matches the entries make_folder created: "IMG_20231201_000000.jpg", tab, "新名0". By order,
    // a line is the new name alone and belongs to whichever row stands at its place.
    for (int i = 0; i < n; ++i)
        text += by_name ? name_of(i) + QStringLiteral("\t新名%1\n").arg(i) : QStringLiteral("名单%1\n").arg(i);
    show_tab(window, "tabList");
    widget<QPlainTextEdit>(window, "edit_List")->setPlainText(text);
    widget<QRadioButton>(window, by_name ? "raBtn_ListByName" : "raBtn_ListByOrder")->setChecked(true);
}

void bench_list(BatchRenameTool &window, int n, const QString &root)
{
    // The list is put in the text box once per mode and outside the clock; what is timed is the
    // preview that uses it, with its painting.
    for (const bool by_name : {false, true}) {
        const char *name = by_name ? "list by original name" : "list by the table's order";
        set_list(window, n, by_name);
        const double ms = median_ms([] {},
                                    [&] {
                                        window.preview_rename();
                                        settle(window);
                                    });
        std::printf("| preview: %s | %.0f ms | | |\n", name, ms);
    }
    const auto bench_import = [&](const char *what, const QString &path) {
        // The same file is first read without the window, so the difference between the two
        // figures is what the text box, the window's own handling and the painting cost.
        const double core_ms = median_ms([] {}, [&] { list_files::import_file(path); });
        const double ms = median_ms([] {},
                                    [&] {
                                        window.import_list(path);
                                        settle(window);
                                    });
        std::printf("| import of %s of %d rows into \"名单\" | %.0f ms | reading alone %.0f ms | |\n", what, n, ms,
                    core_ms);
    };
    const QString workbook_path = root + QStringLiteral("/list%1.xlsx").arg(n);
    workbook::write(workbook_path, workbook::make_rows(n));
    bench_import("an .xlsx", workbook_path);
    const QString rich_path = root + QStringLiteral("/rich%1.xlsx").arg(n);
    workbook::write(rich_path, rich_roster(n));
    // Has to be the last import: the preview below works on the list this one leaves in the
    // window.
    bench_import("a roster .xlsx of rich-text names and serial numbers", rich_path);
    // The roster just imported: by the table's order from its names column, its header skipped.
    const double roster_ms = median_ms([] {},
                                       [&] {
                                           window.preview_rename();
                                           settle(window);
                                       });
    std::printf("| preview: the roster by its names column | %.0f ms | | |\n", roster_ms);
}

} // namespace

void bench_window(int n, const QString &root)
{
    const QString folder = root + QStringLiteral("/n%1").arg(n);
    make_folder(folder, n);
    std::printf("\n### %d entries\n\n| measure | time | floor or peer | ratio |\n|---|---|---|---|\n", n);

    const double list_floor = floor_list_ms(folder);
    double load_ms = 0, clear_ms = 0, scroll_ms = 0;
    {
        // The window lives in its own block so that it is destroyed before the executions start,
        // each group of which opens a window of its own.
        BatchRenameTool window;
        window.show();
        settle(window);
        // Each run starts from an emptied, painted window; without that, the later runs would also
        // pay for removing the rows of the one before.
        load_ms = median_ms(
            [&] {
                window.init_default();
                settle(window);
            },
            [&] { load_folder(window, folder); });
        std::printf("| load (\"刷新\") until painted | %.0f ms | %s %.0f ms | %.1f x |\n", load_ms, list_floor_name,
                    list_floor, load_ms / list_floor);
        auto *table = widget<QTableWidget>(window, "tableFileList");
        for (const Rule &r : rules) {
            // Changing the widgets is left out of the time. The rules share one window, so a box
            // ticked by one of them stays ticked for the next, while the tab shown moves with the
            // rule.
            r.set(window);
            const double ms = median_ms([] {},
                                        [&] {
                                            window.preview_rename();
                                            settle(window);
                                        });
            std::printf("| preview: %s | %.0f ms | | |\n", r.name, ms);
        }
        bench_list(window, n, root);
        scroll_ms = median_ms(
            [&] {
                // Without the return to the top, the second jump would already be at its target
                // and would paint no new rows.
                table->verticalScrollBar()->setValue(0);
                settle(window);
            },
            [&] {
                table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
                settle(window);
            });
        std::printf("| one scroll jump to the middle | %.1f ms | | |\n", scroll_ms);
        bench_ticks(window, table);
        // Clearing empties the table, so each run needs a full load before it, which stays outside
        // the clock.
        clear_ms = median_ms([&] { load_folder(window, folder); },
                             [&] {
                                 window.init_default();
                                 settle(window);
                             });
        std::printf("| \"清空\" on a full table | %.0f ms | | |\n", clear_ms);
        QThreadPool::globalInstance()->waitForDone(); // the memory goes back beside the window
        // The resident size is read here because the peak can only rise and would not show what
        // clearing gives back.
        std::printf("| memory after \"清空\" (resident) | %ld MB | | |\n", current_rss_mb());
        // The first event pass of "刷新" on a full table: the busy cursor and a painted window.
        std::vector<double> feedback;
        for (int run = 0; run < runs; ++run) {
            // Fills the table first, so that the second load is a refresh of n rows and not a
            // first listing.
            load_folder(window, folder);
            QElapsedTimer clock;
            double first = -1;
            // The timer can only fire once the refresh lets events through, so it marks the first
            // moment the window responds. If the listing lets none through, settle's event pass at
            // the end fires it, and the figure is nearly the whole load. It holds references to
            // this pass's locals, so it has to fire before the pass ends.
            QTimer::singleShot(0, &window, [&] { first = double(clock.nsecsElapsed()) / 1e6; });
            clock.start();
            load_folder(window, folder);
            feedback.push_back(first);
        }
        std::printf("| \"刷新\" on a full table, to the first event pass (busy cursor) | %.1f ms | | |\n",
                    median(feedback));
    }

    const QString exec_folder = root + QStringLiteral("/exec%1").arg(n);
    double exec_ms = 0, exec_sorted_ms = 0;
    {
        BatchRenameTool window;
        window.show();
        settle(window);
        // Must exist before start_rename is called, which would otherwise wait for an answer that
        // never comes. It goes with the block, so nothing clicks for the parts that follow.
        Answerer answerer;
        exec_ms = median_ms([&] { ready_to_add(window, exec_folder, n, false); }, [&] { window.start_rename(); });
        // Same folder and rule as the line above, with only the table's order different, so the
        // two figures show what a sorted table costs.
        exec_sorted_ms = median_ms([&] { ready_to_add(window, exec_folder, n, true); }, [&] { window.start_rename(); });
        widget<QTableWidget>(window, "tableFileList")->sortByColumn(1, Qt::AscendingOrder);
    }
    // Numbering up to the end number 99: every row past the 99th finds its name taken.
    const QString taken_folder = root + QStringLiteral("/taken%1").arg(n);
    double taken_ms = 0;
    {
        // A new window, so that neither the add rule nor the sorting of the previous block reaches
        // the numbering.
        BatchRenameTool window;
        window.show();
        settle(window);
        Answerer answerer;
        taken_ms = median_ms([&] { ready_to_number_to_99(window, taken_folder, n); }, [&] { window.start_rename(); });
    }
    QDir(taken_folder).removeRecursively();
    // Measured on the folder the executions used; floor_rename_ms rebuilds it before each run, so
    // the names they left there do no harm.
    const double rename_floor = floor_rename_ms(exec_folder, n);
    // Per row in microseconds: 500 ms over 10,000 rows is 500 x 1000 / 10,000 = 50 us.
    std::printf("| execution, every row renamed | %.0f ms (%.1f us/row) | %s %.0f ms | %.1f x |\n", exec_ms,
                exec_ms * 1000 / n, rename_floor_name, rename_floor, exec_ms / rename_floor);
    std::printf("| execution, table sorted by \"原文件名\" | %.0f ms | %s %.0f ms | %.1f x |\n", exec_sorted_ms,
                rename_floor_name, rename_floor, exec_sorted_ms / rename_floor);
    std::printf("| execution, numbering to 99: %d names taken | %.0f ms | | |\n", n - 99, taken_ms);
    const double perl = perl_rename_ms(exec_folder, n);
    // A negative time means that there is no rename program to compare with, and the line is left
    // out.
    if (perl >= 0)
        std::printf("| | | perl rename %.0f ms | %.2f x |\n", perl, exec_ms / perl);

    QStringList stems;
    // Rebuilt from the index, without extensions, so the engines work on the stems of the same n
    // entries the window had.
    for (int i = 0; i < n; ++i)
        stems.append(stem_of(i));
    // The patterns of the first two rules, run without table or painting: beside the preview lines
    // above, they show how much of a preview is the substitution itself.
    for (const auto &[pattern, templ] :
         std::vector<std::pair<QString, QString>>{{R"((\d{4})(\d{2})(\d{2}))", R"(\1-\2-\3)"}, {R"(\s+)", "_"}}) {
        const auto [ours, py] = engine_vs_python(pattern, templ, stems);
        // Both -1 and 0 mean that Python gave no usable figure, and either would make the ratio
        // meaningless.
        if (py > 0)
            std::printf("| rule engine per stem: %s | %.0f ns | CPython re.sub %.0f ns | %.1f x faster |\n",
                        qPrintable(pattern), ours, py, py / ours);
        else
            std::printf("| rule engine per stem: %s | %.0f ns | (no python3) | |\n", qPrintable(pattern), ours);
    }
    const double table_load =
        median_ms([] {},
                  [] {
                      // A new converter for each run, so its construction and the path lookup
                      // count in the time along with the load.
                      PinyinConverter converter(resource_path(QStringLiteral("data/pinyin_readings.txt")));
                      converter.load();
                  });
    const double pinyin_ms = median_ms([] {},
                                       [&] {
                                           // All stems go through, though only one in three holds
                                           // Chinese characters, so the figure is that of a mixed
                                           // folder and not the cost per Chinese name.
                                           for (const QString &s : stems)
                                               (void)chinese_to_pinyin(s, QStringLiteral("FIRST_UPPER"));
                                       });
    std::printf("| pinyin table, first load | %.1f ms | | |\n", table_load);
    std::printf("| pinyin of every stem, rule alone | %.0f ms | | |\n", pinyin_ms);
    // Covers the whole process so far, earlier sizes and the photo parts included; with sizes
    // given in rising order the largest one decides it.
    std::printf("| peak memory so far | %ld MB | | |\n", peak_rss_mb());
    QDir(folder).removeRecursively();
    QDir(exec_folder).removeRecursively();
}

// Repeats one action on n entries `runs` times with nothing else measured, for a profiler:
// "load", "clear", "sort", "preview" (the first rule), "list-order" and "list-name" (the preview
// of a list of n names), "exec" (the execution of the add rule on a fresh folder each time; with
// "exec-sorted" the table sorted by "原文件名" first) or
// "taken" (the execution of numbering to 99, likewise).
void profile(const QString &what, int n, const QString &root)
{
    const QString folder = root + QStringLiteral("/p%1").arg(n);
    make_folder(folder, n);
    BatchRenameTool window;
    window.show();
    settle(window);
    auto *table = widget<QTableWidget>(window, "tableFileList");
    if (what == QLatin1String("exec") || what == QLatin1String("exec-sorted")) {
        // Created only in the branches that execute, so that its 5 ms timer does not show up in
        // the profile of the other actions.
        Answerer answerer;
        const bool sorted = what == QLatin1String("exec-sorted");
        // The setup rebuilds and reloads the folder on each run, so a profiler will also see that
        // work, although the printed time leaves it out.
        const double ms = median_ms([&] { ready_to_add(window, folder, n, sorted); }, [&] { window.start_rename(); });
        std::printf("%s of %d entries: %.0f ms (median of %d), peak memory %ld MB\n", qPrintable(what), n, ms, runs,
                    peak_rss_mb());
        return;
    }
    if (what == QLatin1String("taken")) {
        Answerer answerer;
        const double ms = median_ms([&] { ready_to_number_to_99(window, folder, n); }, [&] { window.start_rename(); });
        std::printf("taken of %d entries: %.0f ms (median of %d), peak memory %ld MB\n", n, ms, runs, peak_rss_mb());
        return;
    }
    if (what == QLatin1String("import") || what == QLatin1String("import-reading")) {
        // The roster workbook of rich-text names into "名单" (or read alone), its table loaded.
        load_folder(window, folder);
        const QString path = root + QStringLiteral("/rich%1.xlsx").arg(n);
        workbook::write(path, rich_roster(n));
        // No setup is needed, as an import leaves the workbook unchanged. Unlike bench_list, the
        // painting after the import is left out, so the two figures differ by more than noise.
        const double ms = median_ms([] {},
                                    [&] {
                                        if (what == QLatin1String("import"))
                                            window.import_list(path);
                                        else
                                            (void)list_files::import_file(path);
                                    });
        std::printf("%s of %d rows: %.0f ms (median of %d)\n", qPrintable(what), n, ms, runs);
        return;
    }
    // Every other action needs a full table to work on. "load" fills its own within the clock,
    // after its setup has emptied the window.
    if (what != QLatin1String("load"))
        load_folder(window, folder);
    // Any word that starts with "list-" gets the list page, and only "list-name" pairs by original
    // name. All others get the first rule, which the preview at the end then uses.
    if (what.startsWith(QLatin1String("list-")))
        set_list(window, n, what == QLatin1String("list-name"));
    else
        rules.front().set(window);
    const double ms = median_ms(
        [&] {
            // The setup undoes what the action of the same word does: it empties before a load,
            // fills before a clear and sorts the other way before a sort. A preview changes
            // nothing it depends on, so it has no branch here.
            if (what == QLatin1String("load"))
                window.init_default();
            else if (what == QLatin1String("clear"))
                load_folder(window, folder);
            else if (what == QLatin1String("sort"))
                table->sortByColumn(1, Qt::DescendingOrder);
        },
        [&] {
            // Must keep the same words as the setup above. A word that matches none of them is
            // timed as a preview.
            if (what == QLatin1String("load"))
                load_folder(window, folder);
            else if (what == QLatin1String("clear"))
                window.init_default();
            else if (what == QLatin1String("sort"))
                table->sortByColumn(1, Qt::AscendingOrder);
            else
                window.preview_rename();
            // Inside the clock for all of them, so a profile shows the event handling and the
            // painting that each action causes.
            settle(window);
        });
    std::printf("%s of %d entries: %.0f ms (median of %d), peak memory %ld MB\n", qPrintable(what), n, ms, runs,
                peak_rss_mb());
}

} // namespace bench
