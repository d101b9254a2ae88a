// The About dialog: version, features, and the maker's contact lines with two pictures.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Form;
}
class QLabel;

// The maker's contact handles, shown in the dialog's text, tooltips and fallback texts.
namespace contact {
inline const QString email = QStringLiteral("maker@example.com");
inline const QString qq = QStringLiteral("00000000");
inline const QString wechat = QStringLiteral("wx-placeholder.invalid");
} // namespace contact

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    static QString resource_path(const QString &relative_path);
    void setup_images();
    void set_QPixmap(const QString &image_path, QLabel *label_widget, const QString &title, const QString &contact);
    static void set_fallback_text(QLabel *label, const QString &title, const QString &contact);

private:
    void keep_feature_list_whole();

public:
    std::unique_ptr<Ui::Form> ui;
};
