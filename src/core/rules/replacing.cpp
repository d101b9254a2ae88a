/*
 * Replaces text in a stem, literally or by a regular expression; a failed substitution keeps the
 * old stem and goes to the console, the caller and the run log.
 */
#include "replacing.h"

#include "python_regex.h"
#include "run_log.h"
#include "text_rules.h"

namespace {

QString quoted(QString text)
{
    // Backslashes go first: done later, this step would double the ones the other replacements
    // add, and a line break would end up as two backslashes and an n.
    text.replace(u'\\', QLatin1String("\\\\"));
    text.replace(u'\'', QLatin1String("\\'"));
    text.replace(u'\n', QLatin1String("\\n"));
    text.replace(u'\r', QLatin1String("\\r"));
    text.replace(u'\t', QLatin1String("\\t"));
    return u'\'' + text + u'\'';
}

} // namespace

QString replace_params_repr(const ReplaceParams &p)
{
    return u'(' + quoted(p.find_text) + QStringLiteral(", ") + quoted(p.replace_text) + QStringLiteral(", ") +
           (p.use_regex ? QStringLiteral("True") : QStringLiteral("False")) + u')';
}

QString replace_name(const QString &old_name, const ReplaceParams &p, std::optional<RuleFault> *fault)
{
    if (!p.use_regex) {
        // An empty search text has no place to match, so the name is kept without a fault.
        if (p.find_text.isEmpty())
            return old_name;
        return text_rules::replace_whole(old_name, p.find_text, p.replace_text);
    }
    const python_regex::SubstitutionResult r = python_regex::substitute(p.find_text, p.replace_text, old_name);
    if (r.ok())
        return r.text;
    // Copies the fault with its source, so it stays usable after the substitution result is gone.
    const RuleFault why{r.fault, r.fault_source, QString()};
    log_print(why.chinese());
    if (fault)
        *fault = why;
    // The run log keeps the engine's own words where it gave any.
    qCCritical(rename_log).noquote() << QStringLiteral("正则表达式：参数:") + replace_params_repr(p) +
                                            QStringLiteral("  错误: ") +
                                            python_regex::log_text(*r.fault, r.fault_source);
    return old_name;
}
