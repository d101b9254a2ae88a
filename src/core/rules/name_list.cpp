#include "name_list.h"

namespace {

using Read = NameList::Read;

// Each line of the text, without the carriage return a Windows text or a spreadsheet's copy ends
// it with; what follows the last line break is no line (a spreadsheet's copy always ends with
// one).
template <class Each>
void for_each_line(QStringView text, Each each)
{
    int number = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(from, end - from);
        if (line.endsWith(u'\r'))
            line.chop(1);
        each(++number, line);
        from = end + 1;
    }
    if (text.isEmpty())
        each(1, QStringView());
}

void read_by_order(Read &read)
{
    for_each_line(read.text, [&](int number, QStringView line) {
        const QStringView entry = line.trimmed();
        if (entry.isEmpty()) {
            ++read.blank_lines;
            return;
        }
        if (entry.contains(u'\t') && !read.warning)
            read.warning = QStringLiteral("名单第 %1 行有两列（用制表符分开）：“按表格顺序”时每行是一个新名称。"
                                          "若每行是原文件名和新文件名，请选择“按原文件名对应”。")
                               .arg(number);
        read.entries.push_back({number, QStringView(), entry});
    });
}

void read_by_name(Read &read)
{
    for_each_line(read.text, [&](int number, QStringView line) {
        if (line.trimmed().isEmpty()) {
            ++read.blank_lines;
            return;
        }
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) {
            if (!read.warning)
                read.warning = QStringLiteral("名单第 %1 行只有一列：“按原文件名对应”时每行是原文件名和新文件名两列，"
                                              "用制表符分开（从表格复制两列即是如此）。")
                                   .arg(number);
            return;
        }
        const qsizetype next_tab = line.indexOf(u'\t', tab + 1);
        const QStringView original = line.first(tab).trimmed();
        const QStringView new_name = line.sliced(tab + 1, (next_tab < 0 ? line.size() : next_tab) - tab - 1).trimmed();
        const auto it = read.by_original.constFind(original);
        if (it == read.by_original.cend())
            read.by_original.insert(original, int(read.entries.size()));
        else if (!read.warning)
            read.warning = QStringLiteral("名单第 %1 行和第 %2 行的原文件名相同：“%3”。每个原文件名只能出现一次。")
                               .arg(read.entries[std::size_t(*it)].line)
                               .arg(number)
                               .arg(original);
        read.entries.push_back({number, original, new_name});
    });
}

// The list read, or the one read last when its text is the same.
std::shared_ptr<const Read> read_list(const ListParams &params)
{
    static std::shared_ptr<const Read> last;
    if (last && last->by_name == params.by_name && (last->text.isSharedWith(params.text) || last->text == params.text))
        return last;
    last.reset(); // its text may be large
    auto read = std::make_shared<Read>();
    read->text = params.text;
    read->by_name = params.by_name;
    if (params.by_name)
        read_by_name(*read);
    else
        read_by_order(*read);
    last = std::move(read);
    return last;
}

} // namespace

NameList::NameList(const ListParams &params) : read_(read_list(params)), used_(read_->entries.size(), false) {}

std::optional<QStringView> NameList::entry_at(int index)
{
    if (index < 0 || index >= entries()) {
        ++missing_;
        return std::nullopt;
    }
    ++matched_;
    used_[std::size_t(index)] = true;
    return read_->entries[std::size_t(index)].new_name;
}

std::optional<QStringView> NameList::entry_for(const QString &whole_name, const QString &stem)
{
    const QHash<QStringView, int> &by_original = read_->by_original;
    auto it = by_original.constFind(QStringView(whole_name));
    if (it == by_original.cend())
        it = by_original.constFind(QStringView(stem));
    if (it == by_original.cend()) {
        ++missing_;
        return std::nullopt;
    }
    ++matched_;
    used_[std::size_t(*it)] = true;
    return read_->entries[std::size_t(*it)].new_name;
}

int NameList::unused() const
{
    int count = 0;
    for (const bool used : used_)
        count += used ? 0 : 1;
    return count;
}
