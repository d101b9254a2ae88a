// The rename rules: numbering, replacing, adding, deleting, and the checks of a request.
#include "rename_rules.h"
#include "replacing.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

// Runs table-driven and single checks of the rename rules through their two entry points:
// generate_new_name turns a stem, a mode name and a RenameParams value into a new stem, and
// validate_params returns a warning or nothing. In most pairs a _data function fills a table, and
// the function of the same name fetches one row and compares the result. RenameParams is declared
// as a metatype so that rows can carry it in a column and QFETCH can read it back. Where a rule
// also reports through the console or the log, capture objects created before the call collect
// those lines for comparison.
Q_DECLARE_METATYPE(RenameParams)

namespace {

// One backslash character; the literal needs two to write it. It is joined to other text in rows
// where the expected result holds a real backslash.
const QString backslash = QStringLiteral("\\");

// Fills SeqParams by position. Five of its fields are plain ints, so two swapped arguments still
// compile and quietly test something else; keep the order index, start, end, increment, digits.
SeqParams seq(int index, int start, int end, int inc, int digits, const QString &format, bool random = false)
{
    return SeqParams{index, start, end, inc, digits, format, random};
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named x_data before x, once, to build
// its rows; x then runs once per row. A renamed test needs its _data slot renamed with it, or it
// runs without rows and its QFETCH fails. random_numbering, regex_failure_lines and
// runaway_pattern_fails_fast have no table and run once.
class TestRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbering_data();
    void numbering();
    void random_numbering();
    void replacing_data();
    void replacing();
    void regex_failure_lines();
    void runaway_pattern_fails_fast();
    void adding_data();
    void adding();
    void deleting_data();
    void deleting();
    void method1_debug_line_data();
    void method1_debug_line();
    void validation_data();
    void validation();
    void dispatch_leaves_stem_data();
    void dispatch_leaves_stem();
};

void TestRules::numbering_data()
{
    // The values streamed into a row must follow the order and the types of these columns, since
    // Qt Test checks the types only at run time.
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // With an empty format the result is the stem, an underscore and the padded number. The number
    // is start + index * increment, so index 4 from 1 in steps of 1 gives 5, padded to two digits
    // as 05.
    QTest::newRow("no format/first") << "photo" << 0 << 1 << 99 << 1 << 2 << ""
                                     << "photo_01";
    QTest::newRow("no format/fifth") << "photo" << 4 << 1 << 99 << 1 << 2 << ""
                                     << "photo_05";
    // The empty format also cuts the part after the last dot: "a.b" gives "a" and "a..b" gives
    // "a.", while a name whose sole dot is its first character stays whole.
    QTest::newRow("no format/drops last extension") << "a.b" << 0 << 1 << 99 << 1 << 2 << ""
                                                    << "a_01";
    QTest::newRow("no format/two dots") << "a..b" << 0 << 1 << 99 << 1 << 2 << ""
                                        << "a._01";
    QTest::newRow("no format/dot file") << ".bashrc" << 0 << 1 << 99 << 1 << 2 << ""
                                        << ".bashrc_01";
    QTest::newRow("no format/empty stem") << "" << 0 << 1 << 99 << 1 << 2 << ""
                                          << "_01";
    QTest::newRow("format/number then self") << "photo" << 0 << 1 << 99 << 1 << 2 << "{#}_{self}"
                                             << "01_photo";
    // 1 + 2 * 5 is 11, and three digits make it 011. The format is used as written, so no
    // underscore is added beyond those it contains.
    QTest::newRow("format/increment and digits") << "photo" << 2 << 1 << 99 << 5 << 3 << "pic_{#}_.{self}"
                                                 << "pic_011_.photo";
    // 1 + 3 * 2 is 7, which is above the end of 5, so the number stops at 5. {number} and
    // {oldname} are the long spellings of {#} and {self}.
    QTest::newRow("format/long placeholders capped") << "photo" << 3 << 1 << 5 << 2 << 2 << "{number}-{oldname}"
                                                     << "05-photo";
    QTest::newRow("limit/past end") << "photo" << 120 << 1 << 99 << 1 << 2 << "{#}"
                                    << "99";
    // 1 + 30,000,000 * 99 is 2,970,000,001, above the 2,147,483,647 a 32-bit int can hold. The cap
    // has to work on the true value: a product that wrapped round would be negative and slip under
    // the end.
    QTest::newRow("limit/past an int") << "photo" << 30'000'000 << 1 << 99 << 99 << 2 << "{#}"
                                       << "99";
    // The cap also applies when the start is already above the end: 50 + 1 is 51, cut to 10.
    QTest::newRow("limit/start above end") << "photo" << 1 << 50 << 10 << 1 << 2 << "{#}"
                                           << "10";
    // A step of zero is allowed and gives every index the start number.
    QTest::newRow("increment zero") << "photo" << 5 << 1 << 99 << 0 << 2 << "{#}"
                                    << "01";
    // Digits is a minimum width, so zero means no padding and the number is still written.
    QTest::newRow("digits zero") << "photo" << 0 << 7 << 99 << 1 << 0 << "{#}"
                                 << "7";
    QTest::newRow("start zero") << "photo" << 0 << 0 << 99 << 1 << 2 << "{#}"
                                << "00";
    // {self} is filled in before {oldname}, and the second step also sees the text the first put
    // in. "{self}" becomes "a{oldname}b", then its inner placeholder becomes the stem once more,
    // giving "aa{oldname}bb". The pass ends there, so the placeholder that came in with the stem
    // stays.
    QTest::newRow("order/oldname inside stem replaced again") << "a{oldname}b" << 0 << 1 << 99 << 1 << 2 << "{self}"
                                                              << "aa{oldname}bb";
    // The number goes in before the stem does. A {#} that belongs to the old name is therefore
    // kept, and only the one in the format becomes 01.
    QTest::newRow("order/number placeholder inside stem kept") << "a{#}b" << 0 << 1 << 99 << 1 << 2 << "{self}-{#}"
                                                               << "a{#}b-01";
    QTest::newRow("format without placeholder") << "photo" << 0 << 1 << 99 << 1 << 2 << "abc"
                                                << "abc";
    QTest::newRow("other braces kept") << "x" << 0 << 1 << 99 << 1 << 2 << "{a}{#}"
                                       << "{a}01";
    QTest::newRow("emoji stem") << "😀.x" << 0 << 1 << 99 << 1 << 2 << ""
                                << "😀_01";
}

void TestRules::numbering()
{
    // QFETCH makes a local variable with the name of the column, so the names here must match
    // those given to addColumn.
    QFETCH(QString, stem);
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, increment);
    QFETCH(int, digits);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(generate_new_name(stem, QStringLiteral("Seq"), seq(index, start, end, increment, digits, format)),
             expected);
}

void TestRules::random_numbering()
{
    // With start and end both 3 there is a single number to draw, so the result is fixed whatever
    // the index is.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(generate_new_name("x", "Seq", seq(i, 3, 3, 1, 2, "{#}", true)), QStringLiteral("03"));
    QSet<QString> drawn;
    // Comparing the set of drawn names checks two things at once: nothing outside the range
    // appears, and both bounds can be drawn. With an even draw, the chance that 200 tries miss one
    // of two values is about 2 to the power of -199, so the test does not fail by luck.
    for (int i = 0; i < 200; ++i)
        drawn.insert(generate_new_name("x", "Seq", seq(0, 1, 2, 1, 2, "{#}", true)));
    QCOMPARE(drawn, (QSet<QString>{"01", "02"}));
    // A start above the end still gives a number between the two bounds.
    QSet<QString> reversed;
    // The bounds 9 and 7 must act as the range 7 to 9. Unlike the counted numbers, which are cut
    // down to the end, a reversed range here still yields its middle value 8.
    for (int i = 0; i < 300; ++i)
        reversed.insert(generate_new_name("x", "Seq", seq(0, 9, 7, 1, 1, "{#}", true)));
    QCOMPARE(reversed, (QSet<QString>{"7", "8", "9"}));
}

void TestRules::replacing_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("expected");
    // The search goes from left to right and continues after each match: the first two letters of
    // "aaa" become "b" and the single "a" left over is too short to match.
    QTest::newRow("plain/no overlap") << "aaa"
                                      << "aa"
                                      << "b" << false << "ba";
    QTest::newRow("plain/case counts") << "Photo photo"
                                       << "photo"
                                       << "img" << false << "Photo img";
    QTest::newRow("plain/no match") << "IMG_001"
                                    << "img"
                                    << "pic" << false << "IMG_001";
    QTest::newRow("plain/to empty") << "abab"
                                    << "ab"
                                    << "" << false << "";
    QTest::newRow("plain/space removed") << "a b  c"
                                         << " "
                                         << "" << false << "abc";
    QTest::newRow("plain/regex chars literal") << "a(b"
                                               << "("
                                               << "_" << false << "a_b";
    // The search continues after the inserted text. Were "aa" searched again, the replacement
    // would never come to an end.
    QTest::newRow("plain/inserted text not searched") << "ab"
                                                      << "a"
                                                      << "aa" << false << "aab";
    QTest::newRow("regex/date groups") << "20231210"
                                       << R"((\d{4})(\d{2})(\d{2}))"
                                       << R"(\1-\2-\3)" << true << "2023-12-10";
    // $1 is accepted beside \1 as a reference to a group. The rows below set its limits: a dollar
    // stays plain text before a non-digit, before 0, and before a number the pattern has no group
    // for.
    QTest::newRow("regex/dollar groups as in the help") << "20231210"
                                                        << R"((\d{4})(\d{2})(\d{2}))"
                                                        << "$1-$2-$3" << true << "2023-12-10";
    QTest::newRow("regex/help example NEW_") << "photo_2023"
                                             << R"((.+)_(\d{4}))"
                                             << "NEW_$1_$2" << true << "NEW_photo_2023";
    QTest::newRow("regex/dollar not before digit literal") << "ab"
                                                           << "b"
                                                           << "$x$" << true << "a$x$";
    QTest::newRow("regex/dollar zero literal") << "ab"
                                               << "b"
                                               << "$0" << true << "a$0";
    QTest::newRow("regex/dollar without its group literal") << "abc"
                                                            << "(a)"
                                                            << "$2" << true << "$2bc";
    // "^" matches the empty place at the start and has no groups, so $5 stays a price and the text
    // is put in front of the name.
    QTest::newRow("regex/dollar price literal") << "price"
                                                << "^"
                                                << "US$5 " << true << "US$5 price";
    QTest::newRow("regex/numbers") << "a1b22"
                                   << R"(\d+)"
                                   << "NUM" << true << "aNUMbNUM";
    QTest::newRow("regex/brackets") << "x[1]y"
                                    << R"(\[.*\])"
                                    << "" << true << "xy";
    // An empty match counts even directly after a non-empty one, as in Python. In "abxd" there is
    // one before a, one before b, then the match of "x", an empty one right after it before d, and
    // one at the end, which gives "-a-b--d-".
    QTest::newRow("regex/empty matches") << "abxd"
                                         << "x*"
                                         << "-" << true << "-a-b--d-";
    // After an empty match the same place is tried again for a non-empty one. Before b the empty
    // branch matches, then "b" itself, then the empty end, so three dashes follow the a. Moving on
    // by a character after the empty match would keep the b.
    QTest::newRow("regex/empty branch") << "ab"
                                        << "|b"
                                        << "-" << true << "-a---";
    // Group 2 exists but took no part in the match, so it yields empty text and no error. A number
    // above the group count is an error, as regex_failure_lines checks.
    QTest::newRow("regex/unmatched group empty") << "a"
                                                 << "(a)(b)?"
                                                 << R"([\2])" << true << "[]";
    // The \g<1> form ends the group number, so the 0 after it is plain text; \10 would ask for
    // group 10.
    QTest::newRow("regex/g group then digit") << "a1b2"
                                              << R"((\d))"
                                              << R"(\g<1>0)" << true << "a10b20";
    QTest::newRow("regex/g zero") << "ab"
                                  << "b"
                                  << R"([\g<0>])" << true << "a[b]";
    QTest::newRow("regex/named group") << "2023-12"
                                       << R"((?P<y>\d+)-(?P<m>\d+))"
                                       << R"(\g<m>.\g<y>)" << true << "12.2023";
    // Digit and word classes follow Unicode: \d takes full-width digits, and \w and \b treat
    // Chinese characters as letters.
    QTest::newRow("regex/full-width digits") << "x１２"
                                             << R"(\d)"
                                             << "D" << true << "xDD";
    QTest::newRow("regex/chinese word chars") << "中文_ab-1"
                                              << R"(\w+)"
                                              << "W" << true << "W-W";
    QTest::newRow("regex/case sensitive") << "aA"
                                          << "A"
                                          << "b" << true << "ab";
    QTest::newRow("regex/inline ignore case") << "aA"
                                              << "(?i)A"
                                              << "b" << true << "bb";
    // A backslash before a character that is not an ASCII letter or digit stays in the result.
    // Before an unknown letter such as q it is an error instead.
    QTest::newRow("regex/backslash before non-letter kept") << "a"
                                                            << "a" << backslash + "中" << true << backslash + "中";
    QTest::newRow("regex/double backslash") << "a"
                                            << "a"
                                            << R"(\\)" << true << backslash;
    QTest::newRow("regex/control escapes") << "a"
                                           << "a"
                                           << R"(\t\n)" << true << "\t\n";
    // Three octal digits name a character, not a group: octal 101 is 65, the letter A. A leading
    // zero is octal as well, so \0 gives the NUL character, which a QString can hold.
    QTest::newRow("regex/octal three digits") << "a"
                                              << "a"
                                              << R"(\101)" << true << "A";
    QTest::newRow("regex/octal zero") << "a"
                                      << "a"
                                      << R"(\0)" << true << QString(QChar(0));
    // Two digits are read as one group number here. Read as group 1 and a plain 2, the result
    // would be "a2" and not "l".
    QTest::newRow("regex/two digit group") << "abcdefghijkl"
                                           << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)"
                                           << R"(\12)" << true << "l";
    QTest::newRow("regex/spaces to one underscore") << "a  b   c"
                                                    << R"(\s+)"
                                                    << "_" << true << "a_b_c";
    QTest::newRow("regex/Z is the end") << "ab\n"
                                        << R"(\n\Z)"
                                        << "!" << true << "ab!";
    QTest::newRow("regex/lookahead") << "a1b2"
                                     << R"([a-z](?=\d))"
                                     << "X" << true << "X1X2";
    QTest::newRow("regex/lookbehind") << "a1b2"
                                      << R"((?<=\d)[a-z])"
                                      << "X" << true << "a1X2";
    QTest::newRow("regex/word boundary chinese") << "中 文"
                                                 << R"(\b)"
                                                 << "|" << true << "|中| |文|";
    // An emoji takes two UTF-16 units in a QString but must count as one character for the dot;
    // otherwise brackets would split it into two halves.
    QTest::newRow("regex/emoji kept whole") << "a😀b"
                                            << "."
                                            << "[\\g<0>]" << true << "[a][😀][b]";
    QTest::newRow("regex/lazy") << "<a><b>"
                                << "<.+?>"
                                << "T" << true << "TT";
    // {,2} means zero to two. "aaaa" gives two matches of "aa" and an empty one at the end, hence
    // three x.
    QTest::newRow("regex/quantifier {,n}") << "aaaa"
                                           << "a{,2}"
                                           << "x" << true << "xxx";
    // Unpaired surrogates (a name that is not valid Unicode) are kept, and matched as Python
    // matches them: by "." and negated classes, by no letter or digit class.
    const QString lone(QChar(0xDCFF));
    // 0xDCFF is a low surrogate with no high one before it. Encoding the name in the usual way
    // could replace or reject it, and the renamed file would lose part of its name, so it has to
    // come back unchanged even where the match lies elsewhere.
    QTest::newRow("regex/unpaired surrogate kept") << "a" + lone + "b1"
                                                   << R"(\d)"
                                                   << "#" << true << "a" + lone + "b#";
    QTest::newRow("regex/unpaired surrogate matched by dot") << "a" + lone + "b"
                                                             << "."
                                                             << "-" << true << "---";
    QTest::newRow("regex/unpaired surrogate in a group") << "a" + lone + "b"
                                                         << R"(a(\W)b)"
                                                         << R"([\1])" << true << "[" + lone + "]";
    QTest::newRow("regex/empty matches around unpaired surrogate") << "a" + lone + "b"
                                                                   << "x*"
                                                                   << "-" << true << "-a-" + lone + "-b-";
    // The lone surrogate is no word character, so it splits the name into two \w+ matches, and it
    // stays between them.
    QTest::newRow("regex/word around unpaired surrogate") << "ab" + lone + "cd"
                                                          << R"(\w+)"
                                                          << "W" << true << "W" + lone + "W";
    QTest::newRow("plain/unpaired surrogate kept") << "a" + lone + "b"
                                                   << "b"
                                                   << "c" << false << "a" + lone + "c";
    // A find text never matches half of a character; an unpaired surrogate matches itself.
    // A pattern that names an unpaired surrogate matches that surrogate only.
    {
        // The order of the name matters: no high surrogate stands directly before a low one, so
        // D800, DC00 and D900 each stay unpaired. FFFF lies outside the surrogates and shows where
        // a range has to stop.
        const QString d800(QChar(0xD800)), d900(QChar(0xD900)), dc00(QChar(0xDC00));
        const QString name = "a" + d800 + "b" + dc00 + QChar(0xFFFF) + d900;
        QTest::newRow("regex/one surrogate") << name << "\\ud800"
                                             << "#" << true << "a#b" + dc00 + QChar(0xFFFF) + d900;
        // The range covers the high surrogates, so D800 and D900 are replaced while the low DC00
        // is kept.
        QTest::newRow("regex/high surrogates") << name << "[\\ud800-\\udbff]"
                                               << "#" << true << "a#b" + dc00 + QChar(0xFFFF) + "#";
        // The negated class leaves out D800, a and b, so the other three characters, DC00, FFFF
        // and D900, match one by one and give three marks.
        QTest::newRow("regex/not that surrogate") << name << "[^\\ud800ab]"
                                                  << "#" << true << "a" + d800 + "b###";
        // Both ends of this range lie just outside the surrogates. It has to take the three
        // surrogates between them and leave FFFF alone.
        QTest::newRow("regex/range across the surrogates") << name << "[\\ud7ff-\\ue000]"
                                                           << "#" << true << "a#b#" + QString(QChar(0xFFFF)) + "#";
        QTest::newRow("regex/group around a surrogate")
            << name << "(b.)"
            << "<\\1>" << true << "a" + d800 + "<b" + dc00 + ">" + QChar(0xFFFF) + d900;
    }
    // The emoji is stored as D83D DE00. Finding D83D inside it must not count as a match, or the
    // result would hold a stray DE00. In the next row the same unit stands alone before b and is
    // replaced, while the emoji at the end stays whole.
    QTest::newRow("plain/half of a pair")
        << QStringLiteral("a😀b") << QString(QChar(0xD83D)) << "X" << false << QStringLiteral("a😀b");
    QTest::newRow("plain/unpaired surrogate replaced")
        << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b😀") << QString(QChar(0xD83D)) << "X" << false
        << QStringLiteral("aXb😀");
}

void TestRules::replacing()
{
    QFETCH(QString, stem);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, regex);
    QFETCH(QString, expected);
    ConsoleCapture console;
    LogCapture log;
    QCOMPARE(generate_new_name(stem, QStringLiteral("Replace"), ReplaceParams{find, replace, regex}), expected);
    // A pattern that fails also returns a name, the old one, so the comparison alone could miss an
    // error in rows that expect no change. The console has to stay empty too.
    QVERIFY2(console.lines.isEmpty(), qPrintable(console.lines.join(u'|')));
}

void TestRules::regex_failure_lines()
{
    // Each case has a pattern that is valid and a replacement that is not, so the error comes from
    // reading the replacement.
    struct Case {
        QString stem, find, replace;
    };
    const Case cases[] = {
        {"abc", "(a)", R"(\2)"},    // group above the count
        {"xyz", "(a)", R"(\q)"},    // bad escape, though nothing matches
        {"abc", "(a)", R"(\g<x>)"}, // unknown name
        {"abc", "(a)", R"(\g1)"},   // \g without angle brackets
        {"abc", "(a)", "x\\"},      // lone backslash at the end
        {"abc", "(a)", R"(\477)"},  // octal above 0o377
    };
    for (const Case &c : cases) {
        ConsoleCapture console;
        LogCapture log;
        const ReplaceParams p{c.find, c.replace, true};
        // On an error the stem comes back unchanged, so the caller always has a name to use.
        QCOMPARE(generate_new_name(c.stem, QStringLiteral("Replace"), p), c.stem);
        QCOMPARE(console.lines.size(), 1);
        QVERIFY(console.lines[0].startsWith(QStringLiteral("正则表达式错误: ")));
        const QStringList errors = log.messages("ERROR");
        QCOMPARE(errors.size(), 1);
        // The text after the fixed console prefix is the error itself. It is cut out here so that
        // the log line can be required to carry the same words, whatever they are.
        const QString e = console.lines[0].mid(QStringLiteral("正则表达式错误: ").size());
        QVERIFY(!e.isEmpty());
        QCOMPARE(errors[0],
                 QStringLiteral("正则表达式：参数:") + replace_params_repr(p) + QStringLiteral("  错误: ") + e);
    }
    // The parameters are logged in the form of a Python tuple: text in single quotes, a backslash
    // doubled, the flag as True. A single quote inside the text is escaped, and the outer quotes
    // stay single.
    QCOMPARE(replace_params_repr({"(a)", R"(\2)", true}), QStringLiteral(R"(('(a)', '\\2', True))"));
    QCOMPARE(replace_params_repr({"it's", "", true}), QStringLiteral(R"(('it\'s', '', True))"));
}

void TestRules::runaway_pattern_fails_fast()
{
    // The patterns that real names need are answered within the budget, also over a name of 250
    // characters; a nested repetition is answered where it finds its match at once.
    {
        ConsoleCapture console;
        // The repeated text is 23 characters long, so eleven copies give 253 and the cut leaves
        // 250. The name then ends in "pho", with no digit last, so the pattern that wants a digit
        // at the end has to try its three wildcards and give up within the limit.
        const QString stem = QStringLiteral("IMG_2024 holiday-photo ").repeated(11).left(250);
        const struct {
            const char *find;
            const char *replace;
        } patterns[] = {{R"(^(.*?)[-_ ]+(.*?)[-_ ]+(.*)$)", R"(\3)"},
                        {R"((.*)(.*)(.*)\d$)", "x"},
                        {R"((\w+\s?)+$)", "x"},
                        {R"(^(.*)(\d{4})(.*)$)", R"(\2)"},
                        {R"((?i)(photo|img|dsc)[-_ ]?(\d+))", R"(\2)"}};
        // The new names are not compared. A pattern stopped by the limit would print a line, and
        // the check for an empty console at the end of the block catches that.
        for (const auto &p : patterns)
            (void)generate_new_name(stem, "Replace", ReplaceParams{p.find, p.replace, true});
        const QString digits = QString(22, u'a') + u'1';
        // The nested repetition is harmless here: .+ takes the whole name, gives back one
        // character, and \d matches the final 1. The limit must go by the work done, not by the
        // look of the pattern.
        QCOMPARE(generate_new_name(digits, "Replace", ReplaceParams{R"((.+)+\d)", "x", true}), QStringLiteral("x"));
        QVERIFY2(console.lines.isEmpty(), qPrintable(console.lines.join(u'|')));
    }
    // A pattern that runs away on every name gives one fault per name.
    {
        ConsoleCapture console;
        LogCapture log;
        const QString stem = QString(60, u'a') + u'b';
        // The final b keeps the run of letters from reaching the end, so the engine tries a huge
        // number of ways to divide it. Each of the 200 calls has to report for itself and return
        // the old stem, so that no name in a batch fails silently.
        for (int i = 0; i < 200; ++i)
            QCOMPARE(generate_new_name(stem, "Replace", ReplaceParams{"(a*)*$", "x", true}), stem);
        QCOMPARE(console.lines.size(), 200);
        QCOMPARE(log.messages("ERROR").size(), 200);
        // The message has to contain the words for "too complex", which tells this failure apart
        // from a mistake in the syntax.
        QVERIFY(console.lines[0].contains(QStringLiteral("过于复杂")));
    }
    ConsoleCapture console;
    LogCapture log;
    const QString stem = QString(40, u'a') + u'b';
    QElapsedTimer timer;
    timer.start();
    // Forty letters can be divided into groups in 2 to the power of 39 ways, about 550 billion,
    // and (a+)+$ fails on each because b follows. Without a limit this call would not return in
    // any useful time.
    QCOMPARE(generate_new_name(stem, "Replace", ReplaceParams{"(a+)+$", "x", true}), stem);
    QVERIFY2(timer.elapsed() < 5000, "the match limit must stop a runaway pattern");
    QCOMPARE(console.lines.size(), 1);
    QCOMPARE(log.messages("ERROR").size(), 1);
}

void TestRules::adding_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    // The types mean "add prefix" and "add suffix"; both ignore the position, so these rows pass 3
    // and -3 to show it has no effect. The third type, used below, inserts at the position.
    QTest::newRow("prefix") << "abcdef"
                            << "添加前缀" << 3 << "Xabcdef";
    QTest::newRow("suffix") << "abcdef"
                            << "添加后缀" << -3 << "abcdefX";
    QTest::newRow("at 0") << "abcdef"
                          << "扩展添加" << 0 << "Xabcdef";
    QTest::newRow("at 2") << "abcdef"
                          << "扩展添加" << 2 << "abXcdef";
    QTest::newRow("at 6") << "abcdef"
                          << "扩展添加" << 6 << "abcdefX";
    QTest::newRow("past end") << "abcdef"
                              << "扩展添加" << 30 << "abcdefX";
    // A negative position counts back from the end: 6 - 1 is 5, so the text goes before the last
    // character. Positions too far out on either side are drawn in to the nearest end, so 30
    // appends and -30 puts the text first.
    QTest::newRow("at -1") << "abcdef"
                           << "扩展添加" << -1 << "abcdeXf";
    QTest::newRow("at -6") << "abcdef"
                           << "扩展添加" << -6 << "Xabcdef";
    QTest::newRow("before start") << "abcdef"
                                  << "扩展添加" << -30 << "Xabcdef";
    QTest::newRow("empty stem +3") << ""
                                   << "扩展添加" << 3 << "X";
    QTest::newRow("empty stem -3") << ""
                                   << "扩展添加" << -3 << "X";
    QTest::newRow("chinese") << "文件名"
                             << "扩展添加" << 1 << "文X件名";
    // Positions count whole characters. Position 1 lies after the first emoji, which is two units
    // into the QString; counting units would cut the emoji in half.
    QTest::newRow("emoji/after") << "😀😁😂"
                                 << "扩展添加" << 1 << "😀X😁😂";
    QTest::newRow("emoji/before last") << "😀😁😂"
                                       << "扩展添加" << -1 << "😀😁X😂";
    QTest::newRow("unknown type") << "abc"
                                  << "其它" << 1 << "abc";
}

void TestRules::adding()
{
    QFETCH(QString, stem);
    QFETCH(QString, type);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QCOMPARE(generate_new_name(stem, "Add", AddParams{type, "X", position}), expected);
}

void TestRules::deleting_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<RenameParams>("params");
    QTest::addColumn<QString>("expected");
    // The second and third fields of DeleteParams change meaning with the type: the text and an
    // unused value, a start and a count, or two positions. These helpers also wrap the value in
    // RenameParams, the type of the column.
    const auto text = [](const QString &t) { return RenameParams(DeleteParams{"text", t, QString()}); };
    const auto m1 = [](int s, int c) { return RenameParams(DeleteParams{"positionMethod1", s, c}); };
    const auto m2 = [](int a, int b) { return RenameParams(DeleteParams{"positionMethod2", a, b}); };
    QTest::newRow("text/underscore") << "IMG_001" << text("_") << "IMG001";
    QTest::newRow("text/dots") << "a.b.c" << text(".") << "abc";
    // Removal is a single pass: taking "ab" out of "aabb" joins the outer letters into a new "ab",
    // which stays.
    QTest::newRow("text/one pass") << "aabb" << text("ab") << "ab";
    QTest::newRow("text/case counts") << "Photo" << text("photo") << "Photo";
    QTest::newRow("text/absent") << "abc" << text("x") << "abc";
    QTest::newRow("text/all") << "abab" << text("ab") << "";
    QTest::newRow("text/empty text") << "abc" << text("") << "abc";
    // A text to delete never takes half of a character.
    QTest::newRow("text/halves of two emoji")
        << QStringLiteral("😀😀") << text(QString(QChar(0xDE00)) + QChar(0xD83D)) << QStringLiteral("😀😀");
    QTest::newRow("text/whole emoji") << QStringLiteral("a😀b😀") << text(QStringLiteral("😀")) << "ab";
    // Method 1 takes a start counted from 1, with 0 treated as 1, and a number of characters. A
    // negative start counts from the end and still deletes forwards: -4 with 2 removes c and d. A
    // start before the name uses up part of its count there: in six letters, -8 with 3 covers two
    // places before the name and then a, so just a goes.
    const struct {
        const char *stem;
        int start, count;
        const char *expected;
    } method1[] = {
        {"abcdef", 1, 2, "cdef"},
        {"abcdef", 0, 2, "cdef"},
        {"abcdef", 3, 2, "abef"},
        {"abcdef", 5, 5, "abcd"},
        {"abcdef", 6, 1, "abcde"},
        {"abcdef", 7, 1, "abcdef"},
        {"abcdef", 2, 99, "a"},
        {"abcdef", -1, 1, "abcde"},
        {"abcdef", -2, 1, "abcdf"},
        {"abcdef", -2, 2, "abcd"},
        {"abcdef", -2, 5, "abcd"},
        {"abcdef", -4, 2, "abef"},
        {"abcdef", -6, 1, "bcdef"},
        {"abcdef", -6, 6, ""},
        {"abcdef", -8, 1, "abcdef"},
        {"abcdef", -8, 3, "bcdef"},
        {"abcdef", -8, 8, ""},
        {"", 0, 1, ""},
        {"", -1, 1, ""},
        {"文件名称", 2, 1, "文名称"},
        {"文件名称", -1, 1, "文件名"},
        {"😀😁😂", 2, 1, "😀😂"},
        {"😀😁😂", -2, 1, "😀😂"},
    };
    // The stem stays a UTF-8 char pointer because addRow builds the row name with printf rules. It
    // is decoded to a QString for the data.
    for (const auto &c : method1)
        QTest::addRow("method1/%s %d %d", c.stem, c.start, c.count)
            << QString::fromUtf8(c.stem) << m1(c.start, c.count) << QString::fromUtf8(c.expected);
    // Method 2 takes two positions counted from 1. A positive second one is not deleted itself: 2
    // and 4 remove b and c, so 7 is needed to reach the end of six letters. A negative one is
    // deleted too: 2 and -2 remove b to e. Nothing is drawn in to the ends; a position out of
    // range, such as 8 or -7, or an empty or reversed span leaves the name as it is.
    const struct {
        const char *stem;
        int pos1, pos2;
        const char *expected;
    } method2[] = {
        {"abcdef", 2, 4, "adef"},
        {"abcdef", 1, 3, "cdef"},
        {"abcdef", 2, 2, "abcdef"},
        {"abcdef", 4, 2, "abcdef"},
        {"abcdef", 2, 0, "abcdef"},
        {"abcdef", 2, 1, "abcdef"},
        {"abcdef", 1, 7, ""},
        {"abcdef", 2, 7, "a"},
        {"abcdef", 2, 8, "abcdef"},
        {"abcdef", 7, 8, "abcdef"},
        {"abcdef", 7, -1, "abcdef"},
        {"abcdef", 2, -1, "a"},
        {"abcdef", 1, -1, ""},
        {"abcdef", 2, -2, "af"},
        {"abcdef", 3, -3, "abef"},
        {"abcdef", 4, -3, "abcef"},
        {"abcdef", 5, -3, "abcdef"},
        {"abcdef", 1, -6, "bcdef"},
        {"abcdef", 1, -7, "abcdef"},
        {"", 1, 0, ""},
        {"a", 1, -1, ""},
        {"a", 1, 2, ""},
        {"文件名称", 2, 4, "文称"},
        {"文件名称", 2, -2, "文称"},
        {"😀😁😂x", 2, 4, "😀x"},
        {"😀😁😂x", 2, -2, "😀x"},
    };
    for (const auto &c : method2)
        QTest::addRow("method2/%s %d %d", c.stem, c.pos1, c.pos2)
            << QString::fromUtf8(c.stem) << m2(c.pos1, c.pos2) << QString::fromUtf8(c.expected);
    QTest::newRow("unknown type") << "abc" << RenameParams(DeleteParams{"other", 1, 1}) << "abc";
}

void TestRules::deleting()
{
    QFETCH(QString, stem);
    QFETCH(RenameParams, params);
    QFETCH(QString, expected);
    QCOMPARE(generate_new_name(stem, "Delete", params), expected);
}

void TestRules::method1_debug_line_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("reaches_end");
    // The extra line is expected when a negative start plus its count gets to the end: -1 + 1 is 0
    // and -2 + 5 is 3, while -2 + 1 and -8 + 3 stay below 0.
    QTest::newRow("-1 1") << "abcdef" << -1 << 1 << true;
    QTest::newRow("-2 1") << "abcdef" << -2 << 1 << false;
    QTest::newRow("-2 5") << "abcdef" << -2 << 5 << true;
    QTest::newRow("-8 3") << "abcdef" << -8 << 3 << false;
    QTest::newRow("3 2") << "abcdef" << 3 << 2 << false;
}

void TestRules::method1_debug_line()
{
    QFETCH(QString, stem);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(bool, reaches_end);
    LogCapture log;
    generate_new_name(stem, "Delete", DeleteParams{"positionMethod1", start, count});
    // QString::arg replaces every occurrence of the lowest marker, so one call with the start
    // fills both %1 places and the next one fills both %2 places.
    const QString reach =
        QStringLiteral("起始字符【%1】后删除【%2】个字符，起始位置【%1】后不够【%2】个则全部删除为止.........")
            .arg(start)
            .arg(count);
    QCOMPARE(log.messages("DEBUG").contains(reach), reaches_end);
    // The line that gives the returned name must be the last one logged, after the optional line
    // about reaching the end.
    QCOMPARE(log.messages("DEBUG").last().startsWith(QStringLiteral("返回新文件名【")), true);
}

void TestRules::validation_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<RenameParams>("params");
    QTest::addColumn<QString>("warning"); // empty: passes; ends with "…" when only the start is fixed
    QTest::newRow("replace/empty") << "Replace" << RenameParams(ReplaceParams{"", "x", false})
                                   << "请输入要替换的字符！";
    QTest::newRow("replace/empty regex") << "Replace" << RenameParams(ReplaceParams{"", "x", true})
                                         << "请输入要替换的字符！";
    // A space is a valid text to find; the check must not trim it before testing for empty.
    QTest::newRow("replace/space") << "Replace" << RenameParams(ReplaceParams{" ", "", false}) << "";
    QTest::newRow("replace/bad pattern") << "Replace" << RenameParams(ReplaceParams{"(a", "", true})
                                         << "正则表达式语法错误：…";
    // Here the bad escape is in the pattern, which validation compiles. A bad replacement passes,
    // as the row with \2 shows, and is reported only when a name is generated.
    QTest::newRow("replace/bad escape") << "Replace" << RenameParams(ReplaceParams{R"(\q)", "", true})
                                        << "正则表达式语法错误：…";
    QTest::newRow("replace/bad pattern plain") << "Replace" << RenameParams(ReplaceParams{"(a", "", false}) << "";
    QTest::newRow("replace/bad template passes")
        << "Replace" << RenameParams(ReplaceParams{"(a)", R"(\2)", true}) << "";
    QTest::newRow("add/empty") << "Add" << RenameParams(AddParams{"添加后缀", "", 0}) << "请输入要添加的内容！";
    // No choice of handling and a missing new extension are separate warnings; upper needs no
    // text, so its empty one passes.
    QTest::newRow("ext/none") << "Ext" << RenameParams(ExtParams{std::nullopt, ""}) << "请选择扩展名处理方式！";
    QTest::newRow("ext/replace empty") << "Ext" << RenameParams(ExtParams{QString("replace"), ""})
                                       << "请输入要替换的扩展名！";
    QTest::newRow("ext/upper") << "Ext" << RenameParams(ExtParams{QString("upper"), ""}) << "";
    QTest::newRow("delete/empty text") << "Delete" << RenameParams(DeleteParams{"text", QString(), QString()})
                                       << "请输入要删除的文本！";
    // Numbers out of range are no reason for a warning, because the rules themselves cope with
    // them. The same holds for a start above the end in the next row.
    QTest::newRow("delete/method1") << "Delete" << RenameParams(DeleteParams{"positionMethod1", -30, 99}) << "";
    QTest::newRow("seq/start above end") << "Seq" << RenameParams(seq(0, 50, 10, 1, 2, "", true)) << "";
    QTest::newRow("convert") << "Convert" << RenameParams(ConvertParams{"lower"}) << "";
}

void TestRules::validation()
{
    QFETCH(QString, mode);
    QFETCH(RenameParams, params);
    QFETCH(QString, warning);
    const std::optional<QString> result = validate_params(mode, params);
    if (warning.isEmpty()) {
        QVERIFY2(!result, qPrintable(result.value_or(QString())));
    } else if (warning.endsWith(u'…')) {
        QVERIFY(result);
        QVERIFY(result->startsWith(warning.chopped(1)));
        // The expected text still includes its closing mark, so being longer than it requires at
        // least two characters of detail after the fixed start.
        QVERIFY(result->size() > warning.size());
    } else {
        // A missing warning becomes an empty string here and fails against the expected text,
        // without reading an empty optional.
        QCOMPARE(result.value_or(QString()), warning);
    }
}

void TestRules::dispatch_leaves_stem_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<RenameParams>("params");
    // The rule works on the stem alone, so a change of extension leaves it untouched.
    QTest::newRow("ext") << "Ext" << RenameParams(ExtParams{QString("upper"), ""});
    QTest::newRow("unknown mode") << "Other" << RenameParams(ReplaceParams{"a", "b", false});
    // The mode and the kind of parameters are passed separately and can disagree. The stem must
    // then come back unchanged, with no attempt to read the wrong kind.
    QTest::newRow("mismatched params") << "Replace" << RenameParams(AddParams{"添加前缀", "x", 0});
}

void TestRules::dispatch_leaves_stem()
{
    QFETCH(QString, mode);
    QFETCH(RenameParams, params);
    QCOMPARE(generate_new_name("abc", mode, params), QStringLiteral("abc"));
}

// Makes a main with a QCoreApplication, so the tests run without a display. The moc file has to be
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestRules)
#include "test_rules.moc"
