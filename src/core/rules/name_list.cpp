#include "name_list.h"

#include "text_rules.h"

NameList::NameList(const ListParams &params) : by_name_(params.by_name)
{
    QStringList lines = params.text.split(u'\n');
    // A list ends with a line break as often as not (a spreadsheet's copy always does): what
    // follows the last one is no line.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    if (by_name_)
        read_by_name(lines);
    else
        read_by_order(lines);
    used_.assign(entries_.size(), false);
}

namespace {

// A line without the carriage return a Windows text or a spreadsheet's copy ends it with.
QString line_at(const QStringList &lines, qsizetype i)
{
    const QString &line = lines[i];
    return line.endsWith(u'\r') ? line.chopped(1) : line;
}

} // namespace

void NameList::read_by_order(const QStringList &lines)
{
    entries_.reserve(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = line_at(lines, i);
        const QString entry = text_rules::trim(line);
        if (entry.isEmpty()) {
            ++blank_lines_;
            continue;
        }
        if (entry.contains(u'\t') && !warning_)
            warning_ = QStringLiteral("名单第 %1 行有两列（用制表符分开）：“按表格顺序”时每行是一个新名称。"
                                      "若每行是原文件名和新文件名，请选择“按原文件名对应”。")
                           .arg(i + 1);
        entries_.push_back({int(i + 1), QString(), entry});
    }
}

void NameList::read_by_name(const QStringList &lines)
{
    entries_.reserve(std::size_t(lines.size()));
    by_original_.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = line_at(lines, i);
        if (text_rules::trim(line).isEmpty()) {
            ++blank_lines_;
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) {
            if (!warning_)
                warning_ = QStringLiteral("名单第 %1 行只有一列：“按原文件名对应”时每行是原文件名和新文件名两列，"
                                          "用制表符分开（从表格复制两列即是如此）。")
                               .arg(i + 1);
            continue;
        }
        const qsizetype next_tab = line.indexOf(u'\t', tab + 1);
        const QString original = text_rules::trim(line.left(tab));
        const QString new_name = text_rules::trim(line.mid(tab + 1, next_tab < 0 ? -1 : next_tab - tab - 1));
        const auto it = by_original_.constFind(original);
        if (it == by_original_.cend())
            by_original_.insert(original, int(entries_.size()));
        else if (!warning_)
            warning_ = QStringLiteral("名单第 %1 行和第 %2 行的原文件名相同：“%3”。每个原文件名只能出现一次。")
                           .arg(entries_[std::size_t(*it)].line)
                           .arg(i + 1)
                           .arg(original);
        entries_.push_back({int(i + 1), original, new_name});
    }
}

std::optional<QString> NameList::entry_at(int index)
{
    if (index < 0 || index >= int(entries_.size())) {
        ++missing_;
        return std::nullopt;
    }
    ++matched_;
    highest_taken_ = std::max(highest_taken_, index);
    used_[std::size_t(index)] = true;
    return entries_[std::size_t(index)].new_name;
}

std::optional<QString> NameList::entry_for(const QString &whole_name, const QString &stem)
{
    auto it = by_original_.constFind(whole_name);
    if (it == by_original_.cend())
        it = by_original_.constFind(stem);
    if (it == by_original_.cend()) {
        ++missing_;
        return std::nullopt;
    }
    ++matched_;
    used_[std::size_t(*it)] = true;
    return entries_[std::size_t(*it)].new_name;
}

int NameList::unused() const
{
    int count = 0;
    for (const bool used : used_)
        count += used ? 0 : 1;
    return count;
}
