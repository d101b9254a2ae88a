/********************************************************************************
** Form generated from reading UI file 'file_renamer.ui'
**
** Created by: Qt User Interface Compiler version 6.4.2
**
** WARNING! All changes made in this file will be lost when recompiling UI file!
********************************************************************************/

#ifndef UI_FILE_RENAMER_H
#define UI_FILE_RENAMER_H

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>
#include "file_table_widget.h"

// Lays out a main window for batch file renaming: a tab widget with one page per kind of rename
// rule above a folder row, a row of action buttons, a file table and two check boxes. setupUi
// builds this tree from the inside out, fills in default values and calls retranslateUi for the
// texts; it then picks the start tab and connects slots by name. No renaming logic lives here: the
// window class reads the rule settings through the public pointers and handles the signals. Those
// pointers are the state both methods share, so setupUi has to come first.
QT_BEGIN_NAMESPACE

class Ui_FileRenamerWindow
{
public:
    // All members are non-owning pointers, unset until setupUi runs. The window's object tree
    // deletes the widgets and layouts, and each layout deletes its spacers, so nothing here may be
    // deleted by hand without also removing it from that tree.
    QWidget *centralwidget;
    QHBoxLayout *horizontalLayout;
    QVBoxLayout *verticalLayout;
    // Holds the rule pages. The page's index follows the order of the addTab calls, from 0 for
    // tabNumber to 7 for tabAbout, so code that switches on currentIndex depends on that order.
    QTabWidget *tabWidget;
    QWidget *tabNumber;
    QVBoxLayout *verticalLayout_3;
    QHBoxLayout *horizontalLayout_3;
    QLabel *labelFormat;
    // Editable, so its text may be something other than a listed item; read currentText rather
    // than the index to get what the user sees.
    QComboBox *comboFormat;
    QLabel *label_3;
    QLabel *label_4;
    QSpacerItem *horizontalSpacer_3;
    QHBoxLayout *horizontalLayout_4;
    QLabel *labelStart;
    QSpinBox *spinStart;
    QLabel *labelIncrement;
    QSpinBox *spinIncrement;
    QLabel *labelDigits;
    QSpinBox *spinDigits;
    QLabel *labelEnd;
    QSpinBox *spinEnd;
    QLabel *label;
    QSpacerItem *horizontalSpacer_4;
    QHBoxLayout *horizontalLayout_7;
    QCheckBox *chkRandom;
    QCheckBox *chkAutoFill;
    QSpacerItem *horizontalSpacer_7;
    QSpacerItem *verticalSpacer;
    QWidget *tabReplace;
    QVBoxLayout *verticalLayout_4;
    QHBoxLayout *horizontalLayout_8;
    QLabel *labelFind;
    QLineEdit *edit_Find;
    // A plain check box with no link to edit_Find: nothing in this class validates the search text
    // when it is ticked.
    QCheckBox *chkRegex;
    QSpacerItem *horizontalSpacer_8;
    QHBoxLayout *horizontalLayout_9;
    QLabel *labelReplace;
    QLineEdit *edit_Replace;
    QSpacerItem *horizontalSpacer_9;
    QSpacerItem *verticalSpacer_2;
    QWidget *tabAdd;
    QVBoxLayout *verticalLayout_5;
    QHBoxLayout *horizontalLayout_10;
    QComboBox *combo_add;
    QLineEdit *Add_text;
    QLabel *label_14;
    QSpinBox *spin_pos;
    QLabel *label_15;
    QSpacerItem *horizontalSpacer_10;
    QSpacerItem *verticalSpacer_3;
    QWidget *tabDelete;
    QVBoxLayout *verticalLayout_6;
    QHBoxLayout *horizontalLayout_11;
    QLabel *label_7;
    QLineEdit *delete_text;
    QSpacerItem *horizontalSpacer_11;
    QGridLayout *gridLayout;
    QCheckBox *chk_Char_del;
    QHBoxLayout *horizontalLayout_12;
    // Exclusive with raBtn_Method2 because both have tabDelete as parent. Neither starts checked,
    // so a reader must handle the case where no method has been chosen.
    QRadioButton *raBtn_Method1;
    QLabel *label_8;
    QSpinBox *spin_start_pos;
    QLabel *label_9;
    QSpinBox *spin_del_count;
    QLabel *label_10;
    QSpacerItem *horizontalSpacer_12;
    QHBoxLayout *horizontalLayout_13;
    QRadioButton *raBtn_Method2;
    QLabel *label_13;
    QSpinBox *spin_start_pos2;
    QLabel *label_12;
    QSpinBox *spin_end_pos2;
    QLabel *label_11;
    QSpacerItem *horizontalSpacer_13;
    QSpacerItem *verticalSpacer_4;
    QWidget *tabConvert;
    QVBoxLayout *verticalLayout_7;
    QHBoxLayout *horizontalLayout_14;
    QLabel *label_5;
    // The five radio buttons on this page, over two rows, have the same parent and therefore form
    // one exclusive group: choosing raBtn_zh_en clears raBtn_lower.
    QRadioButton *raBtn_lower;
    QRadioButton *raBtn_upper;
    QRadioButton *raBtn_initial;
    QSpacerItem *horizontalSpacer_14;
    QHBoxLayout *horizontalLayout_15;
    QLabel *label_6;
    QRadioButton *raBtn_zh_en;
    QRadioButton *raBtn_zh_en_Fl;
    QSpacerItem *horizontalSpacer_15;
    QSpacerItem *verticalSpacer_5;
    QWidget *tabExtension;
    QVBoxLayout *verticalLayout_8;
    QHBoxLayout *horizontalLayout_16;
    QRadioButton *raBtn_ext_upper_2;
    QRadioButton *raBtn_ext_lower;
    QRadioButton *raBtn_ext_replace;
    // Sits beside raBtn_ext_replace but is not tied to it: it stays enabled whichever radio button
    // is chosen, unless the window class changes that.
    QLineEdit *lineEdit;
    QSpacerItem *horizontalSpacer_16;
    QSpacerItem *verticalSpacer_6;
    QWidget *tabAI;
    QLabel *label_16;
    QWidget *tabAbout;
    QTextEdit *textEdit;
    QPushButton *btn_help;
    QVBoxLayout *verticalLayout_2;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *btn_Select_folder;
    QLineEdit *folder_path;
    QLabel *label_2;
    // Starts with no items, so currentIndex is -1 and currentText is empty until the window class
    // fills it. retranslateUi leaves its items alone.
    QComboBox *cob_filter_ext;
    QSpacerItem *horizontalSpacer;
    QHBoxLayout *horizontalLayout_6;
    QPushButton *btn_Preview;
    QPushButton *btn_Execute;
    QPushButton *btn_Clear;
    QPushButton *btn_Refresh;
    QPushButton *btn_Test;
    QSpacerItem *horizontalSpacer_2;
    // A custom table class used here through the QTableWidget interface. It must keep at least
    // seven columns, since retranslateUi dereferences header items 0 to 6.
    FileTableWidget *tableFileList;
    QHBoxLayout *horizontalLayout_5;
    // Starts checked, unlike check_foldername. The table's first header carries its own text and
    // is not connected to this box here.
    QCheckBox *check_all_files;
    QCheckBox *check_foldername;
    QSpacerItem *horizontalSpacer_5;
    QStatusBar *statusbar;

    // Run once, with a live window, before any member is used. Every pointer is assigned here
    // before retranslateUi reads it; a widget added later in the function than that call would be
    // dereferenced while still unset.
    void setupUi(QMainWindow *FileRenamerWindow)
    {
        // A name set by the caller wins; the default is applied only to an unnamed window.
        if (FileRenamerWindow->objectName().isEmpty())
            FileRenamerWindow->setObjectName("FileRenamerWindow");
        FileRenamerWindow->resize(939, 793);
        centralwidget = new QWidget(FileRenamerWindow);
        centralwidget->setObjectName("centralwidget");
        // Top-level layout of the central widget. It holds a single item, verticalLayout, which is
        // added near the end once its own content is complete.
        horizontalLayout = new QHBoxLayout(centralwidget);
        horizontalLayout->setObjectName("horizontalLayout");
        // Has no parent yet. Widgets added to it are given centralwidget as parent explicitly, so
        // they have an owner even before this layout is attached.
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName("verticalLayout");
        tabWidget = new QTabWidget(centralwidget);
        tabWidget->setObjectName("tabWidget");
        // When a tab title does not fit, its beginning is cut and the end stays readable.
        tabWidget->setElideMode(Qt::ElideLeft);
        // Pages are created without a parent and belong to nobody until addTab hands them to
        // tabWidget. A page that is never added would leak and could appear as a separate window
        // if shown.
        tabNumber = new QWidget();
        tabNumber->setObjectName("tabNumber");
        verticalLayout_3 = new QVBoxLayout(tabNumber);
        verticalLayout_3->setObjectName("verticalLayout_3");
        horizontalLayout_3 = new QHBoxLayout();
        // With zero spacing the controls in this row touch, so any gap has to come from a widget's
        // own width or margin.
        horizontalLayout_3->setSpacing(0);
        horizontalLayout_3->setObjectName("horizontalLayout_3");
        labelFormat = new QLabel(tabNumber);
        labelFormat->setObjectName("labelFormat");

        horizontalLayout_3->addWidget(labelFormat);

        comboFormat = new QComboBox(tabNumber);
        // Empty items reserve positions 0 to 6; retranslateUi fills them by index. The number of
        // addItem calls must match the indexes used there, because setting the text of a missing
        // item does nothing and gives no error.
        comboFormat->addItem(QString());
        comboFormat->addItem(QString());
        comboFormat->addItem(QString());
        comboFormat->addItem(QString());
        comboFormat->addItem(QString());
        comboFormat->addItem(QString());
        comboFormat->addItem(QString());
        comboFormat->setObjectName("comboFormat");
        // Allows a custom pattern to be typed. Under the default insert policy, pressing Enter
        // appends it as a new item, so the list can grow beyond the seven built-in entries.
        comboFormat->setEditable(true);

        horizontalLayout_3->addWidget(comboFormat);

        label_3 = new QLabel(tabNumber);
        label_3->setObjectName("label_3");
        // The label's text is empty, so this minimum width makes it a 30-pixel gap between the
        // combo box and the hint in a row without spacing.
        label_3->setMinimumSize(QSize(30, 0));

        horizontalLayout_3->addWidget(label_3);

        label_4 = new QLabel(tabNumber);
        label_4->setObjectName("label_4");

        horizontalLayout_3->addWidget(label_4);

        // Absorbs the width left over in the row so that the controls stay together at the leading
        // edge. The other rows end with a spacer for the same reason.
        horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_3->addItem(horizontalSpacer_3);


        verticalLayout_3->addLayout(horizontalLayout_3);

        horizontalLayout_4 = new QHBoxLayout();
        horizontalLayout_4->setSpacing(0);
        horizontalLayout_4->setObjectName("horizontalLayout_4");
        labelStart = new QLabel(tabNumber);
        labelStart->setObjectName("labelStart");

        horizontalLayout_4->addWidget(labelStart);

        spinStart = new QSpinBox(tabNumber);
        spinStart->setObjectName("spinStart");
        // Limits are set before the value because QSpinBox clamps on setValue: with a maximum of
        // 99, setting 120 would store 99.
        spinStart->setMinimum(0);
        spinStart->setMaximum(99);
        spinStart->setValue(1);

        horizontalLayout_4->addWidget(spinStart);

        labelIncrement = new QLabel(tabNumber);
        labelIncrement->setObjectName("labelIncrement");

        horizontalLayout_4->addWidget(labelIncrement);

        spinIncrement = new QSpinBox(tabNumber);
        spinIncrement->setObjectName("spinIncrement");
        // Zero is accepted, so whoever reads this box cannot assume that the step moves the number
        // forward.
        spinIncrement->setMinimum(0);
        spinIncrement->setMaximum(99);
        spinIncrement->setValue(1);

        horizontalLayout_4->addWidget(spinIncrement);

        labelDigits = new QLabel(tabNumber);
        labelDigits->setObjectName("labelDigits");

        horizontalLayout_4->addWidget(labelDigits);

        spinDigits = new QSpinBox(tabNumber);
        spinDigits->setObjectName("spinDigits");
        // The range admits anything from 0 to 99, so both a width of zero and a very long one can
        // reach the code that formats the number.
        spinDigits->setMinimum(0);
        spinDigits->setMaximum(99);
        spinDigits->setValue(2);

        horizontalLayout_4->addWidget(spinDigits);

        labelEnd = new QLabel(tabNumber);
        labelEnd->setObjectName("labelEnd");

        horizontalLayout_4->addWidget(labelEnd);

        spinEnd = new QSpinBox(tabNumber);
        spinEnd->setObjectName("spinEnd");
        spinEnd->setMinimum(0);
        spinEnd->setMaximum(99);
        // Starts at the top of its range. Nothing links it to spinStart, so the user can choose an
        // end below the start, for example 5 against 10.
        spinEnd->setValue(99);

        horizontalLayout_4->addWidget(spinEnd);

        label = new QLabel(tabNumber);
        label->setObjectName("label");
        label->setAlignment(Qt::AlignCenter);
        // The row has no spacing, so this margin of 10 pixels on every side separates the text
        // from the spin box before it.
        label->setMargin(10);
        label->setIndent(8);

        horizontalLayout_4->addWidget(label);

        horizontalSpacer_4 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_4->addItem(horizontalSpacer_4);


        verticalLayout_3->addLayout(horizontalLayout_4);

        horizontalLayout_7 = new QHBoxLayout();
        horizontalLayout_7->setSpacing(0);
        horizontalLayout_7->setObjectName("horizontalLayout_7");
        chkRandom = new QCheckBox(tabNumber);
        chkRandom->setObjectName("chkRandom");

        horizontalLayout_7->addWidget(chkRandom);

        chkAutoFill = new QCheckBox(tabNumber);
        chkAutoFill->setObjectName("chkAutoFill");
        // Checked before the by-name connections are made, so a slot connected that way is not
        // called for this default; the window class has to read the initial state itself.
        chkAutoFill->setChecked(true);

        horizontalLayout_7->addWidget(chkAutoFill);

        horizontalSpacer_7 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_7->addItem(horizontalSpacer_7);


        verticalLayout_3->addLayout(horizontalLayout_7);

        // Takes up the height below the rows, which keeps them at the top of the page when the tab
        // area grows.
        verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

        verticalLayout_3->addItem(verticalSpacer);

        // Gives the page to tabWidget and fixes its index at 0. The title stays empty until
        // retranslateUi sets it.
        tabWidget->addTab(tabNumber, QString());
        tabReplace = new QWidget();
        tabReplace->setObjectName("tabReplace");
        verticalLayout_4 = new QVBoxLayout(tabReplace);
        verticalLayout_4->setObjectName("verticalLayout_4");
        horizontalLayout_8 = new QHBoxLayout();
        horizontalLayout_8->setObjectName("horizontalLayout_8");
        labelFind = new QLabel(tabReplace);
        labelFind->setObjectName("labelFind");
        // labelFind and labelReplace have the same minimum width and right alignment, so the two
        // edit fields start at the same x position although they are in separate rows. This holds
        // while both texts fit into 60 pixels.
        labelFind->setMinimumSize(QSize(60, 0));
        labelFind->setAlignment(Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter);

        horizontalLayout_8->addWidget(labelFind);

        edit_Find = new QLineEdit(tabReplace);
        edit_Find->setObjectName("edit_Find");
        // Caps the width at 260 pixels; 16777215 is Qt's QWIDGETSIZE_MAX, meaning no limit on
        // height. Once the field reaches the cap, the spacer takes the remaining width.
        edit_Find->setMaximumSize(QSize(260, 16777215));

        horizontalLayout_8->addWidget(edit_Find);

        chkRegex = new QCheckBox(tabReplace);
        chkRegex->setObjectName("chkRegex");

        horizontalLayout_8->addWidget(chkRegex);

        horizontalSpacer_8 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_8->addItem(horizontalSpacer_8);


        verticalLayout_4->addLayout(horizontalLayout_8);

        horizontalLayout_9 = new QHBoxLayout();
        horizontalLayout_9->setObjectName("horizontalLayout_9");
        labelReplace = new QLabel(tabReplace);
        labelReplace->setObjectName("labelReplace");
        labelReplace->setMinimumSize(QSize(60, 0));
        labelReplace->setAlignment(Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter);

        horizontalLayout_9->addWidget(labelReplace);

        edit_Replace = new QLineEdit(tabReplace);
        edit_Replace->setObjectName("edit_Replace");
        edit_Replace->setMaximumSize(QSize(260, 16777215));

        horizontalLayout_9->addWidget(edit_Replace);

        horizontalSpacer_9 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_9->addItem(horizontalSpacer_9);


        verticalLayout_4->addLayout(horizontalLayout_9);

        verticalSpacer_2 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

        verticalLayout_4->addItem(verticalSpacer_2);

        tabWidget->addTab(tabReplace, QString());
        tabAdd = new QWidget();
        tabAdd->setObjectName("tabAdd");
        verticalLayout_5 = new QVBoxLayout(tabAdd);
        verticalLayout_5->setObjectName("verticalLayout_5");
        horizontalLayout_10 = new QHBoxLayout();
        horizontalLayout_10->setObjectName("horizontalLayout_10");
        combo_add = new QComboBox(tabAdd);
        // Three placeholders whose order is the contract with retranslateUi and with readers.
        // Because the visible texts can be translated, the index from 0 to 2 is the dependable way
        // to tell the choices apart.
        combo_add->addItem(QString());
        combo_add->addItem(QString());
        combo_add->addItem(QString());
        combo_add->setObjectName("combo_add");

        horizontalLayout_10->addWidget(combo_add);

        Add_text = new QLineEdit(tabAdd);
        Add_text->setObjectName("Add_text");

        horizontalLayout_10->addWidget(Add_text);

        label_14 = new QLabel(tabAdd);
        label_14->setObjectName("label_14");

        horizontalLayout_10->addWidget(label_14);

        spin_pos = new QSpinBox(tabAdd);
        spin_pos->setObjectName("spin_pos");
        // The minimum must be lowered first: a new QSpinBox starts at 0, and a negative value set
        // before this line would be clamped to 0. The accepted range here is symmetrical, from -30
        // to 30.
        spin_pos->setMinimum(-30);
        spin_pos->setMaximum(30);
        spin_pos->setValue(0);

        horizontalLayout_10->addWidget(spin_pos);

        label_15 = new QLabel(tabAdd);
        label_15->setObjectName("label_15");

        horizontalLayout_10->addWidget(label_15);

        horizontalSpacer_10 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_10->addItem(horizontalSpacer_10);


        verticalLayout_5->addLayout(horizontalLayout_10);

        verticalSpacer_3 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

        verticalLayout_5->addItem(verticalSpacer_3);

        tabWidget->addTab(tabAdd, QString());
        tabDelete = new QWidget();
        tabDelete->setObjectName("tabDelete");
        verticalLayout_6 = new QVBoxLayout(tabDelete);
        verticalLayout_6->setObjectName("verticalLayout_6");
        horizontalLayout_11 = new QHBoxLayout();
        horizontalLayout_11->setObjectName("horizontalLayout_11");
        label_7 = new QLabel(tabDelete);
        label_7->setObjectName("label_7");
        // Wider than the 60 pixels used on the replace page; a longer text simply makes the label
        // grow, as this is a minimum.
        label_7->setMinimumSize(QSize(80, 0));
        label_7->setAlignment(Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter);

        horizontalLayout_11->addWidget(label_7);

        delete_text = new QLineEdit(tabDelete);
        delete_text->setObjectName("delete_text");

        horizontalLayout_11->addWidget(delete_text);

        horizontalSpacer_11 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_11->addItem(horizontalSpacer_11);


        verticalLayout_6->addLayout(horizontalLayout_11);

        // A grid is used so that the two method rows line up in column 1 while the check box
        // stands alone in column 0.
        gridLayout = new QGridLayout();
        gridLayout->setObjectName("gridLayout");
        chk_Char_del = new QCheckBox(tabDelete);
        chk_Char_del->setObjectName("chk_Char_del");

        // The arguments are row, column, row span and column span. Cell (1, 0) stays empty, which
        // indents the second method under the first.
        gridLayout->addWidget(chk_Char_del, 0, 0, 1, 1);

        horizontalLayout_12 = new QHBoxLayout();
        // Two pixels of spacing let the labels and number boxes read as one continuous sentence.
        // The second method's row uses the same value.
        horizontalLayout_12->setSpacing(2);
        horizontalLayout_12->setObjectName("horizontalLayout_12");
        // Radio buttons are auto-exclusive among siblings of one parent widget, not one layout.
        // Moving a button into its own container widget would break the exclusion with the other
        // method.
        raBtn_Method1 = new QRadioButton(tabDelete);
        raBtn_Method1->setObjectName("raBtn_Method1");

        horizontalLayout_12->addWidget(raBtn_Method1);

        label_8 = new QLabel(tabDelete);
        label_8->setObjectName("label_8");

        horizontalLayout_12->addWidget(label_8);

        spin_start_pos = new QSpinBox(tabDelete);
        spin_start_pos->setObjectName("spin_start_pos");
        // Accepts -30 to 99, so negative, zero and positive positions can all reach the reader,
        // which has to handle each of them.
        spin_start_pos->setMinimum(-30);
        spin_start_pos->setMaximum(99);
        spin_start_pos->setValue(0);

        horizontalLayout_12->addWidget(spin_start_pos);

        label_9 = new QLabel(tabDelete);
        label_9->setObjectName("label_9");

        horizontalLayout_12->addWidget(label_9);

        spin_del_count = new QSpinBox(tabDelete);
        spin_del_count->setObjectName("spin_del_count");
        // Raising the minimum to 1 also lifts the box's initial 0 to 1, so a count of zero cannot
        // be entered.
        spin_del_count->setMinimum(1);
        spin_del_count->setMaximum(99);
        spin_del_count->setValue(1);

        horizontalLayout_12->addWidget(spin_del_count);

        label_10 = new QLabel(tabDelete);
        label_10->setObjectName("label_10");

        horizontalLayout_12->addWidget(label_10);

        horizontalSpacer_12 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_12->addItem(horizontalSpacer_12);


        // Placed in row 0 beside chk_Char_del. Adding the row to the grid also makes gridLayout
        // its parent.
        gridLayout->addLayout(horizontalLayout_12, 0, 1, 1, 1);

        horizontalLayout_13 = new QHBoxLayout();
        horizontalLayout_13->setSpacing(2);
        horizontalLayout_13->setObjectName("horizontalLayout_13");
        raBtn_Method2 = new QRadioButton(tabDelete);
        raBtn_Method2->setObjectName("raBtn_Method2");

        horizontalLayout_13->addWidget(raBtn_Method2);

        label_13 = new QLabel(tabDelete);
        label_13->setObjectName("label_13");

        horizontalLayout_13->addWidget(label_13);

        spin_start_pos2 = new QSpinBox(tabDelete);
        spin_start_pos2->setObjectName("spin_start_pos2");
        // Unlike spin_start_pos, this start cannot be zero or negative; the two methods therefore
        // accept different inputs and their values are not interchangeable.
        spin_start_pos2->setMinimum(1);
        spin_start_pos2->setMaximum(99);
        spin_start_pos2->setValue(1);

        horizontalLayout_13->addWidget(spin_start_pos2);

        label_12 = new QLabel(tabDelete);
        label_12->setObjectName("label_12");

        horizontalLayout_13->addWidget(label_12);

        spin_end_pos2 = new QSpinBox(tabDelete);
        spin_end_pos2->setObjectName("spin_end_pos2");
        // The end may go down to -30 and starts at 0, while the start begins at 1. With the
        // default values the end is below the start, so a reader must not assume an ordered pair.
        spin_end_pos2->setMinimum(-30);
        spin_end_pos2->setMaximum(99);
        spin_end_pos2->setValue(0);

        horizontalLayout_13->addWidget(spin_end_pos2);

        label_11 = new QLabel(tabDelete);
        label_11->setObjectName("label_11");

        horizontalLayout_13->addWidget(label_11);

        horizontalSpacer_13 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_13->addItem(horizontalSpacer_13);


        gridLayout->addLayout(horizontalLayout_13, 1, 1, 1, 1);


        // Attached after both cells are filled, which is fine because each child widget already
        // has tabDelete as its parent.
        verticalLayout_6->addLayout(gridLayout);

        verticalSpacer_4 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

        verticalLayout_6->addItem(verticalSpacer_4);

        tabWidget->addTab(tabDelete, QString());
        tabConvert = new QWidget();
        tabConvert->setObjectName("tabConvert");
        verticalLayout_7 = new QVBoxLayout(tabConvert);
        verticalLayout_7->setObjectName("verticalLayout_7");
        horizontalLayout_14 = new QHBoxLayout();
        horizontalLayout_14->setObjectName("horizontalLayout_14");
        label_5 = new QLabel(tabConvert);
        label_5->setObjectName("label_5");

        horizontalLayout_14->addWidget(label_5);

        // None of the buttons on this page is checked initially. After the first click one stays
        // selected, because an auto-exclusive button cannot be cleared by clicking it again.
        raBtn_lower = new QRadioButton(tabConvert);
        raBtn_lower->setObjectName("raBtn_lower");

        horizontalLayout_14->addWidget(raBtn_lower);

        raBtn_upper = new QRadioButton(tabConvert);
        raBtn_upper->setObjectName("raBtn_upper");

        horizontalLayout_14->addWidget(raBtn_upper);

        raBtn_initial = new QRadioButton(tabConvert);
        raBtn_initial->setObjectName("raBtn_initial");

        horizontalLayout_14->addWidget(raBtn_initial);

        horizontalSpacer_14 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_14->addItem(horizontalSpacer_14);


        verticalLayout_7->addLayout(horizontalLayout_14);

        horizontalLayout_15 = new QHBoxLayout();
        horizontalLayout_15->setObjectName("horizontalLayout_15");
        label_6 = new QLabel(tabConvert);
        label_6->setObjectName("label_6");

        horizontalLayout_15->addWidget(label_6);

        // Being in a second row does not start a new group: the parent is still tabConvert.
        // Allowing one choice per row would need separate QButtonGroup objects or container
        // widgets.
        raBtn_zh_en = new QRadioButton(tabConvert);
        raBtn_zh_en->setObjectName("raBtn_zh_en");

        horizontalLayout_15->addWidget(raBtn_zh_en);

        raBtn_zh_en_Fl = new QRadioButton(tabConvert);
        raBtn_zh_en_Fl->setObjectName("raBtn_zh_en_Fl");

        horizontalLayout_15->addWidget(raBtn_zh_en_Fl);

        horizontalSpacer_15 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_15->addItem(horizontalSpacer_15);


        verticalLayout_7->addLayout(horizontalLayout_15);

        verticalSpacer_5 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

        verticalLayout_7->addItem(verticalSpacer_5);

        tabWidget->addTab(tabConvert, QString());
        tabExtension = new QWidget();
        tabExtension->setObjectName("tabExtension");
        verticalLayout_8 = new QVBoxLayout(tabExtension);
        verticalLayout_8->setObjectName("verticalLayout_8");
        horizontalLayout_16 = new QHBoxLayout();
        horizontalLayout_16->setObjectName("horizontalLayout_16");
        // The three buttons here are exclusive among themselves but independent of those on the
        // other pages, since their parent is tabExtension.
        raBtn_ext_upper_2 = new QRadioButton(tabExtension);
        raBtn_ext_upper_2->setObjectName("raBtn_ext_upper_2");

        horizontalLayout_16->addWidget(raBtn_ext_upper_2);

        raBtn_ext_lower = new QRadioButton(tabExtension);
        raBtn_ext_lower->setObjectName("raBtn_ext_lower");

        horizontalLayout_16->addWidget(raBtn_ext_lower);

        raBtn_ext_replace = new QRadioButton(tabExtension);
        raBtn_ext_replace->setObjectName("raBtn_ext_replace");

        horizontalLayout_16->addWidget(raBtn_ext_replace);

        lineEdit = new QLineEdit(tabExtension);
        lineEdit->setObjectName("lineEdit");
        // Kept to 80 pixels wide because it takes a short suffix. The limit affects the display,
        // not the number of characters that can be typed.
        lineEdit->setMaximumSize(QSize(80, 16777215));

        horizontalLayout_16->addWidget(lineEdit);

        horizontalSpacer_16 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_16->addItem(horizontalSpacer_16);


        verticalLayout_8->addLayout(horizontalLayout_16);

        verticalSpacer_6 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);

        verticalLayout_8->addItem(verticalSpacer_6);

        tabWidget->addTab(tabExtension, QString());
        tabAI = new QWidget();
        tabAI->setObjectName("tabAI");
        label_16 = new QLabel(tabAI);
        label_16->setObjectName("label_16");
        // This page has no layout, so the label is placed by x, y, width and height and ends at x
        // = 130 + 611 = 741. It neither moves nor grows with the window, and longer translations
        // can be cut off.
        label_16->setGeometry(QRect(130, 20, 611, 41));
        tabWidget->addTab(tabAI, QString());
        tabAbout = new QWidget();
        tabAbout->setObjectName("tabAbout");
        textEdit = new QTextEdit(tabAbout);
        textEdit->setObjectName("textEdit");
        // Also positioned by hand: it covers x from 50 to 581 and y from 0 to 101 on a page
        // without a layout.
        textEdit->setGeometry(QRect(50, 0, 531, 101));
        textEdit->setFrameShape(QFrame::NoFrame);
        btn_help = new QPushButton(tabAbout);
        btn_help->setObjectName("btn_help");
        // Lies inside the text box's area, from x 450 to 529 and y 76 to 100. It is visible on top
        // because later siblings are stacked above earlier ones, so creating it before textEdit
        // would hide it.
        btn_help->setGeometry(QRect(450, 76, 79, 24));
        tabWidget->addTab(tabAbout, QString());

        // Becomes item 0 of verticalLayout, the position that the stretch factor set near the end
        // refers to.
        verticalLayout->addWidget(tabWidget);

        verticalLayout_2 = new QVBoxLayout();
        verticalLayout_2->setObjectName("verticalLayout_2");
        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName("horizontalLayout_2");
        btn_Select_folder = new QPushButton(centralwidget);
        btn_Select_folder->setObjectName("btn_Select_folder");

        horizontalLayout_2->addWidget(btn_Select_folder);

        folder_path = new QLineEdit(centralwidget);
        folder_path->setObjectName("folder_path");
        // Blocks typing while still letting the user select and copy the path. Code can still
        // change it with setText.
        folder_path->setReadOnly(true);

        horizontalLayout_2->addWidget(folder_path);

        label_2 = new QLabel(centralwidget);
        label_2->setObjectName("label_2");
        label_2->setAlignment(Qt::AlignCenter);

        horizontalLayout_2->addWidget(label_2);

        cob_filter_ext = new QComboBox(centralwidget);
        cob_filter_ext->setObjectName("cob_filter_ext");

        horizontalLayout_2->addWidget(cob_filter_ext);

        // MinimumExpanding treats the 40-pixel hint as the smallest allowed width, whereas the
        // Expanding spacers on the tab pages may shrink below their hint.
        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

        horizontalLayout_2->addItem(horizontalSpacer);


        verticalLayout_2->addLayout(horizontalLayout_2);

        horizontalLayout_6 = new QHBoxLayout();
        horizontalLayout_6->setObjectName("horizontalLayout_6");
        // The object name forms part of the automatic connection: a window slot called
        // on_btn_Preview_clicked would be connected to this button. Renaming the button breaks
        // such a link at run time without a compile error.
        btn_Preview = new QPushButton(centralwidget);
        btn_Preview->setObjectName("btn_Preview");

        horizontalLayout_6->addWidget(btn_Preview);

        btn_Execute = new QPushButton(centralwidget);
        btn_Execute->setObjectName("btn_Execute");

        horizontalLayout_6->addWidget(btn_Execute);

        btn_Clear = new QPushButton(centralwidget);
        btn_Clear->setObjectName("btn_Clear");

        horizontalLayout_6->addWidget(btn_Clear);

        btn_Refresh = new QPushButton(centralwidget);
        btn_Refresh->setObjectName("btn_Refresh");

        horizontalLayout_6->addWidget(btn_Refresh);

        btn_Test = new QPushButton(centralwidget);
        btn_Test->setObjectName("btn_Test");

        horizontalLayout_6->addWidget(btn_Test);

        horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);

        horizontalLayout_6->addItem(horizontalSpacer_2);


        verticalLayout_2->addLayout(horizontalLayout_6);

        // The class's own constructor runs first, so the settings below override whatever it chose
        // for the same properties.
        tableFileList = new FileTableWidget(centralwidget);
        // Only ever adds columns. A table that starts with 0 gets 7, while one whose constructor
        // already made 9 keeps them, with headers 0 to 6 assigned below.
        if (tableFileList->columnCount() < 7)
            tableFileList->setColumnCount(7);
        // Each header item is handed over to the table, which deletes it. They have to exist
        // before retranslateUi, since horizontalHeaderItem returns null for a column with no item
        // and the result is used unchecked.
        QTableWidgetItem *__qtablewidgetitem = new QTableWidgetItem();
        tableFileList->setHorizontalHeaderItem(0, __qtablewidgetitem);
        QTableWidgetItem *__qtablewidgetitem1 = new QTableWidgetItem();
        tableFileList->setHorizontalHeaderItem(1, __qtablewidgetitem1);
        QTableWidgetItem *__qtablewidgetitem2 = new QTableWidgetItem();
        tableFileList->setHorizontalHeaderItem(2, __qtablewidgetitem2);
        QTableWidgetItem *__qtablewidgetitem3 = new QTableWidgetItem();
        tableFileList->setHorizontalHeaderItem(3, __qtablewidgetitem3);
        QTableWidgetItem *__qtablewidgetitem4 = new QTableWidgetItem();
        tableFileList->setHorizontalHeaderItem(4, __qtablewidgetitem4);
        QTableWidgetItem *__qtablewidgetitem5 = new QTableWidgetItem();
        tableFileList->setHorizontalHeaderItem(5, __qtablewidgetitem5);
        QTableWidgetItem *__qtablewidgetitem6 = new QTableWidgetItem();
        tableFileList->setHorizontalHeaderItem(6, __qtablewidgetitem6);
        tableFileList->setObjectName("tableFileList");
        tableFileList->setLineWidth(1);
        tableFileList->setMidLineWidth(0);
        // Double-clicking is the sole user action that opens a cell editor; typing or the edit key
        // does not. Whether a particular cell can be edited still depends on its item flags.
        tableFileList->setEditTriggers(QAbstractItemView::DoubleClicked);
        tableFileList->setGridStyle(Qt::SolidLine);
        // With sorting on, setting a cell in the sorted column can move its row at once, so code
        // that fills a row cell by cell would write the rest into the wrong one.
        tableFileList->setSortingEnabled(false);
        // Lets the user narrow a column to 24 pixels, enough for one that holds little more than a
        // check mark.
        tableFileList->horizontalHeader()->setMinimumSectionSize(24);
        // Seven columns of 150 pixels need 1050, more than the window's initial width of 939, so
        // the table scrolls sideways unless the widths are changed later.
        tableFileList->horizontalHeader()->setDefaultSectionSize(150);

        verticalLayout_2->addWidget(tableFileList);

        horizontalLayout_5 = new QHBoxLayout();
        horizontalLayout_5->setObjectName("horizontalLayout_5");
        check_all_files = new QCheckBox(centralwidget);
        check_all_files->setObjectName("check_all_files");
        // One local policy object serves both check boxes, as setSizePolicy stores a copy. Fixed
        // keeps their height constant when the window is resized.
        QSizePolicy sizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        sizePolicy.setHorizontalStretch(0);
        sizePolicy.setVerticalStretch(0);
        // setSizePolicy replaces the whole policy, so the widget's own height-for-width flag is
        // copied in first to avoid losing it.
        sizePolicy.setHeightForWidth(check_all_files->sizePolicy().hasHeightForWidth());
        check_all_files->setSizePolicy(sizePolicy);
        // Set before any by-name connection exists, so it does not select rows by itself; code
        // that fills the table has to consult this state.
        check_all_files->setChecked(true);

        horizontalLayout_5->addWidget(check_all_files);

        check_foldername = new QCheckBox(centralwidget);
        check_foldername->setObjectName("check_foldername");
        // Refreshes the one field that depends on the widget before the shared policy is applied
        // to the second box.
        sizePolicy.setHeightForWidth(check_foldername->sizePolicy().hasHeightForWidth());
        check_foldername->setSizePolicy(sizePolicy);

        horizontalLayout_5->addWidget(check_foldername);

        horizontalSpacer_5 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

        horizontalLayout_5->addItem(horizontalSpacer_5);


        verticalLayout_2->addLayout(horizontalLayout_5);


        // Becomes item 1 of verticalLayout, below the tabs. Everything nested in it is now laid
        // out together with them.
        verticalLayout->addLayout(verticalLayout_2);

        // Stretch is assigned by item index: the tabs get 1 part and the lower area 4, so of 500
        // pixels to share about 100 go to the tabs and 400 to the table area, subject to minimum
        // sizes. Inserting an item earlier would shift these factors.
        verticalLayout->setStretch(0, 1);
        verticalLayout->setStretch(1, 4);

        horizontalLayout->addLayout(verticalLayout);

        // QMainWindow takes ownership here and will delete the widget if another central widget
        // replaces it, leaving these pointers dangling.
        FileRenamerWindow->setCentralWidget(centralwidget);
        statusbar = new QStatusBar(FileRenamerWindow);
        statusbar->setObjectName("statusbar");
        FileRenamerWindow->setStatusBar(statusbar);

        // Comes after the status bar and all header items exist, and before the connections, so
        // filling in texts does not call by-name slots.
        retranslateUi(FileRenamerWindow);

        // Opens on tabReplace, the second page added. The number is a position, so reordering the
        // addTab calls changes the start page without any error.
        tabWidget->setCurrentIndex(1);


        // Searches the window's descendants by object name and connects matching
        // on_<objectName>_<signal> slots. As the last step it finds all widgets, and none of the
        // default values set above reach those slots.
        QMetaObject::connectSlotsByName(FileRenamerWindow);
    } // setupUi

    // Resets every fixed text from the catalogue for the context "FileRenamerWindow"; suitable for
    // a language change event once setupUi has run. Spin box values, check states, the chosen tab
    // and the folder path are untouched.
    void retranslateUi(QMainWindow *FileRenamerWindow)
    {
        // Non-ASCII text is written as octal UTF-8 bytes, so the source stays pure ASCII and does
        // not depend on the encoding the compiler assumes. translate reads the bytes as UTF-8.
        FileRenamerWindow->setWindowTitle(QCoreApplication::translate("FileRenamerWindow", "\346\226\207\344\273\266\346\211\271\351\207\217\351\207\215\345\221\275\345\220\215", nullptr));
        labelFormat->setText(QCoreApplication::translate("FileRenamerWindow", "\345\221\275\345\220\215\346\240\274\345\274\217\357\274\232", nullptr));
        // The tokens {#} and {self} are part of the data, not decoration: a translation that
        // altered them would change the pattern itself. Item 0 is current at the start, so this
        // becomes the default.
        comboFormat->setItemText(0, QCoreApplication::translate("FileRenamerWindow", "{#}_{self}", nullptr));
        comboFormat->setItemText(1, QCoreApplication::translate("FileRenamerWindow", "{#}.{self}", nullptr));
        comboFormat->setItemText(2, QCoreApplication::translate("FileRenamerWindow", "file_{#}_.{self}", nullptr));
        comboFormat->setItemText(3, QCoreApplication::translate("FileRenamerWindow", "\345\233\276\347\211\207_{#}_.{self}", nullptr));
        comboFormat->setItemText(4, QCoreApplication::translate("FileRenamerWindow", "pic_{#}_.{self}", nullptr));
        comboFormat->setItemText(5, QCoreApplication::translate("FileRenamerWindow", "\346\226\207\344\273\266_{#}.{self}", nullptr));
        // Last of the seven reserved positions. Patterns the user has added come after index 6 and
        // are left as they are.
        comboFormat->setItemText(6, QCoreApplication::translate("FileRenamerWindow", "\350\207\252\345\256\232\344\271\211{#}{self}", nullptr));

        comboFormat->setPlaceholderText(QCoreApplication::translate("FileRenamerWindow", "\344\276\213\357\274\232pic_{#}_.{self}", nullptr));
        // Must stay empty for the label to act as a plain gap; text here would widen it and show
        // up in the row.
        label_3->setText(QString());
        // QLabel's automatic format detection recognises the markup, so the two tokens are shown
        // in colour. They must be spelled exactly as in the combo box patterns.
        label_4->setText(QCoreApplication::translate("FileRenamerWindow", "<html><head/><body><p><span style=\" font-weight:700; color:#ff0000;\">{#}</span> \350\241\250\347\244\272<span style=\" text-decoration: underline;\">\345\272\217\345\217\267</span>\357\274\214<span style=\" font-weight:700; color:#5500ff;\">{self} </span>\350\241\250\347\244\272<span style=\" text-decoration: underline;\">\345\216\237\346\226\207\344\273\266\345\220\215</span></p></body></html>", nullptr));
        labelStart->setText(QCoreApplication::translate("FileRenamerWindow", "\350\265\267\345\247\213\345\272\217\345\217\267\357\274\232", nullptr));
        labelIncrement->setText(QCoreApplication::translate("FileRenamerWindow", "\345\242\236\351\207\217\357\274\232", nullptr));
        labelDigits->setText(QCoreApplication::translate("FileRenamerWindow", "\344\275\215\346\225\260\357\274\232", nullptr));
        labelEnd->setText(QCoreApplication::translate("FileRenamerWindow", "\346\210\252\346\255\242\357\274\232", nullptr));
        // An octal escape takes at most three digits, so \2150 is one byte followed by the
        // character 0, not a longer escape.
        label->setText(QCoreApplication::translate("FileRenamerWindow", "\344\270\215\350\266\263\344\275\2150\350\241\245\351\275\220", nullptr));
        chkRandom->setText(QCoreApplication::translate("FileRenamerWindow", "\351\232\217\346\234\272", nullptr));
        chkAutoFill->setText(QCoreApplication::translate("FileRenamerWindow", "\346\240\271\346\215\256\346\226\207\344\273\266\346\225\260\350\207\252\345\212\250\350\241\245\351\275\220", nullptr));
        // Looks the page up instead of hard-coding its index, so titles stay with their pages if
        // the tabs are reordered.
        tabWidget->setTabText(tabWidget->indexOf(tabNumber), QCoreApplication::translate("FileRenamerWindow", "\345\272\217\345\217\267", nullptr));
        labelFind->setText(QCoreApplication::translate("FileRenamerWindow", "\346\237\245\346\211\276\357\274\232", nullptr));
        chkRegex->setText(QCoreApplication::translate("FileRenamerWindow", "\344\275\277\347\224\250\346\255\243\345\210\231\350\241\250\350\276\276\345\274\217", nullptr));
        labelReplace->setText(QCoreApplication::translate("FileRenamerWindow", "\346\233\277\346\215\242\357\274\232", nullptr));
        tabWidget->setTabText(tabWidget->indexOf(tabReplace), QCoreApplication::translate("FileRenamerWindow", "\346\233\277\346\215\242", nullptr));
        // Fills the placeholders added in setupUi in the same order; swapping two texts here
        // without changing the code that reads the index would make a choice do something other
        // than it says.
        combo_add->setItemText(0, QCoreApplication::translate("FileRenamerWindow", "\346\267\273\345\212\240\345\211\215\347\274\200", nullptr));
        combo_add->setItemText(1, QCoreApplication::translate("FileRenamerWindow", "\346\267\273\345\212\240\345\220\216\347\274\200", nullptr));
        combo_add->setItemText(2, QCoreApplication::translate("FileRenamerWindow", "\346\211\251\345\261\225\346\267\273\345\212\240", nullptr));

        label_14->setText(QCoreApplication::translate("FileRenamerWindow", "\344\273\216\347\254\254", nullptr));
#if QT_CONFIG(tooltip)
        // Compiled only when Qt is built with tooltip support, so nothing essential should be
        // explained in the tooltip alone.
        spin_pos->setToolTip(QCoreApplication::translate("FileRenamerWindow", "<html><head/><body><p>\346\263\250\346\204\217\357\274\232</p><p>	\346\255\243\346\225\260\344\270\272\344\273\216<span style=\" color:#000000;\">\345\211\215\345\220\221\345\220\216</span>\346\225\260\357\274\214</p><p>	\350\264\237\346\225\260\344\270\272\344\273\216<span style=\" color:#000000;\">\345\220\216\345\220\221\345\211\215</span>\346\225\260\343\200\202</p></body></html>", nullptr));
#endif // QT_CONFIG(tooltip)
        label_15->setText(QCoreApplication::translate("FileRenamerWindow", "\344\270\252\345\255\227\347\254\246\345\220\216\345\274\200\345\247\213\346\217\222\345\205\245", nullptr));
        tabWidget->setTabText(tabWidget->indexOf(tabAdd), QCoreApplication::translate("FileRenamerWindow", "\346\267\273\345\212\240", nullptr));
        label_7->setText(QCoreApplication::translate("FileRenamerWindow", "\345\210\240\351\231\244\346\226\207\344\273\266\344\270\255\347\232\204\357\274\232", nullptr));
        chk_Char_del->setText(QCoreApplication::translate("FileRenamerWindow", "\346\226\207\344\273\266\345\220\215\345\255\227\347\254\246\345\210\240\351\231\244", nullptr));
        raBtn_Method1->setText(QCoreApplication::translate("FileRenamerWindow", "\346\226\271\346\263\225\344\270\200\357\274\232", nullptr));
        label_8->setText(QCoreApplication::translate("FileRenamerWindow", "\344\273\216\346\226\207\344\273\266\345\220\215\347\254\254", nullptr));
        label_9->setText(QCoreApplication::translate("FileRenamerWindow", "\344\270\252\345\255\227\347\254\246\345\274\200\345\247\213\357\274\214\345\205\261\345\210\240\351\231\244", nullptr));
        label_10->setText(QCoreApplication::translate("FileRenamerWindow", "\344\270\252\345\255\227\347\254\246", nullptr));
        raBtn_Method2->setText(QCoreApplication::translate("FileRenamerWindow", "\346\226\271\346\263\225\344\272\214\357\274\232", nullptr));
        label_13->setText(QCoreApplication::translate("FileRenamerWindow", "\345\210\240\351\231\244\346\226\207\344\273\266\345\220\215\344\270\255\347\254\254", nullptr));
        label_12->setText(QCoreApplication::translate("FileRenamerWindow", "\350\207\263", nullptr));
        label_11->setText(QCoreApplication::translate("FileRenamerWindow", "\344\270\252\345\255\227\347\254\246\344\271\213\351\227\264\347\232\204\345\255\227\347\254\246", nullptr));
        tabWidget->setTabText(tabWidget->indexOf(tabDelete), QCoreApplication::translate("FileRenamerWindow", "\345\210\240\351\231\244", nullptr));
        label_5->setText(QCoreApplication::translate("FileRenamerWindow", "\350\213\261\346\226\207\345\255\227\346\257\215\357\274\232", nullptr));
        raBtn_lower->setText(QCoreApplication::translate("FileRenamerWindow", "\345\205\250\351\203\250\345\260\217\345\206\231", nullptr));
        raBtn_upper->setText(QCoreApplication::translate("FileRenamerWindow", "\345\205\250\351\203\250\345\244\247\345\206\231", nullptr));
        raBtn_initial->setText(QCoreApplication::translate("FileRenamerWindow", "\351\246\226\345\255\227\346\257\215\345\244\247\345\206\231", nullptr));
        label_6->setText(QCoreApplication::translate("FileRenamerWindow", "\344\270\255\346\226\207\346\261\211\345\255\227\357\274\232", nullptr));
        raBtn_zh_en->setText(QCoreApplication::translate("FileRenamerWindow", "\346\261\211\345\255\227\350\275\254\346\213\274\351\237\263", nullptr));
        raBtn_zh_en_Fl->setText(QCoreApplication::translate("FileRenamerWindow", "\346\261\211\345\255\227\350\275\254\346\213\274\351\237\263(\351\246\226\345\255\227\346\257\215\345\244\247\345\206\231)", nullptr));
        tabWidget->setTabText(tabWidget->indexOf(tabConvert), QCoreApplication::translate("FileRenamerWindow", "\350\275\254\346\215\242", nullptr));
        raBtn_ext_upper_2->setText(QCoreApplication::translate("FileRenamerWindow", "\345\205\250\351\203\250\345\244\247\345\206\231", nullptr));
        raBtn_ext_lower->setText(QCoreApplication::translate("FileRenamerWindow", "\345\205\250\351\203\250\345\260\217\345\206\231", nullptr));
        raBtn_ext_replace->setText(QCoreApplication::translate("FileRenamerWindow", "\346\211\251\345\261\225\345\220\215\346\224\271\344\270\272", nullptr));
        // The sample suffix is shown as mp4, without a leading dot. It is a placeholder, so the
        // field's text remains empty until the user types.
        lineEdit->setPlaceholderText(QCoreApplication::translate("FileRenamerWindow", "\344\276\213\357\274\232mp4", nullptr));
        tabWidget->setTabText(tabWidget->indexOf(tabExtension), QCoreApplication::translate("FileRenamerWindow", "\346\211\251\345\261\225\345\220\215", nullptr));
        label_16->setText(QCoreApplication::translate("FileRenamerWindow", "\347\255\211\346\210\221\346\200\235\350\200\203\344\270\213\357\274\214\345\206\215\345\212\240\344\272\233\344\273\200\344\271\210\345\212\237\350\203\275\345\245\275\345\221\242\357\274\214O(\342\210\251_\342\210\251)O            \344\275\240\346\234\211\345\245\275\346\203\263\346\263\225\345\217\257\344\273\245\350\201\224\347\263\273\346\210\221\345\223\246", nullptr));
        tabWidget->setTabText(tabWidget->indexOf(tabAI), QCoreApplication::translate("FileRenamerWindow", "\345\205\266\345\256\203\345\244\204\347\220\206", nullptr));
        // Replaces the entire document, including anything typed or inserted since the last call.
        // Literal angle brackets in the text are written as &lt; and &gt; so that they are not
        // parsed as tags.
        textEdit->setHtml(QCoreApplication::translate("FileRenamerWindow", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
"<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
"p, li { white-space: pre-wrap; }\n"
"</style></head><body style=\" font-family:'Microsoft YaHei UI'; font-size:9pt; font-weight:400; font-style:normal;\">\n"
"<p align=\"center\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" font-size:12pt; color:#000000;\">\344\270\200\344\270\252\345\212\237\350\203\275\345\274\272\345\244\247\347\232\204\346\211\271\351\207\217\346\226\207\344\273\266\351\207\215\345\221\275\345\220\215\345\267\245\345\205\267</span></p>\n"
"<p style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" color:#000000;\">\346\224\257\346\214\201\346\223\215\344\275\234\346\226\271\345\274\217\357\274\232 &lt;1&gt; \345\255\227"
                        "\347\254\246\344\270\262\346\233\277\346\215\242\343\200\201\345\210\240\351\231\244\343\200\201\346\267\273\345\212\240\357\274\233&lt;2&gt;\345\272\217\345\217\267\351\207\215\345\221\275\345\220\215\357\274\214\346\224\257\346\214\201\350\207\252\345\256\232\344\271\211\346\240\274\345\274\217\357\274\233&lt;3&gt; \345\244\247\345\260\217\345\206\231\350\275\254\346\215\242\357\274\233&lt;4&gt;\346\211\251\345\261\225\345\220\215\350\277\207\346\273\244\345\212\237\350\203\275\357\274\233&lt;5&gt;\351\242\204\350\247\210\345\212\237\350\203\275\357\274\214\351\201\277\345\205\215\350\257\257\346\223\215\344\275\234\357\274\233&lt;6&gt;\346\224\257\346\214\201\346\226\207\344\273\266\345\244\271\351\207\215\345\221\275\345\220\215</span></p>\n"
"<p style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><span style=\" color:#000000;\">	\346\204\237\350\260\242\346\202\250\347\232\204\344\275\277\347\224\250!    \345\246\202\346\236\234\346\202\250"
                        "\346\234\211\345\245\275\347\232\204\345\273\272\350\256\256\357\274\214\350\257\267\344\270\216\346\210\221\350\201\224\347\263\273\357\274\201</span></p></body></html>", nullptr));
        btn_help->setText(QCoreApplication::translate("FileRenamerWindow", "\345\270\256\345\212\251", nullptr));
        tabWidget->setTabText(tabWidget->indexOf(tabAbout), QCoreApplication::translate("FileRenamerWindow", "\345\205\263\344\272\216\350\275\257\344\273\266", nullptr));
        btn_Select_folder->setText(QCoreApplication::translate("FileRenamerWindow", "\346\226\207\344\273\266\345\244\271", nullptr));
        folder_path->setPlaceholderText(QCoreApplication::translate("FileRenamerWindow", "\351\200\211\346\213\251\347\232\204\346\226\207\344\273\266\345\244\271\350\267\257\345\276\204", nullptr));
        label_2->setText(QCoreApplication::translate("FileRenamerWindow", "\346\211\251\345\261\225\345\220\215\347\255\233\351\200\211", nullptr));
        btn_Preview->setText(QCoreApplication::translate("FileRenamerWindow", "1.\351\242\204\350\247\210\346\225\210\346\236\234", nullptr));
        btn_Execute->setText(QCoreApplication::translate("FileRenamerWindow", "2.\346\211\247\350\241\214\344\277\256\346\224\271", nullptr));
        btn_Clear->setText(QCoreApplication::translate("FileRenamerWindow", "\346\270\205\347\251\272", nullptr));
        btn_Refresh->setText(QCoreApplication::translate("FileRenamerWindow", "\345\210\267\346\226\260", nullptr));
        btn_Test->setText(QCoreApplication::translate("FileRenamerWindow", "\345\212\237\350\203\275\346\265\213\350\257\225", nullptr));
        // The pointer is borrowed from the table and serves just to set the text. The seven
        // lookups below must use the same column numbers as the header items created in setupUi.
        QTableWidgetItem *___qtablewidgetitem = tableFileList->horizontalHeaderItem(0);
        ___qtablewidgetitem->setText(QCoreApplication::translate("FileRenamerWindow", "\345\205\250\351\200\211", nullptr));
        QTableWidgetItem *___qtablewidgetitem1 = tableFileList->horizontalHeaderItem(1);
        ___qtablewidgetitem1->setText(QCoreApplication::translate("FileRenamerWindow", "\345\216\237\346\226\207\344\273\266\345\220\215", nullptr));
        QTableWidgetItem *___qtablewidgetitem2 = tableFileList->horizontalHeaderItem(2);
        ___qtablewidgetitem2->setText(QCoreApplication::translate("FileRenamerWindow", "\346\226\260\346\226\207\344\273\266\345\220\215", nullptr));
        QTableWidgetItem *___qtablewidgetitem3 = tableFileList->horizontalHeaderItem(3);
        ___qtablewidgetitem3->setText(QCoreApplication::translate("FileRenamerWindow", "\346\211\251\345\261\225\345\220\215", nullptr));
        QTableWidgetItem *___qtablewidgetitem4 = tableFileList->horizontalHeaderItem(4);
        ___qtablewidgetitem4->setText(QCoreApplication::translate("FileRenamerWindow", "\347\212\266\346\200\201", nullptr));
        QTableWidgetItem *___qtablewidgetitem5 = tableFileList->horizontalHeaderItem(5);
        ___qtablewidgetitem5->setText(QCoreApplication::translate("FileRenamerWindow", "\346\226\207\344\273\266\350\267\257\345\276\204", nullptr));
        // Index 6 is the highest column requested, which is why setupUi guarantees at least seven
        // columns; with fewer, this would return null and the next line would crash.
        QTableWidgetItem *___qtablewidgetitem6 = tableFileList->horizontalHeaderItem(6);
        ___qtablewidgetitem6->setText(QCoreApplication::translate("FileRenamerWindow", "\346\234\200\345\220\216\344\277\256\346\224\271\346\227\266\351\227\264", nullptr));
        check_all_files->setText(QCoreApplication::translate("FileRenamerWindow", "\345\205\250\351\200\211", nullptr));
        check_foldername->setText(QCoreApplication::translate("FileRenamerWindow", "\344\277\256\346\224\271\346\226\207\344\273\266\345\244\271\345\220\215", nullptr));
    } // retranslateUi

};

namespace Ui {
    // Empty subclass that provides the name Ui::FileRenamerWindow. It keeps the form class apart
    // from a window class that may itself be called FileRenamerWindow.
    class FileRenamerWindow: public Ui_FileRenamerWindow {};
} // namespace Ui

QT_END_NAMESPACE

#endif // UI_FILE_RENAMER_H
