// The first window on a small screen (this test runs on a laptop's 1366 × 768 and on a full-HD
// screen at 200 %): inside the screen's available area, every part of it within reach, the
// bottom row too ("全选", "修改文件夹名", the extension filter).
#include "window_support.h"

#include <QScreen>

class TestFirstWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fits_the_screen()
    {
        BatchRenameTool w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect available = w.screen()->availableGeometry();
        QVERIFY2(available.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                       .arg(w.frameGeometry().x())
                                                                       .arg(w.frameGeometry().y())
                                                                       .arg(w.frameGeometry().width())
                                                                       .arg(w.frameGeometry().height())
                                                                       .arg(available.width())
                                                                       .arg(available.height())));
        QVERIFY(w.width() <= 939 && w.height() <= 793);
        for (const char *name : {"check_all_files", "check_foldername", "cob_filter_ext", "btn_Execute", "tabWidget"}) {
            QWidget *part = widget<QWidget>(w, name);
            QVERIFY2(part->isVisible(), name);
            QVERIFY2(available.contains(QRect(part->mapToGlobal(QPoint()), part->size())), name);
        }
    }
};

QTEST_MAIN(TestFirstWindow)
#include "test_first_window.moc"
