// Names from a list: the rule (by order and by original name, stems or whole names, the columns
// and header chosen, what it refuses and what it counts), and what the page suggests for a list
// just imported or pasted. A list of several columns by order takes its names column (it was once
// refused): columns_and_header.
#include "list_columns.h"
#include "preview_plan.h"
#include "rename_rules.h"
#include "test_support.h"
#include "text_rules.h"

#include <QtTest>

namespace {

// Sets just the first three members of ListParams, so the column choices and the header flag keep
// their defaults. Mind the order: text comes first here but second in ListParams.
RenameRequest list_request(const QString &text, bool by_name, bool whole_names)
{
    return {rename_mode::List, ListParams{by_name, text, whole_names}};
}

// "stem|.ext" cells from a whole name, as the table splits it.
std::pair<QString, QString> cells_of(const QString &name)
{
    // Splits at the first bar and leaves the dot with the extension: "a|.jpg" gives "a" and
    // ".jpg". A name without a bar becomes a stem with an empty extension.
    const qsizetype bar = name.indexOf(u'|');
    return bar < 0 ? std::pair{name, QString()} : std::pair{name.left(bar), name.mid(bar + 1)};
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// "_data", calling the test once per data row. Renaming one of a pair without the other breaks
// that link.
class TestNameList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each ticked row (given as "stem|.ext", in the table's order) gets its name from the list;
    // "marks" are the rows (0-based) marked for want of an entry, with the reason of the first.
    void names_from_the_list_data()
    {
        // The values streamed into each newRow must follow these columns in order and type, and
        // QFETCH must use the same names and types. Qt Test turns the plain string literals into
        // QString.
        QTest::addColumn<bool>("by_name");
        QTest::addColumn<bool>("whole_names");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("status");

        const QStringList three{"a|.jpg", "b|.jpg", "c|.png"};
        // The closing "\r\n" ends the last entry and adds nothing: the status reports neither an
        // unused name nor a skipped blank line.
        QTest::newRow("by order: stems keep extensions")
            << false << false << "张三\n李四\n王五\r\n"
            << three << QStringList{"张三.jpg", "李四.jpg", "王五.png"} << QList<int>{} << "名单：3 行有新名称。";
        // Six lines hold three names. The empty second line, the spaces-only third and the empty
        // fifth make the 3 skipped lines, and none of them uses up a table row. The tab before the
        // second name is trimmed off with the spaces.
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
        // With whole names the entry replaces the extension too, so the second row goes from
        // "b.jpg" to a name with no extension at all.
        QTest::newRow("by order: whole names")
            << false << true << "甲.txt\n乙\n丙.tar.gz" << three << QStringList{"甲.txt", "乙", "丙.tar.gz"}
            << QList<int>{} << "名单：3 行有新名称。";
        // "b.jpg" matches a whole name and "c" matches the stem of "c.png". "a.png" does not match
        // "a.jpg" although the stems agree, so it counts as unused. By name, a row missing from
        // the list keeps its name without a mark, unlike a row left over by order.
        QTest::newRow("by name: whole names, then stems")
            << true << false << "b.jpg\t新乙\nc\t新丙\na.png\t不对应" << three
            << QStringList{"a.jpg", "新乙.jpg", "新丙.png"} << QList<int>{}
            << "名单：2 行对应上，1 行不在名单中（保持原名）。名单中有 1 个名称没有用上。";
        // The rows stand in the opposite order to the list, so a match by position would swap the
        // two names. The new names are whole, which is why ".jpeg" replaces ".jpg".
        QTest::newRow("by name: student numbers, whole new names, more columns ignored")
            << true << true << "2023001\t张三.jpg\t三班\n\n2023002\t李四.jpeg"
            << QStringList{"2023002|.jpg", "2023001|.jpg"} << QStringList{"李四.jpeg", "张三.jpg"} << QList<int>{}
            << "名单：2 行对应上，0 行不在名单中（保持原名）。已跳过 1 个空行。";
        // Expected alike on every platform, including those whose file systems ignore case.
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
        // The plan gathers marks and counts as rows are fed to it from the top, so list_marks()
        // and tally() are read only after this loop.
        for (int row = 0; row < rows.size(); ++row) {
            const auto [stem, ext] = cells_of(rows[row]);
            names.append(plan.next(row, stem, ext, QString()).name);
        }
        QCOMPARE(names, expected);
        QList<int> marked;
        for (const NameConflict &mark : plan.list_marks())
            marked.append(mark.row);
        QCOMPARE(marked, marks);
        // The reason counts entries from 1 while rows count from 0: the first mark on row 1 reads
        // as the 2nd name missing. The comparison above returns from the test on failure, so
        // front() is reached only when there is a mark.
        if (!marks.isEmpty())
            QCOMPARE(plan.list_marks().front().reason(),
                     QStringLiteral("名单中没有第 %1 个名称").arg(marks.front() + 1));
        // The second argument is the number of conflicts. Zero leaves the conflict sentence out;
        // unused_names_named passes 2 to see it.
        QCOMPARE(preview_status(plan.tally(), 0), status);
    }

    // A list that cannot be previewed: the "警告" names the line.
    void lists_refused_data()
    {
        QTest::addColumn<bool>("by_name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");

        // Only the start of the message is compared, so wording after these prefixes can change
        // without breaking the rows.
        QTest::newRow("empty") << false << " \n\n"
                               << "请在名单中输入新名称，或用“导入…”读入文件！";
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
        // The test for a value has to come before the dereference: QVERIFY returns from the test
        // when validate_params gave no message.
        const std::optional<QString> said = validate_params(rename_mode::List, ListParams{by_name, text, false});
        QVERIFY(said);
        QVERIFY2(said->startsWith(warning), qPrintable(*said));
    }

    // Names from a list go through the checks every rule's names do: the same name twice, a name
    // the file system refuses, an empty whole name.
    void list_names_checked()
    {
        // Whole names matter here: as a stem, "." would get ".txt" appended and no longer be the
        // bare dot under test.
        const RenameRequest request = list_request("同名\n同名\nCON\n.", false, true);
        PreviewPlan plan(request, file_system::FolderRules{false, 255}, {});
        for (int row = 0; row < 4; ++row)
            plan.next(row, QStringLiteral("f%1").arg(row), QStringLiteral(".txt"), QString());
        QStringList found;
        for (const NameConflict &conflict : plan.conflicts())
            found.append(QStringLiteral("%1:%2").arg(conflict.row).arg(int(conflict.kind)));
#if defined(Q_OS_WIN)
        // Each item is "row:kind". Only the second of the two equal names is reported, as row 1;
        // row 0 keeps its claim to the name. "CON" is a reserved device name on Windows alone,
        // hence the extra item. The inner parentheses keep the macro from splitting the braced
        // list at its commas.
        QCOMPARE(found, (QStringList{"1:3", "2:1", "3:1"}));
#else
        QCOMPARE(found, (QStringList{"1:3", "3:1"}));
#endif
    }

    // The list's columns and header as the page chose them: names from any column, a header
    // skipped, an empty name keeping its row's name (marked), an extension not given twice.
    void columns_and_header_data()
    {
        QTest::addColumn<bool>("by_name");
        // Both column numbers count from 0, so 1 is column B.
        QTest::addColumn<int>("names_column");
        QTest::addColumn<int>("originals_column");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("marks");

        const QStringList three{"a|.jpg", "b|.jpg", "c|.png"};
        // Were the header not skipped, its cell would go to the first row and every later name
        // would land one row too low.
        QTest::newRow("by order: a roster's names column after its header")
            << false << 1 << 0 << true << "序号\t姓名\n1\t张三\n2\t李四\n3\t王五" << three
            << QStringList{"张三.jpg", "李四.jpg", "王五.png"} << QStringList{};
        QTest::newRow("by order: names in column C")
            << false << 2 << 0 << false << "1\t2023001\t张三\n2\t2023002\t李四\n3\t2023003\t王五" << three
            << QStringList{"张三.jpg", "李四.jpg", "王五.png"} << QStringList{};
        QTest::newRow("by order: an empty name keeps its row's name")
            << false << 1 << 0 << false << "1\t张三\n2\t\n3\t王五" << three
            << QStringList{"张三.jpg", "b.jpg", "王五.png"} << QStringList{"1:名单第 2 行的新名称是空的"};
        // The row is found in the list, yet an empty new name gets it marked. A row that is not in
        // the list at all stays unmarked, as the rows further down show.
        QTest::newRow("by name: a trailing comma's empty cell is no name")
            << true << 1 << 0 << false << "张三.docx\t\n李四.docx\t01_李四.docx"
            << QStringList{"张三|.docx", "李四|.docx"} << QStringList{"张三.docx", "01_李四.docx"}
            << QStringList{"0:名单第 1 行的新名称是空的"};
        // Whole names are off, so an extension would normally be added. The first entry already
        // ends in the row's ".jpg" but for case and is kept as typed; the third has none and gets
        // ".png".
        QTest::newRow("by name: the extension not given twice, in any case")
            << true << 1 << 0 << false << "a\t甲.JPG\nb\t乙.jpg\nc\t丙" << three
            << QStringList{"甲.JPG", "乙.jpg", "丙.png"} << QStringList{};
        QTest::newRow("by name: originals in B, new names in A, after a header")
            << true << 0 << 1 << true << "新文件名\t原文件名\n甲\ta.jpg\n乙\tb.jpg" << three
            << QStringList{"甲.jpg", "乙.jpg", "c.png"} << QStringList{};
        // With no tab in the text and -1 as the names column, each line is split at the comma into
        // original and new name.
        QTest::newRow("by name: two columns typed with a comma")
            << true << -1 << 0 << false << "a.jpg,甲\nc,丙" << three << QStringList{"甲.jpg", "b.jpg", "丙.png"}
            << QStringList{};
    }
    void columns_and_header()
    {
        QFETCH(bool, by_name);
        QFETCH(int, names_column);
        QFETCH(int, originals_column);
        QFETCH(bool, header);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, marks);

        ListParams params{by_name, text, false, names_column, originals_column, header};
        const RenameRequest request{rename_mode::List, params};
        QCOMPARE(validate_params(request.rename_mode, request.params), std::nullopt);
        PreviewPlan plan(request, file_system::FolderRules{false, 255}, {});
        QStringList names;
        for (int row = 0; row < rows.size(); ++row) {
            const auto [stem, ext] = cells_of(rows[row]);
            names.append(plan.next(row, stem, ext, QString()).name);
        }
        QCOMPARE(names, expected);
        QStringList marked;
        // Row and reason are joined so that a single comparison checks both where the mark is and
        // why.
        for (const NameConflict &mark : plan.list_marks())
            marked.append(QStringLiteral("%1:%2").arg(mark.row).arg(mark.reason()));
        QCOMPARE(marked, marks);
    }

    // By name, one column cannot supply both the originals and the new names. Index 1 is given for
    // both, and the message must call it column B.
    void same_column_twice_refused()
    {
        const std::optional<QString> said =
            validate_params(rename_mode::List, ListParams{true, "a\tb", false, 1, 1, false});
        QVERIFY(said);
        QVERIFY2(said->contains(QStringLiteral("同一列（B 列）")), qPrintable(*said));
    }

    // What the page suggests for a list just imported or pasted, given the table's rows.
    void suggestions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("table");  // the rows' whole names, all ticked
        QTest::addColumn<QString>("suggestion"); // mode, header, names column, originals column, whole names

        const QStringList photos{"a.jpg", "b.jpg", "c.jpg"};
        const QStringList numbered{"2023001.jpg", "2023002.jpg", "2023003.jpg"};
        // The serial numbers match none of the files, so the list goes by order and the names are
        // taken from B.
        QTest::newRow("a roster: serial numbers and names, a header")
            << "序号\t姓名\n1\t张三\n2\t李四\n3\t王五" << photos << "order header B";
        QTest::newRow("serial numbers without a header") << "1\t张三\n2\t李四\n3\t王五" << photos << "order B";
        // Three lines for three files, yet the first is still taken as a header and not as a name.
        QTest::newRow("one column with a header") << "姓名\n张三\n李四" << photos << "order header A";
        // Every new name carries its row's extension, which is what turns whole names on.
        QTest::newRow("original and new names with a header")
            << "原文件名\t新文件名\na.jpg\t甲.jpg\nb.jpg\t乙.jpg" << photos << "name header B A whole";
        QTest::newRow("student numbers matching the files, names in B")
            << "学号\t姓名\t班级\n2023001\t张三\t一班\n2023002\t李四\t一班\n2023003\t王五\t二班" << numbered
            << "name header B A";
        QTest::newRow("student numbers without a header")
            << "2023001\t张三\n2023002\t李四\n2023003\t王五" << numbered << "name B A";
        QTest::newRow("a header found by what it does not match")
            << "文件\t改成\na.jpg\t甲\nb.jpg\t乙" << photos << "name header B A";
        QTest::newRow("names in column C by its header")
            << "序号\t学号\t姓名\n1\t1001\t张三\n2\t1002\t李四\n3\t1003\t王五" << photos << "order header C";
        // The text before each comma is a file in the table, so the line is read as two columns.
        // In the next row nothing matches, and the comma stays part of the name.
        QTest::newRow("two columns typed with a comma") << "a.jpg,甲\nb.jpg,乙" << photos << "name B A";
        QTest::newRow("commas inside names by order") << "Smith, John\nDoe, Jane" << photos << "order A";
        // With no rows to compare, two tabbed columns are taken as original and new names. The
        // comma in "a,b" splits nothing, since the line has a tab.
        QTest::newRow("two columns and no table to match") << "2023001\t张三\na,b\t李四" << QStringList{} << "name B A";
        // One name without an extension is enough to keep whole names off; otherwise "b.jpg" would
        // lose its extension.
        QTest::newRow("names with and without the extension") << "a.jpg\t甲.jpg\nb.jpg\t乙" << photos << "name B A";
        QTest::newRow("by order, names with their rows' extensions") << "甲.jpg\n乙.jpg" << photos << "order A whole";
    }
    void suggestions()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, table);
        QFETCH(QString, suggestion);
        list_columns::Table rows;
        // Each file is entered under its whole name and under its stem, so a list may give
        // originals either way: "a.jpg" and "a" lead to the same extension.
        for (const QString &name : table) {
            const auto [stem, ext] = text_rules::split_extension(name);
            rows.extension_of.insert(name, ext);
            rows.extension_of.insert(stem, ext);
            rows.ticked_extensions.append(ext);
        }
        const list_columns::Suggestion s = list_columns::suggest(text, rows);
        // Spells the suggestion in the fixed word order of the expected strings, for example "name
        // header B A whole". The originals column is left out by order, so its value is not
        // checked there.
        QStringList said{s.by_name ? "name" : "order"};
        if (s.header)
            said << "header";
        said << list_columns::letter(s.names_column);
        if (s.by_name)
            said << list_columns::letter(s.originals_column);
        if (s.whole_names)
            said << "whole";
        QCOMPARE(said.join(u' '), suggestion);
    }

    // The names no row took are named in the status line's tooltip, the first few then a count;
    // the status line's sentences follow each other without spaces.
    void unused_names_named()
    {
        const RenameRequest request = list_request("甲\n乙\n丙\n丁\n戊\n己\n庚\n辛", false, false);
        PreviewPlan plan(request, file_system::FolderRules{false, 255}, {});
        // One row takes the first of eight names, leaving seven. The tooltip lists five of them
        // and then gives the full count of 7, not the 2 left unlisted.
        plan.next(0, QStringLiteral("a"), QStringLiteral(".txt"), QString());
        QCOMPARE(preview_status_tip(plan.tally()), QStringLiteral("没有用上的名称：乙、丙、丁、戊、己……（共 7 个）"));
        // The 2 is handed in directly; this plan has a single row and no conflicts of its own.
        QCOMPARE(
            preview_status(plan.tally(), 2),
            QStringLiteral(
                "名单：1 行有新名称。名单中有 7 个名称没有用上。2 个新文件名有冲突（已标出），执行时这些行会失败。"));
    }

    // Letters run as in a spreadsheet, from index 0. One letter covers 0 to 25, AA to AZ cover 26
    // to 51 and BA is 52, so 63 is eleven further on: BL.
    void letters()
    {
        QCOMPARE(list_columns::letter(0), QStringLiteral("A"));
        QCOMPARE(list_columns::letter(25), QStringLiteral("Z"));
        QCOMPARE(list_columns::letter(26), QStringLiteral("AA"));
        QCOMPARE(list_columns::letter(63), QStringLiteral("BL"));
    }
};

// The guiless main runs the tests without a GUI application, so no display is needed. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNameList)
#include "test_name_list.moc"
