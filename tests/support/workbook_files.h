// Small .xlsx workbooks that the tests make themselves with libzip: the parts a spreadsheet
// program writes (content types, the package's and the workbook's relationships, the workbook,
// shared strings, styles, one or more sheets), in the ways the programs differ (a hidden first
// sheet, a chart sheet, a relocated or differently cased part, Strict's namespaces, the 1904
// date system), and damaged, encrypted, oversized and hostile forms of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace workbook {

// One cell of a sheet: its reference ("A1"), its type as the sheet writes it ("s": a shared
// string by index, "inlineStr", "n" or "": a number, "str": a formula's text, "b", "d": an ISO
// date), its value, a formula (whose cached value the value is), and its style (an index into
// the styles' cell formats, -1 for none). A value of "-" with a formula: saved without a result.
struct Cell {
    QString reference;
    QString type;
    QString value;
    QString formula = {};
    int style = -1;
};

// A sheet's XML of these cells, rows in the order given.
QByteArray sheet_xml(const std::vector<Cell> &cells);
// A styles part: custom number formats (id, code) and the cell formats' number format ids.
QByteArray styles_xml(const std::vector<std::pair<int, QString>> &formats, const std::vector<int> &cell_formats);
// A shared-strings part (rich-text runs where a string holds a "|": each part a run, with a
// phonetic guide a spreadsheet does not show).
QByteArray shared_strings_xml(const QStringList &shared);

struct Sheet {
    QString name;
    QByteArray xml;
    QString state = {};                         // "", "hidden" or "veryHidden"
    QString kind = QStringLiteral("worksheet"); // or "chartsheet"
};

// A whole workbook, as one program or another writes it.
struct Book {
    std::vector<Sheet> sheets;
    QByteArray shared_strings = {}; // the part, or none
    QByteArray styles = {};         // the part, or none
    bool date1904 = false;
    QString folder = QStringLiteral("xl"); // where the workbook and its parts lie
    QString workbook_name = QStringLiteral("workbook.xml");
    bool package_relationships = true;      // _rels/.rels naming the workbook
    bool strict = false;                    // Strict's namespaces
    bool upper_case_shared_strings = false; // the part stored as SharedStrings.xml
};
QByteArray make(const Book &book);

// A workbook whose first sheet ("名单", as its workbook part lists it after a relationship) holds
// `cells`, with `shared` as its shared strings, and a second sheet that must not be read.
QByteArray make(const QStringList &shared, const std::vector<Cell> &cells);
// A workbook of `rows` rows: A a shared string "name<i>", B an inline string "新名<i>".
QByteArray make_rows(int rows);
// A workbook of `rows` rows of one short inline string each, written as the XML text it is (a
// million rows are some 40 MB of XML, a small archive).
QByteArray make_short_rows(int rows);
// A workbook whose sheet expands to `bytes` bytes of XML, from a small archive.
QByteArray make_expanding(qint64 bytes);
// An archive of these parts as they are (name, content).
QByteArray archive(const std::vector<std::pair<QByteArray, QByteArray>> &parts);

bool write(const QString &path, const QByteArray &bytes);

} // namespace workbook
