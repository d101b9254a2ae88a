/*
 * Fills the About dialog from its form: the contact lines, the window icon and two contact
 * pictures, with the feature box kept tall enough for its text. The constructor runs setupUi
 * first, since the later steps reach the widgets through ui. Each picture goes from resource path
 * to existence check to decoding; a failure at either check puts the contact as text in the same
 * label, so the dialog still opens without its image files.
 */
#include "about_dialog.h"

#include "resource_paths.h"
#include "run_log.h"
#include "ui_U_about_page.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPixmap>
#include <QStyle>
#include <QTextEdit>
#include <QtMath>

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Form>())
{
    ui->setupUi(this);
    ui->label_4->setText(QStringLiteral("<html><head/><body><p><span style=\" color:#737373;\">Email:%1 <br/>"
                                        "QQ: %2 <br/>VX: %3 </span></p></body></html>")
                             .arg(contact::email, contact::qq, contact::wechat));
    setWindowIcon(parent ? parent->windowIcon() : style()->standardIcon(QStyle::SP_ComputerIcon));
    setModal(true);
    setup_images();
    keep_feature_list_whole();
}

void AboutDialog::keep_feature_list_whole()
{
    // The feature list has no scroll bar: its box is never lower than its text at the box's
    // width, whatever height the fonts give its lines; the dialog grows when it must.
    QTextEdit *text = ui->textEdit;
    // Runs again whenever the laid-out size changes, as after a new width or font. A text height
    // of 200.3 with a frame of 1 gives 201 + 2 = 203.
    connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, text,
            [text](const QSizeF &size) { text->setMinimumHeight(qCeil(size.height()) + 2 * text->frameWidth()); });
}

// Defined here, where Ui::Form is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
AboutDialog::~AboutDialog() = default;

// The leading :: picks the free function; without it the method would call itself endlessly.
QString AboutDialog::resource_path(const QString &relative_path) { return ::resource_path(relative_path); }

void AboutDialog::setup_images()
{
    const QString qq_image = resource_path(QStringLiteral("images/qq.png"));
    const QString wx_image = resource_path(QStringLiteral("images/wx.png"));
    qCDebug(rename_log).noquote() << QStringLiteral("获取 QQ 图片路径: ") + qq_image;
    qCDebug(rename_log).noquote() << QStringLiteral("获取 微信图片路径: ") + wx_image;
    set_QPixmap(qq_image, ui->lb_QQ, QStringLiteral("QQ"), contact::qq);
    set_QPixmap(wx_image, ui->lb_WX, QStringLiteral("微信"), contact::wechat);
}

void AboutDialog::set_QPixmap(const QString &image_path, QLabel *label_widget, const QString &title,
                              const QString &contact)
{
    qCDebug(rename_log).noquote() << QStringLiteral("尝试加载%1图片: %2").arg(title, image_path);
    if (!QFileInfo::exists(image_path)) {
        qCWarning(rename_log).noquote() << QStringLiteral("%1图片文件不存在: %2").arg(title, image_path);
        set_fallback_text(label_widget, title, contact);
        return;
    }
    // A file that exists can still fail to decode, which leaves the pixmap null.
    const QPixmap pixmap(image_path);
    if (pixmap.isNull()) {
        qCWarning(rename_log).noquote() << QStringLiteral("%1图片加载失败: 图片内容为空").arg(title);
        set_fallback_text(label_widget, title, contact);
        return;
    }
    // Fits the picture inside 80 by 80 with its proportions kept: 200 by 100 becomes 80 by 40.
    label_widget->setPixmap(pixmap.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label_widget->setAlignment(Qt::AlignCenter);
    label_widget->setToolTip(QStringLiteral("%1: %2").arg(title, contact));
    qCInfo(rename_log).noquote() << QStringLiteral("%1图片加载成功").arg(title);
}

void AboutDialog::set_fallback_text(QLabel *label, const QString &title, const QString &contact)
{
    // Escaped because the label shows rich text, where a "<" in a value would read as markup.
    label->setText(QStringLiteral("<p style=\"text-align: center; font-size: 12px; color: #666;\">"
                                  "<b>%1</b><br>%2</p>")
                       .arg(title.toHtmlEscaped(), contact.toHtmlEscaped()));
}
