// While the window works it takes no other order and says at once that it is working: input
// during a load is refused, closing the window stops an execution between rows, the busy cursor
// and the progress dialog's title, columns fitted to every row, the natural order at once.
#include "test_support.h"
#include "window_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

namespace {

void set_prefix(BatchRenameTool &w, const QString &prefix)
{
    show_tab(w, "tabAdd");
    widget<QComboBox>(w, "combo_add")->setCurrentText("添加前缀");
    widget<QLineEdit>(w, "Add_text")->setText(prefix);
}

void make_files(Fixture &fx, int count)
{
    for (int i = 0; i < count; ++i)
        fx.file(QStringLiteral("f%1.%2").arg(i, 4, 10, QChar(u'0')).arg(i % 2 ? "jpg" : "txt"));
}

} // namespace

class TestBusy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clicks on "清空", "刷新" and "2.执行修改", and the refresh key, delivered through the window
    // system's own queue while a load runs, are refused: the load ends whole, once, and the table,
    // the filter and the console agree. Meanwhile the cursor is busy and the dialog's title is
    // the program's name.
    void input_refused_during_a_load()
    {
        Fixture fx;
        make_files(fx, 400);
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, fx.path());
        fx.file("new.png");
        ConsoleCapture console;
        ModalAnswerer boxes;
        DuringWork during(w, QStringLiteral("正在加载"), 600, [&](QProgressDialog *) {
            QTest::mouseClick(widget<QPushButton>(w, "btn_Clear"), Qt::LeftButton);
            QTest::mouseClick(widget<QPushButton>(w, "btn_Refresh"), Qt::LeftButton);
            QTest::mouseClick(widget<QPushButton>(w, "btn_Execute"), Qt::LeftButton);
            QTest::keyClick(w.windowHandle(), Qt::Key_F5);
        });
        press(w, "btn_Refresh");
        QCoreApplication::processEvents();
        QVERIFY(during.done());
        QCOMPARE(during.title(), QStringLiteral("文件批量重命名"));
        QCOMPARE(during.cursor(), int(Qt::WaitCursor));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(table(w)->rowCount(), 401);
        QCOMPARE(combo_items(widget<QComboBox>(w, "cob_filter_ext")), (QStringList{"全选", ".jpg", ".png", ".txt"}));
        QCOMPARE(ticks(w), QList<bool>(401, true));
        QCOMPARE(console.lines.filter(QStringLiteral("已加载")).size(), 1);
        QVERIFY(boxes.seen.isEmpty()); // no execution asked anything
        QVERIFY(column_texts(w, 2).join(QString()).isEmpty());
    }

    // Clicks that reach the window while the rows are ticked at the end of a load (a click on
    // "1.预览效果", on a tab) are refused while the progress dialog keeps answering, and dropped:
    // nothing of them runs after the load.
    void input_dropped_while_ticking_after_a_load()
    {
        Fixture fx;
        make_files(fx, 300);
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, fx.path());
        auto *tabs = widget<QTabWidget>(w, "tabWidget");
        const int page = tabs->currentIndex();
        ModalAnswerer boxes;
        const auto post_click = [](QWidget *target, QPoint at) {
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(target, new QMouseEvent(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        };
        // A reload: 300 rows emptied, 300 filled, then 300 ticked.
        DuringWork during(w, QStringLiteral("正在加载"), 650, [&](QProgressDialog *) {
            post_click(widget<QPushButton>(w, "btn_Preview"), QPoint(5, 5));
            post_click(tabs->tabBar(), tabs->tabBar()->tabRect((page + 1) % tabs->count()).center());
        });
        press(w, "btn_Refresh");
        QVERIFY(during.done());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(boxes.seen.isEmpty()); // no preview ran
        QVERIFY(column_texts(w, 2).join(QString()).isEmpty());
        QCOMPARE(tabs->currentIndex(), page);
        QCOMPARE(ticks(w), QList<bool>(300, true));
    }

    // "取消" while the rows are ticked at the end of a load cancels the load; pressed while the
    // user's own "全选" unticks every row, it puts every box back.
    void cancel_while_ticking()
    {
        Fixture fx;
        make_files(fx, 300);
        BatchRenameTool w;
        load(w, fx.path());
        {
            ProgressCanceller cancel(w, QStringLiteral("正在加载"), 650);
            press(w, "btn_Refresh");
        }
        QCOMPARE(table(w)->rowCount(), 0);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("已取消加载"));
        load(w, fx.path());
        tick(w, 7)->setChecked(false);
        auto *all = widget<QCheckBox>(w, "check_all_files");
        {
            ProgressCanceller cancel(w, QStringLiteral("正在勾选"), 100);
            all->setChecked(false);
        }
        QVERIFY(all->isChecked());
        QList<bool> expected(300, true);
        expected[7] = false;
        QCOMPARE(ticks(w), expected);
        all->setChecked(false);
        QCOMPARE(ticks(w), QList<bool>(300, false));
    }

    // Closing the window during an execution stops it between rows as "取消" does: the rows done
    // keep their statuses and their files their new names, the rest keep theirs; then the window
    // closes, without the summary box.
    void closing_during_an_execution()
    {
        Fixture fx;
        make_files(fx, 40);
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, fx.path());
        set_prefix(w, "x");
        ModalAnswerer boxes;
        boxes.answer("Yes");
        ConsoleCapture console;
        DuringWork during(w, QStringLiteral("正在修改"), 10, [&](QProgressDialog *) { w.close(); });
        press(w, "btn_Execute");
        QVERIFY(during.done());
        const QStringList statuses = column_texts(w, 4);
        const qsizetype done = statuses.count(QStringLiteral("成功"));
        QVERIFY2(done >= 10 && done < 40, qPrintable(QString::number(done)));
        QCOMPARE(statuses.count(QStringLiteral("已取消")), 40 - done);
        const QStringList names = fx.names();
        QCOMPARE(names.size(), 40);
        QCOMPARE(names.filter(QRegularExpression("^xf")).size(), done);
        QCOMPARE(boxes.seen.size(), 1); // the question only
        QVERIFY(console.lines.last().startsWith(QStringLiteral("总计：")));
        QTRY_VERIFY(!w.isVisible());
    }

    // A status written to rows beyond the 1,000 that Qt measures is shown whole.
    void columns_fitted_to_every_row()
    {
        Fixture fx;
        make_files(fx, 1100);
        BatchRenameTool w;
        load(w, fx.path());
        set_prefix(w, "x");
        ModalAnswerer boxes;
        boxes.answer("Yes");
        boxes.answer("Ok");
        ProgressCanceller cancel(w, QStringLiteral("正在修改"), 1050);
        press(w, "btn_Execute");
        QCOMPARE(cell(w, 1099, 4), QStringLiteral("已取消"));
        QCOMPARE(cell(w, 0, 4), QStringLiteral("成功"));
        QVERIFY(table(w)->columnWidth(4) > table(w)->fontMetrics().horizontalAdvance(QStringLiteral("已取消")));
    }

    // "自然顺序" orders the listed rows at once: in the order of a load, folders first; sorted by
    // the stem column, by that column.
    void natural_order_at_once()
    {
        Fixture fx;
        for (const char *name : {"第1集.mp4", "第2集.mp4", "第10集.mp4", "a2.txt", "a10.txt"})
            fx.file(QString::fromUtf8(name));
        fx.folder("z9");
        fx.folder("z10");
        BatchRenameTool w;
        widget<QCheckBox>(w, "check_foldername")->setChecked(true);
        load(w, fx.path());
        QCOMPARE(column_texts(w, 1), (QStringList{"z10", "z9", "a10", "a2", "第10集", "第1集", "第2集"}));
        tick(w, 4)->setChecked(false); // 第10集
        auto *natural = widget<QCheckBox>(w, "chkNaturalOrder");
        natural->setChecked(true);
        QCOMPARE(column_texts(w, 1), (QStringList{"z9", "z10", "第1集", "第2集", "第10集", "a2", "a10"}));
        QCOMPARE(ticks(w), (QList<bool>{true, true, true, true, false, true, true})); // each box with its row
        natural->setChecked(false);
        QCOMPARE(column_texts(w, 1), (QStringList{"z10", "z9", "a10", "a2", "第10集", "第1集", "第2集"}));
        table(w)->sortByColumn(1, Qt::DescendingOrder);
        natural->setChecked(true);
        QCOMPARE(column_texts(w, 1), (QStringList{"z10", "z9", "a10", "a2", "第10集", "第2集", "第1集"}));
    }
};

QTEST_MAIN(TestBusy)
#include "test_busy.moc"
