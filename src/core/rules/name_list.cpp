/*
 * Turns a list's text into entries and hands them out to the rows of a preview. Reading makes one
 * pass over the lines, keeps the first problem as the warning and indexes the original names; the
 * result is then shared and not changed. Each NameList adds its own record of which entries were
 * taken and how the rows fared, so the unused entries mean something only after the rows have been
 * looked up.
 */
#include "name_list.h"

#include "list_columns.h"

namespace {

using Read = ListReading;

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
    // An empty text still has one line, which is then counted as blank.
    if (text.isEmpty())
        each(1, QStringView());
}

QStringView cell(const QList<QStringView> &cells, int column)
{
    return column < cells.size() ? cells[column].trimmed() : QStringView();
}

void warn_once(Read &read, const QString &warning)
{
    // The first warning stays; later ones are dropped.
    if (!read.warning)
        read.warning = warning;
}

// A line of the list: an entry, a blank line or the header.
void read_line(Read &read, int number, QStringView line, QChar separator, int names_column, bool &header_left)
{
    const ListParams &p = read.params;
    const QList<QStringView> cells = list_columns::cells_of(line, separator);
    bool blank = true;
    for (QStringView c : cells)
        blank = blank && c.trimmed().isEmpty();
    if (blank) {
        ++read.blank_lines;
        return;
    }
    // Tested after the blank lines, so blank lines above the header do not use it up.
    if (header_left) {
        header_left = false;
        return;
    }
    if (!p.by_name) {
        // No column chosen (a list of one column): the line's name, wherever its tabs put it.
        QStringView name = cell(cells, std::max(names_column, 0));
        for (qsizetype c = 0; names_column < 0 && name.isEmpty() && c < cells.size(); ++c)
            name = cell(cells, int(c));
        // An entry is added even when the name is empty: dropping it would shift the names below
        // it onto the wrong rows.
        read.entries.push_back({number, QStringView(), name});
        return;
    }
    if (cells.size() < 2) {
        warn_once(read, QStringLiteral("名单第 %1 行只有一列：“按原文件名对应”时每行是原文件名和新文件名两列，"
                                       "用制表符分开（从表格复制两列即是如此），或手动输入时用逗号分开。")
                            .arg(number));
        return;
    }
    const QStringView original = cell(cells, p.originals_column);
    if (!original.isEmpty()) {
        const auto it = read.by_original.constFind(original);
        // The index is the place the entry gets from the push_back below, so the insert must come
        // first. For a repeated original the hash keeps the earlier entry, whose line the warning
        // quotes.
        if (it == read.by_original.cend())
            read.by_original.insert(original, int(read.entries.size()));
        else
            warn_once(read, QStringLiteral("名单第 %1 行和第 %2 行的原文件名相同：“%3”。每个原文件名只能出现一次。")
                                .arg(read.entries[std::size_t(*it)].line)
                                .arg(number)
                                .arg(original));
    }
    // A line without an original name becomes an entry too, but is not in the hash, so no row
    // finds it and it remains unused.
    read.entries.push_back({number, original, cell(cells, names_column)});
}

} // namespace

std::shared_ptr<const ListReading> read_list(const ListParams &params)
{
    auto read = std::make_shared<Read>();
    read->params = params;
    // A reading that held an earlier reading would keep that list in memory as well.
    read->params.reading.reset();
    const QChar separator = list_columns::separator_of(params.text, params.by_name);
    // -1 stands for no chosen column, where read_line() takes the line's first cell that is not
    // empty; by original name the second column is the default.
    const int names_column = params.names_column >= 0 ? params.names_column : params.by_name ? 1 : -1;
    if (params.by_name && names_column == params.originals_column)
        read->warning = QStringLiteral("“原文件名”和“新名称”选了同一列（%1 列）：请为它们选择不同的两列。")
                            .arg(list_columns::letter(names_column));
    bool header_left = params.header;
    // The views must point into the copy that the reading owns, not into the caller's text, which
    // may go away first.
    for_each_line(read->params.text, [&](int number, QStringView line) {
        read_line(*read, number, line, separator, names_column, header_left);
    });
    return read;
}

NameList::NameList(const ListParams &params)
    : read_(params.reading ? params.reading : read_list(params)), used_(read_->entries.size(), false)
{
}

const NameList::Entry *NameList::take(int index)
{
    // The index must be in range; both callers see to that. The counters count rows, not entries:
    // "a.jpg" and "a.png" may both take the entry "a", which adds two to them but marks one entry
    // as used.
    const Entry &entry = read_->entries[std::size_t(index)];
    used_[std::size_t(index)] = true;
    if (entry.new_name.isEmpty())
        ++empty_;
    else
        ++matched_;
    return &entry;
}

const NameList::Entry *NameList::entry_at(int index)
{
    if (index < 0 || index >= entries()) {
        ++missing_;
        return nullptr;
    }
    return take(index);
}

const NameList::Entry *NameList::entry_for(const QString &whole_name, const QString &stem)
{
    const QHash<QStringView, int> &by_original = read_->by_original;
    // The whole name goes first, so with both "a.jpg" and "a" in the list, the row "a.jpg" takes
    // its exact entry.
    auto it = by_original.constFind(QStringView(whole_name));
    if (it == by_original.cend())
        it = by_original.constFind(QStringView(stem));
    if (it == by_original.cend()) {
        ++missing_;
        return nullptr;
    }
    return take(*it);
}

int NameList::unused() const
{
    int count = 0;
    for (const bool used : used_)
        count += used ? 0 : 1;
    return count;
}

QStringList NameList::unused_names(int most) const
{
    QStringList names;
    for (std::size_t k = 0; k < used_.size() && names.size() < most; ++k) {
        if (used_[k])
            continue;
        const Entry &entry = read_->entries[k];
        const QStringView name = read_->params.by_name ? entry.original : entry.new_name;
        // An entry without a name to show is given by its line number in the text.
        names.append(name.isEmpty() ? QStringLiteral("（第 %1 行）").arg(entry.line) : name.toString());
    }
    return names;
}
