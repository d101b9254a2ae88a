// The execution of one row (outcome, status text, console and log lines, tally), the preview
// plan, and the rows a folder lists.
#include "file_system.h"
#include "folder_rows.h"
#include "name_conflicts.h"
#include "preview_plan.h"
#include "row_execution.h"
#include "test_support.h"
#include "text_rules.h"

#include <QDir>
#include <QTest>

// Runs rows of renames against real temporary folders and compares what the run reports with what
// the disk holds afterwards. Rows go into an ExecutionRun, which is stepped with next() until it
// yields nothing; finish() then gives the summary. The same row notation is fed to NameConflicts,
// so that the conflicts marked beforehand can be held against the outcomes of a run. Further tests
// cover the preview names, the rows and extensions listed for a folder, and the rules of a folder.
// RowStatus is registered as a metatype because a test table has a column of it.
Q_DECLARE_METATYPE(RowStatus)

namespace {

// Every written outcome of a run, in the order the run gave them, by row.
QList<RowOutcome> finish_run(ExecutionRun &run)
{
    // Keyed by row, so the values come back in ascending row order even when a chain is renamed
    // from its far end. A later outcome for the same row replaces an earlier one.
    QMap<int, RowOutcome> by_row;
    // The run does its work inside next(), so the loop must go on until it yields nothing;
    // stopping early would leave rows undone.
    while (std::optional<RunStep> step = run.next()) {
        // A step may only say that a row is waiting, and such a step is not written and is passed
        // over. NoStem is let in by name because it would otherwise be dropped with them.
        if (step->outcome.written() || step->outcome.status == RowStatus::NoStem)
            by_row[step->row] = step->outcome;
    }
    return by_row.values();
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, which fills its table. The column names there must match the QFETCH names and types in
// the test.
class TestRowExecution : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One table row is one run of a single row in a folder of four files. The names column is what
    // proves that a skipped, refused or failed row left the folder as it was.
    void row_outcomes_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("new_name");
        QTest::addColumn<RowStatus>("status");
        QTest::addColumn<QString>("status_text"); // a prefix for the texts that carry a reason
        QTest::addColumn<QStringList>("console");
        QTest::addColumn<QStringList>("names"); // the folder afterwards
        QTest::addColumn<QString>("kind");      // of a refusal or a failure
        // The order matters because the lists are compared as they stand: the space in " b.txt"
        // sorts before the letters.
        const QStringList start{" b.txt", "a.txt", "b.txt", "c.txt"};
        // A stem of white space only gives no status text, no console line and no count as
        // renamed, skipped or failed, though the row still counts as checked.
        QTest::newRow("no stem") << "  "
                                 << ".txt"
                                 << "x.txt" << RowStatus::NoStem << "" << QStringList{} << start
                                 << QStringLiteral("none");
        // The new name is trimmed before it is compared: " a.txt " becomes "a.txt", which is the
        // current name, so the row is skipped and not renamed.
        QTest::newRow("unchanged") << "a"
                                   << ".txt"
                                   << " a.txt " << RowStatus::Unchanged << "跳过-名称无变化"
                                   << QStringList{"跳过：a.txt（无变化）"} << start << QStringLiteral("none");
        QTest::newRow("empty name") << "a"
                                    << ".txt"
                                    << "  " << RowStatus::EmptyName << "跳过-文件名为空"
                                    << QStringList{"跳过：a.txt（文件名为空）"} << start << QStringLiteral("none");
        // A taken name counts as failed in the tally and gets a console line, but it has no
        // failure kind and logs no error, unlike the refused rows below.
        QTest::newRow("taken") << "a"
                               << ".txt"
                               << "b.txt" << RowStatus::NameTaken << "失败-名称已存在"
                               << QStringList{"失败：a.txt → b.txt（目标文件已存在）"} << start
                               << QStringLiteral("none");
        QTest::newRow("refused: leaves the folder")
            << "a"
            << ".txt"
            << "../a.txt" << RowStatus::Refused << "失败: 新名称“../a.txt”包含路径分隔符" << QStringList{} << start
            << QStringLiteral("name refused");
        // 256 is one above the limit of 255, so this is the shortest name that has to be refused.
        QTest::newRow("refused: too long") << "a"
                                           << ".txt" << QString(256, u'x') << RowStatus::Refused
                                           << "失败: 新文件名太长（长度 256，此文件系统最多 255）" << QStringList{}
                                           << start << QStringLiteral("too long");
        // The old stem is not trimmed: " b" must find " b.txt" and leave "b.txt" alone. Trimming
        // it would rename the wrong file, and the folder list afterwards would show it.
        QTest::newRow("white space around the stem: its own entry")
            << " b"
            << ".txt"
            << "x.txt" << RowStatus::Renamed << "成功" << QStringList{}
            << QStringList{"a.txt", "b.txt", "c.txt", "x.txt"} << QStringLiteral("none");
        // No "gone.txt" is made, so the rename itself fails. The expected text is only the prefix,
        // since the reason that follows is not fixed here; the kind "missing" pins it down
        // instead.
        QTest::newRow("failed: entry gone")
            << "gone"
            << ".txt"
            << "x.txt" << RowStatus::Failed << "失败: " << QStringList{} << start << QStringLiteral("missing");
        QTest::newRow("renamed") << "a"
                                 << ".txt"
                                 << "z.md" << RowStatus::Renamed << "成功" << QStringList{}
                                 << QStringList{" b.txt", "b.txt", "c.txt", "z.md"} << QStringLiteral("none");
        // The cell "txt" gets its dot before the old name is built, so "a" and "txt" find "a.txt".
        QTest::newRow("extension without dot")
            << "a"
            << "txt"
            << "d.txt" << RowStatus::Renamed << "成功" << QStringList{}
            << QStringList{" b.txt", "b.txt", "c.txt", "d.txt"} << QStringLiteral("none");
    }
    void row_outcomes()
    {
        QFETCH(QString, stem);
        QFETCH(QString, ext);
        QFETCH(QString, new_name);
        QFETCH(RowStatus, status);
        QFETCH(QString, status_text);
        QFETCH(QStringList, console);
        QFETCH(QStringList, names);
        QFETCH(QString, kind);
        Fixture fx;
        // Each file holds its own name as content.
        for (const char *name : {" b.txt", "a.txt", "b.txt", "c.txt"})
            fx.file(QString::fromUtf8(name), name);
        // Both captures have to exist before the run is made, so that its opening lines are caught
        // too.
        ConsoleCapture echo;
        LogCapture log;
        ExecutionRun run({{0, {stem, ext, new_name, fx.path()}}});
        // value(0) gives a default outcome if the run wrote none, so a lost row shows up in the
        // comparisons below and not as an index out of range.
        const RowOutcome outcome = finish_run(run).value(0);
        QCOMPARE(outcome.status, status);
        QCOMPARE(kind_of(outcome.failure), kind);
        // Every string starts with the empty string, so an expected empty text needs a check of
        // its own.
        if (status_text.isEmpty())
            QVERIFY(outcome.status_text().isEmpty());
        else
            QVERIFY2(outcome.status_text().startsWith(status_text), qPrintable(outcome.status_text()));
        // Drops the first line and the last two. With four lines captured, mid(1, 1) leaves the
        // one line about the row; with three, mid(1, 0) leaves an empty list.
        QCOMPARE(echo.lines.mid(1, echo.lines.size() - 3), console); // within the banners and the summary
        QCOMPARE(fx.names(), names);
        // Only these two statuses carry a failure and write to the error log, exactly one message
        // each.
        const bool failed = status == RowStatus::Refused || status == RowStatus::Failed;
        QCOMPARE(log.messages("ERROR").size(), failed ? 1 : 0);
        if (failed)
            QCOMPARE(log.messages("ERROR")[0],
                     QStringLiteral("失败：%1 → 错误：%2").arg(stem + ext, failure_text(outcome.failure)));
        const ExecutionRun::Tally &t = run.tally();
        QCOMPARE(t.checked, 1);
        QCOMPARE(t.renamed, status == RowStatus::Renamed ? 1 : 0);
        QCOMPARE(t.skipped, status == RowStatus::Unchanged || status == RowStatus::EmptyName ? 1 : 0);
        // The tally's failed count is wider than the error log, as it takes in NameTaken. NoStem
        // falls in none of the three counts.
        QCOMPARE(t.failed, failed || status == RowStatus::NameTaken ? 1 : 0);
    }

    // The cells a renamed row should show afterwards: the new name split into stem and extension,
    // and whether the extension differs from the text the cell held before.
    void renamed_row_cells_data()
    {
        QTest::addColumn<QString>("ext_cell");
        QTest::addColumn<QString>("new_name");
        QTest::addColumn<QString>("new_stem");
        QTest::addColumn<QString>("new_ext");
        QTest::addColumn<bool>("ext_changed");
        QTest::newRow("same extension") << ".txt"
                                        << "b.txt"
                                        << "b"
                                        << ".txt" << false;
        QTest::newRow("new extension") << ".txt"
                                       << "b.md"
                                       << "b"
                                       << ".md" << true;
        QTest::newRow("no extension any more") << ".txt"
                                               << "b"
                                               << "b"
                                               << "" << true;
        // A leading dot does not start an extension, so ".txt" is all stem and the extension
        // becomes empty, which counts as a change.
        QTest::newRow("bare extension") << ".txt"
                                        << ".txt"
                                        << ".txt"
                                        << "" << true;
        // The file keeps its extension on disk, but the cell read "txt" and must now read ".txt",
        // so this counts as changed.
        QTest::newRow("cell without its dot") << "txt"
                                              << "b.txt"
                                              << "b"
                                              << ".txt" << true;
    }
    void renamed_row_cells()
    {
        QFETCH(QString, ext_cell);
        QFETCH(QString, new_name);
        QFETCH(QString, new_stem);
        QFETCH(QString, new_ext);
        QFETCH(bool, ext_changed);
        Fixture fx;
        fx.file("a.txt");
        ConsoleCapture echo;
        // run_one renames a single row without a run object and returns its outcome directly.
        const RowOutcome outcome = ExecutionRun::run_one({"a", ext_cell, new_name, fx.path()});
        QCOMPARE(outcome.status, RowStatus::Renamed);
        QCOMPARE(outcome.new_stem, new_stem);
        QCOMPARE(outcome.new_ext, new_ext);
        QCOMPARE(outcome.ext_changed, ext_changed);
        QCOMPARE(outcome.new_path, file_system::join(fx.path(), new_name));
    }

    // The run's order over rows given as "old>new" in table order: a row whose name is taken waits
    // for the row that frees it, chains are renamed whole in any order, the first of two rows with
    // one new name takes it, rows in a ring and rows behind a name that stays are given up as taken.
    void run_schedule_data()
    {
        QTest::addColumn<QStringList>("entries"); // besides the rows' own
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("names"); // the folder afterwards
        // Rows 0 and 1 find their names taken and wait. Row 2 moves 3 to 4, which frees 3 for row
        // 1, and that in turn frees 2 for row 0.
        QTest::newRow("chain in table order") << QStringList{} << QStringList{"1>2", "2>3", "3>4"}
                                              << QStringList{"成功", "成功", "成功"} << QStringList{"2", "3", "4"};
        // Here 3 moves at once, row 1 waits for 2, and row 2 frees it. The result equals the one
        // above, so the table order does not decide whether a chain succeeds.
        QTest::newRow("chain against table order") << QStringList{} << QStringList{"3>4", "1>2", "2>3"}
                                                   << QStringList{"成功", "成功", "成功"} << QStringList{"2", "3", "4"};
        QTest::newRow("two rows, one name") << QStringList{} << QStringList{"a>x", "b>x"}
                                            << QStringList{"成功", "失败-名称已存在"} << QStringList{"b", "x"};
        // Both a and b wait for x. Once x has become y, the name goes to a, the earlier row, and b
        // keeps its name.
        QTest::newRow("two rows wait for one name")
            << QStringList{} << QStringList{"a>x", "b>x", "x>y"} << QStringList{"成功", "失败-名称已存在", "成功"}
            << QStringList{"b", "x", "y"};
        // Each row waits for the other and neither can go first. No detour over a temporary name
        // is made, so both files stay where they are.
        QTest::newRow("a ring") << QStringList{} << QStringList{"1>2", "2>1"}
                                << QStringList{"失败-名称已存在", "失败-名称已存在"} << QStringList{"1", "2"};
        // No row moves c, so b cannot leave its name, and a, waiting for b, is given up as well.
        QTest::newRow("behind a name that stays")
            << QStringList{"c"} << QStringList{"a>b", "b>c"} << QStringList{"失败-名称已存在", "失败-名称已存在"}
            << QStringList{"a", "b", "c"};
        // Stems that differ from the new name only by white space are real renames. The last two
        // rows want the same name, and the earlier one gets it.
        QTest::newRow("white space around stems")
            << QStringList{}
            << QStringList{"a .txt>a.txt", " c.txt>c.txt", "第2集 .mp4>第2集.mp4", "第二集.mp4>第2集.mp4"}
            << QStringList{"成功", "成功", "成功", "失败-名称已存在"}
            << QStringList{"a.txt", "c.txt", "第2集.mp4", "第二集.mp4"};
    }
    void run_schedule()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, names);
        Fixture fx;
        for (const QString &name : entries)
            fx.file(name);
        std::vector<RunRow> ticked;
        for (const QString &row : rows) {
            const QString old_name = row.section(u'>', 0, 0);
            // The old name is the file's content, which lets the test tell later which file ended
            // up under a new name.
            fx.file(old_name, old_name.toUtf8());
            const auto [stem, ext] = text_rules::split_extension(old_name);
            // The row number is the position in the list, taken before the element is added. This
            // keeps the outcomes, sorted by row, in step with the expected statuses.
            ticked.push_back({int(ticked.size()), {stem, ext, row.section(u'>', 1), fx.path()}});
        }
        ConsoleCapture echo;
        ExecutionRun run(std::move(ticked), file_system::FolderRules{});
        QStringList got;
        for (const RowOutcome &outcome : finish_run(run))
            got.append(outcome.status_text());
        QCOMPARE(got, statuses);
        QCOMPARE(fx.names(), names);
        // Each entry renamed is the row's own, its content with it.
        for (const QString &row : rows) {
            // A listing alone would not notice swapped or overwritten files. For "1>2" the file 2
            // must now contain "1". The lookup by text relies on the rows of one case being
            // distinct.
            if (got[rows.indexOf(row)] == u"成功")
                QCOMPARE(content(fx.path() + u'/' + row.section(u'>', 1)), row.section(u'>', 0, 0).toUtf8());
        }
        const RunSummary summary = run.finish();
        // The rows here either succeed or find their name taken, so the skipped count is fixed at
        // 0 and the failed count equals the number of taken names.
        QCOMPARE(summary.counts, QStringLiteral("选中%1 个文件 | 成功：%2 个 | 跳过：0 个 | 失败：%3 个")
                                     .arg(rows.size())
                                     .arg(statuses.count("成功"))
                                     .arg(statuses.count("失败-名称已存在")));
        // A row that waits must not report its name as taken while it waits; only the rows finally
        // given up print this line, once each.
        QCOMPARE(echo.lines.filter(QStringLiteral("（目标文件已存在）")).size(), statuses.count("失败-名称已存在"));
    }

    // A cancel part-way through a chain: the rows renamed so far are renamed on disk, every other
    // row, waiting or not reached, is not processed (no failure), and every ticked row is counted.
    void cancel_in_a_chain()
    {
        Fixture fx;
        std::vector<RunRow> ticked;
        // Long enough that the cancel falls well inside the cascade, with renamed rows behind it
        // and waiting rows still ahead.
        const int count = 200;
        for (int i = 0; i < count; ++i) {
            fx.file(QString::number(i), QByteArray::number(i));
            // Row i wants the name i + 1, which the next row holds. Only row 199 finds its name,
            // 200, free, so the chain has to be renamed from its end backwards.
            ticked.push_back({i, {QString::number(i), QString(), QString::number(i + 1), fx.path()}});
        }
        ExecutionRun run(std::move(ticked));
        ConsoleCapture echo;
        // NoStem stands for "no outcome seen". A row the run forgot would keep it and make the
        // count of cancelled rows below too small.
        QList<RowStatus> statuses(count, RowStatus::NoStem);
        int steps = 0;
        while (std::optional<RunStep> step = run.next()) {
            if (step->outcome.written())
                statuses[step->row] = step->outcome.status;
            // Steps are counted, not rows: a waiting row yields one step when it is first tried
            // and another when it is settled.
            if (++steps == count + 20) // the first pass waits on every row; the cascade is under way
                run.cancel();
        }
        const qsizetype renamed = statuses.count(RowStatus::Renamed);
        // The exact number renamed is left open, but both 0 and 200 would mean that the cancel did
        // not fall inside the chain.
        QVERIFY2(renamed > 0 && renamed < count, qPrintable(QString::number(renamed)));
        QCOMPARE(statuses.count(RowStatus::Cancelled), count - renamed);
        for (int i = 0; i < count; ++i) {
            const bool moved = statuses[i] == RowStatus::Renamed;
            // File i holds the text i. If row 190 was renamed, file 191 must contain "190"; if row
            // 10 was not, file 10 must still contain "10". Nothing may be half moved or
            // overwritten.
            QCOMPARE(content(fx.path() + u'/' + QString::number(moved ? i + 1 : i)), QByteArray::number(i));
        }
        const RunSummary summary = run.finish();
        // Cancelled rows are neither skipped nor failed. They appear in the total of 200 and in
        // not_processed only.
        QCOMPARE(summary.counts,
                 QStringLiteral("选中%1 个文件 | 成功：%2 个 | 跳过：0 个 | 失败：0 个").arg(count).arg(renamed));
        QCOMPARE(summary.not_processed, count - renamed);
        QCOMPARE(summary.cancelled_text(), QStringLiteral("已取消：%1 个未处理").arg(count - renamed));
    }

    // Every conflict the preview marks, against a real folder: the rows it marks are exactly the
    // ticked rows that the execution does not rename (rows that keep their names aside). Rows are
    // "old>new" (ticked) or "name" (not ticked); "!" before a name makes it an entry that is no row.
    void marks_are_outcomes_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("clash of two new names") << QStringList{"a.jpg>x.jpg", "b.jpg>y.jpg", "c.jpg>x.jpg"};
        QTest::newRow("clash behind a chain") << QStringList{"a>x", "b>x", "x>y"};
        QTest::newRow("a ring") << QStringList{"1.txt>2.txt", "2.txt>1.txt", "3.txt>4.txt"};
        QTest::newRow("held by an unticked entry") << QStringList{"a.txt>b.txt", "b.txt"};
        QTest::newRow("held by an entry that is no row") << QStringList{"a>photos", "!photos"};
        QTest::newRow("a chain that cannot move") << QStringList{"a>b", "b>c", "c"};
        QTest::newRow("a chain") << QStringList{"3>4", "1>2", "2>3"};
        QTest::newRow("refused name") << QStringList{"a>x/y", "b>c"};
        // Both sides of the limit: 256 characters must be marked and fail, 255 must be left
        // unmarked and be renamed.
        QTest::newRow("too long") << QStringList{"a>" + QString(256, u'x'), "b>" + QString(255, u'y')};
        QTest::newRow("empty") << QStringList{"a.txt>", "b.txt>c.txt"};
        QTest::newRow("white space") << QStringList{"第2集 .mp4>第2集.mp4", "第二集.mp4>第2集.mp4", " c.txt>c.txt"};
        // The first row keeps its name and is not marked, but it still holds "a.txt", so the
        // second is marked and fails.
        QTest::newRow("keeps its name") << QStringList{"a.txt>a.txt", "b>a.txt"};
    }
    void marks_are_outcomes()
    {
        QFETCH(QStringList, rows);
        Fixture fx;
        // section() returns the whole text when there is no ">", so rows that are not ticked get
        // their file as well; the "!" is cut off first.
        for (const QString &row : rows)
            fx.file(row.section(u'>', 0, 0).remove(0, row.startsWith(u'!') ? 1 : 0));
        // The listing must follow the creation of the files, since the rules are worked out from
        // the folder's entries.
        const file_system::EntryListing listing = file_system::list_entries(fx.path());
        const file_system::FolderRules rules = file_system::folder_rules(fx.path(), listing.entries);
        QStringList unlisted;
        for (const QString &row : rows) {
            if (row.startsWith(u'!'))
                unlisted.append(row.mid(1));
        }
        NameConflicts conflicts(rules, unlisted);
        std::vector<RunRow> ticked;
        // Numbers count the "!" entries too. That is harmless because the conflicts and the run
        // are given the same number for a row.
        for (int row = 0; row < rows.size(); ++row) {
            const QString &text = rows[row];
            const auto [stem, ext] = text_rules::split_extension(text.section(u'>', 0, 0));
            if (text.startsWith(u'!'))
                continue; // an entry of the folder only
            if (!text.contains(u'>')) {
                // A row that is not ticked will not move, so the name it holds cannot be freed by
                // the run.
                conflicts.add_row(row, stem, ext);
                continue;
            }
            // The same stem, extension and new name go to both sides; any difference here would
            // make the comparison below meaningless.
            conflicts.add_ticked_row(row, stem, ext, text.section(u'>', 1));
            ticked.push_back({row, {stem, ext, text.section(u'>', 1), fx.path()}});
        }
        QList<int> marked;
        for (const NameConflict &c : conflicts.find())
            marked.append(c.row);
        ConsoleCapture echo;
        // The run gets the rules the conflicts were judged by, so both use one length limit and
        // one view of letter case.
        ExecutionRun run(std::move(ticked), rules);
        QList<int> not_renamed;
        while (std::optional<RunStep> step = run.next()) {
            const RowStatus s = step->outcome.status;
            // Waiting steps are left out, or a row that waits and is then renamed would be listed.
            // Unchanged rows are left out because the preview does not mark them.
            if (step->outcome.written() && s != RowStatus::Renamed && s != RowStatus::Unchanged)
                not_renamed.append(step->row);
        }
        // A run settles rows in the order names become free, so its list is sorted. The marked
        // list is not, which means find() has to report conflicts in ascending row order.
        std::sort(not_renamed.begin(), not_renamed.end());
        QCOMPARE(marked, not_renamed);
    }

    void preview_plan_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        // Starting at 3 with a step of 2, the three calls give 3, 5 and 7, without padding as
        // digits is 0. The second row has no extension and gets none.
        QTest::newRow("numbering counts the rows it names") << "Seq" << QStringList{"p_3.txt", "p_5", "p_7.gz"};
        // Only the last extension is the cell's: "c.tar" with ".gz" becomes "c.tar.GZ", the ".tar"
        // being part of the stem.
        QTest::newRow("extension rule keeps the stem") << "Ext" << QStringList{"a.TXT", "b", "c.tar.GZ"};
        QTest::newRow("other rules keep the extension") << "Add" << QStringList{"xa.txt", "xb", "xc.tar.gz"};
    }
    void preview_plan()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        RenameRequest request;
        request.rename_mode = mode;
        // The parameters have a different type for each mode, so mode and params are set together.
        if (mode == u"Seq") {
            SeqParams p;
            p.start_num = 3;
            p.increment = 2;
            p.digits = 0;
            p.format_text = QStringLiteral("p_{#}");
            request.params = p;
        } else if (mode == u"Ext") {
            request.params = ExtParams{QStringLiteral("upper"), QString()};
        } else {
            request.params = AddParams{QStringLiteral("添加前缀"), QStringLiteral("x"), 0};
        }
        // The plan keeps the running number between calls, so one plan serves all three and their
        // order is part of the test.
        PreviewPlan plan(request);
        // Cells are read trimmed, and an extension without its dot gets one.
        QCOMPARE(plan.next_name(" a ", "txt"), expected[0]);
        QCOMPARE(plan.next_name("b", ""), expected[1]);
        QCOMPARE(plan.next_name("c.tar", " .gz"), expected[2]);
    }

    void listing_order_data()
    {
        QTest::addColumn<bool>("with_folders");
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<QStringList>("exts");
        // Code-point order: "B" before "a", U+FFFF before U+1F600 (UTF-16 order
        // would put the emoji first).
        QTest::newRow("files only") << false << QStringList{".hidden", "B", "a", "c", "\uFFFF", "😀"}
                                    << QStringList{"", ".TXT", ".txt", "", ".txt", ".txt"};
        // A folder's name is not split: "C.dir" stays whole in the stem with an empty extension.
        // The folders are sorted among themselves and come before the files.
        QTest::newRow("folders first") << true << QStringList{"C.dir", "a", ".hidden", "B", "a", "c", "\uFFFF", "😀"}
                                       << QStringList{"", "", "", ".TXT", ".txt", "", ".txt", ".txt"};
    }
    void listing_order()
    {
        QFETCH(bool, with_folders);
        QFETCH(QStringList, stems);
        QFETCH(QStringList, exts);
        Fixture fx;
        for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("c"),
                                    QStringLiteral(".hidden"), QStringLiteral("😀.txt"), QStringLiteral("\uFFFF.txt")})
            fx.file(name);
        fx.folder("a");
        fx.folder("C.dir");
        // The link points to nothing and is named like an ordinary file, so listing it would add
        // an extra "broken" row to the stems.
        const bool linked = fx.link(fx.path() + "/nowhere", "broken.txt");
        const folder_rows::Listing listing = folder_rows::list_rows(fx.path(), with_folders);
        QVERIFY(listing.ok());
        QStringList got_stems, got_exts;
        for (const folder_rows::Row &r : listing.rows) {
            got_stems.append(r.stem);
            got_exts.append(r.ext);
            // Stem and extension put together must give the exact entry name, as the run builds
            // the old path from these two cells.
            QCOMPARE(r.path, file_system::join(fx.path(), r.stem + r.ext));
        }
        QCOMPARE(got_stems, stems);
        QCOMPARE(got_exts, exts);
        // One element for each file that has an extension, repeats included. Names without one add
        // nothing, and neither does the folder "C.dir", so the list is the same with and without
        // folders.
        QCOMPARE(listing.extensions, (QStringList{".TXT", ".txt", ".txt", ".txt"}));
        // The choices drop repeats but keep ".TXT" and ".txt" apart, in line with a filter that
        // respects letter case.
        QCOMPARE(folder_rows::filter_choices(listing.extensions), (QStringList{".TXT", ".txt"}));
        Q_UNUSED(linked); // a link that leads nowhere is never listed, where links can be made
    }

    // A folder that cannot be read must be told apart from an empty one: ok() is false, the
    // failure keeps its kind, and no rows are given.
    void listing_failure_keeps_the_system_text()
    {
        const folder_rows::Listing listing = folder_rows::list_rows(QDir::tempPath() + "/no-such-folder-here", false);
        QVERIFY(!listing.ok());
        QCOMPARE(kind_of(listing.failure), QStringLiteral("missing"));
        QVERIFY(listing.rows.empty());
    }

    // The cell and the choice are both brought to one form, trimmed and with a leading dot, before
    // they are compared: " jpg " becomes ".jpg".
    void extension_filter_match_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("match");
        QTest::newRow("same") << ".jpg"
                              << ".jpg" << true;
        QTest::newRow("letter case counts") << ".JPG"
                                            << ".jpg" << false;
        QTest::newRow("cell trimmed, dot added") << " jpg "
                                                 << ".jpg" << true;
        QTest::newRow("choice without dot") << ".jpg"
                                            << "jpg" << true;
        // A lone "." is the choice for files without an extension, so it has to match the empty
        // cell.
        QTest::newRow("dot matches no extension") << ""
                                                  << "." << true;
        QTest::newRow("no extension is not .jpg") << ""
                                                  << ".jpg" << false;
    }
    void extension_filter_match()
    {
        QFETCH(QString, cell);
        QFETCH(QString, chosen);
        QFETCH(bool, match);
        QCOMPARE(folder_rows::extension_matches(cell, chosen), match);
    }

    void time_cells_data()
    {
        QTest::addColumn<bool>("has_modified");
        QTest::addColumn<bool>("has_created");
        QTest::addColumn<bool>("modified_known");
        QTest::addColumn<bool>("created_known");
        QTest::newRow("both") << true << true << true << true;
        QTest::newRow("no creation time") << true << false << true << false;
        // The creation time is set here and yet expected as unknown: without a modification time,
        // both cells show the unknown text.
        QTest::newRow("no modification time") << false << true << false << false;
    }
    void time_cells()
    {
        QFETCH(bool, has_modified);
        QFETCH(bool, has_created);
        QFETCH(bool, modified_known);
        QFETCH(bool, created_known);
        file_system::EntryInfo info;
        if (has_modified)
            info.modified = 1'700'000'000;
        if (has_created)
            info.created = 1'600'000'000;
        const auto [modified, created] = folder_rows::time_cells(info);
        // Only known or unknown is checked. The formatted time itself is left out of the
        // comparison.
        QCOMPARE(modified != QStringLiteral("未知"), modified_known);
        QCOMPARE(created != QStringLiteral("未知"), created_known);
    }

    // Which new names the execution would refuse or fail. Rows are "old>new" (ticked, names as the
    // execution reads them) or "name" (not ticked); "!" before a name makes it an entry that is no
    // row. Conflicts are "row:kind" with their argument where they name one.
    void name_conflicts_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("ignores_case");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no conflict") << QStringList{"a.jpg>x.jpg", "b.jpg>y.jpg"} << false << QStringList{};
        // Only the later row is marked, since the first one gets the name. The reason counts rows
        // from 1, so row index 0 is named as row 1.
        QTest::newRow("two the same") << QStringList{"a.jpg>x.jpg", "b.jpg>y.jpg", "c.jpg>x.jpg"} << false
                                      << QStringList{"2:与第 1 行的新文件名相同"};
        QTest::newRow("held by a row not ticked")
            << QStringList{"a.txt>b.txt", "b.txt"} << false << QStringList{"0:文件夹中已有名为“b.txt”的条目"};
        QTest::newRow("held by an entry that is no row")
            << QStringList{"a>photos", "!photos"} << false << QStringList{"0:文件夹中已有名为“photos”的条目"};
        // A ticked row whose new name equals its old one frees nothing, so it blocks others just
        // as a row that is not ticked does.
        QTest::newRow("held by a row that keeps its name")
            << QStringList{"a.txt>b.txt", "b.txt>b.txt"} << false << QStringList{"0:文件夹中已有名为“b.txt”的条目"};
        QTest::newRow("a chain") << QStringList{"1.txt>2.txt", "2.txt>3.txt", "3.txt>4.txt"} << false << QStringList{};
        QTest::newRow("a chain, other order")
            << QStringList{"3.txt>4.txt", "1.txt>2.txt", "2.txt>3.txt"} << false << QStringList{};
        QTest::newRow("a ring") << QStringList{"1.txt>2.txt", "2.txt>1.txt"} << false
                                << QStringList{"0:新文件名互相占用，无法一次完成", "1:新文件名互相占用，无法一次完成"};
        // The ring's three rows are marked, while "d>e", which has nothing to do with it, stays
        // unmarked.
        QTest::newRow("a longer ring") << QStringList{"a>b", "b>c", "c>a", "d>e"} << false
                                       << QStringList{"0:新文件名互相占用，无法一次完成",
                                                      "1:新文件名互相占用，无法一次完成",
                                                      "2:新文件名互相占用，无法一次完成"};
        // The block runs back along the chain: c stays, so b cannot move, so a cannot either. Each
        // reason names the entry directly in that row's way, not the end of the chain.
        QTest::newRow("a chain that cannot move")
            << QStringList{"a>b", "b>c", "c"} << false
            << QStringList{"0:文件夹中已有名为“b”的条目", "1:文件夹中已有名为“c”的条目"};
        QTest::newRow("a separator") << QStringList{"a>x/y"} << false
                                     << QStringList{"0:新名称“x/y”包含路径分隔符，不能移出所在文件夹"};
        QTest::newRow("empty") << QStringList{"a.txt>"} << false << QStringList{"0:新文件名为空"};
        QTest::newRow("too long") << QStringList{"a>" + QString(300, u'x')} << false
                                  << QStringList{"0:新文件名太长（长度 300，此文件系统最多 255）"};
        QTest::newRow("keeps its name") << QStringList{"a.txt>a.txt", "b>a.txt"} << false
                                        << QStringList{"1:文件夹中已有名为“a.txt”的条目"};
        QTest::newRow("letter case, case-sensitive") << QStringList{"a.txt>B.txt", "b.txt"} << false << QStringList{};
        // The reason shows the name as the entry spells it, "b.txt", and not as the new name does,
        // "B.txt".
        QTest::newRow("letter case ignored")
            << QStringList{"a.txt>B.txt", "b.txt"} << true << QStringList{"0:文件夹中已有名为“b.txt”的条目"};
        // With case ignored the new name matches the row's own entry, which must not count as
        // being held by another.
        QTest::newRow("its own name in another case") << QStringList{"Photo.JPG>photo.JPG"} << true << QStringList{};
        QTest::newRow("same names in other cases")
            << QStringList{"a>X.txt", "b>x.TXT"} << true << QStringList{"1:与第 1 行的新文件名相同"};
#if defined(Q_OS_WIN)
        QTest::newRow("a name Windows reserves")
            << QStringList{"a.txt>CON.txt"} << false << QStringList{"0:新名称“CON.txt”含 Windows 保留的设备名称“CON”"};
#endif
    }
    void name_conflicts()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, ignores_case);
        QFETCH(QStringList, expected);
        QStringList unlisted;
        for (const QString &row : rows) {
            if (row.startsWith(u'!'))
                unlisted.append(row.mid(1));
        }
        // The rules are made up by hand, so both ways of treating letter case can be tested on one
        // machine and without files on disk.
        NameConflicts conflicts(file_system::FolderRules{ignores_case, 255}, unlisted);
        int index = 0;
        for (const QString &row : rows) {
            // Unlike the test against a real folder, the "!" entries take no number here, so the
            // expected numbers count real rows only.
            if (row.startsWith(u'!'))
                continue;
            const qsizetype arrow = row.indexOf(u'>');
            // The whole name is passed as the stem with an empty extension; joined again, the two
            // give the same name.
            if (arrow < 0)
                conflicts.add_row(index++, row, QString());
            else
                conflicts.add_ticked_row(index++, row.left(arrow), QString(), row.mid(arrow + 1));
        }
        QStringList found;
        for (const NameConflict &c : conflicts.find())
            found.append(QString::number(c.row) + u':' + c.reason());
        QCOMPARE(found, expected);
    }

    // The rules of a real folder: its file system's longest name, and whether it ignores case.
    void folder_rules_of_a_folder()
    {
        Fixture fx;
        fx.file("Photo.jpg");
        const file_system::EntryListing listing = file_system::list_entries(fx.path());
        const file_system::FolderRules rules = file_system::folder_rules(fx.path(), listing.entries);
        // Only a lower bound is checked, as a file system may allow longer names than 255.
        QVERIFY(rules.name_max >= 255);
#if defined(Q_OS_WIN)
        QVERIFY(rules.ignores_case);
#else
        QVERIFY(!rules.ignores_case); // the tests' temporary folder is on a case-sensitive file system
#endif
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRowExecution)
#include "test_row_execution.moc"
