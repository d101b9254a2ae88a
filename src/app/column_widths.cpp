// The widths of the table's columns: where they start, and fitted to their texts without pushing
// the other columns out of view.
#include "batch_rename_tool.h"

#include "table_writes.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

int BatchRenameTool::start_width(int column)
{
    constexpr int widths[] = {10, 240, 280, 80, 120, 260, 160, 160};
    return widths[column];
}

// Sizes a column to its texts, at most a third of the table's width (at least its start width),
// so that a long name or message never pushes the other columns out of view; a cut text shows
// in full as the cell's tooltip.
void BatchRenameTool::fit_column(int column)
{
    tableFileList->resizeColumnToContents(column);
    cap_column(column);
}

// As fit_column, measuring every row's text rather than the 1,000 that Qt samples: of all the
// column's texts, the longest few are measured (a status written to the last rows of 100,000 is
// shown whole too).
void BatchRenameTool::fit_column_to_every_row(int column)
{
    tableFileList->resizeColumnToContents(column);
    constexpr std::size_t measured = 32;
    std::vector<QString> longest;
    for (int row = 0; row < tableFileList->rowCount(); ++row) {
        QString text = cell_text(row, column);
        if (longest.size() == measured && text.size() <= longest.back().size())
            continue;
        const auto at = std::upper_bound(longest.begin(), longest.end(), text,
                                         [](const QString &a, const QString &b) { return a.size() > b.size(); });
        longest.insert(at, std::move(text));
        if (longest.size() > measured)
            longest.pop_back();
    }
    const QFontMetrics metrics = tableFileList->fontMetrics();
    int width = 0;
    for (const QString &text : longest)
        width = std::max(width, metrics.horizontalAdvance(text));
    const int margin =
        2 * (tableFileList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tableFileList) + 1);
    const QSize icons = tableFileList->iconSize();
    const int icon_width =
        icons.isValid() ? icons.width() : tableFileList->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int icon = column == ColName ? icon_width + 4 : 0;
    if (width + margin + icon + 8 > tableFileList->columnWidth(column))
        tableFileList->setColumnWidth(column, width + margin + icon + 8);
    cap_column(column);
}

void BatchRenameTool::cap_column(int column)
{
    const int cap = std::max(tableFileList->viewport()->width() / 3, start_width(column));
    if (tableFileList->columnWidth(column) > cap)
        tableFileList->setColumnWidth(column, cap);
}
