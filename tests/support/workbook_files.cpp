#include "workbook_files.h"

#include <QFile>

#include <zip.h>

#include <cstring>
#include <vector>

namespace workbook {

namespace {

const char *const content_types = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                  R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                                  R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";

const char *const workbook_part =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="名单" sheetId="1" r:id="rId7"/><sheet name="另一张" sheetId="2" r:id="rId3"/></sheets>)"
    R"(</workbook>)";

const char *const relationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
    R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";

const char *const other_sheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
    R"(<row r="1"><c r="A1" t="inlineStr"><is><t>不应读到</t></is></c></row></sheetData></worksheet>)";

QString escaped(QString text)
{
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// An archive in memory of the parts given (name, content); an empty array when libzip fails.
QByteArray archive(const std::vector<std::pair<QByteArray, QByteArray>> &parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!zip)
        return QByteArray();
    zip_source_keep(buffer);
    std::vector<QByteArray> kept; // libzip reads the data when the archive closes
    for (const auto &[name, content] : parts) {
        kept.push_back(content);
        zip_source_t *data = zip_source_buffer(zip, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        if (!data || zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8) < 0)
            return QByteArray();
    }
    if (zip_close(zip) != 0)
        return QByteArray();
    QByteArray bytes;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

QByteArray sheet(const std::vector<Cell> &cells)
{
    QString rows;
    QString current_row;
    QString body;
    const auto row_of = [](const QString &reference) {
        qsizetype i = 0;
        while (i < reference.size() && reference[i].isLetter())
            ++i;
        return reference.mid(i);
    };
    for (const Cell &c : cells) {
        const QString row = row_of(c.reference);
        if (row != current_row) {
            if (!current_row.isEmpty())
                rows += QStringLiteral("<row r=\"%1\">%2</row>").arg(current_row, body);
            current_row = row;
            body.clear();
        }
        const QString type = c.type.isEmpty() ? QString() : QStringLiteral(" t=\"%1\"").arg(c.type);
        const QString formula = c.formula.isEmpty() ? QString() : QStringLiteral("<f>%1</f>").arg(escaped(c.formula));
        if (c.type == u"inlineStr")
            body += QStringLiteral("<c r=\"%1\"%2><is><t>%3</t></is></c>").arg(c.reference, type, escaped(c.value));
        else
            body += QStringLiteral("<c r=\"%1\"%2>%3<v>%4</v></c>").arg(c.reference, type, formula, escaped(c.value));
    }
    if (!current_row.isEmpty())
        rows += QStringLiteral("<row r=\"%1\">%2</row>").arg(current_row, body);
    return (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                           R"(<sheetData>%1</sheetData></worksheet>)")
                .arg(rows))
        .toUtf8();
}

QByteArray shared_strings(const QStringList &shared)
{
    QString items;
    for (const QString &text : shared) {
        if (text.contains(u'|')) {
            QString runs;
            for (const QString &run : text.split(u'|'))
                runs += QStringLiteral("<r><rPr><b/></rPr><t xml:space=\"preserve\">%1</t></r>").arg(escaped(run));
            // A phonetic guide, which a spreadsheet does not show in the cell.
            items += QStringLiteral("<si>%1<rPh sb=\"0\" eb=\"1\"><t>ふりがな</t></rPh></si>").arg(runs);
        } else {
            items += QStringLiteral("<si><t>%1</t></si>").arg(escaped(text));
        }
    }
    return (QStringLiteral(
                R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%1">%2</sst>)")
                .arg(shared.size())
                .arg(items))
        .toUtf8();
}

} // namespace

QByteArray make(const QStringList &shared, const std::vector<Cell> &cells)
{
    return archive({{"[Content_Types].xml", content_types},
                    {"xl/workbook.xml", workbook_part},
                    {"xl/_rels/workbook.xml.rels", relationships},
                    {"xl/sharedStrings.xml", shared_strings(shared)},
                    {"xl/worksheets/sheet2.xml", other_sheet},
                    {"xl/worksheets/sheet1.xml", sheet(cells)}});
}

QByteArray make_rows(int rows)
{
    QStringList shared;
    std::vector<Cell> cells;
    shared.reserve(rows);
    cells.reserve(std::size_t(rows) * 2);
    for (int i = 1; i <= rows; ++i) {
        shared.append(QStringLiteral("name%1").arg(i));
        cells.push_back({QStringLiteral("A%1").arg(i), QStringLiteral("s"), QString::number(i - 1)});
        cells.push_back({QStringLiteral("B%1").arg(i), QStringLiteral("inlineStr"), QStringLiteral("新名%1").arg(i)});
    }
    return make(shared, cells);
}

QByteArray make_short_rows(int rows)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><worksheet><sheetData>)";
    const QByteArray row = R"(<row><c t="inlineStr"><is><t>x</t></is></c></row>)";
    xml.reserve(xml.size() + row.size() * rows + 32);
    for (int i = 0; i < rows; ++i)
        xml += row;
    xml += "</sheetData></worksheet>";
    return archive({{"[Content_Types].xml", content_types},
                    {"xl/workbook.xml", workbook_part},
                    {"xl/_rels/workbook.xml.rels", relationships},
                    {"xl/worksheets/sheet1.xml", xml}});
}

QByteArray make_expanding(qint64 bytes)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><worksheet><sheetData>)";
    xml += QByteArray(qsizetype(bytes), ' '); // white space between elements, compressed to almost nothing
    xml += "</sheetData></worksheet>";
    return archive({{"[Content_Types].xml", content_types},
                    {"xl/workbook.xml", workbook_part},
                    {"xl/_rels/workbook.xml.rels", relationships},
                    {"xl/worksheets/sheet1.xml", xml}});
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace workbook
