// The rule tabs, the request they give, and the preview of new names.
#include "chinese_conversion.h"
#include "test_support.h"
#include "window_support.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>

// Drives the real window through its widgets and checks what comes out at two points: the
// RenameRequest that get_rename_mode() builds from the current tab, and the cells that a press of
// "btn_Preview" writes, new names in column 2 and statuses in column 4. Nothing is renamed on disk
// here. The tests share no window or folder, so each slot starts from fresh widgets. Within a slot
// the order matters: create the files, load the folder, set the rule, queue the answers for
// expected boxes, then press.
Q_DECLARE_METATYPE(RenameRequest)

namespace {

} // namespace

// The two helpers stand outside the private slots, so Qt Test does not run them as tests. A slot
// whose name ends in _data supplies the rows that the slot of the same name reads with QFETCH.
class TestPreview : public QObject {
    Q_OBJECT

    // photo.jpg, README, a.txt, IMG_001.TXT, 文件名.doc and the folder photos
    void make_fixture(Fixture &fx)
    {
        // The six entries cover the cases the rules treat differently: a folder, a file without an
        // extension, a one-letter stem, an upper-case extension and a Chinese stem. Creation order
        // is not table order; the table lists photos, IMG_001, README, a, photo, 张三.
        fx.folder("photos");
        fx.file("photo.jpg");
        fx.file("README");
        fx.file("a.txt");
        fx.file("IMG_001.TXT");
        fx.file(QStringLiteral("张三.doc"));
    }

    // The folder box is set before the load, so that the listing is made with the wanted setting;
    // the tests that use this rely on "photos" being row 0.
    void open(BatchRenameTool &w, Fixture &fx, bool folders = true)
    {
        make_fixture(fx);
        widget<QCheckBox>(w, "check_foldername")->setChecked(folders);
        load(w, fx.path());
    }

private Q_SLOTS:
    void requests_at_start()
    {
        BatchRenameTool w;
        RenameRequest r = w.get_rename_mode();
        QCOMPARE(r.rename_mode, QStringLiteral("Replace"));
        // rp, like sp below, refers into r.params. It has to be read before r is assigned again,
        // because the next request puts another parameter type in the same place.
        const auto &rp = std::get<ReplaceParams>(r.params);
        QVERIFY(rp.find_text.isEmpty() && rp.replace_text.isEmpty() && !rp.use_regex);

        show_tab(w, "tabNumber");
        r = w.get_rename_mode();
        const auto &sp = std::get<SeqParams>(r.params);
        QCOMPARE(r.rename_mode, QStringLiteral("Seq"));
        QCOMPARE(sp.start_num, 1);
        QCOMPARE(sp.end_num, 99);
        QCOMPARE(sp.increment, 1);
        QCOMPARE(sp.digits, 2);
        QVERIFY(sp.format_text.isEmpty());
        QVERIFY(!sp.is_random);
        auto *format = widget<QComboBox>(w, "comboFormat");
        // The box offers seven ready formats but starts with none of them entered, which is why
        // format_text above is empty.
        QCOMPARE(combo_items(format), (QStringList{"{#}_{self}", "{#}.{self}", "file_{#}_.{self}", "图片_{#}_.{self}",
                                                   "pic_{#}_.{self}", "文件_{#}.{self}", "自定义{#}{self}"}));
        // The window is never shown in this test, so isVisible() would be false for every widget.
        // isVisibleTo(&w) asks whether the widget would appear if the window did.
        QVERIFY(!widget<QCheckBox>(w, "chkAutoFill")->isVisibleTo(&w));

        show_tab(w, "tabExtension");
        r = w.get_rename_mode();
        // With no radio button chosen the type is an empty optional; the preview turns that state
        // into the warning tested under "ext without choice".
        QVERIFY(!std::get<ExtParams>(r.params).ext_type);
        widget<QLineEdit>(w, "lineEdit")->setText("mp4");
        widget<QRadioButton>(w, "raBtn_ext_upper_2")->setChecked(true);
        r = w.get_rename_mode();
        QCOMPARE(*std::get<ExtParams>(r.params).ext_type, QStringLiteral("upper"));
        // The typed "mp4" stays out of the request, because upper-casing an extension has no use
        // for a replacement text.
        QVERIFY(std::get<ExtParams>(r.params).ext_text.isEmpty());

        show_tab(w, "tabConvert");
        r = w.get_rename_mode();
        QCOMPARE(r.rename_mode, QStringLiteral("Convert"));
        // The page alone fixes the mode, while the parameters wait for a choice of conversion. A
        // request can therefore have a mode and still not be ready for a preview.
        QVERIFY(!r.has_params());

        for (const char *info : {"tabAI", "tabAbout"}) {
            show_tab(w, info);
            // Created after show_tab and anew for each page, so the last DEBUG message comes from
            // the get_rename_mode() call below.
            LogCapture log;
            r = w.get_rename_mode();
            QVERIFY(!r.has_mode() && !r.has_params());
            QVERIFY(log.messages("DEBUG").last().endsWith(QStringLiteral(", tab: ") + info));
        }
    }

    // Spaces in the search text are significant, since a user may want to replace exactly those.
    // Text to add and the number format lose their outer spaces, so three blanks count as no text
    // at all.
    void texts_are_trimmed_except_find()
    {
        BatchRenameTool w;
        widget<QLineEdit>(w, "edit_Find")->setText(" a ");
        QCOMPARE(std::get<ReplaceParams>(w.get_rename_mode().params).find_text, QStringLiteral(" a "));
        show_tab(w, "tabAdd");
        widget<QLineEdit>(w, "Add_text")->setText("   ");
        QVERIFY(std::get<AddParams>(w.get_rename_mode().params).add_text.isEmpty());
        show_tab(w, "tabNumber");
        widget<QComboBox>(w, "comboFormat")->setEditText("  {#}  ");
        QCOMPARE(std::get<SeqParams>(w.get_rename_mode().params).format_text, QStringLiteral("{#}"));
    }

    // The position box and its labels appear for "扩展添加" and go away for "添加前缀". Hiding keeps the
    // value: -3 is still in the request after the switch, so code that reads insert_pos must look
    // at the kind of addition first.
    void add_position_widgets()
    {
        BatchRenameTool w;
        show_tab(w, "tabAdd");
        auto *type = widget<QComboBox>(w, "combo_add");
        auto *pos = widget<QSpinBox>(w, "spin_pos");
        QVERIFY(!pos->isVisibleTo(&w));
        type->setCurrentText("扩展添加");
        QVERIFY(pos->isVisibleTo(&w) && widget<QLabel>(w, "label_14")->isVisibleTo(&w));
        pos->setValue(-3);
        type->setCurrentText("添加前缀");
        QVERIFY(!pos->isVisibleTo(&w) && !widget<QLabel>(w, "label_15")->isVisibleTo(&w));
        QCOMPARE(std::get<AddParams>(w.get_rename_mode().params).insert_pos, -3);
        QCOMPARE(pos->minimum(), -30);
        QCOMPARE(pos->maximum(), 30);
    }

    // The check box decides between deleting a text and deleting by position, and the radio
    // buttons decide which position method. The two are linked one way: choosing a method ticks
    // the box, but unticking the box leaves the method chosen.
    void delete_methods()
    {
        BatchRenameTool w;
        show_tab(w, "tabDelete");
        auto *box = widget<QCheckBox>(w, "chk_Char_del");
        const auto type = [&] { return std::get<DeleteParams>(w.get_rename_mode().params).delete_type; };
        box->setChecked(true);
        // Ticking the box with no method chosen yet is not enough; the request still asks for
        // deletion by text.
        QCOMPARE(type(), QStringLiteral("text"));
        box->setChecked(false);
        widget<QRadioButton>(w, "raBtn_Method2")->setChecked(true);
        QVERIFY(box->isChecked());
        DeleteParams p = std::get<DeleteParams>(w.get_rename_mode().params);
        QCOMPARE(p.delete_type, QStringLiteral("positionMethod2"));
        // The parameters are variants. std::get<int> throws if one holds a text, so these lines
        // check the type as well as the value.
        QCOMPARE(std::get<int>(p.param1), 1);
        QCOMPARE(std::get<int>(p.param2), 0);
        box->setChecked(false);
        QCOMPARE(type(), QStringLiteral("text"));
        QVERIFY(widget<QRadioButton>(w, "raBtn_Method2")->isChecked());
        box->setChecked(true);
        // The method survived while the box was off, so ticking it again brings back
        // positionMethod2 without another click on the radio button.
        QCOMPARE(type(), QStringLiteral("positionMethod2"));
        widget<QRadioButton>(w, "raBtn_Method1")->setChecked(true);
        p = std::get<DeleteParams>(w.get_rename_mode().params);
        QCOMPARE(p.delete_type, QStringLiteral("positionMethod1"));
        QCOMPARE(std::get<int>(p.param1), 0);
        QCOMPARE(std::get<int>(p.param2), 1);
    }

    void preview_per_mode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected"); // rows: photos, IMG_001, README, a, photo, 张三
        // The rules work on the stem and the extension is put back afterwards: "photo" becomes
        // "picture" in photo.jpg and also inside the folder name photos, giving pictures.
        QTest::newRow("replace") << "replace" << QStringList{"pictures", "IMG_001.TXT", "README",
                                                             "a.txt",    "picture.jpg", "张三.doc"};
        // The pattern needs capitals, an underscore and digits. IMG_001 splits into IMG and 001
        // and is joined again with a hyphen; README has no underscore and stays.
        QTest::newRow("regex") << "regex"
                               << QStringList{"photos", "IMG-001.TXT", "README", "a.txt", "photo.jpg", "张三.doc"};
        // Folders are numbered along with files, so photos takes 01 and the first file starts at
        // 02.
        QTest::newRow("seq") << "seq" << QStringList{"01_photos", "02_IMG_001.TXT", "03_README",
                                                     "04_a.txt",  "05_photo.jpg",   "06_张三.doc"};
        // The text goes in after two characters: ph|otos gives phXotos. A stem shorter than that
        // takes it at its end, so "a" becomes aX, and 张三, exactly two characters long, becomes
        // 张三X.
        QTest::newRow("add") << "add"
                             << QStringList{"phXotos", "IMXG_001.TXT", "REXADME", "aX.txt", "phXoto.jpg", "张三X.doc"};
        // Method 1 with its starting values 0 and 1 removes the first character. The one-letter
        // stem of a.txt is used up and leaves ".txt", which the preview shows without a mark in
        // the status column.
        QTest::newRow("delete") << "delete"
                                << QStringList{"hotos", "MG_001.TXT", "EADME", ".txt", "hoto.jpg", "三.doc"};
        // Case conversion stops at the stem: photo.jpg gives PHOTO.jpg, with the extension as it
        // was.
        QTest::newRow("convert") << "convert"
                                 << QStringList{"PHOTOS", "IMG_001.TXT", "README", "A.txt", "PHOTO.jpg", "张三.doc"};
        QTest::newRow("pinyin") << "pinyin"
                                << QStringList{"photos", "IMG_001.TXT", "README", "a.txt", "photo.jpg", "ZhangSan.doc"};
        // An entry without an extension gains one, the folder included: README becomes README.mp4.
        // The text is typed as " mp4 ", so its spaces are dropped and the dot is supplied.
        QTest::newRow("ext replace") << "ext" << QStringList{"photos.mp4", "IMG_001.mp4", "README.mp4",
                                                             "a.mp4",      "photo.mp4",   "张三.mp4"};
        // Where there is no extension there is nothing to change, so photos and README keep their
        // names.
        QTest::newRow("ext upper") << "extupper"
                                   << QStringList{"photos", "IMG_001.TXT", "README", "a.TXT", "photo.JPG", "张三.DOC"};
    }
    void preview_per_mode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        Fixture fx;
        BatchRenameTool w;
        open(w, fx);
        // The expected lists are matched by row, so the order is checked first; otherwise a change
        // in sorting would look like a broken rule.
        QCOMPARE(column_texts(w, 1), (QStringList{"photos", "IMG_001", "README", "a", "photo", "张三"}));
        if (mode == "replace") {
            widget<QLineEdit>(w, "edit_Find")->setText("photo");
            widget<QLineEdit>(w, "edit_Replace")->setText("picture");
        } else if (mode == "regex") {
            widget<QLineEdit>(w, "edit_Find")->setText(R"(([A-Z]+)_(\d+))");
            widget<QLineEdit>(w, "edit_Replace")->setText("$1-$2");
            widget<QCheckBox>(w, "chkRegex")->setChecked(true);
        } else if (mode == "seq") {
            show_tab(w, "tabNumber");
            widget<QComboBox>(w, "comboFormat")->setCurrentIndex(0);
            widget<QComboBox>(w, "comboFormat")->setEditText("{#}_{self}");
        } else if (mode == "add") {
            show_tab(w, "tabAdd");
            widget<QComboBox>(w, "combo_add")->setCurrentText("扩展添加");
            widget<QLineEdit>(w, "Add_text")->setText(" X ");
            widget<QSpinBox>(w, "spin_pos")->setValue(2);
        } else if (mode == "delete") {
            show_tab(w, "tabDelete");
            widget<QRadioButton>(w, "raBtn_Method1")->setChecked(true);
        } else if (mode == "convert") {
            show_tab(w, "tabConvert");
            widget<QRadioButton>(w, "raBtn_upper")->setChecked(true);
        } else if (mode == "pinyin") {
            show_tab(w, "tabConvert");
            widget<QRadioButton>(w, "raBtn_zh_en_Fl")->setChecked(true);
        } else if (mode == "ext") {
            show_tab(w, "tabExtension");
            widget<QRadioButton>(w, "raBtn_ext_replace")->setChecked(true);
            widget<QLineEdit>(w, "lineEdit")->setText(" mp4 ");
        } else if (mode == "extupper") {
            show_tab(w, "tabExtension");
            widget<QRadioButton>(w, "raBtn_ext_upper_2")->setChecked(true);
        }
        ConsoleCapture console;
        // No answer is queued because no box is expected. Any box that does open is recorded and
        // fails the next check with its text as the message.
        ModalAnswerer boxes;
        press(w, "btn_Preview");
        // The message argument can be evaluated even when the check passes, so it must not index
        // an empty list.
        QVERIFY2(boxes.seen.isEmpty(), boxes.seen.isEmpty() ? "" : qPrintable(boxes.seen[0].text));
        QVERIFY(w.check_flag_result);
        QCOMPARE(column_texts(w, 2), expected);
        QCOMPARE(column_texts(w, 4), QStringList(6, QString()));
        // Untouched columns.
        QCOMPARE(column_texts(w, 1), (QStringList{"photos", "IMG_001", "README", "a", "photo", "张三"}));
    }

    void numbering_skips_unticked_rows()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        fx.file("c.txt");
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabNumber");
        tick(w, 1)->setChecked(false);
        press(w, "btn_Preview");
        // The number advances per ticked row, not per table row: c.txt is third but gets 02. The
        // names also show what an empty format gives, the stem followed by an underscore and the
        // number.
        QCOMPARE(column_texts(w, 2), (QStringList{"a_01.txt", "", "c_02.txt"}));
    }

    void second_preview_clears_first()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        BatchRenameTool w;
        load(w, fx.path());
        widget<QLineEdit>(w, "edit_Find")->setText("a");
        widget<QLineEdit>(w, "edit_Replace")->setText("z");
        press(w, "btn_Preview");
        QCOMPARE(column_texts(w, 2), (QStringList{"z.txt", "b.txt"}));
        // A leftover status on a row that stays ticked; the next preview has to clear it even
        // though the new name of that row does not change.
        table(w)->item(1, 4)->setText("old status");
        tick(w, 0)->setChecked(false);
        table(w)->item(1, 3)->setText("txt"); // an edited extension reads with its dot
        press(w, "btn_Preview");
        QCOMPARE(column_texts(w, 2), (QStringList{"", "b.txt"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"", ""}));

        // No row ticked: every cell cleared and the checks still pass.
        tick(w, 1)->setChecked(false);
        press(w, "btn_Preview");
        QCOMPARE(column_texts(w, 2), (QStringList{"", ""}));
        // Nothing ticked counts as a successful preview with nothing to do. A table without rows
        // is different and is refused with a warning, as the "empty table" case shows.
        QVERIFY(w.check_flag_result);
    }

    void warnings_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no folder") << "nofolder"
                                   << "请先选择文件夹！";
        QTest::newRow("information tab") << "tabAI"
                                         << "请选择重命名模式！";
        QTest::newRow("convert without choice") << "convert"
                                                << "请选择重命名模式！";
        QTest::newRow("empty find") << "emptyfind"
                                    << "请输入要替换的字符！";
        QTest::newRow("bad pattern") << "badregex"
                                     << "正则表达式语法错误：缺少 )，分组没有结束（位置 0）";
        // Refused by the engine, not by Python's syntax: said in Chinese at the user's place.
        QTest::newRow("pattern the engine refuses") << "enginerefuses"
                                                    << "正则表达式语法错误：正则引擎无法编译这个表达式（位置 6）";
        QTest::newRow("ext without choice") << "ext"
                                            << "请选择扩展名处理方式！";
        QTest::newRow("ext replace empty") << "extempty"
                                           << "请输入要替换的扩展名！";
        QTest::newRow("add empty") << "add"
                                   << "请输入要添加的内容！";
        QTest::newRow("delete empty") << "delete"
                                      << "请输入要删除的文本！";
        QTest::newRow("empty table") << "emptytable"
                                     << "列表中没有需要处理的文件！";
    }
    // Every case starts from a good preview, spoils one condition, presses again and expects a
    // single "警告" box. The refusal has to come before any cell is written, so the earlier results
    // and the planted status must survive.
    void warnings()
    {
        QFETCH(QString, setup);
        QFETCH(QString, warning);
        Fixture fx;
        BatchRenameTool w;
        open(w, fx);
        // A first preview fills the table; a failed one must leave it exactly so.
        widget<QLineEdit>(w, "edit_Find")->setText("o");
        press(w, "btn_Preview");
        table(w)->item(0, 4)->setText("status");
        const QStringList before = column_texts(w, 2);
        // As plain text "(o" is a valid search, so the other cases are not disturbed by it. It
        // becomes an error once the regex box is ticked: the group opened at position 0 is never
        // closed.
        widget<QLineEdit>(w, "edit_Find")->setText("(o");
        if (setup == "nofolder")
            w.select_folder_path.clear();
        else if (setup == "tabAI")
            show_tab(w, "tabAI");
        else if (setup == "convert")
            show_tab(w, "tabConvert");
        else if (setup == "emptyfind")
            widget<QLineEdit>(w, "edit_Find")->clear();
        else if (setup == "badregex")
            widget<QCheckBox>(w, "chkRegex")->setChecked(true);
        else if (setup == "enginerefuses") {
            widget<QCheckBox>(w, "chkRegex")->setChecked(true);
            // The syntax is sound, but PCRE2 accepts repeat counts only up to 65535. Counting from
            // zero, the brace that opens the count is at position 6, the place the message names.
            widget<QLineEdit>(w, "edit_Find")->setText("(?:ab){70000}");
        } else if (setup == "ext")
            show_tab(w, "tabExtension");
        else if (setup == "extempty") {
            show_tab(w, "tabExtension");
            widget<QRadioButton>(w, "raBtn_ext_replace")->setChecked(true);
            // Blanks are trimmed before the test for emptiness, so this must warn just as an empty
            // field would.
            widget<QLineEdit>(w, "lineEdit")->setText("  ");
        } else if (setup == "add")
            show_tab(w, "tabAdd");
        else if (setup == "delete")
            show_tab(w, "tabDelete");
        else if (setup == "emptytable")
            QTest::mouseClick(widget<QPushButton>(w, "btn_Clear"), Qt::LeftButton);
        const bool sorting = table(w)->isSortingEnabled();
        ModalAnswerer boxes;
        boxes.answer("Ok");
        press(w, "btn_Preview");
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("警告"));
        // Pattern errors are compared whole, because the reason and the position are part of what
        // is tested. The other warnings need only begin with the expected words.
        if (setup.endsWith("regex") || setup == "enginerefuses")
            QCOMPARE(boxes.seen[0].text, warning);
        else
            QVERIFY2(boxes.seen[0].text.startsWith(warning), qPrintable(boxes.seen[0].text));
        QVERIFY(!w.check_flag_result);
        QCOMPARE(table(w)->isSortingEnabled(), sorting);
        // Clearing the table removes the rows, so in that case there are no earlier cells left to
        // compare.
        if (setup != "emptytable") {
            QCOMPARE(column_texts(w, 2), before);
            QCOMPARE(cell(w, 0, 4), QStringLiteral("status"));
        }
    }

    void sorting_restored_after_preview_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<QStringList>("new_names");
        // Sorted by a column the preview writes, the rows stay where they are and the sort
        // indicator goes: the numbering follows the order on screen.
        QTest::newRow("by new name") << 2 << Qt::AscendingOrder << QStringList{"a", "b", "c"}
                                     << QStringList{"a.txt", "0.txt", "c.txt"};
        // The preview writes nothing the rows are sorted by: they keep their order.
        QTest::newRow("by name, descending")
            << 1 << Qt::DescendingOrder << QStringList{"c", "b", "a"} << QStringList{"c.txt", "0.txt", "a.txt"};
        // All three extensions are equal, so the sort has nothing to separate the rows by and they
        // must keep the order a, b, c.
        QTest::newRow("by extension") << 3 << Qt::AscendingOrder << QStringList{"a", "b", "c"}
                                      << QStringList{"a.txt", "0.txt", "c.txt"};
    }

    // Writing cells into a table that sorts itself can move rows in the middle of the run. With
    // the rule b → 0 and the table sorted by new name, 0.txt would jump above a.txt; the expected
    // lists demand that the row of b stays second.
    void sorting_restored_after_preview()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, stems);
        QFETCH(QStringList, new_names);
        Fixture fx;
        fx.file("b.txt");
        fx.file("a.txt");
        fx.file("c.txt");
        BatchRenameTool w;
        load(w, fx.path());
        table(w)->sortByColumn(column, order);
        widget<QLineEdit>(w, "edit_Find")->setText("b");
        widget<QLineEdit>(w, "edit_Replace")->setText("0");
        press(w, "btn_Preview");
        QVERIFY(table(w)->isSortingEnabled());
        // -1 means that no header section carries the sort arrow. After a sort by column 2 the
        // rows no longer follow that column, so an arrow there would be untrue.
        QCOMPARE(table(w)->horizontalHeader()->sortIndicatorSection(), column == 2 ? -1 : column);
        QCOMPARE(column_texts(w, 2), new_names);
        QCOMPARE(column_texts(w, 1), stems);

        // The preview must put back the state it found. Always switching sorting on at the end
        // would pass the checks above and fail here.
        table(w)->setSortingEnabled(false);
        press(w, "btn_Preview");
        QVERIFY(!table(w)->isSortingEnabled());
    }

    void regex_help_from_context_menu()
    {
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *regex = widget<QCheckBox>(w, "chkRegex");
        // sendEvent delivers the event at once and returns when the handler is done, which
        // includes the time the menu and the help box are open. The answers therefore have to be
        // queued before this is called, and the event may live on the stack.
        const auto right_click = [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), regex->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(regex, &event);
        };
        {
            ModalAnswerer boxes;
            // Answers are used in order: the first picks the menu entry, the second closes the
            // help box that the entry opens.
            boxes.answer("menu:正则表达式帮助");
            boxes.answer("Ok");
            right_click();
            QCOMPARE(boxes.seen.size(), 2);
            QCOMPARE(boxes.seen[0].kind, QStringLiteral("menu"));
            QCOMPARE(boxes.seen[0].text, QStringLiteral("正则表达式帮助"));
            QCOMPARE(boxes.seen[1].title, QStringLiteral("正则表达式帮助"));
            const QStringList lines = boxes.seen[1].text.split(u'\n');
            QCOMPARE(lines.size(), 33);
            QCOMPARE(lines[17], QStringLiteral("• 查找：(\\d{4})(\\d{2})(\\d{2})  替换：$1-$2-$3"));
            QCOMPARE(lines[18], QStringLiteral("  将20231210转为2023-12-10"));
            QCOMPARE(lines[32], QStringLiteral("提示：使用$1, $2等引用分组内容"));
            // Asking for help must not switch regex mode on or off.
            QVERIFY(!regex->isChecked());
        }
        {
            ModalAnswerer boxes;
            boxes.answer("menu:escape");
            right_click();
            // Leaving the menu with Escape opens nothing further, so the menu is the one thing
            // seen.
            QCOMPARE(boxes.seen.size(), 1);
        }
    }

    // The Chinese conversions join the five choices of the "转换" page: one group, none chosen at
    // start, each giving its conversion; a dictionary that cannot be opened keeps every name and
    // the status bar says why.
    void chinese_conversion_choices()
    {
        Fixture fx;
        fx.file(QStringLiteral("頭髮與發展.txt"));
        fx.file(QStringLiteral("第十二集.mkv"));
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabConvert");
        const std::pair<const char *, const char *> buttons[] = {{"raBtn_pinyin_initials", "汉字转拼音首字母"},
                                                                 {"raBtn_t2s", "繁体转简体"},
                                                                 {"raBtn_s2t", "简体转繁体"},
                                                                 {"raBtn_fullwidth", "全角转半角"},
                                                                 {"raBtn_cn_numerals", "中文数字转阿拉伯数字"}};
        for (const auto &[name, text] : buttons) {
            auto *button = widget<QRadioButton>(w, name);
            QCOMPARE(button->text(), QString::fromUtf8(text));
            QVERIFY(!button->isChecked());
            QVERIFY(!button->toolTip().isEmpty());
        }
        for (const char *name : {"raBtn_lower", "raBtn_upper", "raBtn_initial", "raBtn_zh_en", "raBtn_zh_en_Fl"})
            QVERIFY(!widget<QRadioButton>(w, name)->isChecked());
        widget<QRadioButton>(w, "raBtn_zh_en")->setChecked(true);
        widget<QRadioButton>(w, "raBtn_t2s")->setChecked(true);
        QVERIFY(!widget<QRadioButton>(w, "raBtn_zh_en")->isChecked()); // one group
        QCOMPARE(std::get<ConvertParams>(w.get_rename_mode().params).convert_type, QStringLiteral("t2s"));
        press(w, "btn_Preview");
        // 髮 and 發 are different traditional characters that both become 发, so this name exercises
        // both. The rows are in table order, with the file created second on top.
        QCOMPARE(column_texts(w, 2), (QStringList{"第十二集.mkv", "头发与发展.txt"}));
        widget<QRadioButton>(w, "raBtn_cn_numerals")->setChecked(true);
        press(w, "btn_Preview");
        // Each preview starts from the original name, not from the previous result: the
        // traditional name is back unchanged, while 十二 becomes 12.
        QCOMPARE(column_texts(w, 2), (QStringList{"第12集.mkv", "頭髮與發展.txt"}));

        QTemporaryDir empty;
        // The folder is set through a free function, so the setting outlives this window. The
        // temporary folder is empty, so there is no t2s.json to open.
        chinese_conversion::testing::set_dictionary_folder(empty.path());
        widget<QRadioButton>(w, "raBtn_t2s")->setChecked(true);
        ConsoleCapture console;
        press(w, "btn_Preview");
        // Called before any check, because a failing QCOMPARE returns from the slot at once and
        // would skip this line, leaving the empty folder in place for the slots that follow.
        chinese_conversion::testing::set_dictionary_folder(QString());
        QCOMPARE(column_texts(w, 2), (QStringList{"第十二集.mkv", "頭髮與發展.txt"}));
        // Said in Chinese: OpenCC's own English goes to the run log only.
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("2 个文件名的规则出错，保持原名。繁简转换词典无法使用：%1（找不到或无法读取配置文件）")
                     .arg(empty.path() + "/t2s.json"));
        // Both files fail for the same reason, yet the reason is printed once and not per file.
        QCOMPARE(console.lines.filter(QStringLiteral("繁简转换词典无法使用")).size(), 1);
    }

    // The button is pressed on a rule page and on an information page, where a preview would warn.
    // It must open no box and write no new name in either place.
    void test_button_changes_nothing()
    {
        Fixture fx;
        BatchRenameTool w;
        open(w, fx);
        const QStringList before = column_texts(w, 2);
        ModalAnswerer boxes;
        press(w, "btn_Test");
        show_tab(w, "tabAI");
        // Started after the page change, so the single DEBUG message counted below belongs to the
        // second press.
        LogCapture log;
        press(w, "btn_Test");
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(column_texts(w, 2), before);
        QCOMPARE(log.messages("DEBUG").size(), 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below it
// because a class with Q_OBJECT defined in a .cpp file needs its generated code compiled in the
// same file.
QTEST_MAIN(TestPreview)
#include "test_preview.moc"
