// The first worksheet a user sees in an .xlsx workbook (Transitional or Strict), each cell as the
// sheet shows it: the workbook found through the package's relationships, hidden sheets and chart
// sheets passed over, shared and inline strings with Excel's _xHHHH_ escapes, numbers and dates
// through the cell's number format (number_format.h), a formula's saved result (a formula saved
// without one is an empty cell whose row is kept). The shared strings and the cells' text are
// held within the budget of a text file's.
#include "number_format.h"
#include "workbook_package.h"

#include <cmath>

namespace list_files {

namespace {

using Kind = ImportFailure::Kind;

Fault too_much_text()
{
    return {Kind::TooLarge, QStringLiteral("工作簿中的文字超过 32 MiB（或有一段文字在表格中用了太多次），"
                                           "不像是一份名单，未导入。")};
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
        const uint code = i + 7 <= text.size() && text[i] == u'_' && text[i + 1] == u'x' && text[i + 6] == u'_'
                              ? QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16)
                              : 0;
        if (ok) {
            out += QChar(char16_t(code));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// XML's white space around a text whose element does not ask to keep it (xml:space="preserve").
QString spaced(const QString &text, bool preserve)
{
    if (preserve)
        return text;
    qsizetype from = 0, to = text.size();
    const auto xml_space = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (from < to && xml_space(text[from]))
        ++from;
    while (to > from && xml_space(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// The text of a string item (<si>, <is>): its <t> elements, directly or in rich-text runs,
// without a phonetic guide (<rPh>), which a cell does not show.
class StringItem {
public:
    void start(const QXmlStreamReader &xml)
    {
        if (xml.name() == u"rPh")
            ++phonetic_;
        else if (xml.name() == u"t" && phonetic_ == 0) {
            in_text_ = true;
            preserve_ = xml.attributes().value(QLatin1String("xml:space")) == u"preserve";
            run_.clear();
        }
    }
    void characters(const QXmlStreamReader &xml)
    {
        if (in_text_)
            run_ += xml.text();
    }
    void end(const QXmlStreamReader &xml)
    {
        if (xml.name() == u"rPh")
            --phonetic_;
        else if (xml.name() == u"t" && in_text_) {
            in_text_ = false;
            text_ += spaced(run_, preserve_);
        }
    }
    QString take()
    {
        QString text = unescaped(text_);
        text_.clear();
        return text;
    }

private:
    QString text_, run_;
    int phonetic_ = 0;
    bool in_text_ = false;
    bool preserve_ = false;
};

struct Book {
    bool date1904 = false;
    QString sheet;
    QString shared_strings;
    QString styles;
};

struct Styles {
    QHash<int, QString> custom;   // numFmtId -> formatCode
    std::vector<int> cell_format; // cellXfs' xf, by index -> numFmtId

    QString code_of(int style) const
    {
        const int id = style >= 0 && style < int(cell_format.size()) ? cell_format[std::size_t(style)] : 0;
        return custom.contains(id) ? custom.value(id) : builtin_format(id);
    }
};

// Reads `part` token by token; a fault, or none.
std::optional<Fault> read_xml(Package &package, const QString &part,
                              const std::function<bool(QXmlStreamReader &)> &token, const Fault &stop_reason = {})
{
    QXmlStreamReader xml;
    bool refused = false;
    bool going = true;
    std::optional<Fault> fault = package.read_part(part, xml, [&] {
        bool wanted = true;
        going = read_tokens(xml, refused, [&] { wanted = wanted && token(xml); }) && wanted;
        return going;
    });
    if (fault)
        return fault;
    if (!going)
        return stopped(part, xml, refused, stop_reason);
    return std::nullopt;
}

// The workbook part, from the package's relationships (or where spreadsheet programs put it), its
// date system and its first visible worksheet, with the parts of its strings and styles.
std::variant<Book, Fault> find_book(Package &package)
{
    QString workbook;
    auto root = package.relationships_of(QString());
    if (const Fault *f = std::get_if<Fault>(&root))
        return *f;
    for (const Relationship &r : std::get<std::vector<Relationship>>(root))
        workbook = r.type == u"officeDocument" && workbook.isEmpty() ? r.target : workbook;
    if (workbook.isEmpty() || !package.has(workbook))
        workbook = QStringLiteral("xl/workbook.xml");
    if (!package.has(workbook))
        return Fault{Kind::NotItsFormat, QStringLiteral("它是 zip 压缩包，但不是 .xlsx 工作簿。")};

    Book book;
    struct Sheet {
        QString id;
        bool visible;
    };
    std::vector<Sheet> sheets;
    if (std::optional<Fault> f = read_xml(package, workbook, [&](QXmlStreamReader &xml) {
            if (!xml.isStartElement())
                return true;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"workbookPr")
                book.date1904 =
                    a.value(QLatin1String("date1904")) == u"1" || a.value(QLatin1String("date1904")) == u"true";
            else if (xml.name() == u"sheet") {
                QString id;
                for (const QXmlStreamAttribute &attribute : a)
                    id = attribute.name() == u"id" ? attribute.value().toString() : id;
                const QStringView state = a.value(QLatin1String("state"));
                sheets.push_back({id, state != u"hidden" && state != u"veryHidden"});
            }
            return true;
        }))
        return *f;
    auto links = package.relationships_of(workbook);
    if (const Fault *f = std::get_if<Fault>(&links))
        return *f;
    const std::vector<Relationship> &rels = std::get<std::vector<Relationship>>(links);
    for (const Relationship &r : rels) {
        if (r.type == u"sharedStrings")
            book.shared_strings = r.target;
        else if (r.type == u"styles")
            book.styles = r.target;
    }
    for (const Sheet &sheet : sheets) {
        for (const Relationship &r : rels) {
            if (book.sheet.isEmpty() && sheet.visible && r.id == sheet.id && r.type == u"worksheet")
                book.sheet = r.target;
        }
    }
    if (book.sheet.isEmpty())
        return sheets.empty() ? damaged(QStringLiteral("找不到工作表"))
                              : Fault{Kind::Empty, QStringLiteral("工作簿中没有可见的工作表。")};
    return book;
}

std::optional<Fault> read_styles(Package &package, const QString &part, Styles &styles)
{
    int in_cell_formats = 0;
    return read_xml(
        package, part,
        [&](QXmlStreamReader &xml) {
            if (xml.isStartElement() && xml.name() == u"cellXfs")
                ++in_cell_formats;
            else if (xml.isEndElement() && xml.name() == u"cellXfs")
                --in_cell_formats;
            else if (xml.isStartElement() && xml.name() == u"numFmt")
                styles.custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                     xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == u"xf" && in_cell_formats > 0)
                styles.cell_format.push_back(xml.attributes().value(QLatin1String("numFmtId")).toInt());
            return styles.cell_format.size() < 1'000'000;
        },
        damaged(QStringLiteral("样式过多")));
}

std::optional<Fault> read_shared_strings(Package &package, const QString &part, std::vector<QString> &shared)
{
    StringItem item;
    qint64 text = 0;
    return read_xml(
        package, part,
        [&](QXmlStreamReader &xml) {
            if (xml.isStartElement())
                item.start(xml);
            else if (xml.isCharacters())
                item.characters(xml);
            else if (xml.isEndElement() && xml.name() == u"si") {
                shared.push_back(item.take());
                text += shared.back().size() + 1;
            } else if (xml.isEndElement())
                item.end(xml);
            return text <= max_text;
        },
        too_much_text());
}

// The column of a cell reference ("B12" is 1), or -1.
int column_of(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter() && column <= max_columns; ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// The sheet's rows, each cell as shown.
class SheetReader {
public:
    SheetReader(const std::vector<QString> &shared, const Styles &styles, bool date1904)
        : shared_(shared), styles_(styles), date1904_(date1904)
    {
    }

    // False where the reading must stop (too many rows, too much text).
    bool token(const QXmlStreamReader &xml)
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
    std::optional<Fault> fault() const { return fault_; }
    std::vector<QStringList> rows() &&
    {
        for (QStringList &row : rows_)
            row.resize(used_columns_);
        return std::move(rows_);
    }

private:
    void start(const QXmlStreamReader &xml)
    {
        const QStringView name = xml.name();
        if (name == u"row") {
            cells_.clear();
            keep_row_ = false;
            column_ = -1;
        } else if (name == u"c") {
            // A cell without its reference follows the one before it.
            const QXmlStreamAttributes a = xml.attributes();
            const int named = column_of(a.value(QLatin1String("r")));
            column_ = named >= 0 ? named : column_ + 1;
            type_ = a.value(QLatin1String("t")).toString();
            style_ = a.value(QLatin1String("s")).toInt();
            value_.clear();
            has_value_ = formula_ = false;
        } else if (name == u"v") {
            in_value_ = has_value_ = true;
        } else if (name == u"f") {
            keep_row_ = formula_ = true; // a formula's row and column stay, with or without its saved result
        } else {
            item_.start(xml);
        }
    }

    void end(const QXmlStreamReader &xml)
    {
        const QStringView name = xml.name();
        if (name == u"v") {
            in_value_ = false;
        } else if (name == u"c") {
            if (column_ >= 0 && column_ < max_columns) {
                const QString cell = shown();
                if (!cell.trimmed().isEmpty() || formula_) {
                    if (cells_.size() <= column_)
                        cells_.resize(column_ + 1);
                    cells_[column_] = cell;
                    keep_row_ = true;
                    used_columns_ = std::max<qsizetype>(used_columns_, column_ + 1);
                    text_ += cell.size() + 1;
                }
            }
        } else if (name == u"row") {
            end_row();
        } else {
            item_.end(xml);
        }
    }

    void end_row()
    {
        if (!keep_row_)
            return;
        used_columns_ = std::max<qsizetype>(used_columns_, 1);
        rows_.push_back(cells_);
        if (rows_.size() > std::size_t(max_rows))
            fault_ = Fault{Kind::TooManyRows, QStringLiteral("工作表超过 %1 行，无法导入。").arg(max_rows)};
        else if (text_ > max_text)
            fault_ = too_much_text();
    }

    // The cell as the sheet shows it.
    QString shown()
    {
        const QString item = item_.take();
        if (type_ == u"inlineStr")
            return item;
        if (!has_value_)
            return QString(); // a styled empty cell, or a formula saved without its result
        if (type_ == u"s") {
            bool ok = false;
            const qsizetype index = value_.toLongLong(&ok);
            return ok && index >= 0 && index < qsizetype(shared_.size()) ? shared_[std::size_t(index)] : QString();
        }
        if (type_ == u"b")
            return value_.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type_ == u"str" || type_ == u"e")
            return unescaped(value_);
        const QString code = styles_.code_of(style_);
        if (type_ == u"d") {
            const std::optional<double> serial = serial_of_iso_date(value_.trimmed(), date1904_);
            if (!serial)
                return value_;
            if (is_date_format(code))
                return formatted_number(*serial, code, date1904_);
            return formatted_number(*serial, *serial == std::floor(*serial) ? u"yyyy/m/d" : u"yyyy/m/d h:mm:ss",
                                    date1904_);
        }
        bool ok = false;
        const double number = value_.trimmed().toDouble(&ok);
        return ok ? formatted_number(number, code, date1904_) : value_;
    }

    const std::vector<QString> &shared_;
    const Styles &styles_;
    const bool date1904_;
    std::vector<QStringList> rows_;
    QStringList cells_;
    qsizetype used_columns_ = 0;
    bool keep_row_ = false;
    int column_ = -1;
    QString type_;
    int style_ = 0;
    QString value_;
    bool in_value_ = false;
    bool has_value_ = false;
    bool formula_ = false;
    StringItem item_;
    qint64 text_ = 0;
    std::optional<Fault> fault_;
};

} // namespace

Imported read_workbook(const QByteArray &bytes)
{
    Imported imported;
    imported.encoding = QStringLiteral("xlsx");
    const auto fail = [&](const Fault &fault) {
        imported.rows.clear();
        imported.failure = ImportFailure{fault.kind, fault.chinese};
        return imported;
    };
    // A workbook saved with a password is no zip at all but an OLE compound file around it.
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return fail(
            {Kind::Encrypted, QStringLiteral("工作簿设有密码（或是旧版 .xls 改了扩展名）。请在表格程序中取消密码、"
                                             "另存为 .xlsx 后再导入。")});
    auto opened = Package::open(bytes);
    if (const Fault *f = std::get_if<Fault>(&opened))
        return fail(*f);
    Package &package = *std::get<std::unique_ptr<Package>>(opened);
    auto found = find_book(package);
    if (const Fault *f = std::get_if<Fault>(&found))
        return fail(*f);
    const Book &book = std::get<Book>(found);
    Styles styles;
    if (!book.styles.isEmpty() && package.has(book.styles)) {
        if (std::optional<Fault> f = read_styles(package, book.styles, styles))
            return fail(*f);
    }
    std::vector<QString> shared;
    if (!book.shared_strings.isEmpty() && package.has(book.shared_strings)) {
        if (std::optional<Fault> f = read_shared_strings(package, book.shared_strings, shared))
            return fail(*f);
    }
    SheetReader sheet(shared, styles, book.date1904);
    if (std::optional<Fault> f = read_xml(
            package, book.sheet, [&](QXmlStreamReader &xml) { return sheet.token(xml); }, Fault{}))
        return fail(sheet.fault() && f->chinese.isEmpty() ? *sheet.fault() : *f);
    imported.rows = std::move(sheet).rows();
    if (imported.rows.empty())
        return fail({Kind::Empty, QStringLiteral("第一张工作表中没有内容。")});
    return imported;
}

} // namespace list_files
