// "包含子文件夹": a folder tree listed whole (the rows of every folder under the chosen one, each
// with its own folder; a link to a folder not followed; a folder that cannot be read left out and
// said), numbered over the tree or again in each folder, its conflicts per folder, and one run that
// renames folders and the entries in them: disk and table agree, every row its own entry.
#include "test_support.h"
#include "window_support.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// root: xc.txt; x1/ (xa.txt, x2/ (xb.txt, xd.txt)); other/ (xa.txt)
void make_tree(const Fixture &fx)
{
    fx.file("xc.txt");
    for (const char *folder : {"x1", "x1/x2", "other"})
        fx.folder(folder);
    for (const char *file : {"x1/xa.txt", "x1/x2/xb.txt", "x1/x2/xd.txt", "other/xa.txt"})
        fx.file(file);
}

void load_tree(BatchRenameTool &w, const QString &folder, bool folders_as_rows)
{
    widget<QCheckBox>(w, "chkSubfolders")->setChecked(true);
    widget<QCheckBox>(w, "check_foldername")->setChecked(folders_as_rows);
    load(w, folder);
}

// Each row's folder relative to the chosen one ("." for the chosen one) and its name.
QStringList rows_by_folder(BatchRenameTool &w, const QString &root)
{
    QStringList rows;
    for (int row = 0; row < table(w)->rowCount(); ++row) {
        const QString folder = QDir(root).relativeFilePath(QDir::fromNativeSeparators(cell(w, row, 5)));
        rows.append(folder + u':' + cell(w, row, 1) + cell(w, row, 3));
    }
    return rows;
}

QStringList tree_of(const QString &root)
{
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

void set_numbering(BatchRenameTool &w, const QString &format, bool per_folder)
{
    show_tab(w, "tabNumber");
    widget<QComboBox>(w, "comboFormat")->setEditText(format);
    widget<QCheckBox>(w, "chkNumberPerFolder")->setChecked(per_folder);
}

} // namespace

class TestSubfolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { file_system::testing::refuse_listing({}); }

    void boxes_at_start()
    {
        BatchRenameTool w;
        QCOMPARE(widget<QCheckBox>(w, "chkSubfolders")->text(), QStringLiteral("包含子文件夹"));
        QVERIFY(!widget<QCheckBox>(w, "chkSubfolders")->isChecked());
        QCOMPARE(widget<QCheckBox>(w, "chkNumberPerFolder")->text(), QStringLiteral("每个文件夹重新编号"));
        QVERIFY(!widget<QCheckBox>(w, "chkNumberPerFolder")->isChecked());
        // Off, a load lists the chosen folder alone.
        Fixture fx;
        make_tree(fx);
        load(w, fx.path());
        QCOMPARE(rows_by_folder(w, fx.path()), QStringList{".:xc.txt"});
    }

    // The rows of the whole tree, each in its own folder, depth first; a link to a folder is a
    // row and is not followed; a folder that cannot be read is left out, counted in the status bar
    // and named in the run log.
    void rows_of_the_tree()
    {
        Fixture fx;
        make_tree(fx);
        fx.folder("locked");
        fx.file("locked/secret.txt");
        const bool linked = fx.link(fx.path() + "/x1", "link");
        const QString locked = QDir::toNativeSeparators(fx.path() + "/locked");
        file_system::testing::refuse_listing([&](const QString &folder) { return folder == locked; });
        LogCapture log(LogLevel::Error);
        BatchRenameTool w;
        load_tree(w, QDir::toNativeSeparators(fx.path()), true);
        QStringList expected{".:locked", ".:other",   ".:x1",         ".:xc.txt",    "other:xa.txt",
                             "x1:x2",    "x1:xa.txt", "x1/x2:xb.txt", "x1/x2:xd.txt"};
        if (linked)
            expected.insert(0, ".:link");
        QCOMPARE(rows_by_folder(w, fx.path()), expected);
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("1 个子文件夹无法读取，其中的文件未列出（详见运行日志）。"));
        QCOMPARE(log.messages("ERROR").size(), 1);
        QVERIFY(log.messages("ERROR").front().contains(locked));
        // Every row ticked, the filter over the whole tree.
        QCOMPARE(ticks(w), QList<bool>(expected.size(), true));
        widget<QComboBox>(w, "cob_filter_ext")->setCurrentText(".txt");
        QCOMPARE(ticks(w).count(true), 5);
    }

    // The running number over the whole tree, or from the start value again in each folder.
    void numbering_over_the_tree_or_per_folder_data()
    {
        QTest::addColumn<bool>("per_folder");
        QTest::addColumn<QStringList>("new_names");
        QTest::newRow("over the tree") << false << QStringList{"n01.txt", "n02.txt", "n03.txt", "n04.txt", "n05.txt"};
        QTest::newRow("per folder") << true << QStringList{"n01.txt", "n01.txt", "n01.txt", "n01.txt", "n02.txt"};
    }
    void numbering_over_the_tree_or_per_folder()
    {
        QFETCH(bool, per_folder);
        QFETCH(QStringList, new_names);
        Fixture fx;
        make_tree(fx);
        BatchRenameTool w;
        load_tree(w, fx.path(), false);
        set_numbering(w, "n{#}", per_folder);
        press(w, "btn_Preview");
        QCOMPARE(column_texts(w, 2), new_names);
        QCOMPARE(marks(w), QStringList{});
    }

    // Two rows in two folders may take one new name; two in one folder may not.
    void conflicts_per_folder()
    {
        Fixture fx;
        make_tree(fx);
        BatchRenameTool w;
        load_tree(w, fx.path(), false);
        set_numbering(w, "same", false);
        press(w, "btn_Preview");
        QCOMPARE(column_texts(w, 2), QStringList(5, QStringLiteral("same.txt")));
        // Only x1/x2 holds two files.
        QCOMPARE(marks(w), QStringList{"4:与第 4 行的新文件名相同"});
    }

    // One run renames folders and the files in them: nothing lost, nothing renamed twice, every
    // renamed row "成功", each row's folder its new path; "刷新" lists the same tree again.
    void folders_and_their_entries_renamed_together()
    {
        Fixture fx;
        make_tree(fx);
        BatchRenameTool w;
        load_tree(w, fx.path(), true);
        show_tab(w, "tabReplace");
        widget<QLineEdit>(w, "edit_Find")->setText("x");
        widget<QLineEdit>(w, "edit_Replace")->setText("y");
        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        press(w, "btn_Execute");
        QStringList statuses(8, QStringLiteral("成功"));
        statuses[0] = QStringLiteral("跳过-名称无变化"); // "other" holds no x
        QCOMPARE(column_texts(w, 4), statuses);
        QCOMPARE(tree_of(fx.path()), (QStringList{"other", "other/ya.txt", "y1", "y1/y2", "y1/y2/yb.txt",
                                                  "y1/y2/yd.txt", "y1/ya.txt", "yc.txt"}));
        const QStringList after{".:other", ".:y1",      ".:yc.txt",     "other:ya.txt",
                                "y1:y2",   "y1:ya.txt", "y1/y2:yb.txt", "y1/y2:yd.txt"};
        QCOMPARE(rows_by_folder(w, fx.path()), after);
        press(w, "btn_Refresh");
        QCOMPARE(rows_by_folder(w, fx.path()), after);
    }

    // A folder renamed alone, none of the rows under it ticked: every row under it names its new
    // path, and a second run renames one of them there.
    void folder_renamed_without_its_rows()
    {
        Fixture fx;
        make_tree(fx);
        BatchRenameTool w;
        load_tree(w, fx.path(), true);
        widget<QCheckBox>(w, "check_all_files")->setChecked(false);
        QCOMPARE(cell(w, 1, 1), QStringLiteral("x1"));
        tick(w, 1)->setChecked(true);
        show_tab(w, "tabReplace");
        widget<QLineEdit>(w, "edit_Find")->setText("x");
        widget<QLineEdit>(w, "edit_Replace")->setText("y");
        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        boxes.answer("Yes");
        boxes.answer("Ok");
        press(w, "btn_Execute");
        QCOMPARE(cell(w, 1, 4), QStringLiteral("成功"));
        QCOMPARE(rows_by_folder(w, fx.path()), (QStringList{".:other", ".:y1", ".:xc.txt", "other:xa.txt", "y1:x2",
                                                            "y1:xa.txt", "y1/x2:xb.txt", "y1/x2:xd.txt"}));
        tick(w, 1)->setChecked(false);
        tick(w, 6)->setChecked(true);
        press(w, "btn_Execute");
        QCOMPARE(cell(w, 6, 4), QStringLiteral("成功"));
        QVERIFY(file_system::exists(fx.path() + "/y1/x2/yb.txt"));
    }

    // A cancel part-way leaves the table agreeing with the disk; a cancel while the tree is listed
    // leaves the table empty, as a cancelled load does.
    void cancelled()
    {
        Fixture fx;
        make_tree(fx);
        BatchRenameTool w;
        load_tree(w, fx.path(), true);
        set_numbering(w, "n{#}", true);
        {
            ProgressCanceller canceller(w, QStringLiteral("正在修改文件名"), 3);
            ModalAnswerer boxes;
            boxes.answer("Yes");
            boxes.answer("Ok");
            press(w, "btn_Execute");
            QVERIFY(canceller.done());
        }
        for (int row = 0; row < table(w)->rowCount(); ++row) {
            const QString path = file_system::join(cell(w, row, 5), cell(w, row, 1) + cell(w, row, 3));
            QVERIFY2(file_system::exists(path), qPrintable(path));
        }
        {
            ProgressCanceller canceller(w, QStringLiteral("正在加载"), 0);
            press(w, "btn_Refresh");
            QVERIFY(canceller.done());
        }
        QCOMPARE(table(w)->rowCount(), 0);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("已取消加载"));
    }
};

QTEST_MAIN(TestSubfolders)
#include "test_subfolders.moc"
