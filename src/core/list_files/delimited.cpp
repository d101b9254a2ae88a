// Lines of cells from delimited text: a CSV as RFC 4180 reads it, a tab-separated text file as
// Excel's "Unicode 文本" and "文本文件(制表符分隔)" write it (a cell holding a quote, a tab or a
// line break quoted, its quotes doubled), where a quote that makes no whole field stays a quote.
#include "list_import.h"

#include "text_rules.h"

namespace list_files {

namespace {

bool blank(const QStringList &cells)
{
    for (const QString &cell : cells) {
        if (!text_rules::trim(cell).isEmpty())
            return false;
    }
    return true;
}

bool ends_field(const QString &text, qsizetype i, QChar separator)
{
    return i >= text.size() || text[i] == separator || text[i] == u'\r' || text[i] == u'\n';
}

// Whether the quote at `open` begins a whole quoted field: a closing quote (quotes inside
// doubled) right before a separator, a line break or the end.
bool whole_quoted_field(const QString &text, qsizetype open, QChar separator)
{
    for (qsizetype j = open + 1; j < text.size(); ++j) {
        if (text[j] != u'"')
            continue;
        if (j + 1 < text.size() && text[j + 1] == u'"') {
            ++j;
            continue;
        }
        return ends_field(text, j + 1, separator);
    }
    return false;
}

} // namespace

std::vector<QStringList> read_delimited(const QString &text, QChar separator, Quotes quotes)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool field_begun = false; // the field has had a character (a quote opens only at its start)
    const auto end_field = [&] {
        row.append(field);
        field.clear();
        field_begun = false;
    };
    const auto end_row = [&] {
        end_field();
        if (!blank(row))
            rows.push_back(row);
        row.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < n && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && !field_begun && (quotes == Quotes::Rfc4180 || whole_quoted_field(text, i, separator))) {
            quoted = true;
            field_begun = true;
        } else if (c == separator) {
            end_field();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            end_row();
        } else {
            field += c;
            field_begun = true;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        end_row();
    return rows;
}

QChar csv_separator(const QString &text)
{
    qsizetype lines_with_tab = 0;
    qsizetype lines_with_comma = 0;
    bool quoted = false;
    bool tab = false;
    bool comma = false;
    const auto end_line = [&] {
        lines_with_tab += tab ? 1 : 0;
        lines_with_comma += comma ? 1 : 0;
        tab = comma = false;
    };
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (quoted)
            continue;
        else if (c == u'\t')
            tab = true;
        else if (c == u',')
            comma = true;
        else if (c == u'\n' || c == u'\r')
            end_line();
    }
    end_line();
    return lines_with_tab > 0 && lines_with_tab >= lines_with_comma ? QChar(u'\t') : QChar(u',');
}

} // namespace list_files
