/*
 * Guesses how a pasted or imported list is laid out, from its header words, its serial numbers and
 * the names of the table's rows. The text is split into rows of trimmed cells and measured column
 * by column; the suggestion then settles the separator, the originals' column, the header, the
 * mode, the names' column and the extensions, in an order where later steps rely on earlier ones.
 * The smaller public functions share the same splitting of lines and cells, so that they count
 * columns alike.
 */
#include "list_columns.h"

#include "text_rules.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace list_columns {

namespace {

// Header words, compared without letter case, spaces or a final colon.
const char16_t *const originals_words[] = {u"原文件名", u"原名",       u"原名称", u"旧文件名", u"旧名",
                                           u"旧名称",   u"原始文件名", u"文件名", u"original", u"old",
                                           u"oldname",  u"source",     u"from",   u"file",     u"filename"};
const char16_t *const new_name_words[] = {u"新文件名", u"新名称", u"新名", u"新名字",   u"new",
                                          u"newname",  u"target", u"to",   u"重命名为", u"改为"};
const char16_t *const name_words[] = {u"姓名", u"名字", u"名称", u"名单", u"name", u"names", u"title", u"标题"};
const char16_t *const other_words[] = {u"序号",   u"编号", u"学号", u"工号", u"no",   u"no.",
                                       u"number", u"#",    u"id",   u"班级", u"备注", u"序"};

QString folded(QStringView cell)
{
    QString text = cell.trimmed().toString().toLower();
    text.remove(u' ');
    while (text.endsWith(u':') || text.endsWith(u'：'))
        text.chop(1);
    return text;
}

template <std::size_t N>
bool among(QStringView cell, const char16_t *const (&words)[N])
{
    // Only the cell is folded, not the words: a word added to the tables must already be in lower
    // case, without spaces or a final colon, or it cannot match.
    const QString text = folded(cell);
    return std::any_of(std::begin(words), std::end(words), [&](const char16_t *w) { return text == QStringView(w); });
}

template <class Each>
void for_each_line(QStringView text, Each each)
{
    for (QStringView line : text.tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        each(line);
    }
}

// The lines that are not blank, in trimmed cells.
std::vector<QList<QStringView>> rows_of(QStringView text, QChar separator)
{
    // The cells are views, so the text must outlive the rows. Blank lines are dropped, so a row's
    // index is not its line number.
    std::vector<QList<QStringView>> rows;
    for_each_line(text, [&](QStringView line) {
        QList<QStringView> cells = cells_of(line, separator);
        bool blank = true;
        for (QStringView &cell : cells) {
            cell = cell.trimmed();
            blank = blank && cell.isEmpty();
        }
        if (!blank)
            rows.push_back(std::move(cells));
    });
    return rows;
}

QStringView cell(const QList<QStringView> &row, int column)
{
    // A row may be shorter than the widest one; its absent cells read as empty.
    return column < row.size() ? row[column] : QStringView();
}

// Whether the column counts up by one from the second row on (a serial number, a student number).
bool counts_up(const std::vector<QList<QStringView>> &rows, int column)
{
    // The first row may be a header and is not looked at, so three rows are the least that show a
    // step: "序号", 1, 2 counts up. An empty or non-numeric cell further down ends it, as does a gap
    // such as 1, 3.
    if (rows.size() < 3)
        return false;
    qint64 previous = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        bool ok = false;
        const qint64 value = cell(rows[r], column).toLongLong(&ok);
        if (!ok || (r > 1 && value != previous + 1))
            return false;
        previous = value;
    }
    return true;
}

struct Reading {
    std::vector<QList<QStringView>> rows;
    int columns = 1;
    std::vector<bool> serial;
    std::vector<int> matches; // rows after the first whose cell names a row of the table
};

Reading read(QStringView text, QChar separator, const Table &table)
{
    Reading r;
    r.rows = rows_of(text, separator);
    for (const auto &row : r.rows)
        r.columns = std::max(r.columns, int(row.size()));
    r.serial.assign(std::size_t(r.columns), false);
    r.matches.assign(std::size_t(r.columns), 0);
    // The first row is left out of the matches, as it may be a header; has_header() tests it on
    // its own.
    for (int c = 0; c < r.columns; ++c) {
        r.serial[std::size_t(c)] = counts_up(r.rows, c);
        for (std::size_t k = 1; k < r.rows.size(); ++k)
            r.matches[std::size_t(c)] += table.extension_of.contains(cell(r.rows[k], c).toString()) ? 1 : 0;
    }
    return r;
}

template <std::size_t N>
std::optional<int> column_named(const Reading &r, const char16_t *const (&words)[N])
{
    if (r.rows.empty())
        return std::nullopt;
    for (int c = 0; c < int(r.rows.front().size()); ++c) {
        if (among(r.rows.front()[c], words))
            return c;
    }
    return std::nullopt;
}

// The column whose cells name the table's rows: on at least half of the rows after the first.
std::optional<int> matching_column(const Reading &r)
{
    const int data_rows = int(r.rows.size()) - 1;
    int best = -1;
    for (int c = 0; c < r.columns; ++c) {
        // The strict comparison gives a tie to the leftmost column.
        if (r.matches[std::size_t(c)] > 0 && (best < 0 || r.matches[std::size_t(c)] > r.matches[std::size_t(best)]))
            best = c;
    }
    // Doubling avoids rounding: of 5 data rows, 2 matches give 4 < 5 and are too few, 3 give 6 and
    // are enough.
    if (best < 0 || r.matches[std::size_t(best)] * 2 < data_rows)
        return std::nullopt;
    return best;
}

bool has_header(const Reading &r, std::optional<int> originals, const Table &table)
{
    // Three signs are tried in turn: a known header word, a text above a serial column, and, where
    // the originals' column is known, a first cell there that names no row of the table.
    if (r.rows.empty())
        return false;
    const QList<QStringView> &first = r.rows.front();
    for (QStringView c : first) {
        if (is_header_word(c))
            return true;
    }
    for (int c = 0; c < int(first.size()); ++c) {
        bool number = false;
        (void)first[c].toLongLong(&number);
        if (r.serial[std::size_t(c)] && !number && !first[c].isEmpty())
            return true; // "No." above 1, 2, 3
    }
    return originals && !table.extension_of.contains(cell(first, *originals).toString());
}

int names_column(const Reading &r, std::optional<int> originals)
{
    // A header word for new names wins, then one for names in general outside the originals'
    // column. Failing both, the first column that is neither serial nor the originals' is taken,
    // then the last one that is not the originals'. An empty `originals` differs from each column,
    // so it excludes none.
    if (std::optional<int> c = column_named(r, new_name_words))
        return *c;
    if (std::optional<int> c = column_named(r, name_words); c && c != originals)
        return *c;
    for (int c = 0; c < r.columns; ++c) {
        if (!r.serial[std::size_t(c)] && c != originals)
            return c;
    }
    for (int c = r.columns; c-- > 0;) {
        if (c != originals)
            return c;
    }
    return 0;
}

// Whether every new name ends with its original's extension.
bool names_hold_extensions(const Reading &r, const Suggestion &s, const Table &table)
{
    int compared = 0;
    for (std::size_t k = s.header ? 1 : 0; k < r.rows.size(); ++k) {
        const QStringView name = cell(r.rows[k], s.names_column);
        QString extension;
        if (s.by_name) {
            const QString original = cell(r.rows[k], s.originals_column).toString();
            // The original may be listed by its stem alone; the table then supplies the extension.
            extension = text_rules::split_extension(original).second;
            if (extension.isEmpty())
                extension = table.extension_of.value(original);
        } else {
            // Position among the entries, the header not counted: with a header, row 1 belongs to
            // the first ticked row. Rows past the last ticked one have no extension to compare
            // with and end the check.
            const qsizetype place = qsizetype(k) - (s.header ? 1 : 0);
            if (place >= table.ticked_extensions.size())
                break;
            extension = table.ticked_extensions[place];
        }
        if (name.isEmpty())
            continue;
        if (extension.isEmpty() || !name.endsWith(extension, Qt::CaseInsensitive))
            return false;
        ++compared;
    }
    // With no name compared, nothing shows that the names hold extensions, so the answer is no.
    return compared > 0;
}

} // namespace

QChar separator_of(QStringView text, bool by_name)
{
    // One tab anywhere decides for the whole text, so commas in such a text stay part of their
    // cells.
    if (text.contains(u'\t'))
        return u'\t';
    return by_name ? QChar(u',') : QChar();
}

QList<QStringView> cells_of(QStringView line, QChar separator)
{
    if (separator.isNull())
        return {line};
    // Empty cells are kept by the split, so a cell's index remains its column.
    return line.split(separator);
}

QString letter(int column)
{
    QString name;
    // The letters have no zero, hence the minus one at each step: column 25 starts at c = 26 and
    // gives "Z"; column 26 starts at 27, gives "A", goes on with c = 1 and gives "AA".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

Shape shape_of(QStringView text, QChar separator)
{
    Shape shape;
    for_each_line(text, [&](QStringView line) {
        const QList<QStringView> cells = cells_of(line, separator);
        // The width is taken before the blank test, so a line of nothing but tabs still counts
        // towards the columns.
        shape.columns = std::max(shape.columns, int(cells.size()));
        if (!shape.first_row.isEmpty() || line.trimmed().isEmpty())
            return;
        for (QStringView c : cells)
            shape.first_row.append(c.trimmed().toString());
    });
    return shape;
}

bool is_header_word(QStringView cell)
{
    return among(cell, originals_words) || among(cell, new_name_words) || among(cell, name_words) ||
           among(cell, other_words);
}

int entry_count(QStringView text)
{
    int entries = 0;
    // A header line is counted too, as nothing here tells it from an entry.
    for_each_line(text, [&](QStringView line) { entries += line.trimmed().isEmpty() ? 0 : 1; });
    return entries;
}

QString import_status(const QString &file_name, const QString &encoding, qsizetype rows, const Suggestion &taken,
                      int columns)
{
    QString said = QStringLiteral("已导入“%1”（%2）：%3 行").arg(file_name, encoding).arg(rows);
    if (taken.header)
        said += QStringLiteral("，首行是标题");
    if (columns > 1)
        said += QStringLiteral("，新名称取自 %1 列").arg(letter(taken.names_column));
    if (taken.by_name)
        said += columns > 1
                    ? QStringLiteral("，按原文件名对应（原文件名取自 %1 列）").arg(letter(taken.originals_column))
                    : QStringLiteral("，按原文件名对应");
    return said;
}

Suggestion suggest(QStringView text, const Table &table)
{
    Suggestion s;
    s.separator = separator_of(text, false);
    Reading r = read(text, s.separator, table);
    if (s.separator.isNull()) {
        // Typed by hand without a tab: two columns by a comma, where a column names the rows.
        Reading by_comma = read(text, u',', table);
        // A comma may belong to a name, so it splits the text only where a column then matches the
        // table or is headed as original names; otherwise each line remains one cell.
        if (by_comma.columns > 1 && (matching_column(by_comma) || column_named(by_comma, originals_words))) {
            s.separator = u',';
            r = std::move(by_comma);
        }
    }
    std::optional<int> originals = column_named(r, originals_words);
    if (!originals)
        originals = matching_column(r);
    // A single column can only give the new names, even when it is headed "文件名" or its cells match
    // the table.
    if (r.columns < 2)
        originals.reset();
    s.header = has_header(r, originals, table);
    // Without a table to match against, two columns of names are original and new names, as a
    // spreadsheet's two columns copied.
    int plain_columns = 0;
    for (int c = 0; c < r.columns; ++c)
        plain_columns += r.serial[std::size_t(c)] ? 0 : 1;
    // This must come after has_header(): with an empty table its last test would take the first
    // row for a header whenever `originals` is set, and the first pair of names would be lost. The
    // first column that is not serial becomes the originals'.
    if (!originals && table.extension_of.isEmpty() && plain_columns >= 2 && !column_named(r, name_words) &&
        !column_named(r, new_name_words)) {
        for (int c = 0; c < r.columns && !originals; ++c)
            originals = r.serial[std::size_t(c)] ? std::nullopt : std::optional(c);
    }
    s.by_name = originals.has_value();
    s.originals_column = originals.value_or(0);
    s.names_column = names_column(r, originals);
    // Comes last, since it reads the header, the mode and both columns from `s`.
    s.whole_names = names_hold_extensions(r, s, table);
    return s;
}

} // namespace list_columns
