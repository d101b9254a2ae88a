// The preview tells the truth before anything is renamed: the new names that the execution would
// refuse or fail are marked, chains of names are renamed whole, the numbering follows the rows on
// screen, and the window says which box a file-information placeholder needs.
#include "file_info.h"
#include "media_files.h"
#include "test_support.h"
#include "window_support.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <cmath>

namespace {

void set_replace(BatchRenameTool &w, const QString &find, const QString &replace)
{
    show_tab(w, "tabReplace");
    widget<QLineEdit>(w, "edit_Find")->setText(find);
    widget<QLineEdit>(w, "edit_Replace")->setText(replace);
}

void set_numbering(BatchRenameTool &w, const QString &format, int start, int digits)
{
    show_tab(w, "tabNumber");
    widget<QComboBox>(w, "comboFormat")->setEditText(format);
    widget<QSpinBox>(w, "spinStart")->setValue(start);
    widget<QSpinBox>(w, "spinDigits")->setValue(digits);
}

// Presses "2.执行修改" and answers the question and the summary.
QList<ModalAnswerer::Seen> execute(BatchRenameTool &w)
{
    ModalAnswerer boxes;
    boxes.answer("Yes");
    boxes.answer("Ok");
    ConsoleCapture console;
    press(w, "btn_Execute");
    return boxes.seen;
}

const QString conflicts_line = QStringLiteral("个新文件名有冲突（已标出），执行时这些行会失败。");

// WCAG's relative luminance and contrast ratio, a colour with alpha laid over an opaque one.
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor laid_over(const QColor &top, const QColor &below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

// Windows' dark colours as Qt's Windows platform gives them with Windows set to dark.
QPalette dark_palette()
{
    QPalette dark;
    const QColor window(0x1e, 0x1e, 0x1e), base(0x1e, 0x1e, 0x1e), alternate(0x26, 0x26, 0x26);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, alternate);
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::Button, QColor(0x2d, 0x2d, 0x2d));
        dark.setColor(group, QPalette::Highlight, QColor(0x00, 0x78, 0xd4));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return dark;
}

} // namespace

class TestConflicts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two photos taken in the same second: the first row takes the name, the second is marked (for
    // a screen reader too) and refused by the execution, as marked; afterwards no mark and no
    // sentence says more than the statuses.
    void same_new_names()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/IMG_1.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        QVERIFY(media::write_photo(fx.path() + "/IMG_2.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        QVERIFY(media::write_photo(fx.path() + "/IMG_3.jpg", {"2024:05:01 08:30:16", "", "", ""}));
        BatchRenameTool w;
        load(w, fx.path());
        set_numbering(w, "{拍摄时间:yyyyMMdd_HHmmss}", 1, 2);
        widget<QCheckBox>(w, "chkFileInfo")->setChecked(true);
        press(w, "btn_Preview");
        QCOMPARE(marks(w), (QStringList{"1:与第 1 行的新文件名相同"}));
        QCOMPARE(table(w)->item(1, 2)->data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("与第 1 行的新文件名相同"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("1 ") + conflicts_line);
        execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "失败-名称已存在", "成功"}));
        QCOMPARE(fx.names(), (QStringList{"20240501_083015.jpg", "20240501_083016.jpg", "IMG_2.jpg"}));
        QCOMPARE(marks(w), (QStringList{"1:与第 1 行的新文件名相同"}));
        QVERIFY(!w.statusBar()->currentMessage().contains(conflicts_line));
    }

    // For each kind of conflict, the rows the preview marks are exactly the rows the execution does
    // not rename, and after the execution no renamed row is marked.
    void marks_equal_outcomes_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("unticked");
        QTest::addColumn<QString>("rule"); // "regex" or "plain": find and replacement; "ring"; "numerals"
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::newRow("clash of two new names") << QStringList{"a.txt", "b.txt", "c.txt"} << ""
                                                << "regex"
                                                << "^[ab]$"
                                                << "x";
        QTest::newRow("a ring") << QStringList{"1.txt", "2.txt", "3.txt"} << "3.txt"
                                << "ring"
                                << ""
                                << "";
        QTest::newRow("held by an unticked entry") << QStringList{"a.txt", "b.txt", "c.txt"} << "b.txt"
                                                   << "plain"
                                                   << "a"
                                                   << "b";
        QTest::newRow("a name that leaves the folder") << QStringList{"a.txt", "b.txt"} << ""
                                                       << "plain"
                                                       << "a"
                                                       << "x/y";
        QTest::newRow("a name too long") << QStringList{"a.txt", "b.txt"} << ""
                                         << "plain"
                                         << "a" << QString(300, u'a');
#if defined(Q_OS_WIN)
        QTest::newRow("a name Windows reserves") << QStringList{"a.txt", "b.txt"} << ""
                                                 << "plain"
                                                 << "a"
                                                 << "CONIN$";
#endif
        QTest::newRow("white space around a stem") << QStringList{"第2集 .mp4", "第二集.mp4", "第三集.mp4"} << ""
                                                   << "numerals"
                                                   << ""
                                                   << "";
    }
    void marks_equal_outcomes()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, unticked);
        QFETCH(QString, rule);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        Fixture fx;
        for (const QString &name : files)
            fx.file(name, name.toUtf8());
        BatchRenameTool w;
        load(w, fx.path());
        for (int row = 0; row < table(w)->rowCount(); ++row)
            tick(w, row)->setChecked(cell(w, row, 1) + cell(w, row, 3) != unticked);
        if (rule == u"ring") {
            // In descending order, numbered from 1: 2.txt becomes 1.txt and 1.txt becomes 2.txt.
            table(w)->sortByColumn(1, Qt::DescendingOrder);
            set_numbering(w, "{#}", 1, 1);
        } else if (rule == u"numerals") {
            show_tab(w, "tabConvert");
            widget<QRadioButton>(w, "raBtn_cn_numerals")->setChecked(true);
        } else {
            set_replace(w, find, replace);
            widget<QCheckBox>(w, "chkRegex")->setChecked(rule == u"regex");
        }
        press(w, "btn_Preview");
        // Rows by the names they had (a sort may move them once the execution ends).
        QStringList marked;
        for (const QString &mark : marks(w)) {
            const int row = mark.section(u':', 0, 0).toInt();
            marked.append(cell(w, row, 1) + cell(w, row, 3));
        }
        QVERIFY(!marked.isEmpty());
        // The rows stay where they are: sorted, if at all, by a column no renamed row changes.
        const QStringList old_names = column_texts(w, 1);
        execute(w);
        QStringList not_renamed;
        for (int row = 0; row < table(w)->rowCount(); ++row) {
            const QString status = cell(w, row, 4);
            if (!status.isEmpty() && status != u"成功" && status != u"跳过-名称无变化")
                not_renamed.append(cell(w, row, 1) + cell(w, row, 3));
            if (status != u"成功")
                continue;
            QVERIFY2(table(w)->item(row, 2)->toolTip().isEmpty(), qPrintable(cell(w, row, 2)));
            // The row's own entry went to its new name.
            QCOMPARE(content(fx.path() + u'/' + cell(w, row, 2)), (old_names[row] + cell(w, row, 3)).toUtf8());
        }
        marked.sort();
        not_renamed.sort();
        QCOMPARE(not_renamed, marked);
    }

    // A name held by an entry that the run does not rename away.
    void held_names_data()
    {
        QTest::addColumn<QString>("held_by");
        QTest::newRow("a row not ticked") << "b.txt";
        QTest::newRow("a folder while folders are not listed") << "b.txt folder";
        QTest::newRow("a row that keeps its name") << "b.txt kept";
    }
    void held_names()
    {
        QFETCH(QString, held_by);
        Fixture fx;
        fx.file("a.txt", "A");
        if (held_by.endsWith("folder"))
            fx.folder("b.txt");
        else
            fx.file("b.txt", "B");
        BatchRenameTool w;
        load(w, fx.path());
        if (held_by == u"b.txt")
            tick(w, 1)->setChecked(false);
        set_replace(w, "a", "b"); // a.txt to b.txt; b.txt keeps its name
        press(w, "btn_Preview");
        QCOMPARE(marks(w), QStringList{"0:文件夹中已有名为“b.txt”的条目"});
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("1 ") + conflicts_line);
        execute(w);
        QCOMPARE(cell(w, 0, 4), QStringLiteral("失败-名称已存在"));
        QCOMPARE(content(fx.path() + "/a.txt"), QByteArray("A"));
    }

    // A name the platform refuses: the reason the execution would give is the tooltip's first line.
    void refused_names_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a separator") << "x/y"
                                     << "新名称“x/y.txt”包含路径分隔符，不能移出所在文件夹";
#if defined(Q_OS_WIN)
        QTest::newRow("a character Windows forbids") << "x?"
                                                     << "新名称“x?.txt”包含 Windows 不允许的字符“?”";
        QTest::newRow("a device name") << "CON"
                                       << "新名称“CON.txt”含 Windows 保留的设备名称“CON”";
#endif
    }
    void refused_names()
    {
        QFETCH(QString, replacement);
        QFETCH(QString, reason);
        Fixture fx;
        fx.file("a.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_replace(w, "a", replacement);
        press(w, "btn_Preview");
        QCOMPARE(marks(w), QStringList{"0:" + reason});
        execute(w);
        QCOMPARE(cell(w, 0, 4), QStringLiteral("失败: ") + reason);
    }

    // The marks and the statuses read on a light and on a dark palette (Windows set to dark): every
    // cell of a previewed and run table keeps a contrast of at least 4.5:1 between its text and
    // its background, the conflict's red laid over the base and the alternate base alike.
    void marks_read_on_light_and_dark_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void marks_read_on_light_and_dark()
    {
        QFETCH(bool, dark);
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        if (dark)
            QApplication::setPalette(dark_palette());
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        fx.file("bb.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_replace(w, "b", "a");
        press(w, "btn_Preview");
        QCOMPARE(marks(w).size(), 1);
        const auto readable = [&](const char *when) {
            const QPalette palette = table(w)->palette();
            for (int row = 0; row < table(w)->rowCount(); ++row) {
                for (int column = 1; column < table(w)->columnCount(); ++column) {
                    const QTableWidgetItem *item = table(w)->item(row, column);
                    if (!item || item->text().isEmpty())
                        continue;
                    const QVariant own_text = item->data(Qt::ForegroundRole);
                    const QColor text =
                        own_text.isValid() ? own_text.value<QBrush>().color() : palette.color(QPalette::Text);
                    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase}) {
                        const QVariant own_back = item->data(Qt::BackgroundRole);
                        const QColor below = palette.color(role);
                        const QColor back =
                            own_back.isValid() ? laid_over(own_back.value<QBrush>().color(), below) : below;
                        const double ratio = contrast(text, back);
                        if (ratio < 4.5)
                            QFAIL(qPrintable(QStringLiteral("%1: row %2, column %3 (%4): %5 on %6 is %7:1")
                                                 .arg(QLatin1String(when))
                                                 .arg(row)
                                                 .arg(column)
                                                 .arg(item->text(), text.name(), back.name())
                                                 .arg(ratio, 0, 'f', 2)));
                    }
                }
            }
        };
        readable("previewed");
        execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"跳过-名称无变化", "失败-名称已存在", "成功"}));
        readable("run");
    }

    // Renumbering a numbered folder: 1, 2, 3 become 2, 3, 4, although each row's new name is still
    // the next row's when its turn comes; each file keeps its content, and nothing is marked. (A
    // chain in the other order: chain_in_both_orders in test_execution.)
    void chain_renamed_whole()
    {
        Fixture fx;
        for (const char *n : {"1", "2", "3"})
            fx.file(QString::fromLatin1(n) + ".txt", n);
        BatchRenameTool w;
        load(w, fx.path());
        set_numbering(w, "{#}", 2, 1);
        press(w, "btn_Preview");
        QCOMPARE(marks(w), QStringList{});
        const QList<ModalAnswerer::Seen> boxes = execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"成功", "成功", "成功"}));
        QCOMPARE(boxes.last().text,
                 QStringLiteral("批量修改完成！\n选中3 个文件 | 成功：3 个 | 跳过：0 个 | 失败：0 个"));
        QCOMPARE(fx.names(), (QStringList{"2.txt", "3.txt", "4.txt"}));
        QCOMPARE(content(fx.path() + "/4.txt"), QByteArray("3"));
        QCOMPARE(content(fx.path() + "/2.txt"), QByteArray("1"));
    }

    // Two names that each need the other's: marked in the preview, and both refused.
    void ring_is_marked_and_kept()
    {
        Fixture fx;
        fx.file("1.txt", "one");
        fx.file("2.txt", "two");
        BatchRenameTool w;
        load(w, fx.path());
        table(w)->sortByColumn(1, Qt::DescendingOrder); // rows 2, 1 numbered 1, 2
        set_numbering(w, "{#}", 1, 0);
        press(w, "btn_Preview");
        QCOMPARE(marks(w), (QStringList{"0:新文件名互相占用，无法一次完成", "1:新文件名互相占用，无法一次完成"}));
        const QList<ModalAnswerer::Seen> boxes = execute(w);
        QCOMPARE(column_texts(w, 2), (QStringList{"1.txt", "2.txt"}));
        QCOMPARE(column_texts(w, 4), (QStringList{"失败-名称已存在", "失败-名称已存在"}));
        QCOMPARE(fx.names(), (QStringList{"1.txt", "2.txt"}));
        QCOMPARE(content(fx.path() + "/1.txt"), QByteArray("one"));
        QCOMPARE(boxes.last().text,
                 QStringLiteral("批量修改完成！\n选中2 个文件 | 成功：0 个 | 跳过：0 个 | 失败：2 个"));
    }

    // Sorted by "新文件名", the rows stay where they are: a second preview, the execution's own and
    // the disk all get the numbers shown.
    void numbering_as_previewed()
    {
        Fixture fx;
        const QStringList episodes{"第7集", "第8集", "第9集", "第10集"};
        for (const QString &e : episodes)
            fx.file(e + ".mkv", e.toUtf8());
        BatchRenameTool w;
        widget<QCheckBox>(w, "chkNaturalOrder")->setChecked(true);
        load(w, fx.path());
        set_numbering(w, "E{#}", 7, 1);
        press(w, "btn_Preview");
        table(w)->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder); // a click on "新文件名"
        const QStringList stems = column_texts(w, 1);
        QCOMPARE(stems, (QStringList{"第10集", "第7集", "第8集", "第9集"}));
        press(w, "btn_Preview");
        const QStringList shown = column_texts(w, 2);
        QCOMPARE(shown, (QStringList{"E7.mkv", "E8.mkv", "E9.mkv", "E10.mkv"}));
        QCOMPARE(table(w)->horizontalHeader()->sortIndicatorSection(), -1);
        press(w, "btn_Preview");
        QCOMPARE(column_texts(w, 2), shown);
        QCOMPARE(column_texts(w, 1), stems);
        execute(w);
        QCOMPARE(column_texts(w, 2), shown);
        for (int row = 0; row < stems.size(); ++row)
            QCOMPARE(content(fx.path() + "/" + shown[row]), stems[row].toUtf8());
    }

    // The next preview clears the marks it no longer finds, also in rows no longer ticked.
    void marks_cleared()
    {
        Fixture fx;
        fx.file("a.txt");
        fx.file("b.txt");
        fx.file("bb.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_numbering(w, "same", 1, 2);
        press(w, "btn_Preview");
        QCOMPARE(marks(w), (QStringList{"1:与第 1 行的新文件名相同", "2:与第 1 行的新文件名相同"}));
        tick(w, 2)->setChecked(false);
        set_numbering(w, "{#}", 1, 2);
        press(w, "btn_Preview");
        QCOMPARE(marks(w), QStringList{});
        QCOMPARE(table(w)->item(2, 2)->background().style(), Qt::NoBrush);
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
    }

    // Where a user stops: a file-information placeholder with its box unticked is refused (never
    // renamed to literally), and the reason a row kept its name is still readable after the
    // execution.
    void hints()
    {
        Fixture fx;
        QVERIFY(media::write_photo(fx.path() + "/p.jpg", {"2024:05:01 08:30:15", "", "", ""}));
        fx.file("notes.txt");
        BatchRenameTool w;
        load(w, fx.path());
        set_numbering(w, "{拍摄时间:yyyyMMdd}_{#}", 1, 2);
        {
            ModalAnswerer boxes;
            boxes.answer("Ok");
            press(w, "btn_Preview");
            QCOMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen[0].title, QStringLiteral("警告"));
            QVERIFY2(boxes.seen[0].text.startsWith(
                         QStringLiteral("命名格式中的 {拍摄时间} 是文件信息：请勾选“使用文件信息”")),
                     qPrintable(boxes.seen[0].text));
            QCOMPARE(column_texts(w, 2), (QStringList{"", ""}));
            QVERIFY(!w.check_flag_result);
        }
        widget<QCheckBox>(w, "chkFileInfo")->setChecked(true);
        execute(w);
        QCOMPARE(column_texts(w, 4), (QStringList{"跳过-名称无变化", "成功"}));
        QCOMPARE(table(w)->item(0, 4)->toolTip(),
                 QStringLiteral("保持原名：无拍摄时间（无法读取：不是含有这项信息的文件格式）"));
        QVERIFY(table(w)->item(1, 4)->toolTip().isEmpty());
    }

    // Where the file system ignores letter case (Windows), a name held in another case is marked.
    void held_in_another_case()
    {
        Fixture fx;
        fx.file("a.txt", "A");
        fx.file("B.txt", "B");
        BatchRenameTool w;
        load(w, fx.path());
        tick(w, 0)->setChecked(false); // B.txt
        set_replace(w, "a", "b");
        press(w, "btn_Preview");
#if defined(Q_OS_WIN)
        QCOMPARE(marks(w), QStringList{"1:文件夹中已有名为“B.txt”的条目"});
#else
        QCOMPARE(marks(w), QStringList{}); // a case-sensitive file system holds both
#endif
    }
};

QTEST_MAIN(TestConflicts)
#include "test_conflicts.moc"
