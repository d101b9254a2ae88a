// What the readers of Python's pattern syntax and of its replacement-template syntax share: one
// cursor over the text, the escapes both read alike (control letters, octal digits, group names),
// and the faults both find.
#pragma once

#include "faults.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

namespace python_regex {

// The faults both readers find; positions count UTF-16 units from the text's start.
namespace fault {
Fault at(FaultKind kind, qsizetype position, QStringList arguments = {});
Fault bad_escape(QStringView escape, qsizetype position);
Fault bad_escape_at_end(qsizetype position);
Fault octal_out_of_range(QStringView escape, qsizetype position);
Fault invalid_group_reference(qint64 group, qsizetype position);
Fault open_group_reference(qsizetype position);
Fault missing(QStringView what, qsizetype position);
Fault unterminated_name(QChar terminator, qsizetype position);
Fault missing_group_name(qsizetype position);
Fault bad_group_name(const QString &name, qsizetype position);
Fault unknown_group_name(const QString &name, qsizetype position);
} // namespace fault

// The character a one-letter escape stands for in both syntaxes: \a \b \f \n \r \t \v (a pattern
// reads \b outside a class as a word boundary before it asks here).
std::optional<char16_t> control_escape(char16_t letter);

// A cursor over one pattern or template, and the first fault found in it.
class SyntaxReader {
public:
    explicit SyntaxReader(const QString &text) : text_(text) {}

    const QString &text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    qsizetype pos() const { return pos_; }
    bool done() const { return pos_ >= text_.size(); }
    void seek(qsizetype to) { pos_ = to; }
    void skip(qsizetype count) { pos_ += count; }
    // The unit at `index`, or 0 past the end.
    char16_t at(qsizetype index) const { return index < text_.size() ? text_.at(index).unicode() : char16_t(0); }
    // The unit `ahead` units after the cursor, or 0 past the end.
    char16_t peek(qsizetype ahead = 0) const { return at(pos_ + ahead); }
    QStringView slice(qsizetype from, qsizetype count) const { return QStringView(text_).mid(from, count); }

    // The first fault is kept; later ones are consequences.
    void fail(const Fault &fault)
    {
        if (!error_)
            error_ = fault;
    }
    bool failed() const { return error_.has_value(); }
    const std::optional<Fault> &error() const { return error_; }

    // Up to `max_digits` octal digits from `from`: their value and the index after them.
    std::pair<char32_t, qsizetype> octal(qsizetype from, int max_digits) const;
    // Whether an octal escape from `start` to `end` fits a byte; a fault when it does not.
    bool octal_in_range(char32_t value, qsizetype start, qsizetype end);
    // The text from `from` up to `terminator` (at `end`); empty after a fault (no terminator, or
    // nothing before it).
    QString name_until(qsizetype from, char16_t terminator, qsizetype &end);
    // As name_until, and a valid identifier; empty after a fault.
    QString group_name(qsizetype from, char16_t terminator, qsizetype &end);

private:
    const QString &text_;
    qsizetype pos_ = 0;
    std::optional<Fault> error_;
};

} // namespace python_regex
