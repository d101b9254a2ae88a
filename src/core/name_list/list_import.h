// Reading a list of names from a file for the "名单" page: a text file, a CSV or TSV (RFC 4180),
// or the first worksheet of an .xlsx workbook, into rows of cells. Text comes in whichever
// encoding a Chinese Windows user has: a byte-order mark decides (UTF-8, UTF-16 LE or BE);
// without one, strict UTF-8, and otherwise GB18030 (which holds GBK and GB2312). Files are read
// through the content reader (the file itself, a regular file, within its budget); a workbook's
// parts are read with a running cap, whatever the archive says of their size. Every failure is a
// kind with its Chinese text; nothing a file holds can make the reading take more than a bounded
// time or memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace name_list {

struct ImportFailure {
    enum class Kind {
        Unreadable,   // not a regular file that can be read
        TooLarge,     // beyond the content reader's 32 MiB
        LegacyExcel,  // an .xls workbook of the old format
        NotItsFormat, // not what its extension says (a "workbook" that is no zip, a "text" with NULs)
        Encrypted,    // a workbook with a password
        Damaged,      // a damaged workbook: a part missing or unreadable
        Expands,      // a workbook whose parts expand past 256 MiB (a zip bomb)
        TooManyRows,  // more than 1,000,000 rows
        Empty,        // no rows at all
        Unknown,      // an extension that is none of .txt, .csv, .tsv, .xlsx
    };
    Kind kind = Kind::Damaged;
    QString chinese; // what the "警告" box says
};

struct Imported {
    std::vector<QStringList> rows; // each row's cells; rows without any text left out
    QString encoding;              // what was read: "UTF-8", "UTF-8（带 BOM）", "UTF-16 LE", "GB18030", "xlsx"
    std::optional<ImportFailure> failure;
    bool ok() const { return !failure; }
};

// Limits of a workbook.
constexpr qint64 max_expanded_bytes = qint64(256) * 1024 * 1024;
constexpr int max_rows = 1'000'000;

// Reads the file at `path`, by its extension.
Imported import_file(const QString &path);

// The rows as the text box takes them: one line a row, its cells joined by a tab.
QString as_text(const std::vector<QStringList> &rows);

// The parts, for the tests and for import_file.
struct Decoded {
    QString text;
    QString encoding;
    bool ok = true; // false: no text encoding fits (binary data)
};
Decoded decode_text(const QByteArray &bytes);
// RFC 4180: quoted fields, separators and line breaks inside quotes, doubled quotes; `separator`
// a tab or a comma. Rows of blank cells only are left out.
std::vector<QStringList> read_delimited(const QString &text, QChar separator);
// The first worksheet's columns A and B of the workbook `bytes` (A alone where B is empty
// throughout).
Imported read_workbook(const QByteArray &bytes);

// The rows as a CSV in UTF-8 with a byte-order mark (a spreadsheet program reads UTF-8 only with
// one), fields quoted as RFC 4180 asks; a cell that a spreadsheet would take for a formula (it
// begins with =, +, -, @, a tab or a carriage return) begins with an apostrophe.
QByteArray to_csv(const std::vector<QStringList> &rows);

} // namespace name_list
