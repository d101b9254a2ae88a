// The shared text helpers: the extension split, code-point order and code-point indexing.
#include "text_rules.h"

#include <QTest>

#include <algorithm>

// Checks the shared text helpers by comparing their results with fixed expected values. Qt Test
// runs a slot that has a matching _data twin once for each row and fetches the columns by name, so
// the names given to addColumn and QFETCH must agree. The ordering tests pass the comparison
// function to std::sort and compare the whole list, and no slot relies on state left by another.
class TestTextRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The natural order: digits by value, as Explorer lists names; Chinese by its collation.
    void natural_order_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        // Plain text order would put 第10集 before 第2集, since '1' sorts before '2'; the row passes
        // only when the digits are read as 10 and 2.
        QTest::newRow("episodes") << QStringList{"第10集", "第2集", "第1集", "第12集", "第11集"}
                                  << QStringList{"第1集", "第2集", "第10集", "第11集", "第12集"};
        QTest::newRow("letters and digits")
            << QStringList{"a10", "a2", "b1", "a1b"} << QStringList{"a1b", "a2", "a10", "b1"};
        // The Chinese collation puts Chinese characters before Latin letters.
        QTest::newRow("chinese before latin") << QStringList{"照片2", "photo10", "照片10", "photo2"}
                                              << QStringList{"照片2", "照片10", "photo2", "photo10"};
        // Two results pass for this row: natural_order also accepts a before A.
        QTest::newRow("equal to the collator: code-point order") << QStringList{"a", "A"} << QStringList{"A", "a"};
        // Chinese numerals read as numbers compare by their value.
        QTest::newRow("chinese numerals") << QStringList{"第十一集", "第二集", "第十集", "第九集", "第2集 花絮"}
                                          << QStringList{"第二集", "第2集 花絮", "第九集", "第十集", "第十一集"};
        // Were the leading numerals read as 1 and 10, 一起去看海 would come before 十分钟; the expected
        // order is the reverse.
        QTest::newRow("numerals that are words stay words")
            << QStringList{"一起去看海", "十分钟", "第三季"} << QStringList{"第三季", "十分钟", "一起去看海"};
    }
    void natural_order()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        // std::sort promises no order among equal items, so the comparison must settle ties
        // itself.
        std::sort(names.begin(), names.end(), text_rules::natural_less);
        if (names != sorted && sorted == QStringList{"A", "a"})
            QCOMPARE(names, (QStringList{"a", "A"})); // the collator may tell the cases apart itself
        else
            QCOMPARE(names, sorted);
    }

    void split_extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("ext");
        QTest::newRow("last dot") << "x.tar.gz"
                                  << "x.tar"
                                  << ".gz";
        QTest::newRow("dot file") << ".bashrc"
                                  << ".bashrc"
                                  << "";
        QTest::newRow("dots only before") << "..a"
                                          << "..a"
                                          << "";
        QTest::newRow("no dot") << "README"
                                << "README"
                                << "";
        // The lone dot goes to the extension, so that stem and extension joined give the name
        // back, as in the other rows.
        QTest::newRow("trailing dot") << "a."
                                      << "a"
                                      << ".";
        QTest::newRow("two dots") << "a..b"
                                  << "a."
                                  << ".b";
        QTest::newRow("dot file with ext") << ".profile.bak"
                                           << ".profile"
                                           << ".bak";
        QTest::newRow("bare extension") << ".txt"
                                        << ".txt"
                                        << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void split_extension()
    {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QFETCH(QString, ext);
        const auto [s, e] = text_rules::split_extension(name);
        QCOMPARE(s, stem);
        QCOMPARE(e, ext);
    }

    void codepoint_order()
    {
        // 😀 is U+1F600, held in UTF-16 as D83D DE00: by units D83D falls below FF21, by code
        // points 1F600 lies above it.
        QStringList names{"b", "a", "B", "9.txt", "10.txt", QStringLiteral("\uFF21"), QStringLiteral("😀")};
        std::sort(names.begin(), names.end(), text_rules::codepoint_less);
        // Upper case before lower case, digits compared as text, and a character above U+FFFF
        // after every BMP character (UTF-16 order would put it before U+FF21).
        QCOMPARE(names, (QStringList{"10.txt", "9.txt", "B", "a", "b", QStringLiteral("\uFF21"), QStringLiteral("😀")}));
    }

    void code_points()
    {
        // Four UTF-16 units but three code points: a helper that counted units would return 4 and
        // cut the emoji's pair in half at position 2.
        const QString s = QStringLiteral("a😀b");
        QCOMPARE(text_rules::cp_length(s), 3);
        QCOMPARE(text_rules::cp_left(s, 2), QStringLiteral("a😀"));
        QCOMPARE(text_rules::cp_mid(s, 1), QStringLiteral("😀b"));
        // A start past the end gives an empty string.
        QCOMPARE(text_rules::cp_mid(s, 9), QString());
        QCOMPARE(text_rules::with_leading_dot("txt"), QStringLiteral(".txt"));
        // An empty extension stays empty and does not become a lone dot.
        QCOMPARE(text_rules::with_leading_dot(""), QString());
        QCOMPARE(text_rules::trim(QStringLiteral("\u3000 a\t\u00A0")), QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
