// The execution: renaming on disk, statuses, console and log lines, and the summary.
// After every test the fixture holds exactly the expected names.
#include "file_info.h"
#include "file_system.h"
#include "media_files.h"
#include "startup.h"
#include "test_support.h"
#include "window_geometry.h"
#include "window_support.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#endif

namespace {

const QString banner_start = QString(50, u'=') + QStringLiteral(" 开始修改 ") + QString(50, u'=');
const QString banner_end = QString(50, u'=') + QStringLiteral(" 修改完成 ") + QString(50, u'=');

void set_replace(BatchRenameTool &w, const QString &find, const QString &replace, bool regex = false)
{
    show_tab(w, "tabReplace");
    widget<QLineEdit>(w, "edit_Find")->setText(find);
    widget<QLineEdit>(w, "edit_Replace")->setText(replace);
    widget<QCheckBox>(w, "chkRegex")->setChecked(regex);
}

QString summary(int chk, int ok, int skip, int fail)
{
    return QStringLiteral("选中%1 个文件 | 成功：%2 个 | 跳过：%3 个 | 失败：%4 个")
        .arg(chk)
        .arg(ok)
        .arg(skip)
        .arg(fail);
}

struct Run {
    QList<ModalAnswerer::Seen> boxes;
    QStringList console;
    QStringList errors;
    QStringList infos;
};

// Presses "2.执行修改" and answers the question with `answer`, then the summary box.
Run execute(BatchRenameTool &w, const QString &answer = QStringLiteral("Yes"))
{
    ConsoleCapture console;
    LogCapture log;
    ModalAnswerer boxes;
    boxes.answer(answer);
    boxes.answer("Ok");
    QTest::mouseClick(widget<QPushButton>(w, "btn_Execute"), Qt::LeftButton);
    return {boxes.seen, console.lines, log.messages("ERROR"), log.messages("INFO")};
}

void set_prefix(BatchRenameTool &w, const QString &prefix)
{
    show_tab(w, "tabAdd");
    widget<QComboBox>(w, "combo_add")->setCurrentText("添加前缀");
    widget<QLineEdit>(w, "Add_text")->setText(prefix);
}

} // namespace

class TestExecution : public QObject {
    Q_OBJECT

    bool catalogue_ = false;

private Q_SLOTS:
    void initTestCase() { catalogue_ = install_qt_translations(); }

    void standard_buttons_read_chinese()
    {
        if (!catalogue_)
            QSKIP("Qt's Simplified-Chinese catalogue (qtbase_zh_CN.qm) is not installed");
        Fixture fx;
        fx.file("a.txt");
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabAI");
        const Run warned = execute(w, "Ok");
        set_replace(w, "a", "b");
        const Run run = execute(w);
        QCOMPARE(fx.names(), QStringList{"b.txt"});
        // Mnemonics aside ("是(&Y)"), the buttons read 确定, 是 and 否.
        const auto plain = [](const QStringList &texts) {
            QStringList out;
            for (QString t : texts)
                out.append(t.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))));
            return out;
        };
        QCOMPARE(warned.boxes.size(), 1);
        QCOMPARE(warned.boxes[0].title, QStringLiteral("警告"));
        QCOMPARE(plain(warned.boxes[0].buttons), QStringList{"确定"});
        QCOMPARE(run.boxes.size(), 2);
        QCOMPARE(run.boxes[0].title, QStringLiteral("确认修改"));
        QStringList question = plain(run.boxes[0].buttons);
        question.sort();
        QCOMPARE(question, (QStringList{"否", "是"}));
        QCOMPARE(run.boxes[1].title, QStringLiteral("完成"));
        QCOMPARE(plain(run.boxes[1].buttons), QStringList{"确定"});
        // The program's own texts stay as they are.
        QCOMPARE(widget<QPushButton>(w, "btn_Execute")->text(), QStringLiteral("2.执行修改"));
    }

    void renames_files_and_folder()
    {
        Fixture fx;
        fx.folder("photos");
        fx.file("a.TXT", "a");
        fx.file("b", "b");
        BatchRenameTool w;
        widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        load(w, fx.path());
        show_tab(w, "tabExtension");
        widget<QRadioButton>(w, "raBtn_ext_replace")->setChecked(true);
        widget<QLineEdit>(w, "lineEdit")->setText("mp4");
        const Run run = execute(w);
        QCOMPARE(fx.names(), (QStringList{"a.mp4", "b.mp4", "photos.mp4"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功", "成功"}));
        QCOMPARE(column_texts(w, 1), (QStringList{"photos", "a", "b"}));
        QCOMPARE(column_texts(w, 3), (QStringList{".mp4", ".mp4", ".mp4"}));
        QCOMPARE(table(w)->item(0, 4)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(table(w)->item(0, 3)->textAlignment(), int(Qt::AlignCenter));
        QVERIFY(!table(w)->item(0, 1)->icon().isNull());
        QCOMPARE(column_texts(w, 2), (QStringList{"photos.mp4", "a.mp4", "b.mp4"}));

        QCOMPARE(run.boxes.size(), 2);
        QCOMPARE(run.boxes[0].title, QStringLiteral("确认修改"));
        QCOMPARE(run.boxes[0].text, QStringLiteral("是否确定要批量修改文件名？\n修改后无法撤销！"));
        QCOMPARE(run.boxes[1].title, QStringLiteral("完成"));
        QCOMPARE(run.boxes[1].text, QStringLiteral("批量修改完成！\n") + summary(3, 3, 0, 0));
        QCOMPARE(run.console, (QStringList{banner_start, banner_end, QStringLiteral("总计：") + summary(3, 3, 0, 0)}));
        QCOMPARE(run.infos,
                 (QStringList{QStringLiteral("成功：photos → photos.mp4"), QStringLiteral("成功：a.TXT → a.mp4"),
                              QStringLiteral("成功：b → b.mp4"), QStringLiteral("总计：") + summary(3, 3, 0, 0)}));
        QVERIFY(run.errors.isEmpty());

        // A second run starts from the new names.
        widget<QLineEdit>(w, "lineEdit")->setText(".MKV");
        execute(w);
        QCOMPARE(fx.names(), (QStringList{"a.MKV", "b.MKV", "photos.MKV"}));
    }

    void unchanged_empty_and_taken()
    {
        Fixture fx;
        fx.file("a");
        fx.file("a.txt");
        fx.file("ab.txt");
        fx.file("b.txt", "keep");
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabDelete");
        widget<QLineEdit>(w, "delete_text")->setText("a");
        const Run run = execute(w);
        // a.txt loses its whole stem and becomes .txt; ab.txt would take b.txt's name.
        QCOMPARE(fx.names(), (QStringList{".txt", "a", "ab.txt", "b.txt"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"跳过-文件名为空", "成功", "失败-名称已存在", "跳过-名称无变化"}));
        // The status column is sized to its texts, so they can be read.
        QVERIFY(table(w)->columnWidth(4) >=
                table(w)->fontMetrics().horizontalAdvance(QStringLiteral("跳过-名称无变化")));
        QCOMPARE(column_texts(w, 1), (QStringList{"a", ".txt", "ab", "b"}));
        // The row of .txt goes on naming it: the name has no extension, so column 3 is emptied.
        QCOMPARE(column_texts(w, 3), (QStringList{"", "", ".txt", ".txt"}));
        // A row whose name stays taken is given up when no other row can free it, at the end of the run.
        QCOMPARE(run.console, (QStringList{banner_start, QStringLiteral("跳过：a（文件名为空）"),
                                           QStringLiteral("跳过：b.txt（无变化）"),
                                           QStringLiteral("失败：ab.txt → b.txt（目标文件已存在）"), banner_end,
                                           QStringLiteral("总计：") + summary(4, 1, 2, 1)}));
        QVERIFY(run.errors.isEmpty());
        QFile kept(fx.path() + "/b.txt");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
    }

    void rows_name_their_entries_after_a_name_without_extension()
    {
        Fixture fx;
        fx.file("a.txt", "A");
        fx.file("b.txt.txt", "B");
        BatchRenameTool w;
        load(w, fx.path());
        set_replace(w, "^[ab]", "", true);
        Run run = execute(w);
        QCOMPARE(fx.names(), (QStringList{".txt", ".txt.txt"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功"}));
        // Stem and extension of each row are its entry's name on disk.
        QCOMPARE(column_texts(w, 1), (QStringList{".txt", ".txt"}));
        QCOMPARE(column_texts(w, 3), (QStringList{"", ".txt"}));
        QCOMPARE(table(w)->item(0, 3)->textAlignment(), int(Qt::AlignCenter));

        set_prefix(w, "x");
        run = execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功"}));
        QCOMPARE(fx.names(), (QStringList{"x.txt", "x.txt.txt"}));
        QCOMPARE(content(fx.path() + "/x.txt"), QByteArray("A"));
        QCOMPARE(content(fx.path() + "/x.txt.txt"), QByteArray("B"));
        QCOMPARE(column_texts(w, 1), (QStringList{"x", "x.txt"}));
        QCOMPARE(column_texts(w, 3), (QStringList{".txt", ".txt"}));
        QCOMPARE(run.infos.mid(0, 2),
                 (QStringList{QStringLiteral("成功：.txt → x.txt"), QStringLiteral("成功：.txt.txt → x.txt.txt")}));
    }

#if !defined(Q_OS_WIN)
    void undecodable_name_beside_its_look_alike()
    {
        // A name from another system's encoding, beside a real file that looks the same on screen.
        Fixture fx;
        const QByteArray folder = QFile::encodeName(fx.path());
        QFile raw;
        QVERIFY(raw.open(::fopen((folder + "/\xff\xfe.txt").constData(), "w"), QIODevice::WriteOnly,
                         QFile::AutoCloseHandle));
        raw.write("bytes");
        raw.close();
        fx.file(QStringLiteral("\uFFFD\uFFFD.txt"), "real");
        BatchRenameTool w;
        load(w, fx.path());
        QCOMPARE(table(w)->rowCount(), 2);
        QVERIFY(cell(w, 0, 1) != cell(w, 1, 1));
        const auto *delegate = qobject_cast<QStyledItemDelegate *>(table(w)->itemDelegate());
        QVERIFY(delegate);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(delegate->displayText(cell(w, row, 1), QLocale()), QStringLiteral("\uFFFD\uFFFD"));

        set_prefix(w, "new_");
        const Run run = execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功"}));
        QVERIFY(run.errors.isEmpty());
        QCOMPARE(content(fx.path() + QStringLiteral("/new_\uFFFD\uFFFD.txt")), QByteArray("real"));
        QFile renamed;
        QVERIFY(renamed.open(::fopen((folder + "/new_\xff\xfe.txt").constData(), "r"), QIODevice::ReadOnly,
                             QFile::AutoCloseHandle));
        QCOMPARE(renamed.readAll(), QByteArray("bytes"));
        renamed.close();
        QCOMPARE(file_system::list_names(fx.path()).names.size(), 2);
        ::remove((folder + "/new_\xff\xfe.txt").constData()); // Qt cannot name it to clean up
    }
#endif

    void chain_in_both_orders_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("names");
        // A chain is renamed whole whatever the order of its rows: a.txt waits until aa.txt has moved.
        QTest::newRow("a above aa") << false << QStringList{"成功", "成功"} << QStringList{"aa.txt", "aaaa.txt"};
        QTest::newRow("aa above a") << true << QStringList{"成功", "成功"} << QStringList{"aa.txt", "aaaa.txt"};
    }
    void chain_in_both_orders()
    {
        QFETCH(bool, descending);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, names);
        Fixture fx;
        fx.file("a.txt");
        fx.file("aa.txt");
        BatchRenameTool w;
        load(w, fx.path());
        if (descending)
            table(w)->sortByColumn(1, Qt::DescendingOrder);
        set_replace(w, "a", "aa");
        execute(w);
        QCOMPARE(column_texts(w, 4), statuses);
        QCOMPARE(fx.names(), names);
    }

    void failures_do_not_stop_the_loop()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("gone.txt");
        // 254 characters: "_new" makes the name too long for the file system.
        const QString long_name = QString(250, u'l') + QStringLiteral(".txt");
        fx.file(long_name);
        fx.file("z.txt");
        BatchRenameTool w;
        load(w, fx.path());
        QFile::remove(fx.path() + "/gone.txt");
        show_tab(w, "tabAdd");
        widget<QComboBox>(w, "combo_add")->setCurrentText("添加后缀");
        widget<QLineEdit>(w, "Add_text")->setText("_new");
        QStringList moves;
        file_system::testing::before_each_move([&](const QString &from, const QString &) { moves.append(from); });
        const Run run = execute(w);
        file_system::testing::before_each_move(nullptr);
        // The name too long is marked by the preview and never tried.
        QVERIFY(!moves.filter(long_name).size());
        QCOMPARE(moves.size(), 3);
        const QStringList statuses = column_texts(w, 4);
        QCOMPARE(statuses[0], QStringLiteral("成功"));
        QCOMPARE(cell(w, 0, 1), QStringLiteral("a_new"));
        QVERIFY(!table(w)->item(0, 1)->icon().isNull());
        // The system's own text for an entry that is gone, as another rename of it gives it.
        const std::optional<file_system::Failure> gone =
            file_system::rename_no_replace(fx.path() + "/gone.txt", fx.path() + "/gone_new.txt");
        QCOMPARE(kind_of(gone), QStringLiteral("missing"));
        QCOMPARE(statuses[1], QStringLiteral("失败: ") + gone->text);
        // Too long for the file system: refused by the program's own reason, never tried.
        QCOMPARE(statuses[2], QStringLiteral("失败: 新文件名太长（长度 258，此文件系统最多 255）"));
        QCOMPARE(statuses[3], QStringLiteral("成功"));
        QCOMPARE(run.errors.size(), 2);
        QVERIFY(run.errors[0].startsWith(QStringLiteral("失败：gone.txt → 错误：")));
        QCOMPARE(run.errors[0], QStringLiteral("失败：gone.txt → 错误：") + statuses[1].mid(4));
        QCOMPARE(fx.names(), (QStringList{"a_new.txt", long_name, "z_new.txt"}));
        QCOMPARE(run.console.last(), QStringLiteral("总计：") + summary(4, 2, 0, 2));
    }

    void names_that_leave_the_folder_are_refused_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("reason");
        QTest::newRow("separator") << "^abc$"
                                   << "../abc"
                                   << "路径分隔符";
        QTest::newRow("sub-folder") << "^abc$"
                                    << "sub/abc"
                                    << "路径分隔符";
        QTest::newRow("dot dot") << "^abc$"
                                 << ".."
                                 << "保留名称";
        QTest::newRow("dot") << "^abc$"
                             << "."
                             << "保留名称";
#if defined(Q_OS_WIN)
        // Names Windows would store otherwise than shown, or not at all.
        QTest::newRow("backslash") << "^abc$"
                                   << "sub\\\\abc"
                                   << "路径分隔符";
        QTest::newRow("trailing dot") << "^abc$"
                                      << "photos."
                                      << "以点或空格结尾";
        QTest::newRow("device name") << "^abc$"
                                     << "CON"
                                     << "保留的设备名称“CON”";
        QTest::newRow("device name with extension") << "^abc$"
                                                    << "lpt1.txt"
                                                    << "保留的设备名称“LPT1”";
        QTest::newRow("colon") << "^abc$"
                               << "a:b"
                               << "不允许的字符“:”";
        QTest::newRow("question mark") << "^abc$"
                                       << "why?"
                                       << "不允许的字符“?”";
        QTest::newRow("control character") << "^abc$"
                                           << "a\\tb"
                                           << "控制字符 U+0009";
#endif
    }
    void names_that_leave_the_folder_are_refused()
    {
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, reason);
        Fixture fx;
        const QString inner = fx.folder("inner");
        fx.folder("inner/sub");
        QFile(inner + "/abc").open(QIODevice::WriteOnly);
        BatchRenameTool w;
        load(w, inner);
        set_replace(w, find, replace, true);
        const Run run = execute(w);
        QCOMPARE(column_texts(w, 1), QStringList{"abc"});
        const QString status = cell(w, 0, 4);
        QVERIFY2(status.startsWith(QStringLiteral("失败: ")) && status.contains(reason), qPrintable(status));
        QCOMPARE(run.errors.size(), 1);
        QCOMPARE(fx.names(), QStringList{"inner"});
        QCOMPARE(QDir(inner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"abc", "sub"}));
    }

    // Names with white space around their stems are renamed from their own entries, white space
    // and all, while the rules see the trimmed stem; a name that clashes with another row's is
    // marked and left as it is. 廿 and 卅 read as numerals, never half converted.
    void white_space_names_rename_their_own_entries()
    {
        Fixture fx;
        for (const char *name :
             {"a .txt", " c.txt", "第二十一集 .mp4", "第2集 .mp4", "第二集.mp4", "第廿四集.mp4", "第卅集.mp4"})
            fx.file(QString::fromUtf8(name), name);
        BatchRenameTool w;
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1),
                 (QStringList{" c", "a ", "第2集 ", "第二十一集 ", "第二集", "第卅集", "第廿四集"}));
        show_tab(w, "tabConvert");
        widget<QRadioButton>(w, "raBtn_cn_numerals")->setChecked(true);
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2),
                 (QStringList{"c.txt", "a.txt", "第2集.mp4", "第21集.mp4", "第2集.mp4", "第30集.mp4", "第24集.mp4"}));
        QStringList tooltips;
        for (int row = 0; row < 7; ++row)
            tooltips.append(table(w)->item(row, 2)->toolTip().section(u'\n', 0, 0));
        QCOMPARE(tooltips, (QStringList{"", "", "", "", "与第 3 行的新文件名相同", "", ""}));
        const Run run = execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功", "成功", "成功", "失败-名称已存在", "成功", "成功"}));
        QCOMPARE(fx.names(),
                 (QStringList{"a.txt", "c.txt", "第21集.mp4", "第24集.mp4", "第2集.mp4", "第30集.mp4", "第二集.mp4"}));
        for (const auto &[now, was] :
             {std::pair{"a.txt", "a .txt"}, std::pair{"c.txt", " c.txt"}, std::pair{"第21集.mp4", "第二十一集 .mp4"},
              std::pair{"第2集.mp4", "第2集 .mp4"}})
            QCOMPARE(content(fx.path() + u'/' + QString::fromUtf8(now)), QByteArray(was));
        QVERIFY(run.errors.isEmpty());
    }

    // A folder whose name ends in white space beside its look-alike: the rows act on the folder
    // they were listed from, whatever the folder cell says.
    void rows_rename_in_their_listed_folder_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("look_alike");
        QTest::addColumn<bool>("edit_cell");
        QTest::newRow("trailing space") << "photos "
                                        << "photos" << false;
        QTest::newRow("ideographic space") << QStringLiteral("相册\u3000") << QStringLiteral("相册") << false;
        QTest::newRow("folder cell edited") << "photos"
                                            << "other" << true;
    }
    void rows_rename_in_their_listed_folder()
    {
        QFETCH(QString, listed);
        QFETCH(QString, look_alike);
        QFETCH(bool, edit_cell);
#if defined(Q_OS_WIN)
        if (listed != listed.trimmed())
            QSKIP("Windows drops white space at the end of a folder name");
#endif
        Fixture fx;
        fx.folder(listed);
        fx.folder(look_alike);
        fx.file(listed + "/a.txt", "listed");
        fx.file(look_alike + "/a.txt", "look-alike");
        BatchRenameTool w;
        load(w, fx.path() + u'/' + listed);
        QCOMPARE(table(w)->rowCount(), 1);
        if (edit_cell)
            table(w)->item(0, 5)->setText(fx.path() + u'/' + look_alike);
        set_prefix(w, "x");
        const Run run = execute(w);
        QCOMPARE(cell(w, 0, 4), QStringLiteral("成功"));
        QVERIFY(run.errors.isEmpty());
        QCOMPARE(QDir(fx.path() + u'/' + listed).entryList(QDir::Files), QStringList{"xa.txt"});
        QCOMPARE(content(fx.path() + u'/' + listed + "/xa.txt"), QByteArray("listed"));
        QCOMPARE(QDir(fx.path() + u'/' + look_alike).entryList(QDir::Files), QStringList{"a.txt"});
        QCOMPARE(content(fx.path() + u'/' + look_alike + "/a.txt"), QByteArray("look-alike"));
        QStringList folders{listed, look_alike};
        folders.sort();
        QCOMPARE(fx.names(), folders);
    }

    // Beside a row whose name has white space at its ends lies a link under the trimmed name (one
    // that leads nowhere, or a loop): the row renames its own entry and leaves the link alone.
    void white_space_rows_leave_look_alike_links_alone()
    {
        Fixture fx;
        fx.file(" a.txt", "spaced");
        fx.file("b.txt ", "trailing");
        MAKE_LINK(fx, fx.path() + "/nonexistent", "a.txt");
        MAKE_LINK(fx, fx.path() + "/loopb", "b.txt");
        MAKE_LINK(fx, fx.path() + "/b.txt", "loopb");
        BatchRenameTool w;
        load(w, fx.path()); // links that lead nowhere are not listed
        QCOMPARE(column_texts(w, 1), (QStringList{" a", "b"}));
        QCOMPARE(column_texts(w, 3), (QStringList{".txt", ".txt "}));
        set_prefix(w, "x");
        const Run run = execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功"}));
        QVERIFY(run.errors.isEmpty());
        QCOMPARE(fx.names(), (QStringList{"a.txt", "b.txt", "loopb", "xa.txt", "xb.txt"}));
        QCOMPARE(QFile::symLinkTarget(fx.path() + "/a.txt"), fx.path() + "/nonexistent");
        QCOMPARE(QFile::symLinkTarget(fx.path() + "/b.txt"), fx.path() + "/loopb");
        QCOMPARE(content(fx.path() + "/xa.txt"), QByteArray("spaced"));
        QCOMPARE(content(fx.path() + "/xb.txt"), QByteArray("trailing"));
        QCOMPARE(column_texts(w, 1), (QStringList{"xa", "xb"}));
        QCOMPARE(column_texts(w, 3), (QStringList{".txt", ".txt"}));
    }

    // Numbering 10,000 files up to the end number 99: the rows past the 99th find their name
    // taken, each at the cost of a lookup, not of a listing of the folder.
    void many_taken_names()
    {
        constexpr int count = 10'000;
        Fixture fx;
        for (int i = 0; i < count; ++i)
            fx.file(QStringLiteral("f%1.txt").arg(i, 5, 10, QChar(u'0')));
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabNumber");
        widget<QComboBox>(w, "comboFormat")->setEditText("{#}");
        widget<QSpinBox>(w, "spinStart")->setValue(1);
        widget<QSpinBox>(w, "spinIncrement")->setValue(1);
        widget<QSpinBox>(w, "spinEnd")->setValue(99);
        widget<QSpinBox>(w, "spinDigits")->setValue(0);
        const Run run = execute(w);
        const QStringList statuses = column_texts(w, 4);
        QCOMPARE(statuses.count(QStringLiteral("成功")), 99);
        QCOMPARE(statuses.count(QStringLiteral("失败-名称已存在")), count - 99);
        QCOMPARE(statuses.mid(0, 99), QStringList(99, QStringLiteral("成功")));
        QCOMPARE(run.console.last(), QStringLiteral("总计：") + summary(count, 99, 0, count - 99));
        QCOMPARE(run.console[1], QStringLiteral("失败：f00099.txt → 99.txt（目标文件已存在）"));
        QVERIFY(run.errors.isEmpty());
        const QStringList names = fx.names();
        QCOMPARE(names.size(), count);
        for (int n = 1; n <= 99; ++n)
            QVERIFY(names.contains(QStringLiteral("%1.txt").arg(n)));
        QVERIFY(names.contains(QStringLiteral("f00099.txt")) && names.contains(QStringLiteral("f09999.txt")));
        QVERIFY(!names.contains(QStringLiteral("f00098.txt")));
    }

    // A pattern whose backtracking runs away fails within its budget on every name, with the
    // failure lines of the rule, and every row is skipped as unchanged.
    void runaway_pattern_over_many_names()
    {
        Fixture fx;
        for (int i = 0; i < 20; ++i)
            fx.file(QString(26, QChar(u'a' + i)) + ".txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_replace(w, "(.+)+\\d", "x", true);
        const Run run = execute(w);
        QCOMPARE(column_texts(w, 4), QStringList(20, QStringLiteral("跳过-名称无变化")));
        QCOMPARE(fx.names().size(), 20);
        const QStringList faults = run.console.filter(QStringLiteral("正则表达式错误: "));
        QCOMPARE(faults.size(), 20);
        QVERIFY2(faults[0].contains(QStringLiteral("过于复杂")), qPrintable(faults[0]));
        QCOMPARE(run.errors.size(), 20);
        QVERIFY(run.errors[0].startsWith(QStringLiteral("正则表达式：参数:")));
        QCOMPARE(run.console.last(), QStringLiteral("总计：") + summary(20, 0, 20, 0));
    }

#if !defined(Q_OS_WIN)
    // A new name is compared with the names on disk in the form a listing gives it: escaped bytes
    // that together are valid UTF-8 name the entry of those characters.
    void escaped_bytes_that_spell_a_taken_name()
    {
        Fixture fx;
        const QByteArray folder = QFile::encodeName(fx.path());
        QFile raw;
        QVERIFY(raw.open(::fopen((folder + "/\xc3y\xa9.txt").constData(), "w"), QIODevice::WriteOnly,
                         QFile::AutoCloseHandle));
        raw.write("bytes");
        raw.close();
        fx.file(QStringLiteral("\u00e9.txt"), "real");
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabDelete");
        widget<QLineEdit>(w, "delete_text")->setText("y");
        Run run = execute(w);
        const int row = column_texts(w, 1).indexOf(QStringLiteral("\u00e9")) == 0 ? 1 : 0;
        QCOMPARE(cell(w, row, 4), QStringLiteral("失败-名称已存在"));
        QVERIFY(run.errors.isEmpty());
        QVERIFY(run.console.contains(QStringLiteral("失败：") + cell(w, row, 1) +
                                     QStringLiteral(".txt → \u00e9.txt（目标文件已存在）")));
        QCOMPARE(content(fx.path() + QStringLiteral("/\u00e9.txt")), QByteArray("real"));

        // Without the clash the entry is renamed, and its row names it as the listing does.
        QVERIFY(QFile::remove(fx.path() + QStringLiteral("/\u00e9.txt")));
        run = execute(w);
        QCOMPARE(cell(w, row, 4), QStringLiteral("成功"));
        QCOMPARE(cell(w, row, 1), QStringLiteral("\u00e9"));
        QCOMPARE(fx.names(), QStringList{QStringLiteral("\u00e9.txt")});
        QCOMPARE(content(fx.path() + QStringLiteral("/\u00e9.txt")), QByteArray("bytes"));
    }
#endif

#if defined(Q_OS_LINUX)
    // On the file systems of USB sticks a change of letter case alone renames the file.
    void case_change_on_fuse_volumes_data() { FuseVolume::add_test_rows(); }
    void case_change_on_fuse_volumes()
    {
        QFETCH(int, kind);
        FuseVolume volume{FuseVolume::Kind(kind)};
        REQUIRE_MOUNTED(volume);
        for (const char *name : {"Photo.JPG", "Song.MP3"}) {
            QFile f(volume.path() + u'/' + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name);
        }
        BatchRenameTool w;
        load(w, volume.path());
        show_tab(w, "tabConvert");
        widget<QRadioButton>(w, "raBtn_lower")->setChecked(true);
        const Run run = execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功"}));
        QVERIFY(run.errors.isEmpty());
        QCOMPARE(volume.names(), (QStringList{"photo.JPG", "song.MP3"}));
        QCOMPARE(content(volume.path() + "/photo.JPG"), QByteArray("Photo.JPG"));
        QCOMPARE(content(volume.path() + "/song.MP3"), QByteArray("Song.MP3"));
    }
#endif

    // Cancelling an execution stops before the next row: the rows done keep their statuses and
    // names, the rows not reached say "已取消", the summary counts what happened.
    void cancelled_execution_stops_between_rows()
    {
        Fixture fx;
        for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"})
            fx.file(QString::fromLatin1(name), name);
        BatchRenameTool w;
        load(w, fx.path());
        set_prefix(w, "x");
        ProgressCanceller cancel(w, QStringLiteral("正在修改文件名"), 3);
        const Run run = execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功", "成功", "已取消", "已取消", "已取消"}));
        QCOMPARE(fx.names(), (QStringList{"d.txt", "e.txt", "f.txt", "xa.txt", "xb.txt", "xc.txt"}));
        QCOMPARE(content(fx.path() + "/xc.txt"), QByteArray("c.txt"));
        QCOMPARE(column_texts(w, 1), (QStringList{"xa", "xb", "xc", "d", "e", "f"}));
        // Every ticked row counts as chosen; the summary says how many rows the run did not reach.
        QCOMPARE(run.console.last(), QStringLiteral("总计：") + summary(6, 3, 0, 0));
        QCOMPARE(run.boxes.last().text,
                 QStringLiteral("批量修改完成！\n") + summary(6, 3, 0, 0) + QStringLiteral("\n已取消：3 个未处理"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("已取消：3 个未处理"));
    }

    // Cancelling the preview leaves no new names, not even those of an earlier whole preview, and
    // the execution asks nothing.
    void cancelled_preview_refuses_the_execution()
    {
        Fixture fx;
        for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            fx.file(QString::fromLatin1(name));
        BatchRenameTool w;
        load(w, fx.path());
        set_prefix(w, "x");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2), (QStringList{"xa.txt", "xb.txt", "xc.txt", "xd.txt"}));
        ProgressCanceller cancel(w, QStringLiteral("正在预览"), 2);
        const Run run = execute(w);
        QVERIFY(!w.check_flag_result);
        QCOMPARE(column_texts(w, 2), QStringList(4, QString()));
        QVERIFY(run.boxes.isEmpty());
        QVERIFY(run.console.isEmpty());
        QCOMPARE(fx.names(), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    }

    void answering_no_renames_nothing()
    {
        Fixture fx;
        fx.file("a.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_replace(w, "a", "b");
        const Run run = execute(w, "No");
        QCOMPARE(run.boxes.size(), 1);
        QVERIFY(run.console.isEmpty());
        QCOMPARE(cell(w, 0, 2), QStringLiteral("b.txt"));
        QCOMPARE(cell(w, 0, 4), QString());
        QCOMPARE(fx.names(), QStringList{"a.txt"});
        const Run escaped = execute(w, "Escape");
        QCOMPARE(escaped.boxes.size(), 1);
        QCOMPARE(fx.names(), QStringList{"a.txt"});
    }

    void preview_warning_stops_before_the_question()
    {
        Fixture fx;
        fx.file("a.txt");
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabAI");
        const Run run = execute(w, "Ok");
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes[0].text, QStringLiteral("请选择重命名模式！"));
        QVERIFY(run.console.isEmpty());
        QCOMPARE(fx.names(), QStringList{"a.txt"});
    }

    void no_row_ticked_and_empty_stem()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_replace(w, "a", "c");
        widget<QCheckBox>(w, "check_all_files")->setChecked(false);
        Run run = execute(w);
        QCOMPARE(run.boxes.size(), 2);
        QCOMPARE(run.console, (QStringList{banner_start, banner_end, QStringLiteral("总计：") + summary(0, 0, 0, 0)}));
        QCOMPARE(run.boxes[1].text, QStringLiteral("批量修改完成！\n") + summary(0, 0, 0, 0));

        tick(w, 0)->setChecked(true);
        table(w)->item(0, 1)->setText("  ");
        run = execute(w);
        QCOMPARE(run.console, (QStringList{banner_start, banner_end, QStringLiteral("总计：") + summary(1, 0, 0, 0)}));
        QCOMPARE(cell(w, 0, 4), QString());
        QCOMPARE(fx.names(), (QStringList{"a.txt", "b.txt"}));
    }

    void case_change_and_sorting_after_the_summary()
    {
        if (running_under_wine())
            QSKIP("Wine keeps the old letter case when a name changes in case alone on a Linux file system");
        Fixture fx;
        fx.file("Photo.JPG");
        fx.file("b.txt");
        BatchRenameTool w;
        load(w, fx.path());
        table(w)->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(column_texts(w, 1), (QStringList{"Photo", "b"}));
        show_tab(w, "tabConvert");
        widget<QRadioButton>(w, "raBtn_lower")->setChecked(true);
        execute(w);
        QCOMPARE(fx.names(), (QStringList{"b.txt", "photo.JPG"}));
        // Sorting is back on after the summary box, so the rows follow their new stems.
        QVERIFY(table(w)->isSortingEnabled());
        QCOMPARE(column_texts(w, 1), (QStringList{"b", "photo"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"跳过-名称无变化", "成功"}));
    }

    // "使用文件信息": the time a photo was taken names it; the rows whose files lack it keep
    // their names (saying why in the preview) and the execution skips them. The right files
    // are renamed: each keeps its own time.
    void numbering_from_file_information()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/IMG_0001.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        QVERIFY(media::write_photo(fx.path() + "/IMG_0002.jpg", {"2024:05:02 09:00:00", "", "", ""}));
        QVERIFY(media::write_photo(fx.path() + "/照片.jpg", {"", "2024:05:03 10:00:00", "", ""}));
        QVERIFY(media::write_truncated(fx.path() + "/IMG_0001.jpg", fx.path() + "/broken.jpg", 100));
        QVERIFY(media::write_plain_png(fx.path() + "/截图.png"));
        fx.file("notes.txt", "text");
        fx.folder("相册");
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabNumber");
        auto *info_box = widget<QCheckBox>(w, "chkFileInfo");
        QCOMPARE(info_box->text(), QStringLiteral("使用文件信息"));
        QVERIFY(!info_box->isChecked());
        info_box->setChecked(true);
        widget<QComboBox>(w, "comboFormat")->setEditText("{拍摄时间:yyyyMMdd}_{#}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 1), (QStringList{"IMG_0001", "IMG_0002", "broken", "notes", "截图", "照片"}));
        QCOMPARE(column_texts(w, 2), (QStringList{"20240501_01.jpg", "20240502_02.jpg", "broken.jpg", "notes.txt",
                                                  "截图.png", "20240503_06.jpg"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"", "", "无拍摄时间", "无拍摄时间", "无拍摄时间", ""}));
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("3 个文件缺少命名格式所需的文件信息，保持原名（见状态列）。"));

        // The execution's own preview finds every file as the preview left it: nothing is read again.
        const int reads = file_info::testing::library_reads();
        const Run run = execute(w);
        QCOMPARE(file_info::testing::library_reads(), reads);
        QCOMPARE(run.boxes.last().text, QStringLiteral("批量修改完成！\n") + summary(6, 3, 3, 0));
        QCOMPARE(fx.names(), (QStringList{"20240501_01.jpg", "20240502_02.jpg", "20240503_06.jpg", "broken.jpg",
                                          "notes.txt", "截图.png", "相册"}));
        const auto taken = [&](const QString &name) { return file_info::read_photo(fx.path() + "/" + name).taken; };
        QCOMPARE(taken("20240501_01.jpg"), file_info::shown_time(QDate(2024, 5, 1), QTime(8, 30, 15)));
        QCOMPARE(taken("20240502_02.jpg"), file_info::shown_time(QDate(2024, 5, 2), QTime(9, 0, 0)));
        QCOMPARE(taken("20240503_06.jpg"), file_info::shown_time(QDate(2024, 5, 3), QTime(10, 0, 0)));
        QCOMPARE(column_texts(w, 4),
                 (QStringList{"成功", "成功", "跳过-名称无变化", "跳过-名称无变化", "跳过-名称无变化", "成功"}));

        // Unticked, a file-information placeholder is refused, never renamed to as typed; braces
        // that name none stay as typed.
        info_box->setChecked(false);
        widget<QComboBox>(w, "comboFormat")->setEditText("{拍摄时间}_{#}");
        {
            ModalAnswerer boxes;
            boxes.answer("Ok");
            QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
            QCOMPARE(boxes.seen.size(), 1);
            QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("{拍摄时间}")) &&
                         boxes.seen[0].text.contains(QStringLiteral("使用文件信息")),
                     qPrintable(boxes.seen[0].text));
            QVERIFY(!w.check_flag_result);
        }
        widget<QComboBox>(w, "comboFormat")->setEditText("{相片}_{#}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(cell(w, 0, 2), QStringLiteral("{相片}_01.jpg"));
        QCOMPARE(cell(w, 3, 4), QString());
    }

    // "按拍摄时间编号": the running number follows the time each photo was taken (two of one
    // second by their sub-seconds, the digitized time where no original one), the files without
    // a time after them in the table's order, counted in the status bar; with the box off, or
    // with "随机", the table's order; what the preview shows lands on disk.
    void numbering_by_time_taken()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/DSC_0001.jpg", {"2024:05:01 10:00:00", "", "", ""}));
        QVERIFY(media::write_photo(fx.path() + "/DSC_0002.jpg", {"2024:05:01 08:00:00", "", "", "", "75"}));
        QVERIFY(media::write_photo(fx.path() + "/IMG_0001.jpg", {"2024:05:01 08:00:00", "", "", "", "5"}));
        QVERIFY(media::write_photo(fx.path() + "/IMG_0002.jpg", {"", "2024:04:30 23:00:00", "", ""}));
        fx.file("notes.txt", "text");
        QVERIFY(media::write_plain_png(fx.path() + "/截图.png"));
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabNumber");
        auto *by_time = widget<QCheckBox>(w, "chkByTimeTaken");
        QCOMPARE(by_time->text(), QStringLiteral("按拍摄时间编号"));
        QVERIFY(!by_time->isChecked());
        widget<QComboBox>(w, "comboFormat")->setEditText("pic_{#}");
        QCOMPARE(column_texts(w, 1), (QStringList{"DSC_0001", "DSC_0002", "IMG_0001", "IMG_0002", "notes", "截图"}));
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2),
                 (QStringList{"pic_01.jpg", "pic_02.jpg", "pic_03.jpg", "pic_04.jpg", "pic_05.txt", "pic_06.png"}));
        QVERIFY(w.statusBar()->currentMessage().isEmpty());

        by_time->setChecked(true);
        // The table sorted the other way: the photos keep their numbers, the undated follow it.
        table(w)->sortByColumn(1, Qt::DescendingOrder);
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 1), (QStringList{"截图", "notes", "IMG_0002", "IMG_0001", "DSC_0002", "DSC_0001"}));
        QCOMPARE(column_texts(w, 2),
                 (QStringList{"pic_05.png", "pic_06.txt", "pic_01.jpg", "pic_02.jpg", "pic_03.jpg", "pic_04.jpg"}));
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("2 个文件没有拍摄时间，编号排在有拍摄时间的文件之后（按表格顺序）。"));

        // Random numbers follow no order: the box changes nothing. (Two photos may draw the same
        // number, so the status bar may speak of a conflict, never of times taken.)
        widget<QCheckBox>(w, "chkRandom")->setChecked(true);
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QVERIFY2(!w.statusBar()->currentMessage().contains(QStringLiteral("拍摄时间")),
                 qPrintable(w.statusBar()->currentMessage()));
        widget<QCheckBox>(w, "chkRandom")->setChecked(false);

        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        const Run run = execute(w);
        QCOMPARE(run.boxes.last().text, QStringLiteral("批量修改完成！\n") + summary(6, 6, 0, 0));
        QCOMPARE(fx.names(),
                 (QStringList{"pic_01.jpg", "pic_02.jpg", "pic_03.jpg", "pic_04.jpg", "pic_05.png", "pic_06.txt"}));
        const auto taken = [&](const QString &name) { return file_info::read_photo(fx.path() + "/" + name).taken; };
        QCOMPARE(taken("pic_01.jpg"), file_info::shown_time(QDate(2024, 4, 30), QTime(23, 0, 0)));
        QCOMPARE(taken("pic_02.jpg"), file_info::shown_time(QDate(2024, 5, 1), QTime(8, 0, 0, 500)));
        QCOMPARE(taken("pic_03.jpg"), file_info::shown_time(QDate(2024, 5, 1), QTime(8, 0, 0, 750)));
        QCOMPARE(taken("pic_04.jpg"), file_info::shown_time(QDate(2024, 5, 1), QTime(10, 0, 0)));
    }

    // An extension cell edited to "jpg" (without its dot) names the same entry for the preview,
    // which reads the photo's time, and for the run, which renames it.
    void edited_extension_names_one_entry()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/photo.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        BatchRenameTool w;
        load(w, fx.path());
        table(w)->item(0, 3)->setText("jpg");
        show_tab(w, "tabNumber");
        widget<QCheckBox>(w, "chkFileInfo")->setChecked(true);
        widget<QComboBox>(w, "comboFormat")->setEditText("{拍摄时间:yyyyMMdd}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2), QStringList{"20240501.jpg"});
        QCOMPARE(column_texts(w, 4), QStringList{""});
        execute(w);
        QCOMPARE(fx.names(), QStringList{"20240501.jpg"});
        QCOMPARE(column_texts(w, 4), QStringList{"成功"});
    }

    // A phone's camera folder: photos and videos numbered together in the order they were taken
    // (an iPhone clip by Apple's date, an Android clip by its movie header), a screenshot after
    // them; the videos' dates and lengths in their names.
    void phone_folder_in_the_order_taken()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/IMG_0001.jpg", {"2020:01:02 09:00:00", "", "Apple", "iPhone 11"}));
        media::VideoInfo iphone;
        iphone.created_utc = 1577264400; // 2019-12-25 09:00:00 UTC
        iphone.apple_creation = "2019-12-25T17:00:00+0800";
        QVERIFY(media::write_video(fx.path() + "/IMG_0002.MOV", iphone));
        media::VideoInfo android;
        android.brand = "isom";
        android.created_utc = 1577836800 + 12 * 3600; // 2020-01-01 12:00:00 UTC
        android.duration_ms = 65'000;
        QVERIFY(media::write_video(fx.path() + "/VID_0003.mp4", android));
        QVERIFY(media::write_plain_png(fx.path() + "/截图.png"));
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabNumber");
        widget<QCheckBox>(w, "chkByTimeTaken")->setChecked(true);
        widget<QComboBox>(w, "comboFormat")->setEditText("pic_{#}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2), (QStringList{"pic_03.jpg", "pic_01.MOV", "pic_02.mp4", "pic_04.png"}));
        widget<QCheckBox>(w, "chkByTimeTaken")->setChecked(false);
        widget<QCheckBox>(w, "chkFileInfo")->setChecked(true);
        widget<QComboBox>(w, "comboFormat")->setEditText("{拍摄时间:yyyyMMdd}_{时长}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2).mid(1, 2), (QStringList{"20191225_00分05秒.MOV", "20200101_01分05秒.mp4"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"无时长", "", "", "无拍摄时间"}));
        QCOMPARE(table(w)->item(0, 4)->toolTip(), QStringLiteral("文件中没有时长"));
    }

    // "{文件夹名}": the folder's own name in the new names, filled like the other placeholders.
    void folder_name_in_new_names()
    {
        Fixture fx;
        fx.folder("旅行");
        QVERIFY(media::write_photo(fx.path() + "/旅行/IMG_0001.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        fx.file("旅行/IMG_0002.jpg");
        BatchRenameTool w;
        load(w, fx.path() + "/旅行");
        show_tab(w, "tabNumber");
        widget<QCheckBox>(w, "chkFileInfo")->setChecked(true);
        widget<QComboBox>(w, "comboFormat")->setEditText("{文件夹名}_{#}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2), (QStringList{"旅行_01.jpg", "旅行_02.jpg"}));
        execute(w);
        QStringList names = QDir(fx.path() + "/旅行").entryList(QDir::Files);
        names.sort();
        QCOMPARE(names, (QStringList{"旅行_01.jpg", "旅行_02.jpg"}));
    }

    // Untrusted files: a FIFO and a link to /dev/zero reached through the trimmed names of rows
    // whose names begin with a space, a listed file replaced by a FIFO, 2 GiB of nothing, boxes
    // and chapters nested tens of thousands deep. The preview ends (a hang would keep it for
    // ever), nothing crashes, and each row is named from its own file.
    void untrusted_files_in_the_preview()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/ x.jpg", {"", "", "Canon", ""}));
        QVERIFY(media::write_song(fx.path() + "/ y.mp3", {"歌手", "", "", 0, 0}));
        QVERIFY(media::write_photo(fx.path() + "/z.jpg", {"", "", "Nikon", ""}));
        QVERIFY(media::write_sparse(fx.path() + "/sparse.mp3", qint64(2) << 30));
        QVERIFY(media::write_nested_boxes(fx.path() + "/deep.heic", "heic", "moov", 50'000));
        QVERIFY(media::write_nested_boxes(fx.path() + "/deep.m4a", "M4A ", "udta", 100'000));
        QVERIFY(media::write_song_with_chapters(fx.path() + "/chapters.mp3", "标题", 20'000));
        QVERIFY(media::write_photo(fx.path() + "/x.jpg", {"", "", "Leica", ""}));
        BatchRenameTool w;
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{" x", " y", "chapters", "deep", "deep", "sparse", "x", "z"}));
#if !defined(Q_OS_WIN)
        // In place after the listing: the trimmed names are a FIFO and a link to a device, and a
        // listed photo has become a FIFO.
        for (const char *fifo : {"x.jpg", "z.jpg"}) {
            QVERIFY(QFile::remove(fx.path() + "/" + fifo));
            QCOMPARE(::mkfifo(QFile::encodeName(fx.path() + "/" + fifo).constData(), 0600), 0);
        }
        QVERIFY(fx.link("/dev/zero", "y.mp3"));
#endif
        show_tab(w, "tabNumber");
        widget<QCheckBox>(w, "chkFileInfo")->setChecked(true);
        widget<QSpinBox>(w, "spinDigits")->setValue(1);
        const auto preview = [&](const QString &format) {
            widget<QComboBox>(w, "comboFormat")->setEditText(format);
            QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        };
        preview("{相机品牌}_{#}");
#if defined(Q_OS_WIN)
        const QString z = QStringLiteral("Nikon_8.jpg");
        const QString x = QStringLiteral("Leica_7.jpg");
#else
        const QString z = QStringLiteral("z.jpg");
        const QString x = QStringLiteral("x.jpg");
#endif
        // A row that keeps its name shows it trimmed, as every rule's preview does.
        QCOMPARE(column_texts(w, 2),
                 (QStringList{"Canon_1.jpg", "y.mp3", "chapters.mp3", "deep.heic", "deep.m4a", "sparse.mp3", x, z}));
        preview("{艺术家}_{#}");
        QCOMPARE(column_texts(w, 2).mid(0, 6),
                 (QStringList{"x.jpg", "歌手_2.mp3", "chapters.mp3", "deep.heic", "deep.m4a", "sparse.mp3"}));
        preview("{标题}_{#}");
        QCOMPARE(cell(w, 2, 4), QStringLiteral("无标题"));
    }

    // More hostile files, previewed at once and without a crash: chapters that each run ten bytes
    // past their parent, 6,000 udta boxes of size 0 each holding the next moov, a 3 MB camera
    // maker (cut to the longest name, so the row is marked too long rather than holding 3 MB; a
    // maker ten times longer takes exiv2 most of a file's two seconds, so a busy machine gives up),
    // a maker 1.5 GiB into a 2 GiB TIFF (read: only the bytes read count, wherever they lie); and
    // an Exif maker whose line and paragraph separators and Arabic letter mark stay out of the name.
    void hostile_files_and_long_values_in_the_preview()
    {
        Fixture fx;
        QVERIFY(media::write_song_with_chapters(fx.path() + "/a chapters.mp3", "标题", 20'000, 10));
        QVERIFY(media::write_zero_sized_nest(fx.path() + "/b zero.m4a", 6'000));
        QVERIFY(media::write_tiff_make(fx.path() + "/c big.tif", 26, 3'000'000));
        QVERIFY(media::write_tiff_make(fx.path() + "/d far.tif", qint64(3) << 29, 16, qint64(2) << 30));
        QVERIFY(
            media::write_photo(fx.path() + "/e marks.jpg", {"", "", QStringLiteral("Ca\u2028n\u2029o\u061Cn"), ""}));
        BatchRenameTool w;
        load(w, fx.path());
        show_tab(w, "tabNumber");
        widget<QCheckBox>(w, "chkFileInfo")->setChecked(true);
        widget<QComboBox>(w, "comboFormat")->setEditText("{相机品牌}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 2), (QStringList{"a chapters.mp3", "b zero.m4a", QString(255, u'M') + ".tif",
                                                  "MMMMMMMMMMMMMMM.tif", "Canon.jpg"}));
        QVERIFY(table(w)->item(2, 2)->toolTip().startsWith(QStringLiteral("新文件名太长")));
        QCOMPARE(column_texts(w, 4), (QStringList{"无相机品牌", "无相机品牌", "", "", ""}));
        widget<QComboBox>(w, "comboFormat")->setEditText("{标题}{艺术家}");
        QTest::mouseClick(widget<QPushButton>(w, "btn_Preview"), Qt::LeftButton);
        QCOMPARE(column_texts(w, 4).mid(0, 2), (QStringList{"无标题", "无标题"}));
    }

    // A name that another program takes while the run goes on: the rename itself refuses it,
    // and the row says so as any taken name does, with its console line and no ERROR.
    void name_taken_during_the_run()
    {
        Fixture fx;
        fx.file("a.txt", "A");
        fx.file("b.txt", "B");
        BatchRenameTool w;
        load(w, fx.path());
        set_prefix(w, "new_");
        file_system::testing::before_each_move([&](const QString &, const QString &to) {
            if (to.endsWith("new_b.txt"))
                QFile(to).open(QIODevice::WriteOnly);
        });
        const Run run = execute(w);
        file_system::testing::before_each_move({});
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "失败-名称已存在"}));
        QCOMPARE(run.boxes.last().text, QStringLiteral("批量修改完成！\n") + summary(2, 1, 0, 1));
        QVERIFY(run.console.contains(QStringLiteral("失败：b.txt → new_b.txt（目标文件已存在）")));
        QVERIFY(run.errors.isEmpty());
        QCOMPARE(content(fx.path() + "/b.txt"), QByteArray("B"));
        QCOMPARE(fx.names(), (QStringList{"b.txt", "new_a.txt", "new_b.txt"}));
    }

    // The check box's help, reached with the right mouse button, lists every placeholder.
    void file_information_help()
    {
        BatchRenameTool w;
        show_tab(w, "tabNumber");
        auto *info_box = widget<QCheckBox>(w, "chkFileInfo");
        ModalAnswerer boxes;
        boxes.answer("menu:文件信息帮助");
        boxes.answer("Ok");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), info_box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(info_box, &event);
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen[1].title, QStringLiteral("文件信息帮助"));
        for (const file_info::FieldName &field : file_info::field_names())
            QVERIFY2(boxes.seen[1].text.contains(u'{' + field.name), qPrintable(field.name));
        QVERIFY(boxes.seen[1].text.contains(QStringLiteral("{拍摄时间:yyyyMMdd}_{#}")));
        QVERIFY(!info_box->isChecked());
    }
};

QTEST_MAIN(TestExecution)
#include "test_execution.moc"
