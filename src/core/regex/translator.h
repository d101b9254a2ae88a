// The translator of Python's pattern syntax into PCRE2's (see pattern.h); not part of the core's
// interface. pattern.cpp holds the characters, escapes and classes, pattern_groups.cpp the groups,
// back-references and flags.
#pragma once

#include "pattern.h"
#include "syntax_reader.h"

#include <optional>
#include <utility>
#include <vector>

namespace python_regex {

class Translator {
public:
    explicit Translator(const QString &pattern) : in_(pattern) {}

    TranslatedPattern run();

private:
    struct Open {
        int group; // 0 for a group that captures nothing
        bool caseless;
        bool verbose;
        qsizetype at;
        bool look_behind = false; // its body is wrapped in a group of its own
        int groups_before = 0;    // the groups opened before it
    };

    void step();

    // Copies the surrogate pair at in_.pos(), when there is one there.
    bool take_pair();

    // One literal character (a surrogate pair counts as one).
    void literal();

    // A character given by its code outside a class.
    void code_point(char32_t c);

    // \x, \u, \U, \N at in_.pos() (the backslash); the code point, or nothing after a fault.
    std::optional<char32_t> coded_escape();

    // An escape outside a class; in_.pos() at the backslash.
    void escape();

    // \0 and three octal digits are characters; other digits refer back to a group.
    void numeric_escape(qsizetype start);

    // The letter escapes that stand for no single character: anchors, classes, coded characters.
    void letter_escape(char16_t e);

    // The character after an escaping backslash (already written), as itself.
    void literal_escaped();

    void back_reference(int group, qsizetype start, qsizetype end);
    // Python refuses, inside a look-behind, a reference to a group not closed yet or defined in
    // that look-behind: true after failing at `end`.
    bool look_behind_refuses(int group, qsizetype end);
    // A reference to a group that is known and closed, as Python compares it.
    void write_reference(int group);

    // A quantifier in braces (true), or a literal brace.
    bool braces();
    // Whether a quantifier in braces begins at in_.pos().
    bool braces_quantify() const;
    // Verbose mode's white space and comments, which the translator skips itself (PCRE2's own
    // verbose mode skips more white space than Python's, and ends a comment at an escaped
    // newline): true when it skipped something.
    bool skip_verbose_filler();

    void push(int group);

    void open_group();

    void capture(const QString &name);

    // (?P<name>...) and (?P=name). The group is numbered; PCRE2 never sees the name, so
    // names PCRE2 would refuse (letters beyond ASCII) work as in Python.
    void named(qsizetype start);

    // (?(group)yes|no)
    void condition(qsizetype start);

    static bool is_flag(char16_t c);

    // (?flags) at the start of the pattern, or (?flags-flags:...) anywhere.
    void flags(qsizetype start);

    // Why the flags from `start` (ending at `j` with `end`) are refused, as Python refuses them.
    std::optional<Fault> flags_fault(const QString &on, const QString &off, bool has_minus, char16_t end,
                                     qsizetype start, qsizetype j) const;

    void close_group();

    // One member of a class that stands for one character: its code point, written to pcre2_.
    // -1 for a class escape (\d, \s...), -2 after a fault.
    qint64 class_member();

    // A letter escape inside a class other than a control character: a class escape (-1), a
    // coded character (its code point), or a fault (-2).
    qint64 class_letter_escape(char16_t e);

    void character_class();

    SyntaxReader in_;
    QString pcre2_;
    bool caseless_ = false;
    bool verbose_ = false;
    bool at_start_ = true;         // nothing but global flags read so far
    bool after_repeat_ = false;    // the last item written was a repeat
    bool last_was_filler_ = false; // verbose mode's white space or a comment came since
    // Where the last item begins in pcre2_ when it matches exactly one character (a literal, a
    // class, ".", a character escape), else -1; and, while an item is read, whether it is not one.
    qsizetype one_character_at_ = -1;
    bool not_one_character_ = false;
    int groups_ = 0;
    bool callouts_ = false; // the pattern compares case-insensitive references by callout
    std::vector<Open> open_;
    std::vector<bool> closed_{false}; // by group number; group 0 is the whole match
    QHash<QString, int> names_;
    std::vector<std::pair<int, qsizetype>> conditions_;
};

} // namespace python_regex
