/*
 * Rewords English fault texts in Chinese by matching them against an ordered table of regular
 * expressions. A trailing position is cut off first, counted in characters when the faulty text is
 * known, and added again in Chinese at the end. The compiled table is shared by all threads, while
 * the last answer is remembered per thread, so a repeated fault costs only comparisons.
 */
#include "python_faults.h"

#include "text_rules.h"

#include <QRegularExpression>

namespace python_regex {

namespace {

struct Wording {
    const char *python;  // a regular expression over Python's wording, without " at position N"
    const char *chinese; // with \1, \2, \3 for the captured parts
};

// Most specific first.
const Wording wordings[] = {
    {R"(bad escape \(end of pattern\))", "末尾的反斜杠没有转义任何字符"},
    {R"(bad escape (.+))", "错误的转义 \\1"},
    {R"(octal escape value (.+) outside of range 0-0o377)", "八进制转义 \\1 超出 0–0o377 的范围"},
    {R"(invalid group reference (\d+))", "引用了不存在的分组 \\1"},
    {R"(cannot refer to an open group)", "不能引用尚未结束的分组"},
    {R"(missing \), unterminated subpattern)", "缺少 )，分组没有结束"},
    {R"(missing \), unterminated comment)", "缺少 )，注释没有结束"},
    {R"(missing (.), unterminated name)", "缺少 \\1，名称没有结束"},
    {R"(missing group name)", "缺少分组名称"},
    {R"(missing character name)", "缺少字符名称"},
    {R"(missing -, : or \))", "缺少 -、: 或 )"},
    {R"(missing flag)", "缺少标志"},
    {R"(missing (.+))", "缺少 \\1"},
    {R"(bad character in group name '(.*)')", "分组名称“\\1”含有不允许的字符"},
    {R"(unknown group name '(.*)')", "未知的分组名称“\\1”"},
    {R"(undefined character name '(.*)')", "未定义的字符名称“\\1”"},
    {R"(incomplete escape (.+))", "不完整的转义 \\1"},
    {R"(min repeat greater than max repeat)", "重复次数的下限大于上限"},
    {R"(nothing to repeat)", "没有可以重复的内容"},
    {R"(unknown extension (.+))", "未知的扩展语法 \\1"},
    {R"(unexpected end of pattern)", "表达式意外结束"},
    {R"(redefinition of group name '(.*)' as group (\d+); was group (\d+))",
     "分组名称“\\1”重复定义为第 \\2 组，之前是第 \\3 组"},
    {R"(bad group number)", "错误的分组编号"},
    {R"(unknown flag)", "未知的标志"},
    {R"(bad inline flags: cannot use 'L' flag with a str pattern)", "错误的内联标志：文本表达式不能使用标志 'L'"},
    {R"(bad inline flags: cannot turn off flags 'a', 'u' and 'L')", "错误的内联标志：不能关闭标志 'a'、'u' 和 'L'"},
    {R"(bad inline flags: flags 'a', 'u' and 'L' are incompatible)",
     "错误的内联标志：标志 'a'、'u' 和 'L' 不能同时使用"},
    {R"(ASCII-only matching \(\?a\) is not supported)", "不支持仅限 ASCII 的匹配 (?a)"},
    {R"(global flags not at the start of the expression)", "全局标志不在表达式开头"},
    {R"(unbalanced parenthesis)", "括号不配对"},
    {R"(unterminated character set)", "字符集没有结束"},
    {R"(bad character range (.+))", "错误的字符范围 \\1"},
    {R"(pattern too complex for this name \(match limit exceeded\))", "表达式对这个名称过于复杂（超出匹配步数上限）"},
    {R"(pattern too complex for this name \(.*depth limit.*\))", "表达式对这个名称过于复杂（超出嵌套深度上限）"},
    {R"(pattern too complex for this name \((.*)\))", "表达式对这个名称过于复杂（\\1）"},
};

struct CompiledWording {
    QRegularExpression python;
    QString chinese;
};

// Compiled once, on first use; the language makes this initialisation of a local static
// thread-safe.
const std::vector<CompiledWording> &table()
{
    static const std::vector<CompiledWording> compiled = [] {
        std::vector<CompiledWording> out;
        // The anchors make an entry cover the whole wording. Order still matters: "missing flag"
        // also fits "missing (.+)", so the general entry must stay behind the special ones.
        for (const Wording &w : wordings)
            out.push_back(
                {QRegularExpression(u'^' + QString::fromUtf8(w.python) + u'$'), QString::fromUtf8(w.chinese)});
        return out;
    }();
    return compiled;
}

} // namespace

namespace {

QString word_in_chinese(const QString &fault, const QString &text);

} // namespace

// A faulty template or a runaway pattern fails on every name of a preview with the same fault:
// it is worded once.
QString chinese_fault(const QString &fault, const QString &text)
{
    thread_local QString last_fault, last_text, last_wording;
    // An empty and a null text compare equal in Qt, yet they lead to different position counting,
    // so nullness is compared as well.
    if (fault != last_fault || text != last_text || text.isNull() != last_text.isNull()) {
        last_wording = word_in_chinese(fault, text);
        last_fault = fault;
        last_text = text;
    }
    return last_wording;
}

namespace {

QString word_in_chinese(const QString &fault, const QString &text)
{
    // The greedy first part leaves the last " at position N" for the end, even if the quoted
    // pattern contains such words. The dot must match line ends because a quoted piece can contain
    // them.
    static const QRegularExpression at_position(QStringLiteral("^(.*) at position (\\d+)$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    QString wording = fault;
    QString where;
    if (const QRegularExpressionMatch m = at_position.match(fault); m.hasMatch()) {
        wording = m.captured(1);
        // The number counts UTF-16 units. For a text that starts with an emoji, unit 2 has one
        // character before it, so the position shown is 1.
        const qsizetype unit = m.captured(2).toLongLong();
        // Positions in the text count characters; PCRE2's own faults (no text) keep theirs.
        const qsizetype position = text.isNull() ? unit : text_rules::cp_length(text.left(std::min(unit, text.size())));
        where = QStringLiteral("（位置 %1）").arg(position);
    }
    for (const CompiledWording &w : table()) {
        const QRegularExpressionMatch m = w.python.match(wording);
        if (!m.hasMatch())
            continue;
        QString out;
        // One pass over the template, with one digit per reference. Captured text is appended and
        // not scanned again, so a "\1" that came from the user's pattern stays as it is.
        for (qsizetype i = 0; i < w.chinese.size(); ++i) {
            const QChar c = w.chinese.at(i);
            if (c == u'\\' && i + 1 < w.chinese.size() && w.chinese.at(i + 1).isDigit())
                out += m.captured(w.chinese.at(++i).digitValue());
            else
                out += c;
        }
        return out + where;
    }
    // An unknown fault still gets its position in Chinese form.
    return wording + where;
}

} // namespace

} // namespace python_regex
