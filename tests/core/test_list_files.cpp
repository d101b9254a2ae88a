// Lists read from files as users' programs write them: text in the encodings a Chinese Windows
// user has (marks, none, code pages 936 and 950, UTF-16 without a mark), CSV and Excel's
// tab-separated text with their quoting, and .xlsx workbooks as Excel, WPS, LibreOffice and the
// spreadsheet libraries write them: the sheet a user sees, every cell as the sheet shows it; and
// the files that must be refused, hostile ones among them.
#include "list_import.h"
#include "number_format.h"
#include "test_support.h"
#include "workbook_files.h"

#include <QtTest>

namespace {

// Cells join with a slash and rows with a line break, so one string can stand for a whole table.
// An empty cell shows as nothing beside its slash: {"a", ""} gives "a/". A slash or line break
// inside a cell is not escaped, so expected texts holding dates such as 2023/3/15 must be read
// with that in mind.
QString joined(const std::vector<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(u'/'));
    return lines.join(u'\n');
}

// Reads the string's 16-bit units as they lie in memory, two bytes each, and returns them as hex
// digits: 张 (U+5F20) gives "205f". The order is the host's, little-endian on x86. Callers turn the
// digits back into bytes with fromHex, so zero bytes never pass through a C string, and add a mark
// themselves when they want one.
QString utf16le(const QString &text)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex());
}

// Hex digits let a test hold zero bytes, which would end a plain literal when QByteArray measures
// it, and avoid \x escapes running on into a following letter or digit.
QByteArray from_hex(const char *hex) { return QByteArray::fromHex(hex); }

} // namespace

// Qt Test calls each slot by name and, where a slot of the same name ending in _data exists, runs
// that first and then the test once per row. The tests go from the parts to the whole: bytes to
// text, text to cells, numbers to shown text, then workbooks and files read through import_file.
// Those that need a file on disk make a Fixture of their own, so no row depends on another having
// run.
class TestListFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");

        // The line break must come through as \r\n: decoding leaves line ends alone, and turning
        // them into rows is left to the import.
        QTest::newRow("UTF-8") << QByteArray("\xE5\xBC\xA0\xE4\xB8\x89\r\nb") << "张三\r\nb"
                               << "UTF-8";
        // The mark's three bytes must not appear in the text; that they were there is told by the
        // encoding's name alone.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE5\xBC\xA0\xE4\xB8\x89") << "张三"
                                        << "UTF-8（带 BOM）";
        // As a Chinese spreadsheet program saves CSV: GBK bytes, no mark.
        QTest::newRow("GB18030 without BOM") << QByteArray("\xD5\xC5\xC8\xFD,\xC0\xEE\xCB\xC4") << "张三,李四"
                                             << "GB18030";
        // One character from four bytes, beyond the 16-bit range, so the QString holds it as a
        // surrogate pair.
        QTest::newRow("GB18030 four-byte form") << QByteArray("\x95\x32\x82\x36") << "\U00020000"
                                                << "GB18030";
        // The length is given because the tab is 09 00: measured as a C string, the bytes would
        // end after the 09.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE\x20\x5F\x09\x00\x4E\x67", 8) << "张\t李"
                                   << "UTF-16 LE";
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\x5F\x20", 4) << "张"
                                   << "UTF-16 BE";
        // Plain ASCII bytes read alike in UTF-8 and GB18030, so the name expected here settles
        // which of them is reported.
        QTest::newRow("ASCII") << QByteArray("plain") << "plain"
                               << "UTF-8";
        // Text as Windows programs write it, without a mark to say which encoding: each read as
        // what it is, where several encodings would take the bytes.
        // Code page 936 writes "€" as 0x80, which GB18030 lacks.
        QTest::newRow("code page 936's euro") << from_hex("80d5c5c8fd0d0a") << "€张三\r\n"
                                              << "GB18030";
        // D6A3 CEB0 is valid UTF-8 too (two marks of Hebrew and Greek).
        QTest::newRow("a short GBK name that is valid UTF-8") << from_hex("d6a3ceb0") << "郑伟"
                                                              << "GB18030";
        // The first line alone would pass as UTF-8, as in the row above, but the second begins
        // with B3, a byte that can only continue a UTF-8 character, so the whole can't be UTF-8.
        QTest::newRow("GBK names, one a line") << from_hex("d6a3ceb00d0ab3c2c3f70d0a") << "郑伟\r\n陈明\r\n"
                                               << "GB18030";
        // These pairs also fall within GBK's byte ranges, second bytes such as 6A, 69 and 70
        // included, so checking that the bytes are well formed can't tell the two encodings apart.
        QTest::newRow("Big5, as code page 950 writes it")
            << from_hex("b3afa46aa4e50d0ab169a470a9fa") << "陳大文\r\n張小明"
            << "Big5";
        // The only zero bytes are the high halves of CR and LF, at odd offsets here (0D 00 0A 00)
        // and at even ones in the big-endian row below (00 0D 00 0A). Zero bytes alone must
        // therefore not mark a file as binary.
        QTest::newRow("UTF-16 LE without a mark")
            << QByteArray::fromHex(utf16le("张三\r\n李四\r\n").toLatin1()) << "张三\r\n李四\r\n"
            << "UTF-16 LE";
        QTest::newRow("UTF-16 BE without a mark") << from_hex("5f20000d000a674e") << "张\r\n李"
                                                  << "UTF-16 BE";
        // C3 A9 is é in UTF-8 but also a well-formed GBK pair, so this guards against leaning too
        // far towards GBK.
        QTest::newRow("UTF-8 accented Latin stays UTF-8") << QByteArray("Caf\xC3\xA9\nJos\xC3\xA9") << "Café\nJosé"
                                                          << "UTF-8";
        // The same name as in the short GBK row, now in UTF-8. Its six bytes also fit GBK as the
        // pairs E983 91E4 BC9F, so a change that favours one encoding has to pass both rows.
        QTest::newRow("UTF-8 Chinese stays UTF-8") << QByteArray("\xE9\x83\x91\xE4\xBC\x9F") << "郑伟"
                                                   << "UTF-8";
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        const list_files::Decoded decoded = list_files::decode_text(bytes);
        QVERIFY(decoded.ok);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
    }

    // Covers bytes without a usable mark that must not be forced into some encoding. The length 6
    // keeps the two zero bytes that follow the ZIP signature, and FF FF, though it starts like the
    // UTF-16 LE mark FF FE, is not that mark.
    void binary_is_no_text()
    {
        QVERIFY(!list_files::decode_text(QByteArray("PK\x03\x04\0\0", 6)).ok);
        QVERIFY(!list_files::decode_text(QByteArray("\xFF\xFF\xFF\xFF")).ok); // neither UTF-8 nor GB18030
    }

    void csv_data()
    {
        QTest::addColumn<QString>("text");
        // Rows must pass a QChar, not a bare u',': Qt Test checks each value's type against its
        // column, and char16_t is another type.
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("rows");

        QTest::newRow("plain") << "a,b\r\nc,d\r\n" << QChar(u',') << "a/b\nc/d";
        // The comma within quotes stays in its cell, each doubled quote becomes one, and the \r\n
        // within quotes is kept as it is; only the \n outside them ends the row.
        QTest::newRow("quoted commas, quotes and line breaks")
            << "\"张,三\",\"说\"\"好\"\"\"\n\"两\r\n行\",x" << QChar(u',') << "张,三/说\"好\"\n两\r\n行/x";
        // A quote opens a quoted cell only at the cell's start; here it follows an a, so it is
        // plain text and the comma still separates.
        QTest::newRow("a quote inside a field is kept") << "a\"b,c" << QChar(u',') << "a\"b/c";
        // The four lines are {a, empty}, {empty, empty}, nothing, and {empty, b}. The middle two
        // hold no text and go; the outer two keep their empty cell, so b stays in the second
        // column.
        QTest::newRow("blank rows left out, empty cells kept") << "a,\n,\n\n,b" << QChar(u',') << "a/\n/b";
        QTest::newRow("tabs") << "a\tb,c\n" << QChar(u'\t') << "a/b,c";
        // The last cell has no line break to end it and must still be given out when the text runs
        // out. The first row shows the other side: a final line break adds no empty row.
        QTest::newRow("no final line break") << "a,b" << QChar(u',') << "a/b";
    }
    void csv()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QString, rows);
        QCOMPARE(joined(list_files::read_delimited(text, separator)), rows);
    }

    // The export: UTF-8 with a mark, RFC 4180 quoting, and no cell a spreadsheet would run.
    void csv_export()
    {
        const QByteArray csv = list_files::to_csv(
            {{"原文件名", "新文件名"}, {"a,b.txt", "=HYPERLINK(\"x\")"}, {"-1.txt", "说\"好\".txt"}});
        // The apostrophe goes in front of cells that begin with = or -, and quoting comes after
        // it: the = cell becomes '=HYPERLINK("x") and is then wrapped, its quotes doubled. '-1.txt
        // holds neither comma nor quote, so it stays bare.
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                                 "原文件名,新文件名\r\n"
                                 "\"a,b.txt\",\"'=HYPERLINK(\"\"x\"\")\"\r\n"
                                 "'-1.txt,\"说\"\"好\"\".txt\"\r\n"));
        // What it wrote reads back (but for the apostrophes).
        const list_files::Decoded back = list_files::decode_text(csv);
        // The first cell matches only if decoding has taken off the mark. The apostrophes come
        // back as text, since the reader does not undo them.
        QCOMPARE(joined(list_files::read_delimited(back.text, u',')),
                 QStringLiteral("原文件名/新文件名\na,b.txt/'=HYPERLINK(\"x\")\n'-1.txt/说\"好\".txt"));
    }

    // Files, by extension: what each reads to as the text box shows it, and the encoding.
    void import_files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");

        // The blank line between the names is dropped and the final line break adds no row, so the
        // text box gets exactly one line a name.
        QTest::newRow("txt in GBK") << "名单.txt" << QByteArray("\xD5\xC5\xC8\xFD\r\n\r\n\xC0\xEE\xCB\xC4\r\n")
                                    << "张三\n李四"
                                    << "GB18030";
        // The extension is matched whatever its letter case, and the tab after c keeps its empty
        // second cell.
        QTest::newRow("txt with tabs") << "a.TXT" << QByteArray("a\tb\nc\t\n") << "a\tb\nc\t"
                                       << "UTF-8";
        QTest::newRow("csv in GBK, a comma in quotes")
            << "名单.csv" << QByteArray("\xD5\xC5\xC8\xFD.jpg,\"\xC0\xEE,\xCB\xC4\"\r\n") << "张三.jpg\t李,四"
            << "GB18030";
        // In the text box a line is a row and a tab parts the cells, so a line break inside a cell
        // has to become a space; kept, it would split one row into two.
        QTest::newRow("csv with a line break in a name")
            << "b.csv" << QByteArray("\xEF\xBB\xBF\"a\nb\",c\n") << "a b\tc"
            << "UTF-8（带 BOM）";
        // The line holds one comma and one tab, and the tab wins: the cells are "a,1" and "b".
        // Compare the quoted tab in text_files_data, which does not count as a separator.
        QTest::newRow("csv whose separator is a tab") << "c.csv" << QByteArray("a,1\tb\n") << "a,1\tb"
                                                      << "UTF-8";
        // The literal is split after FE because the a that follows is a hex digit and would be
        // taken into the escape. The length 10 counts the mark's two bytes and four units of two
        // bytes, zeros included.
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
        const list_files::Imported imported = list_files::import_file(fx.file(name, bytes));
        // The message looks into failure only when there is one; on a successful import there is
        // nothing to look into.
        QVERIFY2(imported.ok(), qPrintable(imported.failure ? imported.failure->chinese : QString()));
        QCOMPARE(list_files::as_text(imported.rows), text);
        QCOMPARE(imported.encoding, encoding);
    }

    // A workbook as a spreadsheet program writes one: shared strings (rich-text runs joined, the
    // phonetic guide left out), inline strings, numbers as the spreadsheet shows them, a formula's
    // cached value, booleans; the first sheet only, empty rows skipped.
    void workbook()
    {
        using workbook::Cell;
        // A cell is its reference, type, value, formula and style. Type "s" makes the value an
        // index into the strings given first, so A1's "0" is the text 2023001, while an empty type
        // is a number: A3's 2.023003E6 shows as 2023003. The bar in a shared string parts its
        // rich-text runs. Row 4 has no cells and is left out, and C6 alone makes every row three
        // cells wide.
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
        const list_files::Imported imported = list_files::import_file(fx.file("名单.xlsx", bytes));
        QVERIFY2(imported.ok(), qPrintable(imported.failure ? imported.failure->chinese : QString()));
        QCOMPARE(imported.encoding, QStringLiteral("xlsx"));
        // Every column up to the last that holds text: C's one cell too.
        QCOMPARE(joined(imported.rows),
                 QStringLiteral("2023001/张三/\n2023002/王 & 五/\n2023003/赵六/\n1.5/0.1/\nTRUE/42/李四\n/李四/"));
    }

    // With nothing beyond column A, rows are one cell wide and as_text adds no tabs, so the result
    // looks like a plain list of names.
    void workbook_of_one_column()
    {
        const QByteArray bytes = workbook::make({"甲"}, {{"A1", "s", "0"}, {"A2", "inlineStr", "乙"}});
        const list_files::Imported imported = list_files::read_workbook(bytes);
        QVERIFY(imported.ok());
        QCOMPARE(list_files::as_text(imported.rows), QStringLiteral("甲\n乙"));
    }

    void workbook_of_many_rows()
    {
        const list_files::Imported imported = list_files::read_workbook(workbook::make_rows(3000));
        QVERIFY(imported.ok());
        QCOMPARE(imported.rows.size(), std::size_t(3000));
        // Checking the last row as well as the count shows that strings and rows still belong
        // together at the end of a long sheet.
        QCOMPARE(imported.rows.back(), (QStringList{"name3000", "新名3000"}));
    }

    // Files that must be refused, each with a "警告" that says what is wrong.
    void refused_files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("said");

        using Kind = list_files::ImportFailure::Kind;
        const QByteArray good = workbook::make({"a"}, {{"A1", "s", "0"}});
        QByteArray damaged = good;
        // A ZIP archive keeps its directory at the end, so half a file still begins like a
        // workbook but has lost the list of its parts.
        damaged.truncate(good.size() / 2);
        QByteArray corrupt = good;
        // Flips bits in every seventh byte but leaves the first 60 and last 200 bytes alone, so
        // the file still begins and ends like an archive and the damage lies within. XOR with a
        // value other than zero changes each byte it touches.
        for (qsizetype i = 60; i < corrupt.size() - 200; i += 7)
            corrupt[i] = char(corrupt[i] ^ 0x5A);
        // The signature of an OLE compound file, padded to 512 bytes (8 + 504). Old .xls files and
        // password-protected .xlsx files both use this container, so the next two rows share the
        // bytes and only the extension decides which failure is named.
        const QByteArray ole = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(504, '\0');

        QTest::newRow("legacy xls") << "旧.xls" << ole << int(Kind::LegacyExcel) << "旧版 Excel 工作簿";
        QTest::newRow("encrypted xlsx") << "密.xlsx" << ole << int(Kind::Encrypted) << "工作簿设有密码";
        QTest::newRow("cut short") << "半.xlsx" << damaged << int(Kind::Damaged) << "工作簿已损坏";
        QTest::newRow("bytes changed") << "坏.xlsx" << corrupt << int(Kind::Damaged) << "工作簿已损坏";
        QTest::newRow("a text called xlsx")
            << "假.xlsx" << QByteArray("a,b\n") << int(Kind::NotItsFormat) << "不是 .xlsx 工作簿";
        QTest::newRow("empty sheet") << "空.xlsx" << workbook::make({}, {}) << int(Kind::Empty) << "没有内容";
        // One row over the limit, so the test fails if the comparison is off by one in the lenient
        // direction.
        QTest::newRow("more than a million rows") << "多.xlsx" << workbook::make_short_rows(list_files::max_rows + 1)
                                                  << int(Kind::TooManyRows) << "超过 1000000 行";
        QTest::newRow("zip bomb") << "炸.xlsx" << workbook::make_expanding(qint64(300) * 1024 * 1024)
                                  << int(Kind::Expands) << "解压后超过 256 MiB";
        // A sound workbook under a text extension is refused as not being text, not opened as a
        // workbook: the extension chooses the reader.
        QTest::newRow("a workbook called csv") << "表.csv" << good << int(Kind::NotItsFormat) << "不是文本文件";
        // The second line holds only a space, so a line of blanks counts as no content too.
        QTest::newRow("empty text") << "空.txt" << QByteArray("\r\n \n") << int(Kind::Empty) << "没有内容";
        QTest::newRow("another extension") << "a.docx" << QByteArray("x") << int(Kind::Unknown) << "只能导入";
    }
    void refused_files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, said);
        // Catches a workbook builder that returned nothing, which would otherwise be refused for
        // the wrong reason. Names beginning with 空 stand for empty content and are let through.
        QVERIFY(!bytes.isEmpty() || name.startsWith(u'空'));
        Fixture fx;
        const list_files::Imported imported = list_files::import_file(fx.file(name, bytes));
        QVERIFY(imported.failure);
        QVERIFY2(imported.failure->chinese.contains(said), qPrintable(imported.failure->chinese));
        QVERIFY2(imported.failure->chinese.contains(name), qPrintable(imported.failure->chinese));
        QCOMPARE(int(imported.failure->kind), kind);
        // A refusal must hand over no rows at all, not the ones read before the fault, or a caller
        // could take a cut-off list for the whole.
        QVERIFY(imported.rows.empty());
    }

    void too_large_or_not_a_file()
    {
        Fixture fx;
        const QString big = fx.file("大.txt");
        {
            // The inner block closes the file before the import opens it, so the new size is in
            // place and no handle is left open on it.
            QFile file(big);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // 33 MiB is one over the limit of 32 that the message names.
            QVERIFY(file.resize(qint64(33) * 1024 * 1024)); // sparse where the file system allows it
        }
        const list_files::Imported too_large = list_files::import_file(big);
        QVERIFY(too_large.failure);
        QCOMPARE(too_large.failure->kind, list_files::ImportFailure::Kind::TooLarge);
        QVERIFY(too_large.failure->chinese.contains(QStringLiteral("超过 32 MiB")));

        // The folder's name ends in .txt so that it gets past the check of extensions and fails on
        // reading instead.
        const list_files::Imported folder = list_files::import_file(fx.folder("夹.txt"));
        QVERIFY(folder.failure);
        QCOMPARE(folder.failure->kind, list_files::ImportFailure::Kind::Unreadable);
        const list_files::Imported missing = list_files::import_file(fx.path() + "/无.csv");
        QVERIFY(missing.failure);
        QCOMPARE(missing.failure->kind, list_files::ImportFailure::Kind::Unreadable);
    }

    void too_many_rows()
    {
        // A line a row: a million and one of them.
        QString text;
        text.reserve(2 * (list_files::max_rows + 1));
        // The <= makes max_rows + 1 lines. At two bytes each that is about 2 MB, far below the 32
        // MiB limit, so the count of rows and not the size must be what refuses the file.
        for (int i = 0; i <= list_files::max_rows; ++i)
            text += QStringLiteral("x\n");
        Fixture fx;
        const list_files::Imported imported = list_files::import_file(fx.file("多.txt", text.toUtf8()));
        QVERIFY(imported.failure);
        QCOMPARE(imported.failure->kind, list_files::ImportFailure::Kind::TooManyRows);
    }
    // Bytes that do not fit the mark the file begins with are refused, and the line said.
    void bad_bytes_after_a_mark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");

        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF"
                                             "a\nb\xFF\n")
                               << "第 2 行";
        // The units are a, LF, D800, b. D800 is the first half of a pair and b can't be its
        // second, so the fault lies after one line break. The split before b keeps it out of the
        // \xD8 escape.
        QTest::newRow("UTF-16 LE, a lone surrogate") << QByteArray("\xFF\xFE"
                                                                   "a\0\n\0\0\xD8"
                                                                   "b\0",
                                                                   10)
                                                     << "第 2 行";
    }
    void bad_bytes_after_a_mark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        const list_files::Decoded decoded = list_files::decode_text(bytes);
        QVERIFY(!decoded.ok);
        QVERIFY2(decoded.fault.contains(said), qPrintable(decoded.fault));
        Fixture fx;
        // The same bytes through the whole import: the line number found by the decoder must
        // survive into the message the user reads.
        const list_files::Imported imported = list_files::import_file(fx.file("名单.txt", bytes));
        QVERIFY(imported.failure);
        QCOMPARE(imported.failure->kind, list_files::ImportFailure::Kind::Damaged);
        QVERIFY2(imported.failure->chinese.contains(said), qPrintable(imported.failure->chinese));
    }

    // Text files as spreadsheet programs and editors write them, as the text box shows them.
    void text_files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        // Excel's "Unicode 文本": UTF-16 LE with a mark, tabs, a cell holding quotes or a line
        // break quoted.
        const QString unicode_text = QStringLiteral("序号\t姓名\r\n1\t\"说\"\"好\"\"\"\r\n2\t\"两\r\n行\"\r\n");
        QTest::newRow("Excel's Unicode text")
            << "名单.txt" << QByteArray("\xFF\xFE") + QByteArray::fromHex(utf16le(unicode_text).toLatin1())
            << "序号\t姓名\n1\t说\"好\"\n2\t两 行";
        // The tab is within quotes, so the comma remains the separator. It becomes a space, since
        // in the text box it would look like the border of another cell.
        QTest::newRow("a tab inside a quoted CSV cell")
            << "a.csv" << QByteArray("a,\"b\tc\"\r\nd,e\r\n") << "a\tb c\nd\te";
        QTest::newRow("CR-only line ends") << "b.txt" << QByteArray("甲\r乙\r丙") << "甲\n乙\n丙";
        QTest::newRow("CR-only line ends in a CSV") << "c.csv" << QByteArray("a,1\rb,2\r") << "a\t1\nb\t2";
        // Without tabs the lines are plain names, so quotes stay as typed. The unclosed quote on
        // the second line must not swallow what follows it.
        QTest::newRow("a name beginning with a quote")
            << "d.txt" << QByteArray("\"Hello\" world.jpg\n\"x\n") << "\"Hello\" world.jpg\n\"x";
        // The comma after the first name makes an empty second cell, shown as a trailing tab; the
        // row must not shrink to one cell.
        QTest::newRow("a trailing comma: an empty cell")
            << "e.csv" << QByteArray("张三.docx,\n李四.docx,01.docx\n") << "张三.docx\t\n李四.docx\t01.docx";
    }
    void text_files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        Fixture fx;
        const list_files::Imported imported = list_files::import_file(fx.file(name, bytes));
        QVERIFY2(imported.ok(), qPrintable(imported.failure ? imported.failure->chinese : QString()));
        QCOMPARE(list_files::as_text(imported.rows), text);
    }

    // Numbers as the sheet shows them, in the format the cell has.
    void number_formats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QString>("shown");

        // Keeps a row of the table on one line. shown is turned into a QString here because the
        // column's type is QString, and date1904 comes last with a default since only one row sets
        // it.
        const auto row = [](const char *name, double value, const QString &code, const char *shown,
                            bool date1904 = false) {
            QTest::newRow(name) << value << code << date1904 << QString::fromUtf8(shown);
        };
        // Day 45000 of the 1900 date system is 15 March 2023; several rows below use the same day.
        row("built-in date (14) on a Chinese Windows", 45000, list_files::builtin_format(14), "2023/3/15");
        row("Chinese date", 45000, QStringLiteral("yyyy\"年\"m\"月\"d\"日\""), "2023年3月15日");
        row("built-in Chinese date (31)", 45000, list_files::builtin_format(31), "2023年3月15日");
        row("time", 0.3958333333333333, QStringLiteral("h:mm"), "9:30");
        row("percent", 0.25, list_files::builtin_format(9), "25%");
        row("leading zeros", 123, QStringLiteral("000000"), "000123");
        row("thousands, fixed decimals", 1234.5, list_files::builtin_format(4), "1,234.50");
        row("General, large", 1.5e20, QStringLiteral("General"), "1.5E+20");
        row("General, small", 0.00001, QStringLiteral("General"), "0.00001");
        row("General, a student number", 2023001, QStringLiteral("General"), "2023001");
        row("General, eleven digits", 13800138000.0, QStringLiteral("General"), "13800138000");
        // Eleven digits still show whole under General; the twelfth switches to scientific form
        // with six significant digits.
        row("General, twelve digits", 123456789012.0, QStringLiteral("General"), "1.23457E+11");
        // 0.1 + 0.2 is 0.30000000000000004 as a double; the excess must not reach the user.
        row("General, a binary fraction", 0.1 + 0.2, QStringLiteral("General"), "0.3");
        // The second section formats the value without its sign, so the brackets are all that
        // shows it is negative.
        row("negative section", -5, QStringLiteral("0;(0)"), "(5)");
        row("zero section", 0, QStringLiteral("0;-0;\"零\""), "零");
        // Digits fill the places from the right: 4567 after the hyphen, and 123 before it.
        row("digits around a literal", 1234567, QStringLiteral("000-0000"), "123-4567");
        // A comma after the last digit place divides by a thousand: 12345.678, rounded to 12,346.
        row("scaled by a thousand", 12345678, QStringLiteral("#,##0,"), "12,346");
        row("scientific", 12345, list_files::builtin_format(11), "1.23E+04");
        row("fraction", 1.5, list_files::builtin_format(12), "1 1/2");
        row("12-hour clock", 45000.75, QStringLiteral("yyyy/m/d h:mm AM/PM"), "2023/3/15 6:00 PM");
        row("上午/下午", 45000.75, list_files::builtin_format(35), "下午6时00分00秒");
        // The brackets count hours across days: 1.5 days are 36 hours, where plain h would start
        // again at midnight and show 12.
        row("elapsed hours", 1.5, QStringLiteral("[h]:mm"), "36:00");
        row("weekday", 45000, QStringLiteral("dddd"), "星期三");
        row("Chinese weekday", 45000, QStringLiteral("aaaa"), "星期三");
        row("month name", 45000, QStringLiteral("mmmm"), "三月");
        row("month name in English", 45000, QStringLiteral("[$-409]mmmm"), "March");
        // Day 0 of this system is 1 January 1904. The four years from 1904 to 1907 have 1461 days,
        // so 1462 falls on 2 January 1908.
        row("1904 date system", 1462, QStringLiteral("yyyy-mm-dd"), "1908-01-02", true);
        // 0.125 is exact in binary, so this is a true tie: rounding half to even would give 0.12.
        row("rounded half away from zero", 0.125, list_files::builtin_format(2), "0.13");
        // The sign has to be judged after rounding, or the cell would read -0.00.
        row("a negative that rounds to zero", -0.001, list_files::builtin_format(2), "0.00");
        row("currency, negative", -5, list_files::builtin_format(5), "¥-5");
        row("no integer digit", 0.5, QStringLiteral("#.00"), ".50");
        // 150 meets the condition over 100, so the first section applies; the colour leaves
        // nothing in the text.
        row("a colour and a condition", 150, QStringLiteral("[Red][>100]\"多\"0;[Blue]0"), "多150");
        row("text section left for text", 7, QStringLiteral("0;-0;0;\"文本\"@"), "7");
        // The value is 86399.9999 seconds. Rounded it makes a full day, which must wrap to
        // midnight and not show 24:00:00 or 0:00:60.
        row("seconds rounded up", 0.999999999, QStringLiteral("h:mm:ss"), "0:00:00");
    }
    void number_formats()
    {
        QFETCH(double, value);
        QFETCH(QString, code);
        QFETCH(bool, date1904);
        QFETCH(QString, shown);
        QCOMPARE(list_files::formatted_number(value, code, date1904), shown);
    }

    void iso_dates()
    {
        // The seconds round up to 60, which has to carry through minutes and hours: 15:59:59.9999
        // shows as 16:00:00.
        const std::optional<double> serial =
            list_files::serial_of_iso_date(u"2014-01-16T15:59:59.99999979045242400", false);
        QVERIFY(serial);
        QCOMPARE(list_files::formatted_number(*serial, u"yyyy-mm-dd hh:mm:ss"), QStringLiteral("2014-01-16 16:00:00"));
        // The serial is made and shown in the 1904 system; if only one side honoured the flag, the
        // date would move by 1462 days.
        QCOMPARE(list_files::formatted_number(*list_files::serial_of_iso_date(u"2023-03-15", true), u"yyyy/m/d", true),
                 QStringLiteral("2023/3/15"));
        QVERIFY(!list_files::serial_of_iso_date(u"不是日期", false));
    }

    // Workbooks as Excel, WPS, LibreOffice and the spreadsheet libraries write them, each read
    // as the user sees it in the spreadsheet.
    void workbooks_as_written_data()
    {
        using workbook::Book;
        using workbook::Cell;
        using workbook::Sheet;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("rows");

        const QByteArray shown_sheet = workbook::sheet_xml({{"A1", "inlineStr", "看得见"}});
        const QByteArray hidden_sheet = workbook::sheet_xml({{"A1", "inlineStr", "隐藏"}});
        for (const char *state : {"hidden", "veryHidden"}) {
            Book book;
            // A sheet is its name, XML, state and kind. The hidden one comes first, so a reader
            // that takes the first sheet without looking at its state returns the wrong text.
            book.sheets = {{"藏", hidden_sheet, state}, {"名单", shown_sheet}};
            QTest::newRow(qPrintable(QStringLiteral("a %1 first sheet").arg(state)))
                << workbook::make(book) << "看得见";
        }
        {
            Book book;
            // A chart sheet has no cells, so it has to be passed over by its kind; the empty
            // braces leave its state unset.
            book.sheets = {{"图表", "<chartsheet/>", {}, "chartsheet"}, {"名单", shown_sheet}};
            QTest::newRow("a chart sheet first") << workbook::make(book) << "看得见";
        }
        {
            // WPS and ClosedXML write styled empty cells of type "s" without a value.
            Book book;
            book.shared_strings = workbook::shared_strings_xml({"张三", "李四", "王五"});
            QByteArray xml = workbook::sheet_xml({{"A1", "s", "0"}, {"A2", "s", "1"}, {"A3", "s", "2"}});
            QByteArray empty_cells;
            for (int r = 4; r <= 12; ++r)
                empty_cells += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" s=\"1\" t=\"s\"/></row>").arg(r).toUtf8();
            // The nine cells of rows 4 to 12 go in after the three real ones. Having no value,
            // they must not count as index 0, which would repeat the first string nine times; they
            // hold no text, so their rows are dropped.
            xml.replace("</sheetData>", empty_cells + "</sheetData>");
            book.sheets = {{"Sheet1", xml}};
            QTest::newRow("empty shared-string cells") << workbook::make(book) << "张三\n李四\n王五";
        }
        {
            // Each cell in its format: the sheet's own codes and built-in ones.
            Book book;
            // The first list gives codes of the sheet's own by number, the second the format
            // number of each cell style by position. A cell names the position: D1 has style 4,
            // which is format 177, "000000", so 123 shows as 000123. H1 names no style and is
            // shown as General.
            book.styles = workbook::styles_xml({{176, "yyyy\"年\"m\"月\"d\"日\""}, {177, "000000"}, {178, "h:mm"}},
                                               {0, 14, 176, 9, 177, 4, 178});
            book.sheets = {{"名单", workbook::sheet_xml({{"A1", "n", "45000", {}, 1},
                                                         {"B1", "n", "45000", {}, 2},
                                                         {"C1", "n", "0.25", {}, 3},
                                                         {"D1", "n", "123", {}, 4},
                                                         {"E1", "n", "1234.5", {}, 5},
                                                         {"F1", "n", "0.39583333333333331", {}, 6},
                                                         {"G1", "n", "1.5E+20", {}, 0},
                                                         {"H1", "n", "1.0000000000000001E-5"}})}};
            QTest::newRow("number formats")
                << workbook::make(book) << "2023/3/15/2023年3月15日/25%/000123/1,234.50/9:30/1.5E+20/0.00001";
        }
        {
            Book book;
            book.date1904 = true;
            book.styles = workbook::styles_xml({}, {0, 14});
            // 43538 counted from 1904 is the same day as 45000 counted from 1900, 1462 days apart.
            book.sheets = {{"名单", workbook::sheet_xml({{"A1", "", "43538", {}, 1}})}};
            QTest::newRow("the 1904 date system") << workbook::make(book) << "2023/3/15";
        }
        {
            // Excel's Strict form: other namespaces, dates as ISO text.
            Book book;
            book.strict = true;
            book.styles = workbook::styles_xml({}, {0, 22});
            // A1's style shows date and time to the minute, so its fraction of a second rounds up
            // to 16:00. B1 has no date format, yet must show as a date and not as its serial
            // number.
            book.sheets = {{"名单", workbook::sheet_xml({{"A1", "d", "2014-01-16T15:59:59.99999979045242400", {}, 1},
                                                         {"B1", "d", "2023-03-15T00:00:00"}})}};
            QTest::newRow("Strict, ISO dates") << workbook::make(book) << "2014/1/16 16:00/2023/3/15";
        }
        {
            Book book;
            // A formula without a stored result gives an empty cell, but it still counts: B1 makes
            // the table two columns wide, and A2's row stays as an empty one, so the rows after it
            // keep their places. Rows of empty styled cells, by contrast, are dropped.
            book.sheets = {{"名单", workbook::sheet_xml({{"A1", "inlineStr", "甲"},
                                                         {"B1", "", "-", "A1&\"x\""},
                                                         {"A2", "", "-", "NOW()"},
                                                         {"A3", "inlineStr", "丙"}})}};
            QTest::newRow("formulas saved without a result") << workbook::make(book) << "甲/\n/\n丙/";
        }
        {
            Book book;
            // _x000D_ stands for a carriage return. _x005F_ stands for an underscore, so the
            // second string is the literal text _x0041_; decoding the result once more would
            // wrongly turn it into A.
            book.shared_strings = workbook::shared_strings_xml({"一_x000D_二", "_x005F_x0041_"});
            QByteArray xml = workbook::sheet_xml({{"A1", "s", "0"}, {"B1", "s", "1"}, {"A2", "inlineStr", "@"}});
            // An indented inline string, as pretty-printing libraries write it.
            xml.replace("<is><t>@</t></is>", "<is>\n      <t>张三</t>\n    </is>");
            book.sheets = {{"名单", xml}};
            QTest::newRow("escapes and indented inline strings") << workbook::make(book) << "一\r二/_x0041_\n张三/";
        }
        {
            Book book;
            book.folder = "xl";
            book.workbook_name = "workbook2.xml";
            book.upper_case_shared_strings = true;
            book.shared_strings = workbook::shared_strings_xml({"名"});
            // Puts the workbook part under an unusual name and the shared strings under another
            // letter case, so the reader has to find its parts through the package's own
            // references and compare names without regard to case.
            book.sheets = {{"名单", workbook::sheet_xml({{"A1", "s", "0"}})}};
            QTest::newRow("a part elsewhere, another in other letter case") << workbook::make(book) << "名";
        }
        {
            Book book;
            // B2 is absent from the XML, so the name must be placed by its reference C2; counting
            // cells would move it into the second column.
            book.sheets = {{"名单", workbook::sheet_xml({{"A1", "inlineStr", "序号"},
                                                         {"B1", "inlineStr", "学号"},
                                                         {"C1", "inlineStr", "姓名"},
                                                         {"A2", "n", "1"},
                                                         {"C2", "inlineStr", "张三"}})}};
            QTest::newRow("names in column C") << workbook::make(book) << "序号/学号/姓名\n1//张三";
        }
    }
    void workbooks_as_written()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, rows);
        QVERIFY(!bytes.isEmpty());
        const list_files::Imported imported = list_files::read_workbook(bytes);
        QVERIFY2(imported.ok(), qPrintable(imported.failure ? imported.failure->chinese : QString()));
        QCOMPARE(joined(imported.rows), rows);
    }

    // Workbooks made to hurt: refused with their kind, at once (the benchmark times them; the zip
    // bomb is among refused_files).
    void hostile_workbooks_data()
    {
        using workbook::Book;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");

        using Kind = list_files::ImportFailure::Kind;
        {
            // Entities that expand to nothing, many times over.
            QByteArray doctype = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"\">";
            // Builds the entities b to j, each naming the one before it ten times, so &j; leads to
            // a billion uses of a, which is empty. No text ever comes out, so a limit on the
            // length of the result would not stop it.
            for (int i = 1; i < 10; ++i)
                doctype += QStringLiteral("<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">")
                               .arg(QChar(u'a' + i))
                               .arg(QChar(u'a' + i - 1))
                               .toUtf8();
            doctype += "]><sst><si><t>&j;</t></si></sst>";
            Book book;
            book.shared_strings = doctype;
            book.sheets = {{"名单", workbook::sheet_xml({{"A1", "s", "0"}})}};
            QTest::newRow("entities in the shared strings") << workbook::make(book) << int(Kind::Unsafe);
        }
        {
            // One long shared string named by every cell: a small archive that would build
            // billions of characters.
            Book book;
            book.shared_strings = workbook::shared_strings_xml({QString(1'000'000, u'名')});
            QByteArray xml = "<worksheet><sheetData>";
            // 8,400 cells naming a string of a million characters would make 8.4 billion, while
            // the unpacked parts come to only a few MiB. The limit on unpacked size can't catch
            // this, so the text the cells add up to has to be counted.
            for (int r = 1; r <= 8'400; ++r)
                xml += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"s\"><v>0</v></c></row>").arg(r).toUtf8();
            book.sheets = {{"名单", xml + "</sheetData></worksheet>"}};
            QTest::newRow("a shared string amplified") << workbook::make(book) << int(Kind::TooLarge);
        }
    }
    void hostile_workbooks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QVERIFY(!bytes.isEmpty());
        const list_files::Imported imported = list_files::read_workbook(bytes);
        QVERIFY(imported.failure);
        QCOMPARE(int(imported.failure->kind), kind);
        // As with refused files, a fault met partway must not leave earlier rows behind in the
        // result.
        QVERIFY(imported.rows.empty());
    }
};

// Starts the tests with a QCoreApplication, so they run without a display. The .moc file included
// after it is needed because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestListFiles)
#include "test_list_files.moc"
