/*
 * Turns a Fault value into the Chinese sentence shown to the user. wording() supplies a template
 * for the kind, chinese_text() fills it with the fault's arguments and appends the position, and
 * log_text() extends that result with the engine's own words. The arguments must come in the order
 * of the template's placeholders, and `text` must be the string the position was measured in.
 */
#include "faults.h"

#include "text_rules.h"

#include <utility>

namespace python_regex {

namespace {

// Each kind's Chinese, %1, %2, %3 for its arguments.
const char *wording(FaultKind kind)
{
    // There is no default label, so a compiler that checks enum switches can point at a kind left
    // without wording.
    switch (kind) {
    case FaultKind::BadEscape: return "错误的转义 %1";
    case FaultKind::BadEscapeAtEnd: return "末尾的反斜杠没有转义任何字符";
    case FaultKind::OctalOutOfRange: return "八进制转义 %1 超出 0–0o377 的范围";
    case FaultKind::InvalidGroupReference: return "引用了不存在的分组 %1";
    case FaultKind::OpenGroupReference: return "不能引用尚未结束的分组";
    case FaultKind::UnterminatedSubpattern: return "缺少 )，分组没有结束";
    case FaultKind::UnterminatedComment: return "缺少 )，注释没有结束";
    case FaultKind::UnterminatedName: return "缺少 %1，名称没有结束";
    case FaultKind::MissingGroupName: return "缺少分组名称";
    case FaultKind::MissingCharacterName: return "缺少字符名称";
    case FaultKind::Missing: return "缺少 %1";
    case FaultKind::MissingFlag: return "缺少标志";
    case FaultKind::MissingFlagsEnd: return "缺少 -、: 或 )";
    case FaultKind::BadGroupName: return "分组名称“%1”含有不允许的字符";
    case FaultKind::UnknownGroupName: return "未知的分组名称“%1”";
    case FaultKind::UndefinedCharacterName: return "未定义的字符名称“%1”";
    case FaultKind::IncompleteEscape: return "不完整的转义 %1";
    case FaultKind::MinRepeatGreaterThanMax: return "重复次数的下限大于上限";
    case FaultKind::RepeatTooLarge: return "重复次数过大";
    case FaultKind::NothingToRepeat: return "没有可以重复的内容";
    case FaultKind::MultipleRepeat: return "重复之后不能再跟重复符号";
    case FaultKind::UnknownExtension: return "未知的扩展语法 %1";
    case FaultKind::UnexpectedEnd: return "表达式意外结束";
    case FaultKind::GroupRedefined: return "分组名称“%1”重复定义为第 %2 组，之前是第 %3 组";
    case FaultKind::BadGroupNumber: return "错误的分组编号";
    case FaultKind::UnknownFlag: return "未知的标志";
    case FaultKind::FlagLOnText: return "错误的内联标志：文本表达式不能使用标志 'L'";
    case FaultKind::FlagsTurnedOff: return "错误的内联标志：不能关闭标志 'a'、'u' 和 'L'";
    case FaultKind::FlagsIncompatible: return "错误的内联标志：标志 'a'、'u' 和 'L' 不能同时使用";
    case FaultKind::AsciiOnly: return "不支持仅限 ASCII 的匹配 (?a)";
    case FaultKind::GlobalFlagsNotAtStart: return "全局标志不在表达式开头";
    case FaultKind::UnbalancedParenthesis: return "括号不配对";
    case FaultKind::UnterminatedSet: return "字符集没有结束";
    case FaultKind::BadCharacterRange: return "错误的字符范围 %1";
    case FaultKind::LookBehindNotFixedWidth: return "后向断言只能匹配固定长度的文本";
    case FaultKind::LookBehindGroupReference: return "后向断言不能引用其中定义的分组";
    case FaultKind::MatchLimit: return "表达式对这个名称过于复杂（超出匹配步数上限）";
    case FaultKind::DepthLimit: return "表达式对这个名称过于复杂（超出嵌套深度上限）";
    case FaultKind::TooComplex: return "表达式对这个名称过于复杂（超出正则引擎的栈空间）";
    case FaultKind::MatchFailed: return "正则引擎匹配失败（错误代码 %1）";
    case FaultKind::EngineRefused: return "正则引擎无法编译这个表达式";
    }
    // Reached only for a value outside the enumerators; it then shows the first argument, if there
    // is one.
    return "%1";
}

} // namespace

QString chinese_text(const Fault &fault, const QString &text)
{
    // All arguments at once: a name that holds "%2" stays as it is.
    const QString format = QString::fromUtf8(wording(fault.kind));
    const QStringList &a = fault.arguments;
    QString out = a.size() >= 3   ? format.arg(a[0], a[1], a[2])
                  : a.size() == 2 ? format.arg(a[0], a[1])
                  : a.size() == 1 ? format.arg(a[0])
                                  : format;
    // The suffix is formatted by itself and then appended, so a "%1" inside a name is not taken
    // for its placeholder. The position is cut to the text's length and counted in characters:
    // after one emoji stored as two units, position 2 is shown as 1. A position of -1 adds
    // nothing.
    if (fault.position >= 0)
        out +=
            QStringLiteral("（位置 %1）").arg(text_rules::cp_length(text.left(std::min(fault.position, text.size()))));
    return out;
}

QString log_text(const Fault &fault, const QString &text)
{
    const QString chinese = chinese_text(fault, text);
    // arg() applies to the suffix alone, so percent signs in the Chinese part stay as they are.
    return fault.detail.isEmpty() ? chinese : chinese + QStringLiteral("（PCRE2：%1）").arg(fault.detail);
}

} // namespace python_regex
