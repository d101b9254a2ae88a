/*
 * Turns a worksheet's XML tokens into rows of text as the sheet displays them. SheetReader gathers
 * a cell's attributes and value between its start and end tags, picks the display by cell type and
 * number format, and appends the row when it closes. Shared strings may still be loading at that
 * time, so their cells are left empty and noted, and finish fills them in. It must be called once,
 * after the last token and before the rows are taken, since it also drops blank rows and makes the
 * rest equally wide. A running count of text, checked after each kept row and again in finish,
 * bounds the memory used.
 */
#include "workbook_sheet.h"

#include <cmath>

namespace list_files {

// The size in the text is written out, not taken from max_text, so the two must be changed
// together.
Fault too_much_text()
{
    return {ImportFailure::Kind::TooLarge,
            QStringLiteral("工作簿中的文字超过 32 MiB（或有一段文字在表格中用了太多次），不像是一份名单，未导入。")};
}

// Excel writes a character XML cannot hold (a carriage return, a control) as _xHHHH_, and an
// underscore that would read as one as _x005F_.
QString unescaped(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        // In "_x005F_x000D_" the first seven characters become "_", and the scan goes on after
        // them, so the rest is copied as it is and the result is the literal "_x000D_".
        const uint code = i + 7 <= text.size() && text[i] == u'_' && text[i + 1] == u'x' && text[i + 6] == u'_'
                              ? QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16)
                              : 0;
        if (ok) {
            out += QChar(char16_t(code));
            // Six here and one from the loop step over the seven characters of the escape.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString spaced(const QString &text, bool preserve)
{
    if (preserve)
        return text;
    // Strips only the four characters XML counts as white space; trimmed() would also take others,
    // such as a no-break space.
    qsizetype from = 0, to = text.size();
    const auto xml_space = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (from < to && xml_space(text[from]))
        ++from;
    while (to > from && xml_space(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

QString Styles::code_of(int style) const
{
    // A style outside the table falls back to format id 0. A format the workbook defines itself
    // wins over a built-in one of the same id.
    const int id = style >= 0 && style < int(cell_format.size()) ? cell_format[std::size_t(style)] : 0;
    return custom.contains(id) ? custom.value(id) : builtin_format(id);
}

const NumberFormat &Formats::of(int style)
{
    // Slot 0 serves all styles outside the table, and style 3 uses slot 4. Each format is built on
    // first use and then reused by later cells of that style.
    const std::size_t at = style >= 0 && style < int(styles_.cell_format.size()) ? std::size_t(style) + 1 : 0;
    if (formats_.size() <= at)
        formats_.resize(at + 1);
    if (!formats_[at])
        formats_[at] = std::make_unique<NumberFormat>(styles_.code_of(at == 0 ? -1 : int(at) - 1));
    return *formats_[at];
}

namespace {

// A cell's number: whole numbers read digit by digit, others by Qt.
std::optional<double> number_of(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    if (!digits.isEmpty() && digits.size() <= 15) {
        qint64 whole = 0;
        qsizetype i = 0;
        for (; i < digits.size() && digits[i] >= u'0' && digits[i] <= u'9'; ++i)
            whole = whole * 10 + (digits[i].unicode() - u'0');
        if (i == digits.size())
            return double(negative ? -whole : whole);
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The column of a cell reference ("B12" is 1), or -1.
int column_of(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    // "AB3" gives 1 * 26 + 2 = 28, so column 27. The bound on column ends a long run of letters
    // before the product can overflow.
    for (; i < reference.size() && reference[i].isLetter() && column <= max_columns; ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

} // namespace

// Text inside a value element is the cell's raw value; other text goes to the string item. The
// answer turns false once a row has set a fault, which stops the reading.
bool SheetReader::token(const QXmlStreamReader &xml)
{
    if (xml.isStartElement())
        start(xml);
    else if (xml.isCharacters() && in_value_)
        value_ += xml.text();
    else if (xml.isCharacters())
        item_.characters(xml);
    else if (xml.isEndElement())
        end(xml);
    return !fault_;
}

void SheetReader::start(const QXmlStreamReader &xml)
{
    const QStringView name = xml.name();
    if (name == u"row") {
        cells_.clear();
        keep_row_ = formula_row_ = false;
        column_ = -1;
    } else if (name == u"c") {
        // A cell without its reference follows the one before it.
        const QXmlStreamAttributes a = xml.attributes();
        const int named = column_of(a.value(QLatin1String("r")));
        // After a cell "B2", one without a reference gets column 2, that is C. The row start sets
        // -1, so a first cell without one gets column 0.
        column_ = named >= 0 ? named : column_ + 1;
        type_ = a.value(QLatin1String("t")).toString();
        style_ = a.value(QLatin1String("s")).toInt();
        value_.clear();
        has_value_ = formula_ = false;
    } else if (name == u"v") {
        in_value_ = has_value_ = true;
    } else if (name == u"f") {
        // A formula keeps its row even if no result was saved with it.
        keep_row_ = formula_row_ = formula_ = true;
    } else {
        item_.start(xml);
    }
}

void SheetReader::end(const QXmlStreamReader &xml)
{
    const QStringView name = xml.name();
    if (name == u"v") {
        in_value_ = false;
    } else if (name == u"c") {
        // Also keeps the resize below within max_columns, however far out a reference points.
        if (column_ < 0 || column_ >= max_columns)
            return;
        const bool shared = type_ == u"s" && has_value_;
        const QString cell = shared ? QString() : shown();
        // Blank cells are not stored unless they hold a formula, so styled but empty cells neither
        // keep a row nor widen it.
        if (shared || formula_ || !cell.trimmed().isEmpty()) {
            // The columns skipped over are filled with empty strings: D after A makes the row four
            // long.
            if (cells_.size() <= column_)
                cells_.resize(column_ + 1);
            cells_[column_] = cell;
            keep_row_ = true;
            text_ += cell.size() + 1;
        }
        if (shared) {
            bool ok = false;
            const qsizetype index = value_.trimmed().toLongLong(&ok);
            // rows_.size() is the index this row gets when end_row appends it, and keep_row_, set
            // above, makes sure it is appended.
            if (ok)
                shared_cells_.push_back({rows_.size(), column_, index});
        }
    } else if (name == u"row") {
        end_row();
    } else {
        item_.end(xml);
    }
}

void SheetReader::end_row()
{
    // Rows without content are left out, so an index in rows_ is not the sheet's row number.
    if (!keep_row_)
        return;
    rows_.push_back(cells_);
    formula_rows_.push_back(formula_row_);
    if (rows_.size() > std::size_t(max_rows))
        fault_ = Fault{ImportFailure::Kind::TooManyRows, QStringLiteral("工作表超过 %1 行，无法导入。").arg(max_rows)};
    else if (text_ > max_text)
        fault_ = too_much_text();
}

std::optional<Fault> SheetReader::finish(const std::vector<QString> &shared)
{
    for (const Shared &cell : shared_cells_) {
        // An index with no string behind it leaves the cell empty instead of failing the import.
        if (cell.index < 0 || cell.index >= qsizetype(shared.size()))
            continue;
        const QString &text = shared[std::size_t(cell.index)];
        // Counted again for each cell that names the string, and checked before the text is put in
        // place.
        text_ += text.size();
        if (text_ > max_text)
            return too_much_text(); // a string named by many cells: shared, until it is shown
        rows_[cell.row][cell.column] = text;
    }
    qsizetype columns = 1;
    std::vector<QStringList> kept;
    kept.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        QStringList &row = rows_[r];
        // For "a", "", "b", "" the scan from the right stops at "b" with used at 3. A formula row
        // counts at its full length, so the scan does not run.
        qsizetype used = formula_rows_[r] ? row.size() : 0;
        for (qsizetype c = row.size(); c-- > used;)
            used = row[c].trimmed().isEmpty() ? used : c + 1;
        if (used == 0 && !formula_rows_[r])
            continue; // only empty shared strings
        columns = std::max(columns, used);
        kept.push_back(std::move(row));
    }
    // Short rows are padded and blank cells past the widest used column are cut. As columns starts
    // at 1, a kept row has at least one cell.
    for (QStringList &row : kept)
        row.resize(columns);
    rows_ = std::move(kept);
    return std::nullopt;
}

// The cell as the sheet shows it (a shared string aside).
QString SheetReader::shown()
{
    // Taken before the type is looked at, because inline text is gathered in the item and not in
    // value_.
    const QString item = item_.take();
    if (type_ == u"inlineStr")
        return item;
    if (!has_value_)
        return QString(); // a styled empty cell, or a formula saved without its result
    if (type_ == u"b")
        return value_.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type_ == u"str" || type_ == u"e")
        return unescaped(value_);
    const NumberFormat &format = formats_.of(style_);
    if (type_ == u"d") {
        const std::optional<double> serial = serial_of_iso_date(value_.trimmed(), date1904_);
        if (!serial)
            return value_;
        if (format.is_date())
            return format.show(*serial, date1904_);
        // The cell is a date though its style has no date format, so a pattern is chosen here: a
        // whole serial such as 45000 shows the date alone, 45000.5 the time too.
        return formatted_number(*serial, *serial == std::floor(*serial) ? u"yyyy/m/d" : u"yyyy/m/d h:mm:ss", date1904_);
    }
    const std::optional<double> number = number_of(value_);
    // A value that is no number is shown as it was written.
    return number ? format.show(*number, date1904_) : value_;
}

} // namespace list_files
