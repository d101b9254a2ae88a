// The window's rule tabs: the page shown turned into a rename request, the handlers that keep
// each page's controls consistent, the helps of the regular expressions and of the file
// information, and what the program adds to the pages (the file-information box, the Chinese
// conversions).
#include "batch_rename_tool.h"

#include "file_info.h"
#include "list_page.h"
#include "pinyin_converter.h"
#include "rename_rules.h"
#include "run_log.h"
#include "text_rules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>

using text_rules::trim;

// Keeps the page that get_rename_mode() compares with the known ones, so it has to run whenever
// the page changes. An index without a page gives a null pointer, which is logged with an empty
// name.
void BatchRenameTool::on_tab_changed(int index)
{
    tab_current_widget = tabWidget->widget(index);
    qCDebug(rename_log).noquote() << QStringLiteral("当前 Tab 的控件对象: ") +
                                         (tab_current_widget ? tab_current_widget->objectName() : QString());
}

// Copies the numbering page as it stands, checking nothing. Random order and order by time taken
// may both be set in the result. The three boxes made by add_file_info_box() must exist by then,
// since they are read without a null check.
SeqParams BatchRenameTool::seq_params() const
{
    SeqParams p;
    p.start_num = spinStart->value();
    p.end_num = spinEnd->value();
    p.increment = spinIncrement->value();
    p.digits = spinDigits->value();
    p.format_text = trim(comboFormat->currentText());
    p.is_random = chkRandom->isChecked();
    p.use_file_info = file_info_box_->isChecked();
    p.by_time_taken = time_order_box_->isChecked();
    p.per_folder = per_folder_box_->isChecked();
    return p;
}

// With no button checked, ext_type keeps the default of ExtParams. The typed extension is passed
// for Replace alone, so text left in the field does not travel with Upper or Lower.
ExtParams BatchRenameTool::ext_params() const
{
    ExtParams p;
    if (raBtn_ext_upper_2->isChecked())
        p.ext_type = ext_type::Upper;
    else if (raBtn_ext_lower->isChecked())
        p.ext_type = ext_type::Lower;
    else if (raBtn_ext_replace->isChecked()) {
        p.ext_type = ext_type::Replace;
        p.ext_text = trim(lineEdit->text());
    }
    return p;
}

// The checked conversion; none when no button is checked.
RenameParams BatchRenameTool::convert_params() const
{
    // Ties each button to its conversion; a new button needs an entry here, or choosing it would
    // give no conversion. Five of them come from add_chinese_conversions(), which has to run
    // before this.
    const std::pair<const QRadioButton *, const QString &> choices[] = {
        {raBtn_lower, convert_type::Lower},
        {raBtn_upper, convert_type::Upper},
        {raBtn_initial, convert_type::Initial},
        {raBtn_zh_en, convert_type::Pinyin},
        {raBtn_zh_en_Fl, convert_type::PinyinFirstUpper},
        {pinyin_initials_button_, convert_type::PinyinInitials},
        {t2s_button_, convert_type::ToSimplified},
        {s2t_button_, convert_type::ToTraditional},
        {fullwidth_button_, convert_type::FullwidthToHalfwidth},
        {numerals_button_, convert_type::ChineseNumerals}};
    for (const auto &[button, type] : choices) {
        if (button->isChecked())
            return ConvertParams{type};
    }
    // The request still has the Convert mode then, but holds no ConvertParams, so whoever takes it
    // has to allow for the empty alternative.
    return std::monostate{};
}

// The two values depend on the type: a start and a count for Method1, a start and an end for
// Method2, the text and an empty string for Text. Start 3 and second value 5 thus mean five
// characters in the first and up to character 5 in the second. A ticked chk_Char_del with no
// method chosen falls through to the text.
DeleteParams BatchRenameTool::delete_params() const
{
    if (chk_Char_del->isChecked() && raBtn_Method1->isChecked())
        return DeleteParams{delete_type::Method1, spin_start_pos->value(), spin_del_count->value()};
    if (chk_Char_del->isChecked() && raBtn_Method2->isChecked())
        return DeleteParams{delete_type::Method2, spin_start_pos2->value(), spin_end_pos2->value()};
    return DeleteParams{delete_type::Text, trim(delete_text->text()), QString()};
}

// Turns the page shown into a mode and its parameters. Pages are told apart by their widgets and
// not by index, so moving a tab does not change its rule; a new page needs a branch here.
RenameRequest BatchRenameTool::get_rename_mode() const
{
    const QWidget *tab = tab_current_widget;
    // The find and replace texts are passed untrimmed, unlike those of the add and delete pages: a
    // space at either end is part of what is sought or put in.
    if (tab == tabReplace)
        return {QString(rename_mode::Replace),
                ReplaceParams{edit_Find->text(), edit_Replace->text(), chkRegex->isChecked()}};
    if (tab == tabNumber)
        return {QString(rename_mode::Seq), seq_params()};
    if (tab == tabExtension)
        return {QString(rename_mode::Ext), ext_params()};
    if (tab == tabConvert)
        return {QString(rename_mode::Convert), convert_params()};
    // Not a plain read: params() may first refresh the page's column boxes from text typed a
    // moment ago.
    if (tab == tabList)
        return {QString(rename_mode::List), list_page_->params()};
    if (tab == tabAdd)
        return {QString(rename_mode::Add),
                AddParams{combo_add->currentText(), trim(Add_text->text()), spin_pos->value()}};
    if (tab == tabDelete)
        return {QString(rename_mode::Delete), delete_params()};
    // Reached for a page without a rule and for a null one; the caller gets a default request and
    // no message box.
    qCDebug(rename_log).noquote() << QStringLiteral("当前页面没有对应的重命名模式, tab: ") +
                                         (tab ? tab->objectName() : QString());
    return {};
}

QString BatchRenameTool::generate_new_name(const QString &old_name, const QString &mode,
                                           const RenameParams &params) const
{
    // The leading :: picks the free function. Without it the name would find this member, which
    // would call itself without end.
    return ::generate_new_name(old_name, mode, params);
}

// An empty optional from the free function means that the parameters pass. Otherwise its text is
// shown to the user here, so a caller has just to stop on false.
bool BatchRenameTool::validate_params(const QString &mode, const RenameParams &params)
{
    if (const std::optional<QString> warning = ::validate_params(mode, params)) {
        warn(*warning);
        return false;
    }
    return true;
}

QString BatchRenameTool::chinese_to_pinyin(const QString &text, const QString &convert_type) const
{
    // As above, :: reaches the free function instead of this member.
    return ::chinese_to_pinyin(text, convert_type);
}

// Shows the position field and its two labels for insertion at a position. The text is read from
// combo_add and not from the argument, so a direct call may pass any string. A hidden spin_pos
// keeps its value, which get_rename_mode() still passes on.
void BatchRenameTool::on_add_type_changed(const QString &)
{
    const bool at_position = combo_add->currentText() == add_type::AtPosition;
    label_14->setVisible(at_position);
    spin_pos->setVisible(at_position);
    label_15->setVisible(at_position);
}

// delete_params() ignores a method while chk_Char_del is off, so choosing one ticks it. A button
// going off is ignored: a switch from one method to the other reports that too.
void BatchRenameTool::on_method_radio_toggled(bool checked)
{
    if (checked)
        chk_Char_del->setChecked(true);
}

// The counterpart of on_method_radio_toggled(). The two do not chase each other: ticking does
// nothing here, and a method going off does nothing there.
void BatchRenameTool::on_char_del_toggled(bool checked)
{
    if (!checked) {
        raBtn_Method1->setChecked(false);
        raBtn_Method2->setChecked(false);
    }
}

// A menu of one entry, at a check box's right click, that opens its help.
void BatchRenameTool::offer_help(QWidget *box, const QPoint &position, const QString &entry,
                                 void (BatchRenameTool::*open_help)())
{
    // The menu can live on the stack because exec() returns after it has closed; an entry chosen
    // is handled before that.
    QMenu menu(this);
    QAction *help = menu.addAction(entry);
    connect(help, &QAction::triggered, this, open_help);
    // The position comes in the box's own coordinates, while exec() wants those of the screen.
    menu.exec(box->mapToGlobal(position));
}

void BatchRenameTool::show_regex_help_menu(const QPoint &position)
{
    offer_help(chkRegex, position, QStringLiteral("正则表达式帮助"), &BatchRenameTool::show_regex_help);
}

QString BatchRenameTool::regex_help_text()
{
    // Backslashes are doubled for the C++ literal: "\\d+" here is read as \d+ in the help.
    return QStringLiteral("正则表达式使用说明：\n"
                          "\n"
                          "常用模式：\n"
                          "• \\d+ - 匹配一个或多个数字\n"
                          "• \\D+ - 匹配一个或多个非数字字符\n"
                          "• [a-zA-Z] - 匹配任意英文字母\n"
                          "• \\w+ - 匹配单词字符（字母、数字、下划线）\n"
                          "• \\s+ - 匹配空白字符\n"
                          "• . - 匹配任意字符\n"
                          "• * - 匹配前一个字符零次或多次\n"
                          "• + - 匹配前一个字符一次或多次\n"
                          "\n"
                          "分组引用：\n"
                          "• (...) - 分组\n"
                          "• $1, $2 - 引用分组内容\n"
                          "\n"
                          "示例：\n"
                          "• 查找：(\\d{4})(\\d{2})(\\d{2})  替换：$1-$2-$3\n"
                          "  将20231210转为2023-12-10\n"
                          "\n"
                          "• 查找：(.+)_(\\d{4})  替换：NEW_$1_$2\n"
                          "  在文件名前添加NEW_前缀\n"
                          "\n"
                          "• 查找：\\s+  替换：_\n"
                          "  将空格替换为下划线\n"
                          "\n"
                          "• 查找：\\[.*\\]  替换：空\n"
                          "  删除中括号内容\n"
                          "\n"
                          "• 查找：\\d+  替换：NUM\n"
                          "  将所有数字替换为NUM\n"
                          "\n"
                          "提示：使用$1, $2等引用分组内容");
}

void BatchRenameTool::show_regex_help()
{
    QMessageBox::information(this, QStringLiteral("正则表达式帮助"), regex_help_text());
}

void BatchRenameTool::show_file_info_help_menu(const QPoint &position)
{
    offer_help(file_info_box_, position, QStringLiteral("文件信息帮助"), &BatchRenameTool::show_file_info_help);
}

// The placeholders come from file_info::field_names() and the default format from file_info, so a
// change there reaches the help by itself. The examples further down are fixed text and have to be
// kept in step by hand.
QString BatchRenameTool::file_info_help_text()
{
    QString text = QStringLiteral("勾选“使用文件信息”后，命名格式中可以使用文件自身的信息：\n\n");
    // Both texts go in through one arg() call, so a "%2" within an example would not be taken for
    // a marker.
    for (const file_info::FieldName &field : file_info::field_names())
        text += QStringLiteral("• %1 - %2\n").arg(field.example, field.meaning);
    // arg() works on this literal before it is appended, so a percent sign from the list above is
    // left alone. A new sentence here must not contain another marker such as %2.
    text += QStringLiteral("\n时间格式写在冒号后，默认为 %1：\n"
                           "  yyyy 年，MM 月，dd 日，HH 时，mm 分，ss 秒\n"
                           "时长的格式写在冒号后：h 时，m 分，s 秒，z 毫秒（最大的单位计入全部时长）\n"
                           "\n"
                           "示例：\n"
                           "• {拍摄时间:yyyyMMdd}_{#}  →  20240501_01.jpg\n"
                           "• {拍摄时间}_{时长}  →  20190608_212000_03分07秒.mov\n"
                           "• {艺术家} - {标题}  →  歌手 - 歌名.mp3\n"
                           "• {音轨:2} {标题}  →  03 歌名.flac\n"
                           "• {修改时间:yyyy-MM-dd}_{self}\n"
                           "\n"
                           "{#}、{self} 照常使用。文件缺少所需的信息时保持原名，"
                           "状态列写明原因（如“无拍摄时间”）；标签中不能用于文件名的字符（如 /）"
                           "会使该行在执行时被拒绝。\n"
                           "文件信息中的控制字符（换行、制表符等）和双向文字控制符会被去掉。"
                           "无法在限定的时间和数据量内读完的文件视为缺少信息。")
                .arg(file_info::default_time_format);
    return text;
}

void BatchRenameTool::show_file_info_help()
{
    QMessageBox::information(this, QStringLiteral("文件信息帮助"), file_info_help_text());
}

// "使用文件信息", on the numbering page beside "随机", unticked at start: the numbering format's
// placeholders for what a file holds (a photo's time taken, a song's artist...) are filled in.
// Unticked, every text in braces but the numbering's own stays as typed.
void BatchRenameTool::add_file_info_box()
{
    file_info_box_ = new QCheckBox(QStringLiteral("使用文件信息"), chkRandom->parentWidget());
    file_info_box_->setObjectName(QStringLiteral("chkFileInfo"));
    file_info_box_->setToolTip(QStringLiteral(
        "在命名格式中使用照片和视频的拍摄时间、音乐的标签和文件的时间，如 {拍摄时间:yyyyMMdd}_{#}；右键查看帮助"));
    // With chkAutoFill at 4, the box goes in at 5, then the gap, also put at 5, moves it to 6: the
    // gap ends up between the two. If chkAutoFill is not in this row, indexOf() gives -1 and both
    // are appended.
    const int at = horizontalLayout_7->indexOf(chkAutoFill);
    horizontalLayout_7->insertWidget(at < 0 ? -1 : at + 1, file_info_box_);
    horizontalLayout_7->insertSpacing(at < 0 ? -1 : at + 1, 16);
    // "按拍摄时间编号", after it, unticked at start: the running number follows the time each photo
    // was taken instead of the table's order.
    time_order_box_ = new QCheckBox(QStringLiteral("按拍摄时间编号"), chkRandom->parentWidget());
    time_order_box_->setObjectName(QStringLiteral("chkByTimeTaken"));
    time_order_box_->setToolTip(QStringLiteral("序号按照片的拍摄时间（Exif）先后编排，没有拍摄时间的文件排在最后；"
                                               "勾选“随机”时不起作用"));
    // Here the gap goes first: with file_info_box_ at 6, the gap takes 7 and the new box 8. The
    // index is looked up again because the insertions above have moved the items.
    const int after = horizontalLayout_7->indexOf(file_info_box_) + 1;
    horizontalLayout_7->insertSpacing(after, 16);
    horizontalLayout_7->insertWidget(after + 1, time_order_box_);
    // "每个文件夹重新编号", after it, unticked at start: with "包含子文件夹", the running number
    // starts again at the start value in each folder.
    per_folder_box_ = new QCheckBox(QStringLiteral("每个文件夹重新编号"), chkRandom->parentWidget());
    per_folder_box_->setObjectName(QStringLiteral("chkNumberPerFolder"));
    per_folder_box_->setToolTip(QStringLiteral("包含子文件夹时，每个文件夹中的序号都从起始序号开始"));
    // The same steps once more: after a box at 8, the gap takes 9 and this box 10.
    const int next = horizontalLayout_7->indexOf(time_order_box_) + 1;
    horizontalLayout_7->insertSpacing(next, 16);
    horizontalLayout_7->insertWidget(next + 1, per_folder_box_);
}

// The Chinese conversions beside the five of the "转换" page, in the same group of radio buttons
// (one conversion is chosen; none at start): 汉字转拼音首字母, 繁体转简体 and 简体转繁体 after the
// pinyin choices, 全角转半角 and 中文数字转阿拉伯数字 on a row of their own.
void BatchRenameTool::add_chinese_conversions()
{
    // tabConvert as the parent is what makes these buttons exclude one another, since Qt by
    // default keeps one checked among radio buttons of the same parent. The labels are Chinese and
    // so read as UTF-8; the object names are plain ASCII.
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
    // at moves on with each button, which keeps the listed order: with raBtn_zh_en_Fl at 5 they
    // take 6, 7 and 8. Inserting all at one index would reverse them.
    int at = horizontalLayout_15->indexOf(raBtn_zh_en_Fl) + 1;
    for (QRadioButton *b : {pinyin_initials_button_, t2s_button_, s2t_button_})
        horizontalLayout_15->insertWidget(at++, b);
    auto *row = new QHBoxLayout;
    // Indents the row by the width of label_6 and one gap of the row above: 40 and 6 pixels would
    // give 46. The width is measured once, here.
    row->addSpacing(label_6->sizeHint().width() + horizontalLayout_15->spacing());
    row->addWidget(fullwidth_button_);
    row->addWidget(numerals_button_);
    row->addStretch();
    // The row is made without a parent; insertLayout() gives it to verticalLayout_7, which owns it
    // from then on. Looking up the index puts it right below the first row wherever that stands.
    verticalLayout_7->insertLayout(verticalLayout_7->indexOf(horizontalLayout_15) + 1, row);
}
