// The window's size and layout where the form alone does not do: a first window that fits the
// screen, a numbering format box wide enough for a whole format, and the "关于软件" page laid out by
// its font's own metrics.
#include "window_geometry.h"

#include "batch_rename_tool.h"

#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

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
    // Where the form puts "帮助" (this runs once, as the window is built).
    QRect button = btn_help->geometry();
    if (text_height > 101 || button.intersects(line_on_page))
        button.moveTop(text_box.top() + text_height + 2);
    btn_help->setGeometry(button);
    tabAbout->setMinimumHeight(std::max(tabAbout->minimumHeight(), button.bottom() + 2));
}
