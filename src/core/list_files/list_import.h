// Reading a list of names from a file for the "名单" page: a text file, a CSV or TSV, or the first
// worksheet a user sees in an .xlsx workbook, into rows of cells, each cell as the spreadsheet
// shows it. Text comes in whichever encoding a Chinese Windows user has: a byte-order mark
// decides; without one, the encodings the bytes can be (UTF-8, UTF-16, GB18030 with code page
// 936's "€", Big5) are weighed by how common the Chinese characters each gives are, with ICU's
// charset detector among equals. Files are read through the content reader (the file itself, a
// regular file, within its budget); a workbook's parts are read with a running cap, whatever the
// archive says of their size. Every failure is a kind with its Chinese text; nothing a file holds
// can make the reading take more than a bounded time or memory.
#pragma once

#include "file_system.h"
#include "row_execution.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace list_files {

struct ImportFailure {
    enum class Kind {
        Unreadable,   // not a regular file that can be read
        TooLarge,     // beyond the content reader's 32 MiB, or a workbook whose text is more
        LegacyExcel,  // an .xls workbook of the old format
        NotItsFormat, // not what its extension says (a "workbook" that is no zip, a "text" with NULs)
        Encrypted,    // a workbook with a password
        Damaged,      // a damaged workbook (a part missing or unreadable), or text with bad bytes after its mark
        Expands,      // a workbook whose parts expand past 256 MiB (a zip bomb)
        TooManyRows,  // more than 1,000,000 rows
        Empty,        // no rows at all
        Unknown,      // an extension that is none of .txt, .csv, .tsv, .xlsx
        Unsafe,       // a workbook part with a document type declaration (entities), which no spreadsheet writes
    };
    Kind kind = Kind::Damaged;
    QString chinese; // what the "警告" box says
};

struct Imported {
    std::vector<QStringList> rows; // each row's cells; rows without any text left out
    QString encoding; // what was read: "UTF-8", "UTF-8（带 BOM）", "UTF-16 LE", "GB18030", "Big5", "xlsx"
    std::optional<ImportFailure> failure;
    bool ok() const { return !failure; }
};

// Limits of a list file.
constexpr qint64 max_expanded_bytes = qint64(256) * 1024 * 1024; // a workbook's parts, inflated
constexpr qint64 max_text = qint64(32) * 1024 * 1024;            // characters of a workbook's text
constexpr int max_rows = 1'000'000;
constexpr int max_columns = 64; // A to BL

// Reads the file at `path`, by its extension.
Imported import_file(const QString &path);

// The rows as the text box takes them: one line a row, its cells joined by a tab.
QString as_text(const std::vector<QStringList> &rows);

// The parts, for the tests and for import_file.
struct Decoded {
    QString text;
    QString encoding;
    bool ok = true;  // false: no text encoding fits (binary data), or bad bytes after a mark
    QString fault{}; // with !ok after a mark: what is wrong, and where
};
Decoded decode_text(const QByteArray &bytes);

// How quotes are read: as RFC 4180 has them (a CSV), or only where they make a whole quoted
// field (a text file, where a name may begin with a quote; Excel's "Unicode 文本" quotes a cell
// holding a quote, a tab or a line break).
enum class Quotes { Rfc4180, WholeFieldsOnly };
// Quoted fields, separators and line breaks (CR LF, LF or CR alone) inside quotes, doubled quotes;
// `separator` a tab or a comma. Rows of blank cells only are left out.
std::vector<QStringList> read_delimited(const QString &text, QChar separator, Quotes quotes = Quotes::Rfc4180);
// A CSV's separator: the tab where as many lines have one outside quotes as have a comma, else the
// comma.
QChar csv_separator(const QString &text);
// The first visible worksheet of the workbook `bytes`, its columns up to the last that holds text
// (at most max_columns), every row as long.
Imported read_workbook(const QByteArray &bytes);

// The record of a preview: each planned row's entry (as listed) and its new name under the header
// "原文件名", "新文件名", saved as to_csv() writes it, whole or not at all; the failure, or none.
std::optional<file_system::Failure> save_record(const QString &path, const std::vector<RunRow> &planned);

// The rows as a CSV in UTF-8 with a byte-order mark (a spreadsheet program reads UTF-8 only with
// one), fields quoted as RFC 4180 asks; a cell that a spreadsheet would take for a formula (it
// begins with =, +, -, @, a tab or a carriage return) begins with an apostrophe.
QByteArray to_csv(const std::vector<QStringList> &rows);

} // namespace list_files
