// The main window: start state, the folder listing, the row ticks and the extension filter.
#include "file_system.h"
#include "startup.h"
#include "test_support.h"
#include "window_geometry.h"
#include "window_support.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <vector>

#if !defined(Q_OS_WIN)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

class TestWindow : public QObject {
    Q_OBJECT

    // Sub, .hidden, a.txt, b.TXT, noext, x.tar.gz
    void make_standard(Fixture &fx)
    {
        fx.folder("Sub");
        fx.file(".hidden");
        fx.file("a.txt");
        fx.file("b.TXT");
        fx.file("noext");
        fx.file("x.tar.gz");
    }

private Q_SLOTS:
    void start_state()
    {
        BatchRenameTool w;
        QCOMPARE(w.windowTitle(), QStringLiteral("文件批量重命名"));
        QCOMPARE(w.size(), QSize(939, 793));
        auto *tabs = widget<QTabWidget>(w, "tabWidget");
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabReplace"));
        QCOMPARE(w.tab_current_widget, tabs->currentWidget());
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles.append(tabs->tabText(i));
        QCOMPARE(titles,
                 (QStringList{"序号", "替换", "添加", "删除", "转换", "扩展名", "名单", "其它处理", "关于软件"}));
        QCOMPARE(widget<QLineEdit>(w, "folder_path")->text(), QDir::toNativeSeparators(QDir::currentPath()));
        QCOMPARE(w.select_folder_path, widget<QLineEdit>(w, "folder_path")->text());
        QCOMPARE(table(w)->rowCount(), 0);
        QCOMPARE(table(w)->columnCount(), 8);
        QVERIFY(widget<QCheckBox>(w, "check_all_files")->isChecked());
        QVERIFY(!widget<QCheckBox>(w, "check_foldername")->isChecked());
        QCOMPARE(widget<QComboBox>(w, "cob_filter_ext")->count(), 0);
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
        QVERIFY(!w.check_flag_result);
        QVERIFY(w.all_files_flag);
        QVERIFY(!w.folder_rename_flag);
        QVERIFY(table(w)->isSortingEnabled());
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers.append(table(w)->horizontalHeaderItem(c)->text());
        QCOMPARE(headers, (QStringList{"🟥", "原文件名", "新文件名", "扩展名", "状态", "文件路径", "最后修改时间",
                                       "文件创建时间"}));
        const int widths[] = {10, 240, 280, 80, 120, 260, 160, 160};
        // The header's minimum section size (24) holds column 0 above the 10 pixels asked for.
        for (int c = 0; c < 8; ++c)
            QCOMPARE(table(w)->columnWidth(c), std::max(widths[c], table(w)->horizontalHeader()->minimumSectionSize()));
    }

    void construction_runs_no_handler_and_refresh_lists_the_working_directory()
    {
        Fixture fx;
        fx.file("here.txt");
        const QString before = QDir::currentPath();
        QDir::setCurrent(fx.path());
        ConsoleCapture console;
        BatchRenameTool w;
        QVERIFY(console.lines.isEmpty());
        QTest::mouseClick(widget<QPushButton>(w, "btn_Refresh"), Qt::LeftButton);
        QDir::setCurrent(before);
        QCOMPARE(column_texts(w, 1), QStringList{"here"});
        QCOMPARE(console.lines.last(), QStringLiteral("已加载 1 个文件和文件夹到列表，包含选择框"));
    }

#if !defined(Q_OS_WIN)
    void working_directory_that_is_not_utf8_lists()
    {
        Fixture fx;
        const QByteArray odd = QFile::encodeName(fx.path()) + "/\xd5\xd5\xc6\xac"; // 照片 in GBK
        QVERIFY(::mkdir(odd.constData(), 0755) == 0);
        QVERIFY(::close(::open((odd + "/a.txt").constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        const QString before = QDir::currentPath();
        QVERIFY(::chdir(odd.constData()) == 0);
        BatchRenameTool w;
        QTest::mouseClick(widget<QPushButton>(w, "btn_Refresh"), Qt::LeftButton);
        QDir::setCurrent(before);
        QCOMPARE(column_texts(w, 1), QStringList{"a"});
        QCOMPARE(file_system::encode_name(cell(w, 0, 5)), std::optional<QByteArray>(odd));
        QVERIFY(widget<QLineEdit>(w, "folder_path")->text().endsWith(QStringLiteral("\uFFFD\uFFFDƬ")));
        ::unlink((odd + "/a.txt").constData()); // Qt cannot name them to clean up
        ::rmdir(odd.constData());
    }
#endif

    void listing_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<QStringList>("exts");
        QTest::newRow("with folders") << true << QStringList{"Sub", ".hidden", "a", "b", "noext", "x.tar"}
                                      << QStringList{"", "", ".txt", ".TXT", "", ".gz"};
        QTest::newRow("files only") << false << QStringList{".hidden", "a", "b", "noext", "x.tar"}
                                    << QStringList{"", ".txt", ".TXT", "", ".gz"};
    }
    void listing()
    {
        QFETCH(bool, folders);
        QFETCH(QStringList, stems);
        QFETCH(QStringList, exts);
        Fixture fx;
        make_standard(fx);
        BatchRenameTool w;
        if (folders)
            widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        ConsoleCapture console;
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), stems);
        QCOMPARE(column_texts(w, 3), exts);
        QCOMPARE(column_texts(w, 5), QStringList(stems.size(), fx.path()));
        QCOMPARE(column_texts(w, 2), QStringList(stems.size(), QString()));
        QCOMPARE(ticks(w), QList<bool>(stems.size(), true));
        for (int row = 0; row < stems.size(); ++row) {
            QVERIFY(!table(w)->item(row, 1)->icon().isNull());
            QVERIFY(QDateTime::fromString(cell(w, row, 6), "yyyy-MM-dd HH:mm:ss").isValid());
            QCOMPARE(table(w)->item(row, 6)->textAlignment(), int(Qt::AlignCenter));
            QCOMPARE(table(w)->item(row, 3)->textAlignment(), int(Qt::AlignCenter));
            QVERIFY(table(w)->item(row, 7)->textAlignment() != int(Qt::AlignCenter));
            const QString created = cell(w, row, 7);
            QVERIFY(created == QStringLiteral("未知") ||
                    QDateTime::fromString(created, "yyyy-MM-dd HH:mm:ss").isValid());
        }
        QCOMPARE(combo_items(widget<QComboBox>(w, "cob_filter_ext")), (QStringList{"全选", ".TXT", ".gz", ".txt"}));
        QCOMPARE(widget<QComboBox>(w, "cob_filter_ext")->currentText(), QStringLiteral("全选"));
        QVERIFY(widget<QCheckBox>(w, "check_all_files")->isChecked());
        QCOMPARE(console.lines.last(), QStringLiteral("已加载 %1 个文件和文件夹到列表，包含选择框").arg(stems.size()));
        QVERIFY(console.lines.contains(QStringLiteral("全选")));
    }

    void empty_folder_and_dotted_folder()
    {
        Fixture fx;
        BatchRenameTool w;
        ConsoleCapture console;
        load(w, fx.path());
        QCOMPARE(table(w)->rowCount(), 0);
        QCOMPARE(combo_items(widget<QComboBox>(w, "cob_filter_ext")), QStringList{"全选"});
        QVERIFY(widget<QCheckBox>(w, "check_all_files")->isChecked());
        QCOMPARE(console.lines.last(), QStringLiteral("已加载 0 个文件和文件夹到列表，包含选择框"));

        fx.folder("old.data");
        fx.file("Z.txt");
        fx.file("a.");
        widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{"old.data", "Z", "a"}));
        QCOMPARE(column_texts(w, 3), (QStringList{"", ".txt", "."}));
    }

    void folder_box_echo_and_next_load()
    {
        Fixture fx;
        make_standard(fx);
        BatchRenameTool w;
        load(w, fx.path());
        ConsoleCapture console;
        widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        QCOMPARE(console.lines, QStringList{"folder_rename_flag: True"});
        QCOMPARE(table(w)->rowCount(), 5); // not listed again until the next load
        load(w, fx.path());
        QCOMPARE(cell(w, 0, 1), QStringLiteral("Sub"));
        widget<QCheckBox>(w, "check_foldername")->setChecked(false);
        QCOMPARE(console.lines.mid(console.lines.size() - 1), QStringList{"folder_rename_flag: False"});
    }

    void filter_ticks_one_extension()
    {
        Fixture fx;
        fx.folder("dir");
        fx.file("p.jpg");
        fx.file("q.JPG");
        fx.file("r.png");
        fx.file("plain");
        BatchRenameTool w;
        widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        load(w, fx.path());
        auto *filter = widget<QComboBox>(w, "cob_filter_ext");
        QCOMPARE(combo_items(filter), (QStringList{"全选", ".JPG", ".jpg", ".png"}));
        ConsoleCapture console;
        filter->setCurrentText(".jpg");
        QCOMPARE(column_texts(w, 1), (QStringList{"dir", "p", "plain", "q", "r"}));
        QCOMPARE(ticks(w), (QList<bool>{false, true, false, false, false}));
        QVERIFY(!widget<QCheckBox>(w, "check_all_files")->isChecked());
        QVERIFY(!w.all_files_flag);
        QCOMPARE(console.lines, QStringList{".jpg"});

        // The select-all box ticks every row while the filter keeps its entry.
        widget<QCheckBox>(w, "check_all_files")->setChecked(true);
        QCOMPARE(ticks(w), QList<bool>(5, true));
        QCOMPARE(filter->currentText(), QStringLiteral(".jpg"));
        filter->setCurrentText(".jpg"); // same entry: nothing happens
        QCOMPARE(ticks(w), QList<bool>(5, true));
        filter->setCurrentText(".png");
        QCOMPARE(ticks(w), (QList<bool>{false, false, false, false, true}));
        filter->setCurrentText("全选");
        QCOMPARE(ticks(w), QList<bool>(5, true));
        QVERIFY(widget<QCheckBox>(w, "check_all_files")->isChecked());

        // Unticking the select-all box unticks every row.
        widget<QCheckBox>(w, "check_all_files")->setChecked(false);
        QCOMPARE(ticks(w), QList<bool>(5, false));

        // A refresh forgets the chosen extension and ticks everything.
        filter->setCurrentText(".png");
        load(w, fx.path());
        QCOMPARE(ticks(w), QList<bool>(5, true));
        QCOMPARE(filter->currentText(), QStringLiteral("全选"));
    }

    // The tick paths on a table large enough that a cost growing with the square of the rows
    // would show: the end states of unticking "全选", choosing an extension, ticking "全选" again,
    // sorting, and "清空".
    void tick_paths_on_20000_rows()
    {
        constexpr int count = 20'000;
        Fixture fx;
        for (int i = 0; i < count; ++i)
            fx.file(QStringLiteral("f%1.%2").arg(i, 5, 10, QChar(u'0')).arg(i % 4 == 0 ? "jpg" : "txt"));
        BatchRenameTool w;
        load(w, fx.path());
        QCOMPARE(ticks(w), QList<bool>(count, true));
        // What keeps ticking linear: every box in a small group of its own (a box without one
        // asks every sibling, all the other boxes, when it is unticked).
        for (int row = 0; row < count; ++row) {
            const QButtonGroup *group = tick(w, row)->group();
            QVERIFY(group && !group->exclusive() && group->buttons().size() <= 64);
        }
        auto *all = widget<QCheckBox>(w, "check_all_files");
        all->setChecked(false);
        QCOMPARE(ticks(w), QList<bool>(count, false));
        auto *filter = widget<QComboBox>(w, "cob_filter_ext");
        filter->setCurrentText(".jpg");
        QList<bool> jpg;
        for (int i = 0; i < count; ++i)
            jpg.append(i % 4 == 0);
        QCOMPARE(ticks(w), jpg);
        all->setChecked(true);
        QCOMPARE(ticks(w), QList<bool>(count, true));
        filter->setCurrentText(".txt");
        table(w)->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(cell(w, 0, 1), QStringLiteral("f19999"));
        QCOMPARE(ticks(w).count(true), count - count / 4);
        QVERIFY(!all->isChecked());
        // After the sort each row's own box follows the filter.
        filter->setCurrentText(".jpg");
        QList<bool> jpg_rows;
        for (int row = 0; row < count; ++row)
            jpg_rows.append(cell(w, row, 3) == QStringLiteral(".jpg"));
        QCOMPARE(ticks(w), jpg_rows);
        QCOMPARE(jpg_rows.count(true), count / 4);
        all->setChecked(true);
        QCOMPARE(ticks(w), QList<bool>(count, true));
        all->setChecked(false);
        QCOMPARE(ticks(w), QList<bool>(count, false));
        QTest::mouseClick(widget<QPushButton>(w, "btn_Clear"), Qt::LeftButton);
        QCOMPARE(table(w)->rowCount(), 0);
        QVERIFY(w.findChildren<QCheckBox *>().size() < 20);
    }

    void dot_extension_matches_entries_without_extension()
    {
        Fixture fx;
        fx.folder("dir");
        fx.file("a.");
        fx.file("plain");
        fx.file("b.txt");
        BatchRenameTool w;
        widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        load(w, fx.path());
        widget<QComboBox>(w, "cob_filter_ext")->setCurrentText(".");
        QCOMPARE(column_texts(w, 1), (QStringList{"dir", "a", "b", "plain"}));
        QCOMPARE(ticks(w), (QList<bool>{true, true, false, true}));
    }

    void clear_empties_the_table()
    {
        Fixture fx;
        make_standard(fx);
        BatchRenameTool w;
        load(w, fx.path());
        ConsoleCapture console;
        QTest::mouseClick(widget<QPushButton>(w, "btn_Clear"), Qt::LeftButton);
        QCOMPARE(table(w)->rowCount(), 0);
        QCOMPARE(widget<QComboBox>(w, "cob_filter_ext")->count(), 0);
        QVERIFY(!widget<QCheckBox>(w, "check_all_files")->isChecked());
        QVERIFY(!w.all_files_flag);
        QCOMPARE(console.lines, QStringList{QString()});
        const int widths[] = {10, 240, 280, 80, 120, 260, 160, 160};
        // The header's minimum section size (24) holds column 0 above the 10 pixels asked for.
        for (int c = 0; c < 8; ++c)
            QCOMPARE(table(w)->columnWidth(c), std::max(widths[c], table(w)->horizontalHeader()->minimumSectionSize()));
        QCOMPARE(w.select_folder_path, fx.path());
        // A refresh lists the same folder again, all ticked.
        load(w, fx.path());
        QCOMPARE(table(w)->rowCount(), 5);
        QCOMPARE(ticks(w), QList<bool>(5, true));

        // Clearing a table that was never loaded echoes nothing and keeps the select-all box.
        BatchRenameTool fresh;
        ConsoleCapture quiet;
        QTest::mouseClick(widget<QPushButton>(fresh, "btn_Clear"), Qt::LeftButton);
        QVERIFY(quiet.lines.isEmpty());
        QVERIFY(widget<QCheckBox>(fresh, "check_all_files")->isChecked());
    }

    void unlistable_folder_keeps_the_table()
    {
        Fixture fx;
        make_standard(fx);
        BatchRenameTool w;
        load(w, fx.path());
        widget<QComboBox>(w, "cob_filter_ext")->setCurrentText(".gz");
        const QList<bool> before = ticks(w);
        ConsoleCapture console;
        LogCapture log;
        load(w, fx.path() + "/missing");
        QCOMPARE(table(w)->rowCount(), 5);
        QCOMPARE(ticks(w), before);
        QCOMPARE(widget<QComboBox>(w, "cob_filter_ext")->currentText(), QStringLiteral(".gz"));
        QCOMPARE(console.lines.size(), 1);
        QVERIFY(console.lines[0].startsWith(QStringLiteral("获取文件和文件夹列表失败：")));
        // The system's own text for the missing folder, as listing it again gives it.
        const std::optional<file_system::Failure> missing = file_system::list_names(fx.path() + "/missing").failure;
        QCOMPARE(kind_of(missing), QStringLiteral("missing"));
        QCOMPARE(console.lines[0], QStringLiteral("获取文件和文件夹列表失败：") + missing->text);
        QCOMPARE(log.messages("ERROR"), console.lines);
    }

    void columns_sized_from_the_sorted_rows()
    {
        // Qt sizes a column from at most 1,000 rows: the long name, last in the listing's order,
        // is the first row once the table is sorted by stem in descending order.
        Fixture fx;
        for (int i = 0; i < 1100; ++i)
            fx.file(QStringLiteral("a%1.txt").arg(i, 4, 10, QChar(u'0')));
        const QString long_stem = QStringLiteral("z") + QString(50, u'w');
        fx.file(long_stem + ".txt");
        BatchRenameTool w;
        w.resize(2400, 800); // a third of the table's width holds the long name
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, fx.path());
        table(w)->sortByColumn(1, Qt::DescendingOrder);
        QTest::mouseClick(widget<QPushButton>(w, "btn_Refresh"), Qt::LeftButton);
        QCOMPARE(cell(w, 0, 1), long_stem);
        QVERIFY(table(w)->columnWidth(1) > table(w)->fontMetrics().horizontalAdvance(long_stem));
    }

    // A long name or message never pushes the other columns out of view: a column the program
    // sizes takes at most a third of the table's width, and a cut text shows as the tooltip.
    void long_texts_keep_the_columns_in_view()
    {
        Fixture fx;
        const QString long_stem = QString(200, u'n');
        fx.file(long_stem + ".txt");
        fx.file("b.txt");
        BatchRenameTool w;
        w.resize(1200, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, fx.path());
        const int cap = table(w)->viewport()->width() / 3;
        QVERIFY2(table(w)->columnWidth(1) <= std::max(cap, 240), qPrintable(QString::number(table(w)->columnWidth(1))));
        // Tooltip: the cut cell shows its whole text, a cell that fits shows none.
        table(w)->scrollToTop();
        const QRect cut = table(w)->visualRect(table(w)->model()->index(1, 1));
        QVERIFY(cut.isValid());
        QHelpEvent over_cut(QEvent::ToolTip, cut.center(), table(w)->viewport()->mapToGlobal(cut.center()));
        QApplication::sendEvent(table(w)->viewport(), &over_cut);
        QTRY_COMPARE(QToolTip::text(), long_stem);
        QToolTip::hideText();
        const QRect fits = table(w)->visualRect(table(w)->model()->index(0, 1));
        QHelpEvent over_fit(QEvent::ToolTip, fits.center(), table(w)->viewport()->mapToGlobal(fits.center()));
        QApplication::sendEvent(table(w)->viewport(), &over_fit);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Failures the console alone would show are said in the status bar too.
    void status_bar_tells_what_the_console_says()
    {
        Fixture fx;
        fx.file("a.txt");
        BatchRenameTool w;
        load(w, fx.path());
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
        ConsoleCapture console;
        load(w, fx.path() + "/missing");
        QVERIFY2(w.statusBar()->currentMessage().startsWith(QStringLiteral("获取文件和文件夹列表失败：")),
                 qPrintable(w.statusBar()->currentMessage()));
        QCOMPARE(table(w)->rowCount(), 1);
        load(w, fx.path());
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
        // A template fault keeps every stem.
        widget<QTabWidget>(w, "tabWidget")->setCurrentWidget(widget<QWidget>(w, "tabReplace"));
        widget<QLineEdit>(w, "edit_Find")->setText("(a)");
        widget<QLineEdit>(w, "edit_Replace")->setText("\\2");
        widget<QCheckBox>(w, "chkRegex")->setChecked(true);
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(cell(w, 0, 2), QStringLiteral("a.txt"));
        const QString message = w.statusBar()->currentMessage();
        QVERIFY2(message.startsWith(QStringLiteral("1 个文件名的规则出错，保持原名。正则表达式错误: ")),
                 qPrintable(message));
        widget<QLineEdit>(w, "edit_Replace")->setText("b");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
    }

    // Tab moves from the table to the next control instead of walking its cells; the arrow
    // keys still move inside it; F5 refreshes.
    void keyboard_leaves_the_table()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        BatchRenameTool w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        load(w, fx.path());
        table(w)->setFocus();
        table(w)->setCurrentCell(0, 1);
        QTest::keyClick(table(w), Qt::Key_Down);
        QCOMPARE(table(w)->currentRow(), 1);
        QTest::keyClick(table(w), Qt::Key_Tab);
        QVERIFY(!table(w)->hasFocus());
        fx.file("c.txt");
        QTest::keyClick(w.windowHandle(), Qt::Key_F5);
        QTRY_COMPARE(table(w)->rowCount(), 3); // a button's shortcut clicks it a moment later
    }

    // The first window keeps its size where the screen holds it with its frame; else it takes
    // what the screen's available area holds, centred in it.
    void first_window_geometry_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1040) << QRect(0, 0, 939, 793);
        QTest::newRow("1366 × 768 with a task bar") << QRect(0, 0, 1366, 728) << QRect(213, 32, 939, 688);
        QTest::newRow("full HD at 200 %") << QRect(0, 0, 960, 500) << QRect(10, 32, 939, 460);
        QTest::newRow("narrow and low, beside a bar") << QRect(100, 0, 800, 400) << QRect(108, 32, 784, 360);
    }
    void first_window_geometry()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, geometry);
        QCOMPARE(::first_window_geometry(QSize(939, 793), available, QMargins(8, 32, 8, 8)), geometry);
    }

    // A screen reader reads every input and the table by a name, each tick box in view by its
    // row's entry with its ticked state, the tick column's header as "选择"; descriptions are plain
    // text. At start, the first field of the page shown has the focus.
    void accessible_names_and_focus()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("照片.jpg");
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(QApplication::focusWidget(), widget<QWidget>(w, "edit_Find"));
        for (const char *name :
             {"comboFormat", "spinStart", "spinIncrement", "spinDigits", "spinEnd", "edit_Find", "edit_Replace",
              "combo_add", "Add_text", "spin_pos", "delete_text", "spin_start_pos", "spin_del_count", "spin_start_pos2",
              "spin_end_pos2", "lineEdit", "folder_path", "cob_filter_ext", "tableFileList"}) {
            QAccessibleInterface *field = QAccessible::queryAccessibleInterface(widget<QWidget>(w, name));
            QVERIFY2(field && !field->text(QAccessible::Name).isEmpty(), name);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(widget<QWidget>(w, "edit_Find"))->text(QAccessible::Name),
                 QStringLiteral("查找"));
        const QString description =
            QAccessible::queryAccessibleInterface(widget<QWidget>(w, "spin_pos"))->text(QAccessible::Description);
        QVERIFY2(!description.isEmpty() && !description.contains(u'<'), qPrintable(description));
        QCOMPARE(table(w)->model()->headerData(0, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("选择"));
        load(w, fx.path());
        tick(w, 1)->setChecked(false);
        QCoreApplication::processEvents();
        QAccessibleInterface *first = QAccessible::queryAccessibleInterface(tick(w, 0));
        QAccessibleInterface *second = QAccessible::queryAccessibleInterface(tick(w, 1));
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("a.txt"));
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("照片.jpg"));
        QVERIFY(first->state().checkable && first->state().checked);
        QVERIFY(second->state().checkable && !second->state().checked);
        // After a sort each box is read by its own row.
        table(w)->sortByColumn(1, Qt::DescendingOrder);
        QCoreApplication::processEvents();
        QCOMPARE(QAccessible::queryAccessibleInterface(tick(w, 0))->text(QAccessible::Name),
                 QStringLiteral("照片.jpg"));
    }

    // Read through the table, as a screen reader's table navigation reads it, each cell of the
    // tick column is checkable, checked as its row's box and named after its row's entry; one
    // Space on it toggles the box; a marked new name's reason is the cell's description.
    void tick_cells_and_marks_heard_through_the_table()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        fx.file("照片.jpg");
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, fx.path());
        tick(w, 1)->setChecked(false);
        QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(table(w))->tableInterface();
        QVERIFY(cells);
        const auto cell_at = [&](int row, int column) { return cells->cellAt(row, column); };
        QCOMPARE(cell_at(0, 0)->text(QAccessible::Name), QStringLiteral("a.txt"));
        QCOMPARE(cell_at(2, 0)->text(QAccessible::Name), QStringLiteral("照片.jpg"));
        QVERIFY(cell_at(0, 0)->state().checkable && cell_at(0, 0)->state().checked);
        QVERIFY(cell_at(1, 0)->state().checkable && !cell_at(1, 0)->state().checked);
        // One Space on a tick cell toggles its row's box; the table keeps the focus.
        table(w)->setFocus();
        table(w)->setCurrentCell(1, 0);
        QTest::keyClick(table(w), Qt::Key_Space);
        QVERIFY(tick(w, 1)->isChecked());
        QVERIFY(cell_at(1, 0)->state().checked);
        QCOMPARE(QApplication::focusWidget(), table(w));
        QTest::keyClick(table(w), Qt::Key_Space);
        QVERIFY(!tick(w, 1)->isChecked());
        // A new name held by an entry the run leaves: its reason reaches the screen reader.
        show_tab(w, "tabReplace");
        widget<QLineEdit>(w, "edit_Find")->setText("a");
        widget<QLineEdit>(w, "edit_Replace")->setText("b");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(cell_at(0, 2)->text(QAccessible::Description), QStringLiteral("文件夹中已有名为“b.txt”的条目"));
        QVERIFY(cell_at(2, 2)->text(QAccessible::Description).isEmpty());
    }

    // The "关于软件" page shows every line of its text, and "帮助" lies over none of them, in the
    // font at hand; the format box takes a format of thirty characters whole.
    void about_page_and_format_box()
    {
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        widget<QTabWidget>(w, "tabWidget")->setCurrentWidget(widget<QWidget>(w, "tabAbout"));
        auto *text = widget<QTextEdit>(w, "textEdit");
        auto *help = widget<QPushButton>(w, "btn_help");
        QVERIFY(text->document()->size().height() <= text->viewport()->height() + 1);
        QVERIFY(text->verticalScrollBar()->maximum() == 0);
        const QRect help_on_text(text->viewport()->mapFrom(help->parentWidget(), help->pos()), help->size());
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            const QRectF rect = text->document()->documentLayout()->blockBoundingRect(block);
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                const QRectF on_text(rect.left() + line.x(), rect.top() + line.y(), line.naturalTextWidth(),
                                     line.height());
                QVERIFY2(!help_on_text.intersects(on_text.toAlignedRect()), qPrintable(block.text()));
            }
        }
        auto *format = widget<QComboBox>(w, "comboFormat");
        QVERIFY(format->width() >=
                format->fontMetrics().horizontalAdvance(QStringLiteral("{拍摄时间:yyyyMMdd_HHmmss}_{#}")));
    }

    // The program reads what QApplication left of its command line, in full characters: Qt's own
    // options (-platform offscreen, -style, -reverse) are not paths.
    void arguments_left_by_qt_data()
    {
        QTest::addColumn<QStringList>("all");
        QTest::addColumn<QList<int>>("left"); // indices into `all` of what QApplication left
        QTest::addColumn<QStringList>("expected");
        const QString exe = QStringLiteral("C:\\Program Files\\batch-rename\\batch-rename.exe");
        QTest::newRow("a folder") << QStringList{exe, "C:\\某个 文件夹"} << QList<int>{0, 1}
                                  << QStringList{exe, "C:\\某个 文件夹"};
        QTest::newRow("-platform taken") << QStringList{exe, "-platform", "offscreen", "C:\\照片"} << QList<int>{0, 3}
                                         << QStringList{exe, "C:\\照片"};
        QTest::newRow("-style and -reverse taken")
            << QStringList{exe, "-style", "fusion", "-reverse"} << QList<int>{0} << QStringList{exe};
        QTest::newRow("counts that do not match") << QStringList{exe, "a"} << QList<int>{0} << QStringList{exe, "a"};
    }
    void arguments_left_by_qt()
    {
        QFETCH(QStringList, all);
        QFETCH(QList<int>, left);
        QFETCH(QStringList, expected);
        std::vector<QByteArray> storage;
        for (const QString &argument : std::as_const(all))
            storage.push_back(argument.toLocal8Bit());
        std::vector<char *> given;
        for (QByteArray &bytes : storage)
            given.push_back(bytes.data());
        if (QTest::currentDataTag() == QByteArray("counts that do not match"))
            given.pop_back();
        std::vector<char *> after;
        for (int i : std::as_const(left))
            after.push_back(given[std::size_t(i)]);
        QCOMPARE(::arguments_left(all, given, after.data(), int(after.size())), expected);
    }

    // The Windows program draws with Qt's DirectWrite font engine unless the user chose a
    // platform on the command line (either spelling) or in the environment.
    void default_platform_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("in_environment");
        QTest::addColumn<QByteArray>("platform");
        const QByteArray direct_write = "windows:fontengine=directwrite";
        QTest::newRow("plain start") << QByteArrayList{"batch-rename.exe"} << false << direct_write;
        QTest::newRow("a folder") << QByteArrayList{"batch-rename.exe", "C:\\fotos"} << false << direct_write;
        QTest::newRow("-platform") << QByteArrayList{"batch-rename.exe", "-platform", "offscreen"} << false
                                   << QByteArray();
        QTest::newRow("--platform") << QByteArrayList{"batch-rename.exe", "--platform", "windows:fontengine=gdi"}
                                    << false << QByteArray();
        QTest::newRow("environment") << QByteArrayList{"batch-rename.exe"} << true << QByteArray();
        QTest::newRow("a folder named -platform")
            << QByteArrayList{"batch-rename.exe", "-platform.d"} << false << direct_write;
    }
    void default_platform()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(bool, in_environment);
        QFETCH(QByteArray, platform);
        std::vector<const char *> argv;
        for (const QByteArray &argument : std::as_const(arguments))
            argv.push_back(argument.constData());
        QCOMPARE(::default_platform(int(argv.size()), argv.data(), in_environment), platform);
    }

    // A path named on the command line opens as a folder chosen with "文件夹"; a file opens its
    // folder; a path that cannot be opened warns once and leaves the window as it was.
    void command_line_path_opens_its_folder()
    {
        Fixture fx;
        fx.file("a.jpg");
        fx.file("b.txt");
        for (const QString &path : {fx.path(), fx.path() + "/b.txt"}) {
            BatchRenameTool w;
            ConsoleCapture console;
            w.open_command_line_path(path);
            // Shown with the platform's separators (backslashes on Windows).
            const QString shown = QDir::toNativeSeparators(fx.path());
            QCOMPARE(w.select_folder_path, shown);
            QCOMPARE(widget<QLineEdit>(w, "folder_path")->text(), shown);
            QCOMPARE(cell(w, 0, 5), shown);
            QCOMPARE(column_texts(w, 1), (QStringList{"a", "b"}));
            QCOMPARE(ticks(w), (QList<bool>{true, true}));
            QCOMPARE(combo_items(widget<QComboBox>(w, "cob_filter_ext")), (QStringList{"全选", ".jpg", ".txt"}));
            QCOMPARE(console.lines.first(), QStringLiteral("已选择文件夹：") + shown);
        }
        BatchRenameTool w;
        const QString before = w.select_folder_path;
        ModalAnswerer boxes;
        boxes.answer("Ok");
        w.open_command_line_path(fx.path() + "/missing");
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].title, QStringLiteral("警告"));
        QVERIFY(boxes.seen[0].text.contains(QStringLiteral("不存在")));
        QCOMPARE(w.select_folder_path, before);
        QCOMPARE(table(w)->rowCount(), 0);
    }

    // Dropping a folder opens it; dropping entries of one folder opens it with only them ticked;
    // anything else is refused.
    void drops_open_folders_and_tick_entries()
    {
        Fixture fx;
        fx.folder("inner");
        fx.file("inner/a.txt");
        fx.file("inner/b.txt");
        fx.file("inner/c.jpg");
        const QString inner = fx.path() + "/inner";
        BatchRenameTool w;
        const auto drop = [&w](const QList<QUrl> &urls) {
            QMimeData mime;
            mime.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &enter);
            if (!enter.isAccepted())
                return false;
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w, &dropped);
            return true;
        };
        QVERIFY(drop({QUrl::fromLocalFile(inner)}));
        QCOMPARE(w.select_folder_path, QDir::toNativeSeparators(inner));
        QCOMPARE(ticks(w), QList<bool>(3, true));
        QVERIFY(drop({QUrl::fromLocalFile(inner + "/a.txt"), QUrl::fromLocalFile(inner + "/c.jpg")}));
        QCOMPARE(column_texts(w, 1), (QStringList{"a", "b", "c"}));
        QCOMPARE(ticks(w), (QList<bool>{true, false, true}));
        QVERIFY(!widget<QCheckBox>(w, "check_all_files")->isChecked());
        QVERIFY(!drop({QUrl(QStringLiteral("https://example.invalid/a.txt"))}));
        QVERIFY(!drop({QUrl::fromLocalFile(inner + "/a.txt"), QUrl::fromLocalFile(fx.path() + "/inner")}));
        QCOMPARE(ticks(w), (QList<bool>{true, false, true}));
    }

#if !defined(Q_OS_WIN)
    // On POSIX systems a backslash is a character of a name: a dropped "a\\b.txt" is that entry
    // of its own folder, not "b.txt" in a folder "a" beside it.
    void dropped_name_with_a_backslash()
    {
        Fixture fx;
        fx.file("a\\b.txt");
        fx.file("c.txt");
        fx.folder("a");
        fx.file("a/b.txt");
        BatchRenameTool w;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(fx.path() + "/a\\b.txt")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &dropped);
        QCOMPARE(w.select_folder_path, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{"a\\b", "c"}));
        QCOMPARE(ticks(w), (QList<bool>{true, false}));
    }
#endif

#if defined(Q_OS_LINUX)
    // The program itself: --version prints and exits; started on a folder from inside it, it
    // lists the folder and writes its run log where a start from the menu does (Documents).
    void program_started_on_a_folder()
    {
        const QString program = QCoreApplication::applicationDirPath() + "/batch-rename";
        QProcess version;
        version.start(program, {"--version"});
        QVERIFY(version.waitForFinished(30'000));
        QCOMPARE(version.exitCode(), 0);
        QVERIFY(version.readAllStandardOutput().startsWith("batch-rename "));

        Fixture fx;
        const QString folder = fx.folder("photos");
        fx.file("photos/a.jpg");
        fx.folder("home");
        QProcess started;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", fx.path() + "/home");
        env.insert("XDG_CONFIG_HOME", fx.path() + "/home/.config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        started.setProcessEnvironment(env);
        started.setWorkingDirectory(folder);
        started.start(program, {folder});
        QVERIFY(started.waitForStarted(30'000));
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += started.readAllStandardOutput()).contains("已加载 1 个文件"), 20'000);
        started.kill();
        started.waitForFinished(10'000);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"a.jpg"});
        QCOMPARE(QDir(fx.path() + "/home/Documents").entryList({"rlog-*.log"}, QDir::Files).size(), 1);

        // A relative path names what is in the folder the program was started in, although the
        // program then works in Documents: "." lists that folder and shows it in full.
        fx.file("photos/b.jpg");
        for (const QString &relative : {QStringLiteral("."), QStringLiteral("./"), QStringLiteral("b.jpg")}) {
            QProcess here;
            here.setProcessEnvironment(env);
            here.setWorkingDirectory(folder);
            here.start(program, {relative});
            QVERIFY(here.waitForStarted(30'000));
            QByteArray lines;
            QTRY_VERIFY_WITH_TIMEOUT((lines += here.readAllStandardOutput()).contains("已加载 2 个文件"), 20'000);
            here.kill();
            here.waitForFinished(10'000);
            QVERIFY2(lines.contains(QStringLiteral("已选择文件夹：%1\n").arg(folder).toUtf8()), lines.constData());
        }

        // Started in its own folder (as a shortcut into the install folder starts it), the
        // program works in the user's Documents folder: its log goes there, not beside itself.
        env.insert("HOME", fx.folder("home2"));
        env.insert("XDG_CONFIG_HOME", fx.path() + "/home2/.config");
        QProcess in_own_folder;
        in_own_folder.setProcessEnvironment(env);
        in_own_folder.setWorkingDirectory(QCoreApplication::applicationDirPath());
        in_own_folder.start(program, {});
        QVERIFY(in_own_folder.waitForStarted(30'000));
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(fx.path() + "/home2/Documents").entryList({"rlog-*.log"}, QDir::Files).isEmpty(),
                                 20'000);
        in_own_folder.kill();
        in_own_folder.waitForFinished(10'000);
    }
#endif

    // "自然顺序" orders the next load and the stem column's header by the digits' value; the
    // numbering follows the table's order. Unticked, the order stays the code-point order.
    void natural_order_box()
    {
        Fixture fx;
        for (const char *name : {"第1集.mp4", "第2集.mp4", "第10集.mp4", "第12集.mp4", "a2.txt", "a10.txt"})
            fx.file(QString::fromUtf8(name));
        BatchRenameTool w;
        auto *natural = widget<QCheckBox>(w, "chkNaturalOrder");
        QCOMPARE(natural->text(), QStringLiteral("自然顺序"));
        QVERIFY(!natural->isChecked());
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{"a10", "a2", "第10集", "第12集", "第1集", "第2集"}));
        natural->setChecked(true);
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{"第1集", "第2集", "第10集", "第12集", "a2", "a10"}));
        widget<QTabWidget>(w, "tabWidget")->setCurrentWidget(widget<QWidget>(w, "tabNumber"));
        widget<QComboBox>(w, "comboFormat")->setEditText("{#}");
        widget<QSpinBox>(w, "spinDigits")->setValue(0);
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2), (QStringList{"1.mp4", "2.mp4", "3.mp4", "4.mp4", "5.txt", "6.txt"}));
        table(w)->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(column_texts(w, 1), (QStringList{"a10", "a2", "第12集", "第10集", "第2集", "第1集"}));
        natural->setChecked(false);
        table(w)->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(column_texts(w, 1), (QStringList{"a10", "a2", "第10集", "第12集", "第1集", "第2集"}));
    }

    // Cancelling a load leaves an empty, consistent table.
    void cancelled_load_leaves_an_empty_table()
    {
        Fixture fx;
        for (int i = 0; i < 10; ++i)
            fx.file(QStringLiteral("f%1.txt").arg(i));
        BatchRenameTool w;
        load(w, fx.path());
        QCOMPARE(table(w)->rowCount(), 10);
        {
            ProgressCanceller cancel(w, QStringLiteral("正在加载"), 4);
            load(w, fx.path());
        }
        QCOMPARE(table(w)->rowCount(), 0);
        QCOMPARE(widget<QComboBox>(w, "cob_filter_ext")->count(), 0);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("已取消加载"));
        QVERIFY(table(w)->findChildren<QCheckBox *>().size() < 10); // no tick box left behind
        load(w, fx.path());
        QCOMPARE(table(w)->rowCount(), 10);
        QCOMPARE(ticks(w), QList<bool>(10, true));
    }

    void every_row_shows_its_own_entry_icon()
    {
        // Links sort before the plain file and folder that they stand beside.
        Fixture fx;
        const QString file = fx.file("b.txt");
        const QString folder = fx.folder("c_dir");
        MAKE_LINK(fx, folder, "a");
        MAKE_LINK(fx, file, "a.txt");
        BatchRenameTool w;
        widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{"a", "c_dir", "a", "b"}));
        QFileIconProvider provider;
        const auto image = [](const QIcon &icon) { return icon.pixmap(32).toImage(); };
        const QStringList names{"a", "c_dir", "a.txt", "b.txt"};
        for (int row = 0; row < names.size(); ++row) {
            const QIcon expected = provider.icon(QFileInfo(fx.path() + u'/' + names[row]));
            QVERIFY2(image(table(w)->item(row, 1)->icon()) == image(expected), qPrintable(names[row]));
        }
#if !defined(Q_OS_WIN)
        // Qt draws links apart from plain entries here, so the rows above tell them apart.
        QVERIFY(image(table(w)->item(0, 1)->icon()) != image(table(w)->item(1, 1)->icon()));
        QVERIFY(image(table(w)->item(2, 1)->icon()) != image(table(w)->item(3, 1)->icon()));
#endif
    }

#if !defined(Q_OS_WIN)
    // Qt's folder dialog shows a name that is not UTF-8 with U+FFFD and returns that text, which
    // names a look-alike folder: such a choice opens nothing.
    void folder_dialog_choice_with_a_look_alike()
    {
        Fixture fx;
        const QByteArray root = QFile::encodeName(fx.path());
        QVERIFY(::mkdir((root + "/\xff").constData(), 0700) == 0);
        QVERIFY(::close(::open((root + "/\xff/chosen.txt").constData(), O_CREAT | O_WRONLY, 0600)) == 0);
        const QString look_alike = fx.folder(QStringLiteral("\uFFFD"));
        fx.file(QStringLiteral("\uFFFD/other.txt"));
        BatchRenameTool w;
        const QString before = w.select_folder_path;
        QStringList boxes;
        QTimer answer;
        QPointer<QWidget> answered;
        int dialog_answers = 0;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == answered)
                return;
            answered = modal;
            // Each answer runs from a timer of its own, never inside this one: a box that it
            // opens runs a nested loop, and this timer must go on answering in it.
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                if (++dialog_answers > 1) { // the dialog refused the choice: end, and fail below
                    QTimer::singleShot(0, dialog, &QDialog::reject);
                    return;
                }
                // What the dialog returns for either folder. Typed into its name line, which
                // selectFile leaves alone while the line has the focus.
                dialog->setDirectory(fx.path());
                auto *name_line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(name_line);
                name_line->setText(QFileInfo(look_alike).fileName());
                QTimer::singleShot(0, dialog, &QDialog::accept);
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxes.append(box->windowTitle() + u'|' + box->text());
                QTimer::singleShot(0, box->button(QMessageBox::Ok), &QAbstractButton::click);
            }
        });
        answer.start(10);
        ConsoleCapture console;
        QTest::mouseClick(widget<QPushButton>(w, "btn_Select_folder"), Qt::LeftButton);
        answer.stop();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("警告|")) && boxes[0].contains(QStringLiteral("看起来相同")),
                 qPrintable(boxes[0]));
        QCOMPARE(table(w)->rowCount(), 0);
        QCOMPARE(w.select_folder_path, before);
        ::unlink((root + "/\xff/chosen.txt").constData()); // Qt cannot name them to clean up
        ::rmdir((root + "/\xff").constData());
    }
#endif

    void sorted_table_keeps_rows_whole()
    {
        Fixture fx;
        fx.file("b.txt");
        fx.file("a.md");
        fx.file("c.gz");
        BatchRenameTool w;
        load(w, fx.path());
        table(w)->sortByColumn(3, Qt::DescendingOrder); // by extension
        load(w, fx.path());
        QVERIFY(table(w)->isSortingEnabled());
        QCOMPARE(column_texts(w, 1), (QStringList{"b", "a", "c"}));
        QCOMPARE(column_texts(w, 3), (QStringList{".txt", ".md", ".gz"}));
    }

    void loaded_before_shown()
    {
        // A load while the window is still hidden leaves the table visible once it is shown.
        Fixture fx;
        fx.file("a.txt");
        BatchRenameTool w;
        load(w, fx.path());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(table(w)->viewport()->isVisible());
        QTRY_VERIFY(tick(w, 0)->isVisible());
    }

    void tick_boxes_follow_scrolling()
    {
        Fixture fx;
        for (int i = 0; i < 300; ++i)
            fx.file(QStringLiteral("f%1.txt").arg(i, 3, 10, QChar(u'0')));
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, fx.path());
        auto *t = table(w);
        QTRY_VERIFY(tick(w, 0)->isVisible());
        QVERIFY(!tick(w, 299)->isVisible());
        t->scrollToBottom();
        QTRY_VERIFY(tick(w, 299)->isVisible());
        QCOMPARE(tick(w, 299)->geometry(), t->visualRect(t->model()->index(299, 0)));
        QVERIFY(!tick(w, 0)->isVisible());
        // Every row still has its tick box, whether shown or not.
        QCOMPARE(ticks(w), QList<bool>(300, true));
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
