// The About dialog: pictures, fallbacks, log lines, and one dialog for the window's life.
#include "about_dialog.h"
#include "resource_paths.h"
#include "test_support.h"
#include "window_support.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

void write_png(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before it is saved.
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path, "PNG"));
}

// Gives null when no label has that name. The tests use the result at once, so a label renamed in
// the form must be renamed here too.
QLabel *label(AboutDialog &d, const char *name) { return d.findChild<QLabel *>(QString::fromLatin1(name)); }

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The picture tests set the base folder and start the LogCapture before
// they build the dialog, because the pictures are loaded and logged during construction.
class TestAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and every data row, also a failed one, so that a base folder set by
    // one test does not reach the next.
    void cleanup() { set_resource_base_dir(QString()); }

    void form_texts()
    {
        AboutDialog d;
        QCOMPARE(d.objectName(), QStringLiteral("Form"));
        QCOMPARE(d.windowTitle(), QStringLiteral("关于软件"));
        // Taken before the dialog is shown, so nothing has made it grow yet. The height of 397 is
        // also the lower bound in feature_list_shown_whole.
        QCOMPARE(d.size(), QSize(536, 397));
        QVERIFY(d.isModal());
        QCOMPARE(label(d, "label")->text(), QStringLiteral("Ardenfold - 批量重命名工具"));
        QCOMPARE(label(d, "label_2")->text(), QStringLiteral("版本：v1.0.0"));
        QVERIFY(label(d, "label_4")->text().contains(contact::email));
        QVERIFY(label(d, "label_4")->text().contains(contact::wechat));
    }

    // The feature list shows every line, also when its lines come out taller than the form
    // foresaw (other fonts, other DPI); the dialog grows rather than cut the text.
    void feature_list_shown_whole_data()
    {
        QTest::addColumn<int>("extra_lines");
        QTest::newRow("as written") << 0;
        QTest::newRow("four lines more") << 4;
    }
    void feature_list_shown_whole()
    {
        QFETCH(int, extra_lines);
        AboutDialog d;
        auto *text = d.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QVERIFY(text);
        // The lines go in before show(), so the first layout already has to make room for them.
        for (int i = 0; i < extra_lines; ++i)
            text->append(QStringLiteral("• 又一行功能说明"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Retried while events are processed, since the layout may settle only some time after the
        // window is exposed.
        QTRY_VERIFY(text->document()->size().height() <= text->viewport()->height());
        // The form has six bullets of its own, so the second row expects 6 + 4 = 10.
        QCOMPARE(text->document()->toPlainText().count(QStringLiteral("•")), 6 + extra_lines);
        QVERIFY(d.height() >= 397);
    }

    void pictures_scaled_into_80_square_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("shown");
        // The longer side becomes 80 and the proportions stay: 40x20 is doubled to 80x40, and
        // 300x600 shrinks by 7.5 to 40x80. Small pictures are enlarged too.
        QTest::newRow("small wide") << QSize(40, 20) << QSize(80, 40);
        QTest::newRow("tall") << QSize(300, 600) << QSize(40, 80);
        QTest::newRow("square") << QSize(100, 100) << QSize(80, 80);
    }
    void pictures_scaled_into_80_square()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, shown);
        Fixture fx;
        fx.folder("images");
        write_png(fx.path() + "/images/qq.png", source.width(), source.height());
        // The second picture has to exist as well, or its warning would break the log checks
        // below.
        write_png(fx.path() + "/images/wx.png", 10, 10);
        set_resource_base_dir(fx.path());
        LogCapture log;
        AboutDialog d;
        QCOMPARE(label(d, "lb_QQ")->pixmap().size(), shown);
        QCOMPARE(label(d, "lb_QQ")->toolTip(), QStringLiteral("QQ: ") + contact::qq);
        QCOMPARE(label(d, "lb_WX")->toolTip(), QStringLiteral("微信: ") + contact::wechat);
        QCOMPARE(label(d, "lb_QQ")->alignment(), Qt::AlignCenter);
        QCOMPARE(log.messages("INFO"), (QStringList{"QQ图片加载成功", "微信图片加载成功"}));
        QVERIFY(log.messages("WARNING").isEmpty());
    }

    void missing_pictures_fall_back()
    {
        Fixture fx;
        set_resource_base_dir(fx.path());
        LogCapture log;
        AboutDialog d;
        // The warning is compared as a whole string, so the expected path has to be written in the
        // same cleaned form as the logged one.
        const QString qq = QDir::cleanPath(fx.path() + "/images/qq.png");
        const QString wx = QDir::cleanPath(fx.path() + "/images/wx.png");
        QCOMPARE(log.messages("WARNING"),
                 (QStringList{QStringLiteral("QQ图片文件不存在: ") + qq, QStringLiteral("微信图片文件不存在: ") + wx}));
        QVERIFY(label(d, "lb_QQ")->pixmap().isNull());
        const QString fallback = label(d, "lb_QQ")->text();
        QVERIFY(fallback.contains(QStringLiteral("<b>QQ</b><br>") + contact::qq));
        QVERIFY(fallback.contains("text-align: center; font-size: 12px; color: #666;"));
        QVERIFY(label(d, "lb_WX")->text().contains(QStringLiteral("<b>微信</b>")));
        // The tooltip comes only with a loaded picture; the fallback shows the contact in the
        // label's own text.
        QVERIFY(label(d, "lb_QQ")->toolTip().isEmpty());
    }

    void undecodable_picture_falls_back_alone()
    {
        Fixture fx;
        fx.folder("images");
        // The file exists but holds no image, so the warning is the one for failed loading, not
        // the one for a missing file.
        fx.file("images/qq.png", "this is text, not a picture");
        write_png(fx.path() + "/images/wx.png", 40, 20);
        set_resource_base_dir(fx.path());
        LogCapture log;
        AboutDialog d;
        QCOMPARE(log.messages("WARNING"), QStringList{QStringLiteral("QQ图片加载失败: 图片内容为空")});
        QVERIFY(label(d, "lb_QQ")->pixmap().isNull());
        QVERIFY(label(d, "lb_QQ")->text().contains(contact::qq));
        // The other picture still loads and is scaled from 40x20 to 80x40, so one failure leaves
        // its neighbour alone.
        QCOMPARE(label(d, "lb_WX")->pixmap().size(), QSize(80, 40));
    }

    void one_dialog_for_the_window()
    {
        BatchRenameTool w;
        w.show();
        auto *tabs = widget<QTabWidget>(w, "tabWidget");
        tabs->setCurrentWidget(widget<QWidget>(w, "tabAbout"));
        // Started after the window is built, so the counts below cover only what the clicks cause.
        LogCapture log;
        QTest::mouseClick(widget<QPushButton>(w, "btn_help"), Qt::LeftButton);
        QVERIFY(w.about_dialog);
        AboutDialog *first = w.about_dialog;
        QVERIFY(first->isVisible());
        QVERIFY(first->isModal());
        QCOMPARE(first->parentWidget(), &w);
        first->close();
        QVERIFY(!first->isVisible());
        QTest::mouseClick(widget<QPushButton>(w, "btn_help"), Qt::LeftButton);
        // The same object after close() shows that closing only hides the dialog.
        QCOMPARE(w.about_dialog.data(), first);
        QVERIFY(first->isVisible());
        const QStringList tries = log.messages("DEBUG").filter(QStringLiteral("尝试加载"));
        // One attempt for each of the two pictures, although the button was clicked twice: a
        // second dialog would have made it four.
        QCOMPARE(tries.size(), 2);
        QCOMPARE(log.messages("DEBUG").filter(QStringLiteral("显示关于软件对话框")).size(), 2);

        // A dialog destroyed behind the window's back is made anew.
        delete first;
        QTest::mouseClick(widget<QPushButton>(w, "btn_help"), Qt::LeftButton);
        // The new dialog is not compared with `first`, since its memory may be given out again at
        // the same address. The log line below shows that it was made anew.
        QVERIFY(w.about_dialog);
        QVERIFY(w.about_dialog->isVisible());
        QVERIFY(log.messages("DEBUG").contains(QStringLiteral("显示关于软件对话框异常，重新创建")));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for the test
// to link.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
