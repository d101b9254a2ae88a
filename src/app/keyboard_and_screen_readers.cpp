// Every user: the keys of the main actions and the table's, the names and descriptions a screen
// reader reads (each input, the table, the tick column's header), and the focus at start.
#include "batch_rename_tool.h"

#include "table_writes.h"

#include <QShortcut>
#include <QTextDocumentFragment>

// Tab and Shift+Tab move between the table and the other controls (the arrow keys move inside
// it), and the main actions have keys of their own; no text changes.
void BatchRenameTool::set_up_keyboard()
{
    tableFileList->setTabKeyNavigation(false);
    btn_Refresh->setShortcut(QKeySequence(Qt::Key_F5));
    btn_Select_folder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    btn_Preview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    btn_Execute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // Ctrl+Tab and Ctrl+Shift+Tab turn the rule pages wherever the focus is: a combo box would
    // take Ctrl+Tab for a search of its items, the table would drop it.
    const auto turn_pages = [this](QKeySequence::StandardKey key, int step) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            const int count = tabWidget->count();
            tabWidget->setCurrentIndex((tabWidget->currentIndex() + step + count) % count);
        });
    };
    turn_pages(QKeySequence::NextChild, 1);
    turn_pages(QKeySequence::PreviousChild, -1);
}

void BatchRenameTool::set_up_accessibility()
{
    const std::pair<QLabel *, QWidget *> buddies[] = {
        {labelFormat, comboFormat}, {labelStart, spinStart}, {labelIncrement, spinIncrement}, {labelDigits, spinDigits},
        {labelEnd, spinEnd},        {labelFind, edit_Find},  {labelReplace, edit_Replace},    {label_7, delete_text},
        {label_2, cob_filter_ext},  {label_14, spin_pos},
    };
    for (const auto &[text, field] : buddies)
        text->setBuddy(field);
    const std::pair<QWidget *, const char *> names[] = {
        {comboFormat, "命名格式"},
        {spinStart, "起始序号"},
        {spinIncrement, "增量"},
        {spinDigits, "位数"},
        {spinEnd, "截止序号"},
        {edit_Find, "查找"},
        {edit_Replace, "替换为"},
        {combo_add, "添加位置"},
        {Add_text, "添加的内容"},
        {spin_pos, "插入位置：从第几个字符后"},
        {delete_text, "要删除的文本"},
        {spin_start_pos, "方法一：起始字符"},
        {spin_del_count, "方法一：删除的字符数"},
        {spin_start_pos2, "方法二：起始字符"},
        {spin_end_pos2, "方法二：结束字符"},
        {lineEdit, "新扩展名"},
        {folder_path, "文件夹路径"},
        {cob_filter_ext, "扩展名筛选"},
        {tableFileList, "文件列表"},
        {textEdit, "软件简介"},
    };
    for (const auto &[field, name] : names)
        field->setAccessibleName(QString::fromUtf8(name));
    // A tooltip in rich text would be read out with its markup.
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (Qt::mightBeRichText(widget->toolTip()))
            widget->setAccessibleDescription(
                QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText().trimmed());
    }
}

// The spoken name of the tick column's header, whose text is a red square.
void BatchRenameTool::name_tick_column()
{
    if (QTableWidgetItem *header = tableFileList->horizontalHeaderItem(ColTick))
        header->setData(Qt::AccessibleTextRole, QStringLiteral("选择"));
}

// The first field of the page shown takes the focus, so that typing goes somewhere at once.
void BatchRenameTool::focus_first_field()
{
    QWidget *page = tabWidget->currentWidget();
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            break;
        if (w->focusPolicy() & Qt::TabFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
