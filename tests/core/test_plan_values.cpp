// The preview's plan as values: each ticked row's entry (spelt from its cells one way everywhere),
// new name and note, carried unchanged to the execution (its "保持原名" tooltip) and to the record;
// and the numbering by time taken, dated in one call with a reader the test gives.
#include "list_import.h"
#include "media_files.h"
#include "preview_plan.h"
#include "row_execution.h"
#include "test_support.h"

#include <QDir>
#include <QtTest>

namespace {

RenameRequest numbering(const QString &format, bool file_info, bool by_time = false, bool per_folder = false)
{
    SeqParams seq;
    seq.format_text = format;
    seq.use_file_info = file_info;
    seq.by_time_taken = by_time;
    seq.per_folder = per_folder;
    return {rename_mode::Seq, seq};
}

} // namespace

class TestPlanValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An extension cell edited to "jpg" names "photo.jpg" for the preview (which reads the file),
    // its conflicts, the run (which renames it) and the record alike; a row that keeps its name
    // carries its note and reason to the run's tooltip and its entry to the record.
    void values_from_preview_to_run_and_record()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/photo.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        fx.file("notes.txt", "text");
        const QString folder = QDir::toNativeSeparators(fx.path());
        PreviewPlan plan(numbering("{拍摄时间:yyyyMMdd}", true));
        plan.next(0, "photo", "jpg", folder);
        plan.next(1, "notes", ".txt", folder);
        QCOMPARE(plan.conflicts().size(), std::size_t(0));
        const std::vector<RunRow> &planned = plan.planned();
        QCOMPARE(planned.size(), std::size_t(2));
        QCOMPARE(planned[0].cells.new_name, QStringLiteral("20240501.jpg"));
        QVERIFY(!planned[0].cells.note);
        QVERIFY(planned[1].cells.note);
        QCOMPARE(planned[1].cells.note->text, QStringLiteral("无拍摄时间"));
        QCOMPARE(planned[1].cells.note->why, QStringLiteral("无法读取：不是含有这项信息的文件格式"));
        QCOMPARE(planned[1].cells.note->kind, NoteKind::LacksField);

        const auto rows = std::make_shared<const std::vector<RunRow>>(plan.take_planned());
        ExecutionRun run(rows);
        QStringList tooltips;
        while (std::optional<RunStep> step = run.next())
            tooltips.append(step->outcome.status_text() + u'|' + step->outcome.tooltip);
        QCOMPARE(
            tooltips,
            (QStringList{"成功|", "跳过-名称无变化|保持原名：无拍摄时间（无法读取：不是含有这项信息的文件格式）"}));
        QCOMPARE(fx.names(), (QStringList{"20240501.jpg", "notes.txt"}));

        QTemporaryDir elsewhere;
        const QString record = elsewhere.filePath("对照表.csv");
        QCOMPARE(list_files::save_record(record, *rows), std::nullopt);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                            "原文件名,新文件名\r\nphoto.jpg,20240501.jpg\r\nnotes.txt,notes.txt\r\n"));
    }

    // A record that cannot be written says why, as a kind, and leaves nothing half written.
    void record_refused()
    {
        Fixture fx;
        const std::optional<file_system::Failure> failure =
            list_files::save_record(fx.path() + "/no such folder/对照表.csv", {{0, {"a", ".txt", "b.txt", fx.path()}}});
        QVERIFY(failure);
        QCOMPARE(failure->kind, file_system::Failure::Kind::Missing);
        QVERIFY(file_system::chinese_text(*failure).startsWith(QStringLiteral("文件或文件夹不存在")));
    }

    // The running numbers by time taken: by time (to the millisecond), rows of one moment in the
    // table's order, rows without a time after the others in the table's order; with numbering
    // in each folder, each folder's rows from the start again; with "随机", no dating at all.
    void time_order_data()
    {
        QTest::addColumn<QStringList>("rows"); // "folder/name=time" ("" no time), in the table's order
        QTest::addColumn<bool>("per_folder");
        QTest::addColumn<QStringList>("names"); // the new names, in the table's order

        QTest::newRow("by time") << QStringList{"a/1=10:00:00", "a/2=08:00:00", "a/3=09:00:00"} << false
                                 << QStringList{"03", "01", "02"};
        QTest::newRow("one moment keeps the table's order")
            << QStringList{"a/1=08:00:00", "a/2=07:00:00", "a/3=08:00:00"} << false << QStringList{"02", "01", "03"};
        QTest::newRow("milliseconds") << QStringList{"a/1=08:00:00.750", "a/2=08:00:00.500", "a/3=08:00:00.005"}
                                      << false << QStringList{"03", "02", "01"};
        QTest::newRow("undated last, in the table's order")
            << QStringList{"a/1=", "a/2=09:00:00", "a/3=", "a/4=08:00:00"} << false
            << QStringList{"03", "02", "04", "01"};
        QTest::newRow("per folder") << QStringList{"a/1=10:00:00", "b/2=08:00:00", "a/3=09:00:00", "b/4="} << true
                                    << QStringList{"02", "01", "01", "02"};
        QTest::newRow("over the tree") << QStringList{"a/1=10:00:00", "b/2=08:00:00", "a/3=09:00:00", "b/4="} << false
                                       << QStringList{"03", "01", "02", "04"};
    }
    void time_order()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, per_folder);
        QFETCH(QStringList, names);
        PreviewPlan plan(numbering("{#}", false, true, per_folder));
        QVERIFY(plan.orders_by_time());
        std::vector<RowCells> cells;
        QHash<QString, QDateTime> times;
        for (const QString &row : rows) {
            const QString folder = row.section(u'/', 0, 0), name = row.section(u'/', 1).section(u'=', 0, 0);
            const QString time = row.section(u'=', 1);
            cells.push_back({name, ".jpg", QString(), folder});
            if (!time.isEmpty())
                times.insert(
                    file_system::join(folder, name + ".jpg"),
                    file_info::shown_time(QDate(2024, 5, 1),
                                          QTime::fromString(time, time.contains(u'.') ? "HH:mm:ss.zzz" : "HH:mm:ss")));
        }
        int dated = 0;
        QVERIFY(plan.date_rows(
            cells,
            [&](const QString &path) { return times.contains(path) ? std::optional(times[path]) : std::nullopt; },
            [&](int) { return ++dated > 0; }));
        QCOMPARE(dated, int(rows.size()));
        QStringList numbered;
        for (std::size_t k = 0; k < cells.size(); ++k)
            numbered.append(plan.next(int(k), cells[k].stem, cells[k].ext, cells[k].folder).name.chopped(4));
        QCOMPARE(numbered, names);
    }

    void dating_cancelled()
    {
        PreviewPlan plan(numbering("{#}", false, true));
        const std::vector<RowCells> cells{{"a", ".jpg", {}, "f"}, {"b", ".jpg", {}, "f"}};
        int asked = 0;
        QVERIFY(!plan.date_rows(
            cells, [](const QString &) { return std::nullopt; }, [&](int) { return ++asked < 2; }));
        QCOMPARE(asked, 2);
        // With "随机", no dating: the numbers are drawn.
        SeqParams random = std::get<SeqParams>(numbering("{#}", false, true).params);
        random.is_random = true;
        QVERIFY(!PreviewPlan({rename_mode::Seq, random}).orders_by_time());
    }
};

QTEST_GUILESS_MAIN(TestPlanValues)
#include "test_plan_values.moc"
