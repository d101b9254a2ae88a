// Small .xlsx workbooks that the tests make themselves with libzip: the parts a spreadsheet
// program writes (content types, workbook, its relationships, shared strings, one or more sheets),
// and damaged, encrypted and oversized forms of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace workbook {

// One cell of the first sheet: its reference ("A1"), its type as the sheet writes it ("s": a
// shared string by index, "inlineStr", "n" or "": a number, "str": a formula's text, "b"), its
// value, and a formula (whose cached value the value is).
struct Cell {
    QString reference;
    QString type;
    QString value;
    QString formula = {};
};

// A workbook whose first sheet ("名单", as its workbook part lists it after a relationship) holds
// `cells`, with `shared` as its shared strings (rich-text runs where a string holds a "|": each
// part a run), and a second sheet that must not be read.
QByteArray make(const QStringList &shared, const std::vector<Cell> &cells);
// A workbook of `rows` rows: A a shared string "name<i>", B an inline string "新名<i>".
QByteArray make_rows(int rows);
// A workbook of `rows` rows of one short inline string each, written as the XML text it is (a
// million rows are some 40 MB of XML, a small archive).
QByteArray make_short_rows(int rows);
// A workbook whose sheet expands to `bytes` bytes of XML, from a small archive.
QByteArray make_expanding(qint64 bytes);

bool write(const QString &path, const QByteArray &bytes);

} // namespace workbook
