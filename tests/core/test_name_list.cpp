// Names from a list: the rule (by order and by original name, stems or whole names, what it
// refuses and what it counts) and the import of lists from text files in the encodings a Chinese
// user has, from CSV and from .xlsx workbooks, with the files that must be refused.
#include "list_import.h"
#include "preview_plan.h"
#include "rename_rules.h"
#include "test_support.h"
#include "workbook_files.h"

#include <QtTest>

namespace {

RenameRequest list_request(const QString &text, bool by_name, bool whole_names)
{
    return {rename_mode::List, ListParams{by_name, text, whole_names}};
}

// "stem|.ext" cells from a whole name, as the table splits it.
std::pair<QString, QString> cells_of(const QString &name)
{
    const qsizetype bar = name.indexOf(u'|');
    return bar < 0 ? std::pair{name, QString()} : std::pair{name.left(bar), name.mid(bar + 1)};
}

QString joined(const std::vector<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(u'/'));
    return lines.join(u'\n');
}

} // namespace

class TestNameList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each ticked row (given as "stem|.ext", in the table's order) gets its name from the list;
    // "marks" are the rows (0-based) marked for want of an entry, with the reason of the first.
    void names_from_the_list_data()
    {
        QTest::addColumn<bool>("by_name");
        QTest::addColumn<bool>("whole_names");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("status");

        const QStringList three{"a|.jpg", "b|.jpg", "c|.png"};
        QTest::newRow("by order: stems keep extensions")
            << false << false << "张三\n李四\n王五\r\n"
            << three << QStringList{"张三.jpg", "李四.jpg", "王五.png"} << QList<int>{} << "名单：3 行有新名称。";
        QTest::newRow("by order: entries trimmed, blank lines and CRs skipped")
            << false << false << "  张三 \r\n\r\n   \n\t李四\r\n\n王五" << three
            << QStringList{"张三.jpg", "李四.jpg", "王五.png"} << QList<int>{}
            << "名单：3 行有新名称。已跳过 3 个空行。";
        QTest::newRow("by order: fewer entries than rows")
            << false << false << "张三" << three << QStringList{"张三.jpg", "b.jpg", "c.png"} << QList<int>{1, 2}
            << "名单：1 行有新名称。2 行在名单中没有对应的名称，保持原名（已标出）。";
        QTest::newRow("by order: more entries than rows")
            << false << false << "1\n2\n3\n4\n5" << three << QStringList{"1.jpg", "2.jpg", "3.png"} << QList<int>{}
            << "名单：3 行有新名称。名单中有 2 个名称没有用上。";
        QTest::newRow("by order: a stem with a dot stays a stem")
            << false << false << "102. 标题" << QStringList{"x|.mp4"} << QStringList{"102. 标题.mp4"} << QList<int>{}
            << "名单：1 行有新名称。";
        QTest::newRow("by order: whole names")
            << false << true << "甲.txt\n乙\n丙.tar.gz" << three << QStringList{"甲.txt", "乙", "丙.tar.gz"}
            << QList<int>{} << "名单：3 行有新名称。";
        QTest::newRow("by name: whole names, then stems")
            << true << false << "b.jpg\t新乙\nc\t新丙\na.png\t不对应" << three
            << QStringList{"a.jpg", "新乙.jpg", "新丙.png"} << QList<int>{}
            << "名单：2 行对应上，1 行不在名单中（保持原名）。名单中有 1 个名称没有用上。";
        QTest::newRow("by name: student numbers, whole new names, more columns ignored")
            << true << true << "2023001\t张三.jpg\t三班\n\n2023002\t李四.jpeg"
            << QStringList{"2023002|.jpg", "2023001|.jpg"} << QStringList{"李四.jpeg", "张三.jpg"} << QList<int>{}
            << "名单：2 行对应上，0 行不在名单中（保持原名）。已跳过 1 个空行。";
        QTest::newRow("by name: compared exactly")
            << true << false << "A.jpg\t大写" << QStringList{"a|.jpg"} << QStringList{"a.jpg"} << QList<int>{}
            << "名单：0 行对应上，1 行不在名单中（保持原名）。名单中有 1 个名称没有用上。";
    }
    void names_from_the_list()
    {
        QFETCH(bool, by_name);
        QFETCH(bool, whole_names);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, marks);
        QFETCH(QString, status);

        const RenameRequest request = list_request(text, by_name, whole_names);
        QCOMPARE(validate_params(request.rename_mode, request.params), std::nullopt);
        PreviewPlan plan(request, file_system::FolderRules{false, 255}, {});
        QStringList names;
        for (int row = 0; row < rows.size(); ++row) {
            const auto [stem, ext] = cells_of(rows[row]);
            names.append(plan.next(row, stem, ext, QString()).name);
        }
        QCOMPARE(names, expected);
        QList<int> marked;
        for (const NameConflict &mark : plan.list_marks())
            marked.append(mark.row);
        QCOMPARE(marked, marks);
        if (!marks.isEmpty())
            QCOMPARE(plan.list_marks().front().reason(),
                     QStringLiteral("名单中没有第 %1 个名称").arg(marks.front() + 1));
        QCOMPARE(preview_status(request, plan.tally(), 0), status);
    }

    // A list that cannot be previewed: the "警告" names the line.
    void lists_refused_data()
    {
        QTest::addColumn<bool>("by_name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");

        QTest::newRow("empty") << false << " \n\n"
                               << "请在名单中输入新名称，或用“导入…”读入文件！";
        QTest::newRow("two columns by order") << false << "a\n\nb\tc"
                                              << "名单第 3 行有两列";
        QTest::newRow("one column by name") << true << "a\tb\nc"
                                            << "名单第 2 行只有一列";
        QTest::newRow("an original name twice") << true << "a.jpg\t1\nb\t2\n a.jpg \t3"
                                                << "名单第 1 行和第 3 行的原文件名相同：“a.jpg”";
    }
    void lists_refused()
    {
        QFETCH(bool, by_name);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        const std::optional<QString> said = validate_params(rename_mode::List, ListParams{by_name, text, false});
        QVERIFY(said);
        QVERIFY2(said->startsWith(warning), qPrintable(*said));
    }

    // Names from a list go through the checks every rule's names do: the same name twice, a name
    // the file system refuses, an empty whole name.
    void list_names_checked()
    {
        const RenameRequest request = list_request("同名\n同名\nCON\n.", false, true);
        PreviewPlan plan(request, file_system::FolderRules{false, 255}, {});
        for (int row = 0; row < 4; ++row)
            plan.next(row, QStringLiteral("f%1").arg(row), QStringLiteral(".txt"), QString());
        QStringList found;
        for (const NameConflict &conflict : plan.conflicts())
            found.append(QStringLiteral("%1:%2").arg(conflict.row).arg(int(conflict.kind)));
#if defined(Q_OS_WIN)
        QCOMPARE(found, (QStringList{"1:3", "2:1", "3:1"}));
#else
        QCOMPARE(found, (QStringList{"1:3", "3:1"}));
#endif
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");

        QTest::newRow("UTF-8") << QByteArray("\xE5\xBC\xA0\xE4\xB8\x89\r\nb") << "张三\r\nb"
                               << "UTF-8";
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE5\xBC\xA0\xE4\xB8\x89") << "张三"
                                        << "UTF-8（带 BOM）";
        // As a Chinese spreadsheet program saves CSV: GBK bytes, no mark.
        QTest::newRow("GB18030 without BOM") << QByteArray("\xD5\xC5\xC8\xFD,\xC0\xEE\xCB\xC4") << "张三,李四"
                                             << "GB18030";
        QTest::newRow("GB18030 four-byte form") << QByteArray("\x81\x30\x81\x30") << "\u0080"
                                                << "GB18030";
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE\x20\x5F\x09\x00\x4E\x67", 8) << "张\t李"
                                   << "UTF-16 LE";
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\x5F\x20", 4) << "张"
                                   << "UTF-16 BE";
        QTest::newRow("ASCII") << QByteArray("plain") << "plain"
                               << "UTF-8";
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        const name_list::Decoded decoded = name_list::decode_text(bytes);
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
    }

    void binary_is_no_text()
    {
        QVERIFY(!name_list::decode_text(QByteArray("PK\x03\x04\0\0", 6)).ok);
        QVERIFY(!name_list::decode_text(QByteArray("\xFF\xFF\xFF\xFF")).ok); // neither UTF-8 nor GB18030
    }

    void csv_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("rows");

        QTest::newRow("plain") << "a,b\r\nc,d\r\n" << QChar(u',') << "a/b\nc/d";
        QTest::newRow("quoted commas, quotes and line breaks")
            << "\"张,三\",\"说\"\"好\"\"\"\n\"两\r\n行\",x" << QChar(u',') << "张,三/说\"好\"\n两\r\n行/x";
        QTest::newRow("a quote inside a field is kept") << "a\"b,c" << QChar(u',') << "a\"b/c";
        QTest::newRow("blank rows left out, empty cells kept") << "a,\n,\n\n,b" << QChar(u',') << "a/\n/b";
        QTest::newRow("tabs") << "a\tb,c\n" << QChar(u'\t') << "a/b,c";
        QTest::newRow("no final line break") << "a,b" << QChar(u',') << "a/b";
    }
    void csv()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QString, rows);
        QCOMPARE(joined(name_list::read_delimited(text, separator)), rows);
    }

    // The export: UTF-8 with a mark, RFC 4180 quoting, and no cell a spreadsheet would run.
    void csv_export()
    {
        const QByteArray csv =
            name_list::to_csv({{"原文件名", "新文件名"}, {"a,b.txt", "=HYPERLINK(\"x\")"}, {"-1.txt", "说\"好\".txt"}});
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                                 "原文件名,新文件名\r\n"
                                 "\"a,b.txt\",\"'=HYPERLINK(\"\"x\"\")\"\r\n"
                                 "'-1.txt,\"说\"\"好\"\".txt\"\r\n"));
        // What it wrote reads back (but for the apostrophes).
        const name_list::Decoded back = name_list::decode_text(csv);
        QCOMPARE(joined(name_list::read_delimited(back.text, u',')),
                 QStringLiteral("原文件名/新文件名\na,b.txt/'=HYPERLINK(\"x\")\n'-1.txt/说\"好\".txt"));
    }

    // Files, by extension: what each reads to as the text box shows it, and the encoding.
    void import_files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");

        QTest::newRow("txt in GBK") << "名单.txt" << QByteArray("\xD5\xC5\xC8\xFD\r\n\r\n\xC0\xEE\xCB\xC4\r\n")
                                    << "张三\n李四"
                                    << "GB18030";
        QTest::newRow("txt with tabs") << "a.TXT" << QByteArray("a\tb\nc\t\n") << "a\tb\nc\t"
                                       << "UTF-8";
        QTest::newRow("csv in GBK, a comma in quotes")
            << "名单.csv" << QByteArray("\xD5\xC5\xC8\xFD.jpg,\"\xC0\xEE,\xCB\xC4\"\r\n") << "张三.jpg\t李,四"
            << "GB18030";
        QTest::newRow("csv with a line break in a name")
            << "b.csv" << QByteArray("\xEF\xBB\xBF\"a\nb\",c\n") << "a b\tc"
            << "UTF-8（带 BOM）";
        QTest::newRow("csv whose separator is a tab") << "c.csv" << QByteArray("a,1\tb\n") << "a,1\tb"
                                                      << "UTF-8";
        QTest::newRow("tsv in UTF-16 LE") << "d.tsv"
                                          << QByteArray("\xFF\xFE"
                                                        "a\0\t\0b\0\n\0",
                                                        10)
                                          << "a\tb"
                                          << "UTF-16 LE";
    }
    void import_files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        Fixture fx;
        const name_list::Imported imported = name_list::import_file(fx.file(name, bytes));
        QVERIFY2(imported.ok(), qPrintable(imported.failure ? imported.failure->chinese : QString()));
        QCOMPARE(name_list::as_text(imported.rows), text);
        QCOMPARE(imported.encoding, encoding);
    }

    // A workbook as a spreadsheet program writes one: shared strings (rich-text runs joined, the
    // phonetic guide left out), inline strings, numbers as the spreadsheet shows them, a formula's
    // cached value, booleans; the first sheet only, empty rows skipped.
    void workbook()
    {
        using workbook::Cell;
        const QByteArray bytes =
            workbook::make({"2023001", "张|三", "李四"}, {{"A1", "s", "0"},
                                                          {"B1", "s", "1"},
                                                          {"A2", "n", "2023002"},
                                                          {"B2", "inlineStr", "王 & 五"},
                                                          {"A3", "", "2.023003E6"},
                                                          {"B3", "str", "赵六", "CONCATENATE(\"赵\",\"六\")"},
                                                          {"A5", "", "1.5"},
                                                          {"B5", "", "0.1"},
                                                          {"A6", "b", "1"},
                                                          {"B6", "", "42", "6*7"},
                                                          {"C6", "s", "2"},
                                                          {"B7", "s", "2"}});
        Fixture fx;
        const name_list::Imported imported = name_list::import_file(fx.file("名单.xlsx", bytes));
        QVERIFY2(imported.ok(), qPrintable(imported.failure ? imported.failure->chinese : QString()));
        QCOMPARE(imported.encoding, QStringLiteral("xlsx"));
        QCOMPARE(joined(imported.rows),
                 QStringLiteral("2023001/张三\n2023002/王 & 五\n2023003/赵六\n1.5/0.1\nTRUE/42\n/李四"));
    }

    void workbook_of_one_column()
    {
        const QByteArray bytes = workbook::make({"甲"}, {{"A1", "s", "0"}, {"A2", "inlineStr", "乙"}});
        const name_list::Imported imported = name_list::read_workbook(bytes);
        QVERIFY(imported.ok());
        QCOMPARE(name_list::as_text(imported.rows), QStringLiteral("甲\n乙"));
    }

    void workbook_of_many_rows()
    {
        const name_list::Imported imported = name_list::read_workbook(workbook::make_rows(3000));
        QVERIFY(imported.ok());
        QCOMPARE(imported.rows.size(), std::size_t(3000));
        QCOMPARE(imported.rows.back(), (QStringList{"name3000", "新名3000"}));
    }

    // Files that must be refused, each with a "警告" that says what is wrong.
    void refused_files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("said");

        using Kind = name_list::ImportFailure::Kind;
        const QByteArray good = workbook::make({"a"}, {{"A1", "s", "0"}});
        QByteArray damaged = good;
        damaged.truncate(good.size() / 2);
        QByteArray corrupt = good;
        for (qsizetype i = 60; i < corrupt.size() - 200; i += 7)
            corrupt[i] = char(corrupt[i] ^ 0x5A);
        const QByteArray ole = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(504, '\0');

        QTest::newRow("legacy xls") << "旧.xls" << ole << int(Kind::LegacyExcel) << "旧版 Excel 工作簿";
        QTest::newRow("encrypted xlsx") << "密.xlsx" << ole << int(Kind::Encrypted) << "工作簿设有密码";
        QTest::newRow("cut short") << "半.xlsx" << damaged << int(Kind::Damaged) << "工作簿已损坏";
        QTest::newRow("bytes changed") << "坏.xlsx" << corrupt << int(Kind::Damaged) << "工作簿已损坏";
        QTest::newRow("a text called xlsx")
            << "假.xlsx" << QByteArray("a,b\n") << int(Kind::NotItsFormat) << "不是 .xlsx 工作簿";
        QTest::newRow("empty sheet") << "空.xlsx" << workbook::make({}, {}) << int(Kind::Empty) << "没有内容";
        QTest::newRow("more than a million rows") << "多.xlsx" << workbook::make_short_rows(name_list::max_rows + 1)
                                                  << int(Kind::TooManyRows) << "超过 1000000 行";
        QTest::newRow("zip bomb") << "炸.xlsx" << workbook::make_expanding(qint64(300) * 1024 * 1024)
                                  << int(Kind::Expands) << "解压后超过 256 MiB";
        QTest::newRow("a workbook called csv") << "表.csv" << good << int(Kind::NotItsFormat) << "不是文本文件";
        QTest::newRow("empty text") << "空.txt" << QByteArray("\r\n \n") << int(Kind::Empty) << "没有内容";
        QTest::newRow("another extension") << "a.docx" << QByteArray("x") << int(Kind::Unknown) << "只能导入";
    }
    void refused_files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, said);
        QVERIFY(!bytes.isEmpty() || name.startsWith(u'空'));
        Fixture fx;
        const name_list::Imported imported = name_list::import_file(fx.file(name, bytes));
        QVERIFY(imported.failure);
        QVERIFY2(imported.failure->chinese.contains(said), qPrintable(imported.failure->chinese));
        QVERIFY2(imported.failure->chinese.contains(name), qPrintable(imported.failure->chinese));
        QCOMPARE(int(imported.failure->kind), kind);
        QVERIFY(imported.rows.empty());
    }

    void too_large_or_not_a_file()
    {
        Fixture fx;
        const QString big = fx.file("大.txt");
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(qint64(33) * 1024 * 1024)); // sparse where the file system allows it
        }
        const name_list::Imported too_large = name_list::import_file(big);
        QVERIFY(too_large.failure);
        QCOMPARE(too_large.failure->kind, name_list::ImportFailure::Kind::TooLarge);
        QVERIFY(too_large.failure->chinese.contains(QStringLiteral("超过 32 MiB")));

        const name_list::Imported folder = name_list::import_file(fx.folder("夹.txt"));
        QVERIFY(folder.failure);
        QCOMPARE(folder.failure->kind, name_list::ImportFailure::Kind::Unreadable);
        const name_list::Imported missing = name_list::import_file(fx.path() + "/无.csv");
        QVERIFY(missing.failure);
        QCOMPARE(missing.failure->kind, name_list::ImportFailure::Kind::Unreadable);
    }

    void too_many_rows()
    {
        // A line a row: a million and one of them.
        QString text;
        text.reserve(2 * (name_list::max_rows + 1));
        for (int i = 0; i <= name_list::max_rows; ++i)
            text += QStringLiteral("x\n");
        Fixture fx;
        const name_list::Imported imported = name_list::import_file(fx.file("多.txt", text.toUtf8()));
        QVERIFY(imported.failure);
        QCOMPARE(imported.failure->kind, name_list::ImportFailure::Kind::TooManyRows);
    }
};

QTEST_GUILESS_MAIN(TestNameList)
#include "test_name_list.moc"
