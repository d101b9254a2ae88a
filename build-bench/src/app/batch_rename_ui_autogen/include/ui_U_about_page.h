/********************************************************************************
** Form generated from reading UI file 'U_about_page.ui'
**
** Created by: Qt User Interface Compiler version 6.4.2
**
** WARNING! All changes made in this file will be lost when recompiling UI file!
********************************************************************************/

#ifndef UI_U_ABOUT_PAGE_H
#define UI_U_ABOUT_PAGE_H

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

// Builds the widget tree of a fixed-content dialog: centred heading labels, a framed read-only
// text box, a row of small labels and a footer line. setupUi creates the widgets, names them,
// nests the layouts and then calls retranslateUi, which supplies the texts and style sheets. The
// pointers are shared between the two methods, so retranslateUi can run again on a language change
// but must not run before setupUi. Ui::Form merely gives the same class the name that dialog code
// uses.
QT_BEGIN_NAMESPACE

class Ui_Form
{
public:
    // These are plain pointers with no initial value; they become valid in setupUi. Widgets belong
    // to the dialog's object tree and are deleted with it, so this class has no destructor and
    // must not be used to reach them after the dialog is gone.
    QVBoxLayout *verticalLayout;
    QLabel *label;
    QLabel *label_2;
    QLabel *label_3;
    QHBoxLayout *horizontalLayout;
    // Spacers are not QObjects: they get no parent or object name, and the layout they are added
    // to deletes them.
    QSpacerItem *horizontalSpacer;
    QGroupBox *groupBox;
    QVBoxLayout *verticalLayout_2;
    QTextEdit *textEdit;
    QSpacerItem *horizontalSpacer_2;
    QHBoxLayout *horizontalLayout_2;
    QSpacerItem *horizontalSpacer_3;
    QLabel *label_6;
    QLabel *label_4;
    QLabel *lb_QQ;
    QLabel *lb_WX;
    QSpacerItem *horizontalSpacer_4;
    QLabel *label_5;
    QSpacerItem *verticalSpacer;

    // Call once per dialog, before touching any member. A second call on the same dialog would
    // create another full set of widgets and overwrite these pointers, while Qt would refuse a
    // second top-level layout.
    void setupUi(QDialog *Form)
    {
        // Keeps a name the caller has already given the dialog, since style sheets or lookups may
        // depend on it.
        if (Form->objectName().isEmpty())
            Form->setObjectName("Form");
        Form->resize(536, 397);
        // Passing the dialog to the constructor installs this as its top-level layout. Rows appear
        // from top to bottom in the order they are added below.
        verticalLayout = new QVBoxLayout(Form);
        verticalLayout->setObjectName("verticalLayout");
        label = new QLabel(Form);
        label->setObjectName("label");
        label->setAlignment(Qt::AlignCenter);

        verticalLayout->addWidget(label);

        label_2 = new QLabel(Form);
        label_2->setObjectName("label_2");
        label_2->setAlignment(Qt::AlignCenter);

        verticalLayout->addWidget(label_2);

        label_3 = new QLabel(Form);
        label_3->setObjectName("label_3");
        label_3->setAlignment(Qt::AlignCenter);

        verticalLayout->addWidget(label_3);

        // Created without a parent because it is a nested row; addLayout further down attaches it
        // to verticalLayout, which then owns it.
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName("horizontalLayout");
        // One of two equal expanding spacers around groupBox. Having the same policy and size hint
        // on both sides keeps the box centred as the dialog widens.
        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout->addItem(horizontalSpacer);

        groupBox = new QGroupBox(Form);
        groupBox->setObjectName("groupBox");
        // Sets a floor of 400 pixels for the width and none for the height, so the text box is not
        // squeezed when the dialog shrinks.
        groupBox->setMinimumSize(QSize(400, 0));
        verticalLayout_2 = new QVBoxLayout(groupBox);
        verticalLayout_2->setObjectName("verticalLayout_2");
        textEdit = new QTextEdit(groupBox);
        textEdit->setObjectName("textEdit");
        textEdit->setFrameShape(QFrame::NoFrame);
        // With both scroll bars off, text taller than the box shows no sign of being cut, so
        // longer text needs a larger box.
        textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textEdit->setReadOnly(true);

        verticalLayout_2->addWidget(textEdit);


        horizontalLayout->addWidget(groupBox);

        horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout->addItem(horizontalSpacer_2);


        verticalLayout->addLayout(horizontalLayout);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName("horizontalLayout_2");
        horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_2->addItem(horizontalSpacer_3);

        label_6 = new QLabel(Form);
        label_6->setObjectName("label_6");
        label_6->setAlignment(Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter);

        horizontalLayout_2->addWidget(label_6);

        label_4 = new QLabel(Form);
        label_4->setObjectName("label_4");
        label_4->setAlignment(Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter);

        horizontalLayout_2->addWidget(label_4);

        lb_QQ = new QLabel(Form);
        lb_QQ->setObjectName("lb_QQ");
        // RichText makes the label parse its content as markup even when Qt's automatic detection
        // would take it for plain text, so literal angle brackets must be escaped.
        lb_QQ->setTextFormat(Qt::RichText);
        lb_QQ->setAlignment(Qt::AlignCenter);

        horizontalLayout_2->addWidget(lb_QQ);

        lb_WX = new QLabel(Form);
        lb_WX->setObjectName("lb_WX");
        lb_WX->setTextFormat(Qt::RichText);
        lb_WX->setAlignment(Qt::AlignCenter);

        horizontalLayout_2->addWidget(lb_WX);

        horizontalSpacer_4 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_2->addItem(horizontalSpacer_4);


        verticalLayout->addLayout(horizontalLayout_2);

        label_5 = new QLabel(Form);
        label_5->setObjectName("label_5");
        label_5->setAlignment(Qt::AlignCenter);

        verticalLayout->addWidget(label_5);

        // Collects spare height below the footer label instead of letting the label rows spread
        // apart.
        verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

        verticalLayout->addItem(verticalSpacer);


        // Must follow the creation of every widget, because retranslateUi dereferences the
        // pointers without checking them.
        retranslateUi(Form);

        // Connects slots of the dialog named on_<objectName>_<signal> to its children. It needs
        // the object names set above, and running it last means the initial texts trigger none of
        // those slots.
        QMetaObject::connectSlotsByName(Form);
    } // setupUi

    // Looks up each string under the context "Form" and falls back to the source text when no
    // translation is installed. Safe to repeat after setupUi, but it overwrites texts changed at
    // run time.
    void retranslateUi(QDialog *Form)
    {
        Form->setWindowTitle(QCoreApplication::translate("Form", "\345\205\263\344\272\216\350\275\257\344\273\266", nullptr));
        label->setText(QCoreApplication::translate("Form", "Ardenfold - \346\211\271\351\207\217\351\207\215\345\221\275\345\220\215\345\267\245\345\205\267", nullptr));
        // The style sheet also goes through translate, so a translation catalogue could replace
        // it; a translated entry must remain valid style sheet syntax.
        label->setStyleSheet(QCoreApplication::translate("Form", "QLabel {\n"
"    font-size: 24px;\n"
"    font-weight: bold;\n"
"    color: #2c3e50;\n"
"    margin-bottom: 10px;\n"
"}", nullptr));
        label_2->setText(QCoreApplication::translate("Form", "\347\211\210\346\234\254\357\274\232v1.0.0", nullptr));
        label_2->setStyleSheet(QCoreApplication::translate("Form", "QLabel {\n"
"    font-size: 14px;\n"
"    color: #34495e;\n"
"    margin-bottom: 5px;\n"
"}", nullptr));
        label_3->setText(QCoreApplication::translate("Form", "\344\270\200\344\270\252\345\212\237\350\203\275\345\274\272\345\244\247\347\232\204\346\211\271\351\207\217\346\226\207\344\273\266\351\207\215\345\221\275\345\220\215\345\267\245\345\205\267", nullptr));
        label_3->setStyleSheet(QCoreApplication::translate("Form", "QLabel {\n"
"    font-size: 14px;\n"
"    color: #7f8c8d;\n"
"    margin-bottom: 10px;\n"
"}", nullptr));
        groupBox->setStyleSheet(QCoreApplication::translate("Form", "QGroupBox {\n"
"    font-size: 14px;\n"
"    font-weight: bold;\n"
"    color: #2c3e50;\n"
"    border: 2px solid #bdc3c7;\n"
"    border-radius: 8px;\n"
"    margin-top: 10px;\n"
"    padding-top: 10px;\n"
"}\n"
"QGroupBox::title {\n"
"    subcontrol-origin: margin;\n"
"    left: 10px;\n"
"    padding: 0 5px 0 5px;\n"
"}", nullptr));
        groupBox->setTitle(QCoreApplication::translate("Form", "\344\270\273\350\246\201\345\212\237\350\203\275", nullptr));
        // setHtml replaces the whole document. Adjacent literals are joined before use, so a
        // multi-byte character split between two of them still arrives intact.
        textEdit->setHtml(QCoreApplication::translate("Form", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
"<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
"p, li { white-space: pre-wrap; }\n"
"</style></head><body style=\" font-family:'Microsoft YaHei UI'; font-size:9pt; font-weight:400; font-style:normal;\">\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">\342\200\242 \345\255\227\347\254\246\344\270\262\346\233\277\346\215\242\357\274\214\345\217\263\351\224\256\346\255\243\345\210\231\350\241\250\350\276\276\345\274\217\351\200\211\346\213\251\346\241\206\345\217\257\345\205\210\346\237\245\347\234\213\345\270\256\345\212\251\357\274\233\345\210\240\351\231\244\343\200\201\346\267\273\345\212\240 \346\224\257\346\214\201\345\255\227\347\254\246\351\241\272\345\272\217\344\275\215\346\225\260\345\244\204\347\220\206\357\274\214\350\264\237\346\225\260\344\270\272\344\273\216\345"
                        "\220\216\350\256\241\346\225\260\344\275\215\347\275\256\357\274\214\346\263\250\346\204\217\351\242\204\350\247\210\351\252\214\350\257\201\343\200\202</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">\342\200\242 \345\272\217\345\217\267\351\207\215\345\221\275\345\220\215\357\274\214\346\224\257\346\214\201\350\207\252\345\256\232\344\271\211\346\240\274\345\274\217</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">\342\200\242 \345\244\247\345\260\217\345\206\231\350\275\254\346\215\242</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">\342\200\242 \346\211\251\345\261\225\345\220\215\350\277\207\346\273\244\345\212\237\350\203\275</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">\342\200\242 \351"
                        "\242\204\350\247\210\345\212\237\350\203\275\357\274\214\351\201\277\345\205\215\350\257\257\346\223\215\344\275\234</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">\342\200\242 \346\224\257\346\214\201\346\226\207\344\273\266\345\244\271\351\207\215\345\221\275\345\220\215</p></body></html>", nullptr));
        label_6->setText(QCoreApplication::translate("Form", "<html><head/><body><p><span style=\" color:#737373;\">\344\275\234\350\200\205\357\274\232 </span></p></body></html>", nullptr));
        // This label and the next two are emptied here, so text assigned to them after setupUi has
        // to be assigned again after each retranslateUi call.
        label_4->setText(QString());
        lb_QQ->setText(QString());
        lb_WX->setText(QString());
        label_5->setText(QCoreApplication::translate("Form", "\302\251 2026 Ardenfold. \344\277\235\347\225\231\346\211\200\346\234\211\346\235\203\345\210\251\343\200\202", nullptr));
        label_5->setStyleSheet(QCoreApplication::translate("Form", "QLabel {\n"
"    font-size: 11px;\n"
"    color: #95a5a6;\n"
"    margin-top: 10px;\n"
"}", nullptr));
    } // retranslateUi

};

namespace Ui {
    // Adds no members; it lets a dialog class forward-declare Ui::Form and keep this header out of
    // its own header.
    class Form: public Ui_Form {};
} // namespace Ui

QT_END_NAMESPACE

#endif // UI_U_ABOUT_PAGE_H
