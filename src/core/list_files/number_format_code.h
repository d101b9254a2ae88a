// The pieces of a number format code, read once: sections, each a list of tokens (literals,
// digit placeholders, date and time parts) with its condition; shared by the number and the date
// formatting of number_format.h.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace list_files::format_code {

enum class T {
    Literal,
    Zero,  // 0
    Hash,  // #
    Query, // ?
    Point,
    Comma,
    Percent,
    Exponent, // E+ or E-; text holds the sign
    Slash,
    Text, // @
    General,
    Year,
    Month, // m: resolved to Minute where it follows an hour or precedes a second
    Day,
    Hour,
    Minute,
    Second,
    SubSecond, // .0, .00, .000 after seconds; count the zeros
    AmPm,      // text: "AM/PM", "A/P" or "上午/下午" as written
    Elapsed,   // [h] [m] [s]; text the letter
    Weekday,   // aaa / aaaa: the Chinese weekday
};

struct Token {
    T type;
    QString text{};
    int count = 1;
};

struct Section {
    std::vector<Token> tokens;
    std::optional<std::pair<QString, double>> condition; // [<100]: operator and value
    bool english = false;                                // month and day names ([$-409] and the like)
};

bool digit_placeholder(T t);
bool date_token(T t);
// The code split at its semicolons outside quotes, escapes and brackets.
QList<QStringView> sections_of(QStringView code);
Section parse_section(QStringView code);

// A number in a section's tokens (sign shown where `signed_here`), and a serial date in a dated
// section.
QString number_in(double value, const std::vector<Token> &tokens, bool signed_here);
QString date_in(double serial, const Section &section, bool date1904);

} // namespace list_files::format_code
