// What the window adds to its form: the keyboard, the natural-order box, the widths the program
// gives its columns, and the button groups of the tick boxes.
#include "batch_rename_tool.h"

#include "folder_rows.h"
#include "table_writes.h"
#include "work_progress.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

// Tab and Shift+Tab move between the table and the other controls (the arrow keys move inside
// it), and the main actions have keys of their own; no text changes.
void BatchRenameTool::set_up_keyboard()
{
    tableFileList->setTabKeyNavigation(false);
    btn_Refresh->setShortcut(QKeySequence(Qt::Key_F5));
    btn_Select_folder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    btn_Preview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    btn_Execute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
}

// "自然顺序", beside the folder box, unticked at start: the list's order at the next load, and
// the stem column's order when its header is clicked.
void BatchRenameTool::add_natural_order_box()
{
    natural_order_box_ = new QCheckBox(QStringLiteral("自然顺序"), check_foldername->parentWidget());
    natural_order_box_->setObjectName(QStringLiteral("chkNaturalOrder"));
    natural_order_box_->setToolTip(QStringLiteral("按数字大小和中文排序规则排列文件名（第2集在第10集之前）"));
    // The row of the two check boxes under the table.
    const int at = horizontalLayout_5->indexOf(check_foldername);
    horizontalLayout_5->insertWidget(at < 0 ? -1 : at + 1, natural_order_box_);
}

// "使用文件信息", on the numbering page beside "随机", unticked at start: the numbering format's
// placeholders for what a file holds (a photo's time taken, a song's artist...) are filled in.
// Unticked, every text in braces but the numbering's own stays as typed.
void BatchRenameTool::add_file_info_box()
{
    file_info_box_ = new QCheckBox(QStringLiteral("使用文件信息"), chkRandom->parentWidget());
    file_info_box_->setObjectName(QStringLiteral("chkFileInfo"));
    file_info_box_->setToolTip(QStringLiteral(
        "在命名格式中使用照片的拍摄时间、音乐的标签和文件的时间，如 {拍摄时间:yyyyMMdd}_{#}；右键查看帮助"));
    const int at = horizontalLayout_7->indexOf(chkAutoFill);
    horizontalLayout_7->insertWidget(at < 0 ? -1 : at + 1, file_info_box_);
    horizontalLayout_7->insertSpacing(at < 0 ? -1 : at + 1, 16);
}

// "自然顺序" ticked or unticked: the listed rows take the order it names at once. Sorted by the
// stem column, they sort by it again; in the order of a load (no sort column, or the tick column,
// whose cells are all alike), they take that order again: folders first, then files, each by its
// whole name. Sorted by another column, they stay.
void BatchRenameTool::natural_order_isChecked(bool on)
{
    tableFileList->set_natural_order(on);
    const QHeaderView *header = tableFileList->horizontalHeader();
    int sorted_by = tableFileList->isSortingEnabled() ? header->sortIndicatorSection() : -1;
    if (sorted_by >= tableFileList->columnCount())
        sorted_by = -1; // no column: the header's indicator was pushed beyond the columns made after it
    if (tableFileList->rowCount() == 0 || (sorted_by > ColTick && sorted_by != ColName))
        return;
    WorkProgress busy(this, QStringLiteral("正在排列文件……"), 0);
    if (sorted_by == ColName) {
        tableFileList->sortByColumn(ColName, header->sortIndicatorOrder());
        return;
    }
    struct Entry {
        StemItem *item;
        QString name;
    };
    std::vector<Entry> entries;
    for (int row = 0; row < tableFileList->rowCount(); ++row) {
        if (auto *item = dynamic_cast<StemItem *>(tableFileList->item(row, ColName)))
            entries.push_back({item, item->text() + cell_text(row, ColExt)});
    }
    const auto less = folder_rows::name_less(on ? folder_rows::Order::Natural : folder_rows::Order::CodePoint);
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        if (a.item->is_folder() != b.item->is_folder())
            return a.item->is_folder();
        return less(a.name, b.name);
    });
    for (std::size_t rank = 0; rank < entries.size(); ++rank)
        entries[rank].item->set_rank(int(rank));
    tableFileList->sort_by_rank(ColName);
}

// The Chinese conversions beside the five of the "转换" page, in the same group of radio buttons
// (one conversion is chosen; none at start): 汉字转拼音首字母, 繁体转简体 and 简体转繁体 after the
// pinyin choices, 全角转半角 and 中文数字转阿拉伯数字 on a row of their own.
void BatchRenameTool::add_chinese_conversions()
{
    const auto button = [this](const char *name, const char *text, const char *example) {
        auto *b = new QRadioButton(QString::fromUtf8(text), tabConvert);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(example));
        return b;
    };
    pinyin_initials_button_ = button("raBtn_pinyin_initials", "汉字转拼音首字母", "例：中文名字abc → zwmzabc");
    t2s_button_ = button("raBtn_t2s", "繁体转简体", "按词组转换，例：頭髮與發展 → 头发与发展");
    s2t_button_ = button("raBtn_s2t", "简体转繁体", "按词组转换，例：头发和发展 → 頭髮和發展");
    fullwidth_button_ = button("raBtn_fullwidth", "全角转半角", "例：ＡＢＣ１２３（测试）　文件 → ABC123(测试) 文件");
    numerals_button_ = button("raBtn_cn_numerals", "中文数字转阿拉伯数字",
                              "“第”之后或集、季、话、年、月、日等之前的中文数字，例：第十二集 → 第12集");
    int at = horizontalLayout_15->indexOf(raBtn_zh_en_Fl) + 1;
    for (QRadioButton *b : {pinyin_initials_button_, t2s_button_, s2t_button_})
        horizontalLayout_15->insertWidget(at++, b);
    auto *row = new QHBoxLayout;
    row->addSpacing(label_6->sizeHint().width() + horizontalLayout_15->spacing());
    row->addWidget(fullwidth_button_);
    row->addWidget(numerals_button_);
    row->addStretch();
    verticalLayout_7->insertLayout(verticalLayout_7->indexOf(horizontalLayout_15) + 1, row);
}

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

// Every tick box belongs to a small non-exclusive button group. Unticking a box asks Qt for
// the box's group, or without one for every button among its siblings (all the other tick
// boxes), so that ticks would cost the square of the row count.
void BatchRenameTool::group_tick_box(QCheckBox *box)
{
    constexpr int group_size = 64;
    if (tick_groups_.empty() || tick_groups_.back()->buttons().size() >= group_size) {
        auto *group = new QButtonGroup(tableFileList);
        group->setExclusive(false);
        tick_groups_.push_back(group);
    }
    tick_groups_.back()->addButton(box);
}
