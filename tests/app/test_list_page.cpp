// The "名单" page: new names from a list, by the table's order or by original name, stems or whole
// names; lists refused with a "警告"; names the folder refuses marked before the execution; what
// the preview shows is what lands on disk; the import, the copy of the ticked rows' names and the
// record of a preview.
#include "list_import.h"
#include "test_support.h"
#include "window_support.h"
#include "workbook_files.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// Shows the page, with the list, its mode and the extension box as given.
void set_list(BatchRenameTool &w, const QString &text, bool by_name = false, bool whole_names = false)
{
    show_tab(w, "tabList");
    widget<QPlainTextEdit>(w, "edit_List")->setPlainText(text);
    widget<QRadioButton>(w, by_name ? "raBtn_ListByName" : "raBtn_ListByOrder")->setChecked(true);
    widget<QCheckBox>(w, "chkListWholeNames")->setChecked(whole_names);
}

// Presses "1.预览效果", answering any box with "Ok"; the boxes shown.
QList<ModalAnswerer::Seen> preview(BatchRenameTool &w)
{
    ModalAnswerer boxes;
    boxes.answer("Ok");
    press(w, "btn_Preview");
    return boxes.seen;
}

} // namespace

class TestListPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void page_at_start()
    {
        BatchRenameTool w;
        auto *tabs = widget<QTabWidget>(w, "tabWidget");
        QCOMPARE(tabs->indexOf(widget<QWidget>(w, "tabList")), 6);
        QCOMPARE(tabs->tabText(6), QStringLiteral("名单"));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabReplace"));
        QVERIFY(widget<QRadioButton>(w, "raBtn_ListByOrder")->isChecked());
        QVERIFY(!widget<QRadioButton>(w, "raBtn_ListByName")->isChecked());
        QVERIFY(!widget<QCheckBox>(w, "chkListWholeNames")->isChecked());
        auto *edit = widget<QPlainTextEdit>(w, "edit_List");
        QVERIFY(!edit->placeholderText().isEmpty());
        QCOMPARE(widget<QPushButton>(w, "btn_ListImport")->text(), QStringLiteral("导入…"));
        QCOMPARE(widget<QPushButton>(w, "btn_ListCopyNames")->text(), QStringLiteral("复制原文件名"));
        QCOMPARE(widget<QPushButton>(w, "btn_ListExport")->text(), QStringLiteral("导出对照表…"));
        QCOMPARE(widget<QLabel>(w, "label_ListCount")->text(), QStringLiteral("共 0 行"));

        set_list(w, "甲\n\n  \n乙\r\n丙", true, true);
        const RenameRequest request = w.get_rename_mode();
        QCOMPARE(request.rename_mode, QStringLiteral("List"));
        const auto &params = std::get<ListParams>(request.params);
        QVERIFY(params.by_name && params.whole_names);
        QCOMPARE(params.text, QStringLiteral("甲\n\n  \n乙\n丙")); // the box keeps no carriage return
        // The count follows the text: entries, not lines.
        QTRY_COMPARE(widget<QLabel>(w, "label_ListCount")->text(), QStringLiteral("共 3 行"));
    }

    // By order: each entry names the next ticked row in the table's order as shown (here sorted
    // by name, descending, one row unticked); rows without one keep their names, marked; more
    // entries than rows are counted.
    void by_order_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole_names");
        QTest::addColumn<QStringList>("new_names");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<QString>("status");

        // The table: d.txt, c.txt (unticked), b.jpg, a.txt.
        QTest::newRow("fewer entries") << "一\n\n二" << false << QStringList{"一.txt", "", "二.jpg", "a.txt"}
                                       << QStringList{"3:名单中没有第 3 个名称"}
                                       << "名单：2 行有新名称。1 行在名单中没有对应的名称，保持原名（已标出）。"
                                          "已跳过 1 个空行。";
        QTest::newRow("more entries") << "一\n二\n三\n四\n五" << false << QStringList{"一.txt", "", "二.jpg", "三.txt"}
                                      << QStringList{} << "名单：3 行有新名称。名单中有 2 个名称没有用上。";
        QTest::newRow("whole names") << "一.md\n二\n三.tar.gz" << true << QStringList{"一.md", "", "二", "三.tar.gz"}
                                     << QStringList{} << "名单：3 行有新名称。";
        QTest::newRow("a stem with a dot, extension kept")
            << "102. 标题\n103. 标题\n104" << false << QStringList{"102. 标题.txt", "", "103. 标题.jpg", "104.txt"}
            << QStringList{} << "名单：3 行有新名称。";
    }
    void by_order()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole_names);
        QFETCH(QStringList, new_names);
        QFETCH(QStringList, reasons);
        QFETCH(QString, status);
        Fixture fx;
        for (const char *name : {"a.txt", "b.jpg", "c.txt", "d.txt"})
            fx.file(name);
        BatchRenameTool w;
        load(w, fx.path());
        table(w)->sortByColumn(1, Qt::DescendingOrder);
        tick(w, 1)->setChecked(false);
        QCOMPARE(column_texts(w, 1), (QStringList{"d", "c", "b", "a"}));
        set_list(w, text, false, whole_names);
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(column_texts(w, 2), new_names);
        QCOMPARE(marks(w), reasons);
        QCOMPARE(w.statusBar()->currentMessage(), status);
    }

    // By original name: a whole name matches first, then a stem; a row not in the list keeps its
    // name with the reason; new names are stems, or whole names with the box ticked.
    void by_name_data()
    {
        QTest::addColumn<bool>("whole_names");
        QTest::addColumn<QStringList>("new_names");

        QTest::newRow("stems") << false << QStringList{"2023001", "张三.jpg", "李四.jpg", "老师.png"};
        QTest::newRow("whole names") << true << QStringList{"2023001", "张三", "李四", "老师"};
    }
    void by_name()
    {
        QFETCH(bool, whole_names);
        QFETCH(QStringList, new_names);
        Fixture fx;
        for (const char *name : {"2023001", "2023001.jpg", "2023002.jpg", "x.png"})
            fx.file(name);
        BatchRenameTool w;
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{"2023001", "2023001", "2023002", "x"}));
        // "2023001" names the file without an extension whole, and the other by its stem only
        // where no line names it whole.
        set_list(w, "2023001\t2023001\n2023001.jpg\t张三\n2023002\t李四\nx.png\t老师\n不存在.jpg\t无", true,
                 whole_names);
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(column_texts(w, 2), new_names);
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("名单：4 行对应上，0 行不在名单中（保持原名）。名单中有 1 个名称没有用上。"));
    }

    void row_not_in_the_list()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_list(w, "a\t甲", true);
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(column_texts(w, 2), (QStringList{"甲.txt", "b.txt"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"", "不在名单中"}));
        QCOMPARE(table(w)->item(1, 4)->toolTip(), QStringLiteral("名单的原文件名中没有“b.txt”，也没有“b”"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("名单：1 行对应上，1 行不在名单中（保持原名）。"));
    }

    // A list that cannot be previewed: a "警告" names the line, and nothing is previewed.
    void lists_refused_data()
    {
        QTest::addColumn<bool>("by_name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");

        QTest::newRow("the same original name twice") << true << "a.txt\t一\nb.txt\t二\na.txt\t三"
                                                      << "名单第 1 行和第 3 行的原文件名相同：“a.txt”";
        QTest::newRow("one column by name") << true << "a.txt\t一\nb"
                                            << "名单第 2 行只有一列";
        QTest::newRow("empty") << false << "\n \n"
                               << "请在名单中输入新名称";
    }
    void lists_refused()
    {
        QFETCH(bool, by_name);
        QFETCH(QString, text);
        QFETCH(QString, said);
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_list(w, text, by_name);
        const QList<ModalAnswerer::Seen> boxes = preview(w);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("警告"));
        QVERIFY2(boxes[0].text.contains(said), qPrintable(boxes[0].text));
        QCOMPARE(column_texts(w, 2), (QStringList{"", ""}));
        QVERIFY(!w.check_flag_result);
    }

    // Names from a list go through every check: a name twice, a name the system refuses, a name
    // an entry the run does not move holds; marked before anything is renamed, and the execution
    // renames the rest as previewed.
    void checked_and_landed_as_previewed()
    {
        Fixture fx;
        for (const char *name : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "留.txt"})
            fx.file(name);
        BatchRenameTool w;
        load(w, fx.path());
        tick(w, 5)->setChecked(false);
        set_list(w, "甲\n甲\n坏/名\n留\n乙");
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(column_texts(w, 2), (QStringList{"甲.txt", "甲.txt", "坏/名.txt", "留.txt", "乙.txt", ""}));
        const QStringList reasons = marks(w);
        QCOMPARE(reasons.size(), 3);
        QCOMPARE(reasons[0], QStringLiteral("1:与第 1 行的新文件名相同"));
        QVERIFY2(reasons[1].startsWith(QStringLiteral("2:")), "a name with a slash is refused");
        QCOMPARE(reasons[2], QStringLiteral("3:文件夹中已有名为“留.txt”的条目"));
        QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("3 个新文件名有冲突（已标出）")));

        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        press(w, "btn_Execute");
        QStringList expected{"2.txt", "3.txt", "4.txt", "乙.txt", "甲.txt", "留.txt"};
        expected.sort();
        QCOMPARE(fx.names(), expected);
        QCOMPARE(column_texts(w, 1), (QStringList{"甲", "2", "3", "4", "乙", "留"}));
    }

    // What the preview shows lands on disk, a chain included; the record saved afterwards holds
    // what was renamed; the ticked rows' names go to the clipboard in the table's order.
    void preview_lands_and_is_recorded()
    {
        Fixture fx;
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "skip.jpg"})
            fx.file(name);
        BatchRenameTool w;
        load(w, fx.path());
        tick(w, 3)->setChecked(false);
        show_tab(w, "tabList");
        press(w, "btn_ListCopyNames");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\nb\nc"));
        widget<QCheckBox>(w, "chkListWholeNames")->setChecked(true);
        press(w, "btn_ListCopyNames");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a.jpg\nb.jpg\nc.jpg"));

        // No record before a preview.
        {
            ModalAnswerer boxes;
            boxes.answer("Ok");
            QVERIFY(!w.export_previewed_names(fx.path() + "/../record.csv"));
            QCOMPARE(boxes.seen.size(), 1);
        }
        // b → c → 新: a chain the execution renames whole.
        set_list(w, "b.jpg\nc.jpg\n新.jpg", false, true);
        QCOMPARE(preview(w).size(), 0);
        const QStringList previewed = column_texts(w, 2);
        QCOMPARE(previewed, (QStringList{"b.jpg", "c.jpg", "新.jpg", ""}));
        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        press(w, "btn_Execute");
        QCOMPARE(fx.names(), (QStringList{"b.jpg", "c.jpg", "skip.jpg", "新.jpg"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功", "成功", ""}));

        QTemporaryDir elsewhere;
        const QString record = elsewhere.filePath("对照表.csv");
        QVERIFY(w.export_previewed_names(record));
        QCOMPARE(content(record), QByteArray("\xEF\xBB\xBF"
                                             "原文件名,新文件名\r\na.jpg,b.jpg\r\nb.jpg,c.jpg\r\nc.jpg,新.jpg\r\n"));
        QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("3 行")));
    }

    // A chain of many rows (each new name held by the next row's entry) answers while it renames:
    // "取消" part-way leaves the rows not yet renamed as not processed, none of them failed, every
    // ticked row counted; what the table says agrees with the disk.
    void chain_cancelled_part_way()
    {
        // Wine renames about a hundred times slower.
        const int count = running_under_wine() ? 1'500 : 20'000;
        const auto numbered = [](int i) { return QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')); };
        Fixture fx;
        QString list;
        for (int i = 0; i < count; ++i) {
            fx.file(numbered(i) + ".txt");
            list += numbered(i + 1) + u'\n';
        }
        BatchRenameTool w;
        load(w, fx.path());
        set_list(w, list);
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("名单：%1 行有新名称。").arg(count));

        ProgressCanceller canceller(w, QStringLiteral("正在修改文件名"), count / 2);
        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        press(w, "btn_Execute");
        QVERIFY(canceller.done());
        QCOMPARE(boxes.seen.size(), 2);
        const QString summary = boxes.seen[1].text;
        QVERIFY2(summary.contains(QStringLiteral("选中%1 个文件").arg(count)), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("失败：0 个")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("个未处理")), qPrintable(summary));

        int renamed = 0;
        QStringList expected;
        for (int row = 0; row < count; ++row) {
            const QString status = cell(w, row, 4);
            if (status == u"成功") {
                ++renamed;
                QCOMPARE(cell(w, row, 1), numbered(row + 1));
                expected.append(numbered(row + 1) + ".txt");
            } else {
                QVERIFY2(status.isEmpty() || status.contains(QStringLiteral("取消")) ||
                             status.contains(QStringLiteral("未处理")),
                         qPrintable(status));
                QCOMPARE(cell(w, row, 1), numbered(row));
                expected.append(numbered(row) + ".txt");
            }
        }
        QVERIFY(renamed > 0 && renamed < count);
        QVERIFY2(summary.contains(QStringLiteral("成功：%1 个").arg(renamed)), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("已取消：%1 个未处理").arg(count - renamed)), qPrintable(summary));
        expected.sort();
        QCOMPARE(fx.names(), expected);
    }

    // A teacher's roster, a serial number and a name under a header, imported as a spreadsheet
    // program saves it or pasted from the sheet: the names column and the header are found and
    // shown, and the files are renamed by the names, one student each.
    void roster_by_its_names_column_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("imported") << false;
        QTest::newRow("pasted") << true;
    }
    void roster_by_its_names_column()
    {
        QFETCH(bool, pasted);
        Fixture fx;
        for (const char *name : {"作业01.docx", "作业02.docx", "作业03.docx"})
            fx.file(name);
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabList");
        if (pasted) {
            QApplication::clipboard()->setText(QStringLiteral("序号\t姓名\r\n1\t张三\r\n2\t李四\r\n3\t王五\r\n"));
            widget<QPlainTextEdit>(w, "edit_List")->paste();
        } else {
            // GBK, as a Chinese spreadsheet program saves CSV.
            QTemporaryDir elsewhere;
            QVERIFY(workbook::write(elsewhere.filePath("名单.csv"),
                                    QByteArray::fromHex("d0f2bac52cd0d5c3fb0d0a312cd5c5c8fd0d0a322c"
                                                        "c0eecbc40d0a332ccdf5cee50d0a")));
            QVERIFY(w.import_list(elsewhere.filePath("名单.csv")));
            QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("首行是标题，新名称取自 B 列")),
                     qPrintable(w.statusBar()->currentMessage()));
        }
        QVERIFY(widget<QRadioButton>(w, "raBtn_ListByOrder")->isChecked());
        QVERIFY(widget<QCheckBox>(w, "chkListHeader")->isChecked());
        QCOMPARE(widget<QComboBox>(w, "cob_ListNames")->currentText(), QStringLiteral("B：姓名"));
        QVERIFY(!widget<QComboBox>(w, "cob_ListOriginals")->isEnabled());
        QTRY_COMPARE(widget<QLabel>(w, "label_ListCount")->text(), QStringLiteral("共 3 行"));
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(column_texts(w, 2), (QStringList{"张三.docx", "李四.docx", "王五.docx"}));
        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        press(w, "btn_Execute");
        QCOMPARE(fx.names(), (QStringList{"张三.docx", "李四.docx", "王五.docx"}));

        // The user may take another column, and leave the header in.
        widget<QComboBox>(w, "cob_ListNames")->setCurrentIndex(0);
        widget<QCheckBox>(w, "chkListHeader")->setChecked(false);
        const ListParams params = std::get<ListParams>(w.get_rename_mode().params);
        QCOMPARE(params.names_column, 0);
        QVERIFY(!params.header);
    }

    // A spreadsheet's trailing comma leaves a student without a new name: the file keeps its name
    // (marked, with the reason), never becomes ".docx"; a new name that carries its extension is
    // not given it twice.
    void empty_new_name_keeps_its_file()
    {
        Fixture fx;
        fx.file("张三.docx");
        fx.file("李四.docx");
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabList");
        QTemporaryDir elsewhere;
        QVERIFY(workbook::write(elsewhere.filePath("名单.csv"), "张三.docx,\r\n李四.docx,01_李四.docx\r\n"));
        QVERIFY(w.import_list(elsewhere.filePath("名单.csv")));
        QVERIFY(widget<QRadioButton>(w, "raBtn_ListByName")->isChecked());
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(column_texts(w, 2), (QStringList{"张三.docx", "01_李四.docx"}));
        QCOMPARE(marks(w), (QStringList{"0:名单第 1 行的新名称是空的"}));
        widget<QCheckBox>(w, "chkListWholeNames")->setChecked(false);
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(column_texts(w, 2), (QStringList{"张三.docx", "01_李四.docx"}));
        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        press(w, "btn_Execute");
        QCOMPARE(fx.names(), (QStringList{"01_李四.docx", "张三.docx"}));
    }

    // The names no row took are named in the status bar's tooltip.
    void unused_names_in_the_tooltip()
    {
        Fixture fx;
        fx.file("a.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_list(w, "甲\n乙\n丙");
        QCOMPARE(preview(w).size(), 0);
        QCOMPARE(w.statusBar()->toolTip(), QStringLiteral("没有用上的名称：乙、丙"));
    }

    // Tab leaves the list's box; Ctrl+Tab turns the pages wherever the focus is, a combo box's
    // too; the box's instructions and count reach a screen reader.
    void keyboard_and_screen_readers()
    {
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *tabs = widget<QTabWidget>(w, "tabWidget");
        show_tab(w, "tabList");
        auto *edit = widget<QPlainTextEdit>(w, "edit_List");
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != edit);
        QVERIFY(edit->toPlainText().isEmpty());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentWidget(), widget<QWidget>(w, "tabAI"));
        show_tab(w, "tabAdd");
        auto *combo = widget<QComboBox>(w, "combo_add");
        combo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), combo);
        QTest::keyClick(combo, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentWidget(), widget<QWidget>(w, "tabDelete"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentWidget(), widget<QWidget>(w, "tabAdd"));

        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(box->text(QAccessible::Description), edit->placeholderText());
        bool labelled = false;
        for (const auto &[other, relation] : box->relations(QAccessible::Label))
            labelled = labelled || other->object() == widget<QLabel>(w, "label_ListCount");
        QVERIFY(labelled);
    }

    // An import fills the text box (columns joined by a tab), chooses the mode its columns say and
    // names the encoding; a bad file leaves the box as it was, with a "警告".
    void import_fills_the_box()
    {
        Fixture fx;
        const QString csv = fx.file("名单.csv", QByteArray("2023001,\xD5\xC5\xC8\xFD\r\n\"a,b\",\xC0\xEE\xCB\xC4\r\n"));
        const QString xlsx = fx.file("名单.xlsx", QByteArray("PK\x03\x04 not really", 16));
        BatchRenameTool w;
        show_tab(w, "tabList");
        auto *edit = widget<QPlainTextEdit>(w, "edit_List");
        QVERIFY(w.import_list(csv));
        QCOMPARE(edit->toPlainText(), QStringLiteral("2023001\t张三\na,b\t李四"));
        QVERIFY(widget<QRadioButton>(w, "raBtn_ListByName")->isChecked());
        QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("GB18030")),
                 qPrintable(w.statusBar()->currentMessage()));
        QCOMPARE(widget<QLabel>(w, "label_ListCount")->text(), QStringLiteral("共 2 行"));

        ModalAnswerer boxes;
        boxes.answer("Ok");
        QVERIFY(!w.import_list(xlsx));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("警告"));
        QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("名单.xlsx")), qPrintable(boxes.seen[0].text));
        QCOMPARE(edit->toPlainText(), QStringLiteral("2023001\t张三\na,b\t李四"));

        const QString names = fx.file("names.txt", "甲\n乙\n");
        QVERIFY(w.import_list(names));
        QVERIFY(widget<QRadioButton>(w, "raBtn_ListByOrder")->isChecked());
        QCOMPARE(edit->toPlainText(), QStringLiteral("甲\n乙"));
    }
};

QTEST_MAIN(TestListPage)
#include "test_list_page.moc"
