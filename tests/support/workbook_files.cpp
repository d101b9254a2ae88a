/*
 * Builds .xlsx workbooks in memory for tests, from XML written by hand and packed with libzip, so
 * that a test controls details an ordinary writer would settle itself. A `Book` carries the
 * finished XML of its sheets, strings and styles; make() names these parts, links them by
 * relationship ids and passes the list to archive(). The makers of many rows or of much white
 * space produce their sheet and then go the same way. An empty result means that the archive could
 * not be made, and write() refuses it.
 */
#include "workbook_files.h"

#include <QFile>

#include <zip.h>

#include <cstring>
#include <vector>

namespace workbook {

namespace {

// No Override names the workbook or a sheet, so a reader has to find them through the
// relationships or at their usual paths.
const char *const content_types = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                  R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                                  R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";

QString escaped(QString text)
{
    // The ampersand goes first: after the others it would escape their entities again and turn
    // "&lt;" into "&amp;lt;". Quotes are replaced because the result also goes into attributes.
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

struct Namespaces {
    QString main, relationships, package_relationships;
};

Namespaces namespaces(bool strict)
{
    // The strict form changes the first two namespaces; that of the package relationships is the
    // same in both.
    if (strict)
        return {QStringLiteral("http://purl.oclc.org/ooxml/spreadsheetml/main"),
                QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships"),
                QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships")};
    return {QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"),
            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships")};
}

QByteArray relationships(const Namespaces &ns, const std::vector<std::pair<QString, QString>> &typed_targets)
{
    QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="%1">)")
                      .arg(ns.package_relationships);
    // Ids follow the order of the list, from rId1 on. make() counts on this when it writes the
    // r:id of a sheet.
    int id = 1;
    for (const auto &[type, target] : typed_targets)
        xml += QStringLiteral(R"(<Relationship Id="rId%1" Type="%2/%3" Target="%4"/>)")
                   .arg(id++)
                   .arg(ns.relationships, type, target);
    return (xml + QStringLiteral("</Relationships>")).toUtf8();
}

QString row_of(const QString &reference)
{
    qsizetype i = 0;
    // Skips the column letters: "AB12" gives "12".
    while (i < reference.size() && reference[i].isLetter())
        ++i;
    return reference.mid(i);
}

QString cell_xml(const Cell &c)
{
    const QString type = c.type.isEmpty() ? QString() : QStringLiteral(" t=\"%1\"").arg(c.type);
    // Any style from 0 up is written, as 0 is a valid index; only a negative one means no
    // attribute.
    const QString style = c.style < 0 ? QString() : QStringLiteral(" s=\"%1\"").arg(c.style);
    const QString formula = c.formula.isEmpty() ? QString() : QStringLiteral("<f>%1</f>").arg(escaped(c.formula));
    // An inline string keeps its text in the cell itself, under "is"; a formula given with it is
    // not written.
    if (c.type == u"inlineStr")
        return QStringLiteral("<c r=\"%1\"%2%3><is><t>%4</t></is></c>").arg(c.reference, type, style, escaped(c.value));
    // "-" together with a formula leaves the value out, as for a formula whose result was never
    // stored. Without a formula, "-" is an ordinary value.
    const QString value =
        c.value == u"-" && !c.formula.isEmpty() ? QString() : QStringLiteral("<v>%1</v>").arg(escaped(c.value));
    return QStringLiteral("<c r=\"%1\"%2%3>%4%5</c>").arg(c.reference, type, style, formula, value);
}

} // namespace

QByteArray sheet_xml(const std::vector<Cell> &cells)
{
    QString rows, current_row, body;
    for (const Cell &c : cells) {
        const QString row = row_of(c.reference);
        // Only neighbouring cells share a row, so they must come ordered by row: A1, B1, A2 give
        // two rows, but A1, A2, B1 write row 1 twice.
        if (row != current_row) {
            if (!current_row.isEmpty())
                rows += QStringLiteral("<row r=\"%1\">%2</row>").arg(current_row, body);
            current_row = row;
            body.clear();
        }
        body += cell_xml(c);
    }
    // The loop writes a row when the next one begins, so the last is still waiting here. Without
    // cells there is none, and the sheet data stays empty.
    if (!current_row.isEmpty())
        rows += QStringLiteral("<row r=\"%1\">%2</row>").arg(current_row, body);
    return (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                           R"(<sheetData>%1</sheetData></worksheet>)")
                .arg(rows))
        .toUtf8();
}

QByteArray styles_xml(const std::vector<std::pair<int, QString>> &formats, const std::vector<int> &cell_formats)
{
    QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                 R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    xml += QStringLiteral("<numFmts count=\"%1\">").arg(formats.size());
    // Format codes often hold quotes around literal text, which would end the attribute if they
    // were not escaped.
    for (const auto &[id, code] : formats)
        xml += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(id).arg(escaped(code));
    // The cell style formats come first and must not be taken for the cells' own.
    xml += QStringLiteral("</numFmts><cellStyleXfs count=\"1\"><xf numFmtId=\"49\"/></cellStyleXfs>");
    // A cell's style is a position in this list, not a format id: with `cell_formats` of {0, 164},
    // a cell of style 1 gets format 164.
    xml += QStringLiteral("<cellXfs count=\"%1\">").arg(cell_formats.size());
    for (const int id : cell_formats)
        xml += QStringLiteral("<xf numFmtId=\"%1\" xfId=\"0\" applyNumberFormat=\"1\"/>").arg(id);
    return (xml + QStringLiteral("</cellXfs></styleSheet>")).toUtf8();
}

QByteArray shared_strings_xml(const QStringList &shared)
{
    QString items;
    for (const QString &text : shared) {
        // A bar splits the text into formatted runs: "a|b" becomes two runs that a reader must
        // join to "ab". The phonetic text added after them is not part of the string and must not
        // appear in it.
        if (text.contains(u'|')) {
            QString runs;
            for (const QString &run : text.split(u'|'))
                runs += QStringLiteral("<r><rPr><b/></rPr><t xml:space=\"preserve\">%1</t></r>").arg(escaped(run));
            items += QStringLiteral("<si>%1<rPh sb=\"0\" eb=\"1\"><t>ふりがな</t></rPh></si>").arg(runs);
        } else {
            // The attribute tells readers to keep spaces at the ends of the text.
            items += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(escaped(text));
        }
    }
    return (QStringLiteral(
                R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%1">%2</sst>)")
                .arg(shared.size())
                .arg(items))
        .toUtf8();
}

QByteArray make(const Book &book)
{
    const Namespaces ns = namespaces(book.strict);
    const QString workbook_path = book.folder + u'/' + book.workbook_name;
    std::vector<std::pair<QByteArray, QByteArray>> parts{{"[Content_Types].xml", content_types}};
    // Left out, nothing points to the workbook, and a reader must try its usual path.
    if (book.package_relationships)
        parts.push_back({"_rels/.rels", relationships(ns, {{QStringLiteral("officeDocument"), workbook_path}})});
    QString sheets;
    std::vector<std::pair<QString, QString>> links;
    // One number ties a sheet together: the second has the file sheet2.xml, sheetId 2 and rId2,
    // whatever the kinds of the sheets. The link's type is the kind itself.
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const Sheet &s = book.sheets[i];
        const QString folder = s.kind == u"chartsheet" ? QStringLiteral("chartsheets") : QStringLiteral("worksheets");
        const QString target = QStringLiteral("%1/sheet%2.xml").arg(folder).arg(i + 1);
        // This target is relative to the workbook's folder, while the name of the part below
        // starts at the root of the archive.
        links.push_back({s.kind, target});
        sheets += QStringLiteral(R"(<sheet name="%1" sheetId="%2"%3 r:id="rId%4"/>)")
                      .arg(escaped(s.name))
                      .arg(i + 1)
                      .arg(s.state.isEmpty() ? QString() : QStringLiteral(" state=\"%1\"").arg(s.state))
                      .arg(i + 1);
        parts.push_back({(book.folder + u'/' + target).toUtf8(), s.xml});
    }
    // Strings and styles are linked after all the sheets so that the sheets' ids stay right: with
    // three sheets, the strings get rId4.
    if (!book.shared_strings.isEmpty()) {
        const QString name =
            book.upper_case_shared_strings ? QStringLiteral("SharedStrings.xml") : QStringLiteral("sharedStrings.xml");
        links.push_back({QStringLiteral("sharedStrings"), name});
        parts.push_back({(book.folder + u'/' + name).toUtf8(), book.shared_strings});
    }
    if (!book.styles.isEmpty()) {
        links.push_back({QStringLiteral("styles"), QStringLiteral("styles.xml")});
        parts.push_back({(book.folder + QStringLiteral("/styles.xml")).toUtf8(), book.styles});
    }
    // With date1904 set, day numbers count from 1904 instead of 1900. The properties have to stand
    // before the sheets.
    const QString workbook_xml =
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><workbook xmlns="%1" xmlns:r="%2">)"
                       R"(%3<sheets>%4</sheets></workbook>)")
            .arg(ns.main, ns.relationships,
                 book.date1904 ? QStringLiteral(R"(<workbookPr date1904="1"/>)") : QStringLiteral("<workbookPr/>"),
                 sheets);
    parts.push_back({workbook_path.toUtf8(), workbook_xml.toUtf8()});
    // The relationships of a part lie in "_rels" beside it, under its full name with ".rels"
    // added: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
    parts.push_back({(book.folder + QStringLiteral("/_rels/") + book.workbook_name + QStringLiteral(".rels")).toUtf8(),
                     relationships(ns, links)});
    return archive(parts);
}

QByteArray archive(const std::vector<std::pair<QByteArray, QByteArray>> &parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // ZIP_TRUNCATE starts a new archive instead of trying to read one from the empty buffer.
    zip_t *zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!zip)
        return QByteArray();
    // The archive owns the buffer from here and lets go of it on closing; this second reference
    // keeps the finished bytes readable afterwards.
    zip_source_keep(buffer);
    std::vector<QByteArray> kept; // libzip reads the data when the archive closes
    kept.reserve(parts.size());
    for (const auto &[name, content] : parts) {
        kept.push_back(content);
        // The last 0 tells libzip not to free the data, which `kept` owns.
        zip_source_t *data = zip_source_buffer(zip, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        if (!data || zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8) < 0)
            return QByteArray();
    }
    // Compression and writing happen here, so `kept` must still be alive and the buffer is
    // complete only after this.
    if (zip_close(zip) != 0)
        return QByteArray();
    QByteArray bytes;
    if (zip_source_open(buffer) == 0) {
        // The position at the end gives the size; then it goes back to the start for reading.
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(buffer);
    }
    // Gives up the reference taken by zip_source_keep.
    zip_source_free(buffer);
    return bytes;
}

QByteArray make(const QStringList &shared, const std::vector<Cell> &cells)
{
    Book book;
    book.package_relationships = false; // as the oldest writers leave it: the workbook where it always is
    // The text in the second sheet means "should not be read": a reader that takes the wrong sheet
    // gives itself away.
    book.sheets = {{QStringLiteral("名单"), sheet_xml(cells)},
                   {QStringLiteral("另一张"), sheet_xml({{"A1", "inlineStr", "不应读到"}})}};
    // An empty list still gives a strings part, with a count of 0.
    book.shared_strings = shared_strings_xml(shared);
    return make(book);
}

QByteArray make_rows(int rows)
{
    QStringList shared;
    std::vector<Cell> cells;
    shared.reserve(rows);
    cells.reserve(std::size_t(rows) * 2);
    for (int i = 1; i <= rows; ++i) {
        shared.append(QStringLiteral("name%1").arg(i));
        // Shared strings are counted from 0 and rows from 1: A3 holds index 2, which is "name3".
        // Column B has its text inline, so both ways of storing text are read.
        cells.push_back({QStringLiteral("A%1").arg(i), QStringLiteral("s"), QString::number(i - 1)});
        cells.push_back({QStringLiteral("B%1").arg(i), QStringLiteral("inlineStr"), QStringLiteral("新名%1").arg(i)});
    }
    return make(shared, cells);
}

namespace {

QByteArray with_sheet(const QByteArray &xml)
{
    Book book;
    book.sheets = {{QStringLiteral("名单"), xml}};
    return make(book);
}

} // namespace

// Rows and cells carry no references here, so a reader has to work out their places by counting. A
// row takes 49 bytes: 100,000 of them make 4.9 MB of XML.
QByteArray make_short_rows(int rows)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><worksheet><sheetData>)";
    const QByteArray row = R"(<row><c t="inlineStr"><is><t>x</t></is></c></row>)";
    // The 32 extra bytes cover the 24 of the closing tags, so the text is not moved while it
    // grows.
    xml.reserve(xml.size() + row.size() * rows + 32);
    for (int i = 0; i < rows; ++i)
        xml += row;
    xml += "</sheetData></worksheet>";
    return with_sheet(xml);
}

// `bytes` is the size of the white space once unpacked, and all of it is held in memory here
// before it is packed. The sheet has no rows.
QByteArray make_expanding(qint64 bytes)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><worksheet><sheetData>)";
    xml += QByteArray(qsizetype(bytes), ' '); // white space between elements, compressed to almost nothing
    xml += "</sheetData></worksheet>";
    return with_sheet(xml);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Emptiness is tested before the file is opened, so a failed make() neither creates a file nor
    // empties one that is there.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace workbook
