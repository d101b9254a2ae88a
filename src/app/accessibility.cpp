// What the window adds for every user: names that a screen reader reads for each input, the
// table, the tick column's header and each tick box (its row's entry), descriptions in plain
// text; a first window that fits the screen; the focus in the first field of the page shown; a
// numbering format box wide enough to read a format whole; and the "关于软件" page laid out by
// its font's own metrics.
#include "batch_rename_tool.h"

#include "table_writes.h"

#include <QAbstractTextDocumentLayout>
#include <QWindow>

#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

QRect first_window_geometry(const QSize &wanted, const QRect &available, const QMargins &frame)
{
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    if (wanted.width() <= room.width() && wanted.height() <= room.height())
        return QRect(QPoint(), wanted); // the window system places it
    const QSize size = wanted.boundedTo(room);
    const QPoint top_left(available.left() + frame.left() + (room.width() - size.width()) / 2,
                          available.top() + frame.top() + (room.height() - size.height()) / 2);
    return QRect(top_left, size);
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

// The Part's size where the screen's available area holds it with the window's frame, else as
// much as it holds, centred.
void BatchRenameTool::fit_first_window()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // The frame is known once the window is shown; before, the title bar's usual height.
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = QMargins(8, 32, 8, 8);
    const QRect geometry = first_window_geometry(size(), screen->availableGeometry(), frame);
    if (geometry.size() == size())
        return;
    resize(geometry.size());
    move(geometry.topLeft() - QPoint(frame.left(), frame.top()));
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

// The format box takes a format of some thirty characters whole, "{拍摄时间:yyyyMMdd_HHmmss}_{#}".
void BatchRenameTool::widen_format_box()
{
    const int text = comboFormat->fontMetrics().horizontalAdvance(QStringLiteral("{拍摄时间:yyyyMMdd_HHmmss}_{#}"));
    comboFormat->setMinimumWidth(std::max(comboFormat->minimumWidth(), text + 48));
}

// The "关于软件" page keeps its two widgets where they stand as long as its text fits them; with a
// font of taller lines the text box grows to show every line, and "帮助" moves below the text
// rather than over its last line.
void BatchRenameTool::fit_about_page()
{
    QTextDocument *document = textEdit->document();
    document->setTextWidth(textEdit->viewport()->width());
    const int text_height = int(std::ceil(document->size().height())) + 2 * textEdit->frameWidth();
    const QRect text_box = textEdit->geometry();
    textEdit->resize(text_box.width(), std::max(101, text_height));
    const QTextBlock last = document->lastBlock();
    const QRectF last_block = document->documentLayout()->blockBoundingRect(last);
    QRectF last_line = last_block;
    if (const QTextLayout *layout = last.layout(); layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineAt(layout->lineCount() - 1);
        last_line =
            QRectF(last_block.left() + line.x(), last_block.top() + line.y(), line.naturalTextWidth(), line.height());
    }
    const QRect line_on_page = last_line.translated(textEdit->viewport()->mapTo(tabAbout, QPoint())).toAlignedRect();
    QRect button(450, 76, 79, 24);
    if (text_height > 101 || button.intersects(line_on_page))
        button.moveTop(text_box.top() + text_height + 2);
    btn_help->setGeometry(button);
    tabAbout->setMinimumHeight(std::max(tabAbout->minimumHeight(), button.bottom() + 2));
}
