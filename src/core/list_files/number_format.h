// A workbook cell's number as the spreadsheet shows it: the cell's number format (a built-in one
// as Excel shows it on a Chinese Windows, or the workbook's own code) applied to the stored
// value. Format codes as Excel writes them: up to four sections (positive; negative; zero; text)
// with conditions, quoted and escaped literals, digit placeholders (0 # ?), thousands separators
// and scaling, percent, scientific notation, fractions, "General", and dates and times (y m d h s,
// sub-seconds, AM/PM and 上午/下午, elapsed [h] [m] [s], Chinese month and weekday names) in the
// 1900 or 1904 date system. Colours, fill characters and column-width padding show nothing.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace list_files {

namespace format_code {
struct Section;
}

// The code of built-in number format `id`; General for an id the standard does not define.
QString builtin_format(int id);

// A format code read once, for every cell of its style.
class NumberFormat {
public:
    explicit NumberFormat(QStringView code);
    ~NumberFormat();
    NumberFormat(NumberFormat &&) noexcept;
    NumberFormat &operator=(NumberFormat &&) noexcept;
    // `value` shown in the format.
    QString show(double value, bool date1904 = false) const;
    bool is_date() const { return dated_; }

private:
    std::vector<format_code::Section> sections_;
    bool general_ = false;
    bool dated_ = false;
};

// `value` shown in the format `code`.
QString formatted_number(double value, QStringView code, bool date1904 = false);

// `value` as the General format shows it in a column of the standard width: at most eleven
// characters, else in scientific notation (1.5E+20, 0.00001, 1.23457E+11).
QString general_number(double value);

// A date cell's ISO 8601 text ("2014-01-16T15:59:59.999", a date or a time alone) as a serial
// number of days in the workbook's date system; none when the text is no such date.
std::optional<double> serial_of_iso_date(QStringView text, bool date1904);

// Whether `code` shows a date or a time.
bool is_date_format(QStringView code);

} // namespace list_files
