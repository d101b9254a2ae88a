// The regular-expression substitution checked against Python's re.sub on the same pattern,
// template and stem: against python3 where it is installed, else against its answers recorded in
// tests/core/python_answers.json (which the run with python3 checks are still its answers).
#include "python_regex.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

struct Case {
    QString pattern, replacement, subject;
};

// Where this program deliberately differs from Python, and why.
bool deliberate_difference(const Case &c)
{
    // "$1" is read as a group reference where the pattern has that group: the replace tab's own
    // help teaches it. Elsewhere "$" and its digits are literal, as in Python.
    static const QRegularExpression dollar_group(QStringLiteral("\\$[1-9]"));
    if (c.replacement.contains(dollar_group) && c.pattern.contains(u'('))
        return true;
    // Python before 3.14 never lets \B match an empty text; by its definition (not a word
    // boundary) it matches there, as in PCRE2 and in Python 3.14.
    if (c.pattern == QStringLiteral("\\B") && c.subject.isEmpty())
        return true;
    return false;
}

QList<Case> cases()
{
    const QStringList stems = {
        "IMG_20231210_123456",
        "照片_旅行_001",
        "a b  c\td",
        "x１２y٣",
        "中文_ab-1",
        "abxd",
        "aaa",
        "",
        "Photo photo PHOTO",
        "2023-12-10",
        "a.b.c",
        "x[1]y(2)",
        "café naïve",
        "ǅemal",
        "😀a😁b",
        "a\nb\n",
        "Iİıi ΐΐ ΰΰ ﬅﬆ",
        "x\u180E\u001Cy\u0085z\u200B",
        "a:[]]h",
        "US$5 $1",
        "KK\u212A sſS",
        "My-File_01",
        "a_b-c",
        "IJK-",
        "my-file_x.txt \u00e9",
        "a.b:c,d;e=f",
    };
    const QList<QPair<QString, QString>> rules = {
        {R"((\d{4})(\d{2})(\d{2}))", R"(\1-\2-\3)"},
        {R"(\s+)", "_"},
        {R"(\d+)", "NUM"},
        {R"(\d)", "D"},
        {R"(\w+)", "W"},
        {R"(\W)", ""},
        {"x*", "-"},
        {"|b", "-"},
        {"", "|"},
        {R"(\b)", "|"},
        {R"(\B)", "."},
        {"(a)(b)?", R"([\2])"},
        {R"((?P<first>\w)(?P<rest>\w*))", R"(\g<rest>\g<first>)"},
        {R"((?i)photo)", "img"},
        {R"(photo(?= ))", "P"},
        {R"((?<=_)\d+)", "#"},
        {R"(\[.*?\])", ""},
        {R"(^\w)", R"(<\g<0>>)"},
        {R"(\w$)", "!"},
        {R"(\Z)", "END"},
        {R"(\A)", "START"},
        {"[^a-z]+", "-"},
        {"[a-c]{2,}", R"(\g<0>\g<0>)"},
        {"(.)", R"(\1\t)"},
        {"a|ab", "X"},
        {"(?:ab)+", "Y"},
        {R"(\.)", R"(\\)"},
        {"(a)", R"(\101\0\x)"},
        {R"((\d)(?P=x)?)", "z"},
        {R"((\w)\1)", "double"},
        {"[\\u4e00-\\u9fff]+", "CJK"},
        {R"(.)", R"(\g<1>)"},
        {R"((a))", R"(\g<a>)"},
        {"(a", "x"},
        {R"(\q)", "x"},
        {R"(\d)", R"(\q)"},
        {R"(\d)", "\\"},
        {"a{,2}", "x"},
        {"(?s).", "."},
        {"$", "$"},
        // "$" before digits in a template is literal where the pattern has no such group.
        {R"(\d)", "US$5"},
        {"x", "$1"},
        {"[a-z]+", "$$"},
        // Patterns Python rejects.
        {R"(\1(a))", "x"},
        {R"((a)\10)", "x"},
        {R"((a\1))", "x"},
        {R"(\400)", "x"},
        {R"([\8])", "x"},
        {R"([\9])", "x"},
        {"(?P=n)(?P<n>a)", "x"},
        {"(?P<n>a(?P=n))", "x"},
        {"(?P<n>a)(?P<n>b)", "x"},
        {"a(?i)b", "x"},
        {"a|(?i)b", "x"},
        {"(?-i)a", "x"},
        {"(?L)a", "x"},
        {"(*FAIL)", "x"},
        {"(?R)", "x"},
        {"(?1)(a)", "x"},
        {"(?|(a)|(b))", "x"},
        {"(?<n>a)", "x"},
        {"(?&n)", "x"},
        {"(?P>n)", "x"},
        {"a{3,2}", "x"},
        {"[z-a]", "x"},
        {R"([\d-z])", "x"},
        {R"(\N{NO SUCH NAME})", "x"},
        {R"(\K)", "x"},
        {R"(\h)", "x"},
        {R"(\p{L})", "x"},
        {"(?(2)a|b)", "x"},
        // Patterns Python reads in its own way.
        {"(?i)[a-z0-9_-]+", "#"},
        {"(?i)[a-z.-]+", "#"},
        {"(?i)[I-]", "#"},
        {"(?i)[^a-z0-9_-]", "#"},
        {"(?i)[\u0131-]", "#"},
        {"[-a]", "#"},
        {R"([.\.])", "#"},
        {"[:,;:]", "#"},
        {"[=a=]", "#"},
        {"[.a]", "#"},
        {"a*(b)?+a", "#"},
        {"a+b?c*", "#"},
        {"a{,}", "x"},
        {"h{,1}", "x"},
        {"[[:alpha:]]", "-"},
        {"(?u)a", "x"},
        {R"((?u:\w)+)", "x"},
        {R"(\s)", "_"},
        {R"(\S+)", "_"},
        {R"([\s:])", "_"},
        {"(?i)i", "#"},
        {"(?i)I", "#"},
        {"(?i)\u0130", "#"},
        {"(?i)\u0131", "#"},
        {"(?i)[a-z]+", "#"},
        {"(?i)[^i ]", "#"},
        {"(?i:[h-j])", "#"},
        {"(?i)\u0390", "#"},
        {"(?i)\u03B0", "#"},
        {"(?i)\uFB05", "#"},
        {"(?i)k", "#"},
        {"(?i)s", "#"},
        {R"((?i)\x69)", "#"},
        {"(?i)(?s)I.", "#"},
        {"(?x) a # comment ( [\\d]\n | b", "#"},
        {"(?#note)(?i)i", "#"},
        {"(?P<名>\\w)", R"(\g<名>\g<名>)"},
        {R"(\N{LATIN SMALL LETTER A})", "#"},
        {R"((\w)(?(1)\w|x))", "#"},
        {"(?>a+)a", "#"},
        {"a*+", "#"},
        {R"(\0101)", "#"},
        {R"((.+)+\d)", "#"},
    };
    QList<Case> out;
    for (const auto &[pattern, replacement] : rules)
        for (const QString &stem : stems)
            out.append({pattern, replacement, stem});
    // Families of a second sweep against Python, each over the kind of name that shows it: "^"
    // after a final newline, verbose mode's white space and comments, Python's \S in a class, a
    // repeat after a repeat, group names by Python's identifier rules, template group numbers as
    // Python's int() reads them.
    const QList<Case> sweep = {
        {"(?m)^", "#", "a\n"},
        {"(?m)^", "#", "a\nb\n"},
        {"(?m)^$", "#", "\n\n"},
        {"(?x)a\u0085b", "#", "a\u0085b"},
        {"(?x)a\u200Eb", "#", "a\u200Eb"},
        {"(?x)a\u2028b", "#", "a\u2028b"},
        {"(?x)\u0085{2}", "#", "\u0085\u0085"},
        {"(?x)a#\\\nb", "#", "ab"},
        {"(?x)a #x\n b", "#", "ab"},
        {"(?x)a[ ]b", "#", "a b"},
        {"(?x)a\\ b", "#", "a b"},
        {"[\\S]", "#", "a\u001Cb\u001F c\u180E"},
        {"[^\\S]", "#", "a\u001Cb\u001F c\u180E"},
        {"[\\Sx]+", "#", "\u001Cab x"},
        {"(?x)a{2} ?", "#", "aa"},
        {"(?x)\\d+ +", "#", "12"},
        {"(?x)a+ b", "#", "aab"},
        {"(?x)a*?", "#", "aa"},
        {"(?x)a* # any\n ?", "#", "aa"},
        {"(?P<\U0001F600>x)", "#", "x"},
        {"(?P<a\u20DD>x)", "#", "x"},
        {"(?P<\u037A>x)", "#", "x"},
        {"(?P<\u0E33>x)", "#", "x"},
        {"(?P<\u216B>a)", "[\\g<\u216B>]", "a"},
        {"(?P<a\u00B7b>x)", "#", "x"},
        {"(?P<\u2118>x)", "#", "x"},
        {"(?P<\u212E>x)", "#", "x"},
        {"(a)", "\\g<+1>", "a"},
        {"(a)", "\\g< 1>", "a"},
        {"(a)", "\\g<\uFF11>", "a"},
        {"(a)", "\\g<-1>", "a"},
        {"(a)", "\\g<0_1>", "a"},
        {"(a)", "\\g<1 >", "a"},
        {"(?<=a|bc)x", "#", "bcx ax"},
        {"(?<!a|bc)x", "#", "bcx ax dx"},
        {"(?<=ab|cd)x", "#", "abx cdx"},
        {"(?<=a(?:b|cd))x", "#", "abx"},
        {"(?<=(a)|b)x", "#", "ax"},
        {"a{65536}", "#", "aaa"},
        {"a{2,70000}", "#", "aaaa"},
        {"a{70000}?", "#", "aa"},
        {"a{70000,}+b", "#", "aab"},
        {"a{,4294967294}", "#", "aa"},
        {"[ab]{3,65536}?", "#", "abab"},
        {"a{4294967295}", "#", "aa"},
        {"a{99999999999,1}", "#", "aa"},
        {"a{5,99999999999}", "#", "aa"},
        {"(?i)(s)\\1", "#", "s\u017F sS"},
        {"(?i)(I)\\1", "#", "I\u0130 Ii I\u0131"},
        {"(?i)(\u00B5)\\1", "#", "\u00B5\u039C \u00B5\u03BC"},
        {"(?i)(\u03A3)\\1+", "#", "\u03A3\u03C3\u03C2"},
        {"(?i)(?P<x>k)(?P=x)", "#", "kK k\u212A"},
        {"(?i)(a)?\\1b", "#", "b ab aAb"},
        {"(?i)(\\w+) \\1", "[\\1]", "Stra\u00DFe STRASSE stra\u00DFe"},
        {"(?i)(\U00010400)\\1", "#", "\U00010400\U00010428 \U00010428\U00010400"},
        {"(?i:(a))\\1", "#", "Aa AA"},
        {"(?i)(a)(?<=\\1)", "#", "aA"},
        {"(?<=(s)\\1)x", "#", "ssx"},
        {"(?<=(?P<n>s)(?P=n))x", "#", "ssx"},
        {"(?<=(s)(?(1)a|b))x", "#", "sax"},
        {"(?<=(a)(?=\\1))x", "#", "ax"},
        {"(?<=(?(1)a|b))(a)x", "#", "bax"},
        {"(s)(?<=\\1)x", "#", "sx"},
        {"(?=(a)(?<=\\1))a", "#", "a"},
        {"(.{,}((.+)+){,}){2}(B)", "#", "abcdefghijkl"},
        {"((.*)*(?=1))", "#", "abcdefghijklmnopqrs"},
    };
    out.append(sweep);
    return out;
}

// A JSON array with one element a line, so that a change of the recorded answers reads as one.
QByteArray one_per_line(const QJsonArray &array)
{
    QByteArray text = "[\n";
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue v = array[i];
        text += v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        text += i + 1 < array.size() ? ",\n" : "\n";
    }
    return text + "]";
}

} // namespace

class TestRegex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matches_python_re_sub()
    {
        const QList<Case> all = cases();
        QJsonArray input;
        for (const Case &c : all)
            input.append(QJsonArray{c.pattern, c.replacement, c.subject});
        // Python's answers as recorded on Linux: what the Windows build and a build without python3
        // compare with.
        QFile file(QStringLiteral(":/python_answers.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject recorded = QJsonDocument::fromJson(file.readAll()).object();
        const char *record_again =
            "tests/core/python_answers.json does not hold python3's answers to these cases: record them "
            "again with BATCH_RENAME_RECORD_PYTHON_ANSWERS=<that file> ./test_regex matches_python_re_sub";
        QString python;
#if !defined(Q_OS_WIN)
        python = QStandardPaths::findExecutable("python3");
#endif
        QJsonArray expected;
        if (python.isEmpty()) {
            QVERIFY2(recorded["cases"].toArray() == input, record_again);
            expected = recorded["answers"].toArray();
        } else {
            QProcess process;
            process.start(python, {QStringLiteral(PYTHON_DIFF_SCRIPT)});
            QVERIFY(process.waitForStarted());
            process.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
            process.closeWriteChannel();
            QVERIFY(process.waitForFinished(60000));
            expected = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
            if (const QString record = qEnvironmentVariable("BATCH_RENAME_RECORD_PYTHON_ANSWERS"); !record.isEmpty()) {
                QFile out(record);
                QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write("{\"cases\": " + one_per_line(input) + ",\n\"answers\": " + one_per_line(expected) + "}\n");
            } else {
                QVERIFY2(recorded["cases"].toArray() == input && recorded["answers"].toArray() == expected,
                         record_again);
            }
        }
        QCOMPARE(expected.size(), all.size());

        int compared = 0;
        QStringList mismatches;
        for (qsizetype i = 0; i < all.size(); ++i) {
            const Case &c = all[i];
            if (deliberate_difference(c))
                continue;
            const QJsonObject python_result = expected[i].toObject();
            const std::optional<python_regex::Fault> pattern_fault = python_regex::pattern_fault(c.pattern);
            const python_regex::SubstitutionResult ours =
                !pattern_fault ? python_regex::substitute(c.pattern, c.replacement, c.subject)
                               : python_regex::SubstitutionResult{QString(), pattern_fault, c.pattern};
            ++compared;
            const bool python_ok = python_result.contains("ok");
            if (python_ok != ours.ok() || (python_ok && python_result["ok"].toString() != ours.text)) {
                mismatches.append(
                    QStringLiteral("re.sub(%1, %2, %3): python %4, ours %5")
                        .arg(c.pattern, c.replacement, c.subject,
                             python_ok ? python_result["ok"].toString() : "error " + python_result["error"].toString(),
                             ours.ok() ? ours.text : "error " + ours.error()));
            }
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 10).join(u'\n')));
        QVERIFY(compared > 600);
    }

    // What a user reads: Chinese, with the position counted in characters as Python counts it.
    void fault_texts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("fault");
        QTest::newRow("unterminated group") << "(a"
                                            << "x" << QStringLiteral("缺少 )，分组没有结束（位置 0）");
        QTest::newRow("position after an emoji")
            << QStringLiteral("😀\\q") << "x" << QStringLiteral("错误的转义 \\q（位置 1）");
        QTest::newRow("template group") << "(a)" << QStringLiteral("😀\\2")
                                        << QStringLiteral("引用了不存在的分组 2（位置 2）");
        QTest::newRow("template name") << "(a)" << QStringLiteral("\\g<x>") << QStringLiteral("未知的分组名称“x”");
        QTest::newRow("range") << "[z-a]"
                               << "x" << QStringLiteral("错误的字符范围 z-a（位置 1）");
        QTest::newRow("octal") << "\\400"
                               << "x" << QStringLiteral("八进制转义 \\400 超出 0–0o377 的范围（位置 0）");
        // Refused by PCRE2 itself: Chinese, at the place in the user's pattern, not PCRE2's words
        // and offset in the translated pattern.
        QTest::newRow("refused by the engine") << "(?:ab){70000}"
                                               << "x" << QStringLiteral("正则引擎无法编译这个表达式（位置 6）");
        QTest::newRow("refused by the engine, after an emoji")
            << QStringLiteral("😀(?:ab){70000}") << "x" << QStringLiteral("正则引擎无法编译这个表达式（位置 7）");
    }
    void fault_texts()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, fault);
        const QString error = python_regex::pattern_error(pattern);
        QCOMPARE(error.isEmpty() ? python_regex::substitute(pattern, replacement, "a").error() : error, fault);
    }

    // The run log keeps the engine's own words beside the Chinese.
    void engine_words_in_the_log_only()
    {
        const std::optional<python_regex::Fault> fault = python_regex::pattern_fault("(?:ab){70000}");
        QVERIFY(fault);
        QCOMPARE(fault->kind, python_regex::FaultKind::EngineRefused);
        QVERIFY(!python_regex::chinese_text(*fault, "(?:ab){70000}").contains(u'{'));
        QVERIFY2(python_regex::log_text(*fault, "(?:ab){70000}").contains(QStringLiteral("（PCRE2：")),
                 qPrintable(python_regex::log_text(*fault, "(?:ab){70000}")));
    }

    void dollar_group_references()
    {
        QCOMPARE(python_regex::substitute(R"((\d{4})(\d{2})(\d{2}))", "$1-$2-$3", "20231210").text,
                 QStringLiteral("2023-12-10"));
        // Only a group the pattern has: otherwise "$" and its digits stay text, as in Python.
        QCOMPARE(python_regex::substitute("(a)", "$2", "a").text, QStringLiteral("$2"));
        QCOMPARE(python_regex::substitute("x", "US$5", "x").text, QStringLiteral("US$5"));
        QCOMPARE(python_regex::substitute("(a)", "$", "a").text, QStringLiteral("$"));
        QCOMPARE(python_regex::substitute("(a)", "$0", "a").text, QStringLiteral("$0"));
        QCOMPARE(python_regex::substitute("(a)", "$$1", "a").text, QStringLiteral("$a"));
        // Two digits when that group exists, else the first digit names the group.
        QCOMPARE(python_regex::substitute("(a)", "$10", "a").text, QStringLiteral("a0"));
        const QString twelve = QStringLiteral("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)");
        QCOMPARE(python_regex::substitute(twelve, "$12", "abcdefghijkl").text, QStringLiteral("l"));
        QCOMPARE(python_regex::substitute(twelve, "$13", "abcdefghijkl").text, QStringLiteral("a3"));
    }

    void compiled_once_per_pattern()
    {
        // Many stems through one pattern reuse its compiled form and its read template; a changed
        // template is read anew, the pattern not compiled again.
        const QString pattern = QStringLiteral("(\\d+)-once");
        const int compiled = python_regex::testing::compilations();
        const int read = python_regex::testing::template_readings();
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(python_regex::substitute(pattern, "#", QStringLiteral("a%1-onceb").arg(i)).text,
                     QStringLiteral("a#b"));
        QCOMPARE(python_regex::testing::compilations(), compiled + 1);
        QCOMPARE(python_regex::testing::template_readings(), read + 1);
        QCOMPARE(python_regex::substitute(pattern, "[\\g<0>]", "a1-once").text, QStringLiteral("a[1-once]"));
        QVERIFY(!python_regex::substitute(pattern, R"(\2)", "a1-once").ok());
        QCOMPARE(python_regex::testing::compilations(), compiled + 1);
        QCOMPARE(python_regex::testing::template_readings(), read + 3);
    }
};

QTEST_GUILESS_MAIN(TestRegex)
#include "test_regex.moc"
