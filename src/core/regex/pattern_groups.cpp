// The groups of a Python pattern: captures and their names, back-references, conditions, the
// extensions in "(?" and the inline flags.
#include "chars.h"
#include "translator.h"

#include <algorithm>

namespace python_regex {

// Checks a reference by number, then writes it and moves the reader to end. The range check has to
// come first: closed_ is indexed by group number and has no entry yet for a group that has not
// been opened. A group that is still open is refused as well, as in "(a\1)".
void Translator::back_reference(int group, qsizetype start, qsizetype end)
{
    if (group > groups_) {
        in_.fail(fault::invalid_group_reference(group, start + 1));
        return;
    }
    if (!closed_[std::size_t(group)]) {
        in_.fail(fault::open_group_reference(start));
        return;
    }
    if (look_behind_refuses(group, end))
        return;
    write_reference(group);
    in_.seek(end);
}

// Returns true once it has recorded a fault, so callers just return; outside a look-behind it
// returns false without checking anything. Inside one, the group must be closed and must have been
// opened before the look-behind: in "(a)(?<=(b)\2)" groups_before is 1, so group 2 is refused
// although it is closed.
bool Translator::look_behind_refuses(int group, qsizetype end)
{
    // Groups are pushed as they open, so the first hit is the outermost look-behind. With nested
    // look-behinds its smaller groups_before is the one that counts.
    const auto outer = std::find_if(open_.begin(), open_.end(), [](const Open &open) { return open.look_behind; });
    if (outer == open_.end())
        return false;
    // A numbered condition arrives here without a range check, so the comparison with groups_ must
    // stay in front of the closed_ lookup.
    if (group > groups_ || !closed_[std::size_t(group)])
        in_.fail(fault::open_group_reference(end));
    else if (group > outer->groups_before)
        in_.fail(fault::at(FaultKind::LookBehindGroupReference, end));
    else
        return false;
    return true;
}

void Translator::write_reference(int group)
{
    not_one_character_ = true;
    const bool in_look_behind =
        std::any_of(open_.begin(), open_.end(), [](const Open &open) { return open.look_behind; });
    if (!caseless_ || in_look_behind) {
        // The braces end the number, so a digit that follows stays literal: "\g{1}0" is group 1
        // and then "0".
        pcre2_ += QStringLiteral("\\g{%1}").arg(group);
        return;
    }
    // Python holds two characters equal when their lower cases are, where PCRE2 compares case
    // folds ("s" and "ſ" fold alike, "I" and "İ" do not, and the other way round for lower cases):
    // a callout compares the group's text with the name's from here and sets where it ends; the
    // possessive loop takes the characters up to there, as many as the group holds, one by one.
    // A look-behind needs a fixed width, so there PCRE2's own comparison remains.
    callouts_ = true;
    // For group 3 this writes "(?:(?C{3})(?:(?C1)(?s:.))*+)". reference_callout tells the two
    // callouts apart by the length of their string, which is zero for "(?C1)". The outer group
    // lets a following quantifier repeat the whole reference, and "(?s:.)" also takes newlines.
    pcre2_ += QStringLiteral("(?:(?C{%1})(?:(?C1)(?s:.))*+)").arg(group);
}

// Saves the case and verbose settings that close_group restores, so it must run before the group's
// own flags change them. Group 0 marks a group that captures nothing.
void Translator::push(int group)
{
    open_.push_back({group, caseless_, verbose_, in_.pos(), false, groups_});
    at_start_ = false;
}

void Translator::open_group()
{
    const qsizetype start = in_.pos();
    // PCRE2 would read "(*" as the start of a verb, so it is refused before anything is written.
    if (in_.peek(1) == u'*') {
        in_.fail(fault::at(FaultKind::NothingToRepeat, in_.pos() + 1));
        return;
    }
    if (in_.peek(1) != u'?') {
        capture(QString());
        pcre2_ += u'(';
        in_.skip(1);
        return;
    }
    const char16_t c = in_.peek(2);
    switch (c) {
    case u':':
    case u'=':
    case u'!':
    case u'>':
        push(0);
        pcre2_ += QStringView(in_.text()).mid(in_.pos(), 3);
        in_.skip(3);
        return;
    case u'<':
        if (in_.peek(3) == u'=' || in_.peek(3) == u'!') {
            // Python wants the whole look-behind of one width; PCRE2 lets each alternative have
            // a width of its own, but not the alternatives of a group, so the body is one group.
            push(0);
            // Tells close_group to write two parentheses, since two are opened here: "(?<=a|b)"
            // becomes "(?<=(?:a|b))".
            open_.back().look_behind = true;
            pcre2_ += in_.text().mid(in_.pos(), 4) + QStringLiteral("(?:");
            in_.skip(4);
            return;
        }
        in_.fail(fault::at(FaultKind::UnknownExtension, start + 1, {QStringLiteral("?<") + QChar(in_.peek(3))}));
        return;
    case u'#': {
        // The first ")" ends the comment; nothing nests in it. No group is pushed and at_start_
        // stays as it is, so a comment does not stop global flags from following.
        const qsizetype close = in_.text().indexOf(u')', in_.pos() + 3);
        if (close < 0) {
            in_.fail(fault::at(FaultKind::UnterminatedComment, start));
            return;
        }
        pcre2_ += QStringView(in_.text()).mid(in_.pos(), close + 1 - in_.pos());
        in_.seek(close + 1);
        return;
    }
    case u'P': named(start); return;
    case u'(': condition(start); return;
    default:
        if (is_flag(c) || c == u'-') {
            flags(start);
            return;
        }
        in_.fail(c ? fault::at(FaultKind::UnknownExtension, start + 1, {QStringLiteral("?") + QChar(c)})
                   : fault::at(FaultKind::UnexpectedEnd, in_.pos() + 2));
    }
}

// The count goes up before the push, and closed_ grows with it, so closed_[groups_] is the new
// group's entry. The name is known before the body is read, so a reference to it from inside is
// found and refused as open.
void Translator::capture(const QString &name)
{
    ++groups_;
    closed_.push_back(false);
    if (!name.isEmpty())
        names_.insert(name, groups_);
    push(groups_);
}

void Translator::named(qsizetype start)
{
    const char16_t kind = in_.peek(3);
    qsizetype end = 0;
    if (kind == u'<') {
        const QString name = in_.group_name(in_.pos() + 4, u'>', end);
        if (name.isEmpty())
            return;
        // Must come before capture, whose insert would replace the earlier number.
        // "(?P<a>x)(?P<a>y)" reports group 2 as redefining group 1.
        if (const auto it = names_.constFind(name); it != names_.constEnd()) {
            in_.fail(fault::at(FaultKind::GroupRedefined, in_.pos() + 4,
                               {name, QString::number(groups_ + 1), QString::number(*it)}));
            return;
        }
        capture(name);
        pcre2_ += u'(';
        in_.seek(end + 1);
        return;
    }
    if (kind == u'=') {
        const QString name = in_.group_name(in_.pos() + 4, u')', end);
        if (name.isEmpty())
            return;
        const auto it = names_.constFind(name);
        if (it == names_.constEnd()) {
            in_.fail(fault::unknown_group_name(name, in_.pos() + 4));
            return;
        }
        if (!closed_[std::size_t(*it)]) {
            in_.fail(fault::open_group_reference(start));
            return;
        }
        if (look_behind_refuses(*it, end + 1))
            return;
        // A reference opens no group, so push does not clear this here.
        at_start_ = false;
        write_reference(*it);
        in_.seek(end + 1);
        return;
    }
    in_.fail(fault::at(FaultKind::UnknownExtension, start + 1, {QStringLiteral("?P") + QChar(kind)}));
}

void Translator::condition(qsizetype start)
{
    const qsizetype close = in_.text().indexOf(u')', in_.pos() + 3);
    if (close < 0) {
        in_.fail(fault::unterminated_name(u')', in_.pos() + 3));
        return;
    }
    const QString ref = in_.text().mid(in_.pos() + 3, close - in_.pos() - 3);
    bool number = !ref.isEmpty();
    for (QChar d : ref)
        number = number && is_digit(d.unicode());
    int group = 0;
    if (number) {
        // Longer numbers become 1,000,000 without a conversion, so toInt cannot overflow.
        group = ref.size() > 6 ? 1'000'000 : ref.toInt();
        if (group == 0) {
            in_.fail(fault::at(FaultKind::BadGroupNumber, in_.pos() + 3));
            return;
        }
        // The number is not compared with groups_ here, because the group may open further on; it
        // is kept with its position. Only inside a look-behind does the check below refuse it at
        // once.
        conditions_.emplace_back(group, in_.pos() + 3);
    } else {
        const auto it = names_.constFind(ref);
        if (it == names_.constEnd()) {
            in_.fail(is_identifier(ref) ? fault::unknown_group_name(ref, in_.pos() + 3)
                                        : fault::bad_group_name(ref, in_.pos() + 3));
            return;
        }
        group = *it;
    }
    Q_UNUSED(start);
    if (look_behind_refuses(group, close + 1))
        return;
    push(0);
    // Named conditions are written by number too, because capture groups go to PCRE2 without their
    // names.
    pcre2_ += QStringLiteral("(?(%1)").arg(group);
    in_.seek(close + 1);
}

bool Translator::is_flag(char16_t c)
{
    return c == u'a' || c == u'i' || c == u'L' || c == u'm' || c == u's' || c == u'u' || c == u'x';
}

void Translator::flags(qsizetype start)
{
    qsizetype j = in_.pos() + 2;
    QString on, off;
    while (is_flag(in_.at(j)))
        on += QChar(in_.at(j++));
    const bool has_minus = in_.at(j) == u'-';
    if (has_minus) {
        ++j;
        while (is_flag(in_.at(j)))
            off += QChar(in_.at(j++));
    }
    const char16_t end = in_.at(j);
    // All checks run before any setting changes or anything is written.
    if (const std::optional<Fault> refused = flags_fault(on, off, has_minus, end, start, j)) {
        in_.fail(*refused);
        return;
    }
    // Unicode matching is what every pattern gets already: the flag u changes nothing. The
    // translator reads verbose mode itself: PCRE2 never sees x.
    on.remove(u'u');
    const bool verbose_on = on.contains(u'x');
    on.remove(u'x');
    const bool verbose_off = off.contains(u'x');
    off.remove(u'x');
    in_.seek(j + 1);
    if (end == u')') {
        caseless_ = caseless_ || on.contains(u'i');
        verbose_ = verbose_ || verbose_on;
        // Nothing is left to write for "(?x)" or "(?u)", whose letters were removed above.
        if (!on.isEmpty())
            pcre2_ += QStringLiteral("(?") + on + u')';
        return;
    }
    push(0);
    // These hold until close_group restores what push saved: after "(?i)", the group in "(?-i:a)b"
    // matches "a" exactly and "b" in either case.
    caseless_ = (caseless_ || on.contains(u'i')) && !off.contains(u'i');
    verbose_ = (verbose_ || verbose_on) && !verbose_off;
    pcre2_ += QStringLiteral("(?") + on + (off.isEmpty() ? QString() : u'-' + off) + u':';
}

// The order decides which fault is reported when several apply: "(?au)" is incompatible flags, not
// ASCII-only, and "(?i-)" is a missing flag, not a missing colon. Here j is the offset of end, the
// character after the flags.
std::optional<Fault> Translator::flags_fault(const QString &on, const QString &off, bool has_minus, char16_t end,
                                             qsizetype start, qsizetype j) const
{
    if (has_minus && off.isEmpty())
        return fault::at(FaultKind::MissingFlag, j);
    if (end != u')' && end != u':')
        return fault::at(is_ascii_letter(end) ? FaultKind::UnknownFlag : FaultKind::MissingFlagsEnd, j);
    if (on.contains(u'L'))
        return fault::at(FaultKind::FlagLOnText, j);
    if (off.contains(u'a') || off.contains(u'u') || off.contains(u'L'))
        return fault::at(FaultKind::FlagsTurnedOff, j);
    if (on.contains(u'a') && on.contains(u'u'))
        return fault::at(FaultKind::FlagsIncompatible, j);
    // Python's ASCII-only classes have no PCRE2 flag here.
    if (on.contains(u'a'))
        return fault::at(FaultKind::AsciiOnly, start + 2);
    if (end == u')' && has_minus)
        return fault::missing(u":", j);
    if (end == u')' && !at_start_)
        return fault::at(FaultKind::GlobalFlagsNotAtStart, start);
    return std::nullopt;
}

void Translator::close_group()
{
    if (open_.empty()) {
        in_.fail(fault::at(FaultKind::UnbalancedParenthesis, in_.pos()));
        return;
    }
    // A copy, since pop_back destroys the entry while its settings are still needed.
    const Open group = open_.back();
    open_.pop_back();
    // From here on, references to the group are accepted.
    if (group.group > 0)
        closed_[std::size_t(group.group)] = true;
    caseless_ = group.caseless;
    verbose_ = group.verbose;
    pcre2_ += group.look_behind ? QStringLiteral("))") : QStringLiteral(")");
    in_.skip(1);
}

} // namespace python_regex
