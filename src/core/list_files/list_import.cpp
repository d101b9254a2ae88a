/*
 * Turns a list file into rows of cells, and rows back into text for the text box or a CSV.
 * import_file() tests the extension, then whether the file opens, then its size, so that a refused
 * file is not read; the bytes then go to read_text() or read_workbook(). Failures travel inside
 * Imported, with a message for the user. save_record() goes the other way, building rows from a
 * plan and writing them through to_csv().
 */
#include "list_import.h"

#include "content_reader.h"
#include "listed_entry.h"
#include "paths.h"
#include "text_rules.h"

namespace list_files {

namespace {

Imported failed(ImportFailure::Kind kind, const QString &chinese)
{
    Imported imported;
    imported.failure = ImportFailure{kind, chinese};
    return imported;
}

// A text file's rows: a .txt as tab-separated text (quoted only where a whole field is), a .tsv
// as tab-separated values, a .csv by its separator.
Imported read_text(const QString &name, const QString &ext, const QByteArray &bytes)
{
    const Decoded text = decode_text(bytes);
    if (!text.ok && !text.fault.isEmpty())
        return failed(ImportFailure::Kind::Damaged, QStringLiteral("无法导入“%1”：%2").arg(name, text.fault));
    if (!text.ok)
        return failed(ImportFailure::Kind::NotItsFormat,
                      QStringLiteral("“%1”看起来不是文本文件，无法导入。").arg(name));
    Imported imported;
    // In a .txt, a line such as "a" b.mp4 keeps its quotes, because the closing one is not
    // followed by a tab, a line break or the end.
    if (ext == u".txt")
        imported.rows = read_delimited(text.text, u'\t', Quotes::WholeFieldsOnly);
    else
        imported.rows = read_delimited(text.text, ext == u".tsv" ? QChar(u'\t') : csv_separator(text.text));
    // With too many rows, the rows stay in the result beside the failure, so callers must check
    // ok() before using them.
    imported.encoding = text.encoding;
    if (imported.rows.empty())
        imported.failure = ImportFailure{ImportFailure::Kind::Empty, QStringLiteral("“%1”中没有内容。").arg(name)};
    else if (imported.rows.size() > std::size_t(max_rows))
        imported.failure = ImportFailure{ImportFailure::Kind::TooManyRows,
                                         QStringLiteral("“%1”超过 %2 行，无法导入。").arg(name).arg(max_rows)};
    return imported;
}

} // namespace

QString as_text(const std::vector<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        if (!text.isEmpty())
            text += u'\n';
        // A cell's own line breaks and tabs would read as more lines or columns.
        QStringList cells;
        // Each cell is a copy, since replace() edits in place. CR LF goes first, so that the pair
        // becomes one space, not two.
        for (QString cell : row)
            cells.append(cell.replace(QLatin1String("\r\n"), QLatin1String(" "))
                             .replace(u'\t', u' ')
                             .replace(u'\r', u' ')
                             .replace(u'\n', u' '));
        text += cells.join(u'\t');
    }
    return text;
}

QByteArray to_csv(const std::vector<QStringList> &rows)
{
    QString out;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (QString cell : row) {
            // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A1,B1
            // is written as "'=A1,B1". An ordinary name gets it too: -a.mp3 becomes '-a.mp3.
            if (!cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front()))
                cell.prepend(u'\'');
            if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
                cell = u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
            fields.append(cell);
        }
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

std::optional<file_system::Failure> save_record(const QString &path, const std::vector<RunRow> &planned)
{
    std::vector<QStringList> rows;
    // One more than the plan, for the header row.
    rows.reserve(planned.size() + 1);
    rows.push_back({QStringLiteral("原文件名"), QStringLiteral("新文件名")});
    for (const RunRow &row : planned)
        rows.push_back({ListedEntry::of(row.cells.stem, row.cells.ext).name(), row.cells.new_name});
    return file_system::write_whole(path, to_csv(rows));
}

Imported import_file(const QString &path)
{
    const QString name = paths::name_of(path);
    const QString ext = text_rules::split_extension(name).second.toLower();
    // Tested before the general list of extensions so that the user is told how to convert the
    // workbook.
    if (ext == u".xls")
        return failed(
            ImportFailure::Kind::LegacyExcel,
            QStringLiteral("“%1”是旧版 Excel 工作簿（.xls），无法读取。请在表格程序中另存为 .xlsx 或 .csv 后再导入。")
                .arg(name));
    if (ext != u".txt" && ext != u".csv" && ext != u".tsv" && ext != u".xlsx")
        return failed(ImportFailure::Kind::Unknown,
                      QStringLiteral("无法导入“%1”：只能导入 .txt、.csv、.tsv 和 .xlsx 文件。").arg(name));
    file_system::ContentReader file(path);
    if (!file.is_open())
        return failed(ImportFailure::Kind::Unreadable,
                      QStringLiteral("无法读取“%1”：它不存在，或者不是可以读取的普通文件。").arg(name));
    const file_system::ReadBudget budget;
    // The size is checked before read_at() so that an oversized file is not loaded into memory.
    if (file.size() > budget.bytes)
        return failed(ImportFailure::Kind::TooLarge, QStringLiteral("“%1”超过 32 MiB，太大，无法导入。").arg(name));
    const QByteArray bytes = file.read_at(0, file.size());
    // A short read counts as a failure; otherwise a list cut off midway could pass for a complete
    // one.
    if (file.gave_up() || bytes.size() != file.size())
        return failed(ImportFailure::Kind::Unreadable, QStringLiteral("无法读完“%1”。").arg(name));
    if (ext != u".xlsx")
        return read_text(name, ext, bytes);
    // The workbook reader gets only bytes, so the file's name is added to its message here; the
    // failure's kind stays as it was.
    Imported imported = read_workbook(bytes);
    if (imported.failure)
        imported.failure->chinese = QStringLiteral("无法导入“%1”：%2").arg(name, imported.failure->chinese);
    return imported;
}

} // namespace list_files
