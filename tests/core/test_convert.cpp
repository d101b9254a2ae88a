// Case conversion and Chinese to pinyin.
#include "chinese_conversion.h"
#include "pinyin_converter.h"
#include "rename_rules.h"
#include "resource_paths.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Sends the stem through the whole rename rule, with only the conversion type varying. The tests
// therefore also see what the rule adds around a conversion, such as the "convert_type=..."
// console line.
QString convert(const QString &stem, const QString &type)
{
    return generate_new_name(stem, QStringLiteral("Convert"), ConvertParams{type});
}

} // namespace

// Qt Test runs the private slots in order, and a slot with a matching _data slot runs once per
// row. The path of the shared pinyin table and the folder of the Chinese dictionaries outlive a
// single test, so a slot that changes one of them must not leave it changed for those after it.
class TestConvert : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, even when a failed check has
    // left the slot early. A test may thus point the shared converter at another table without
    // restoring it.
    void cleanup() { PinyinConverter::set_shared_table_path(resource_path("data/pinyin_readings.txt")); }

    // One stem per row with its expected result for each of the three case types. The rows
    // concentrate on where a word starts for "initial" and on mappings that change the length of
    // the text.
    void letter_case_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("initial");
        QTest::newRow("words") << "hello world"
                               << "hello world"
                               << "HELLO WORLD"
                               << "Hello World";
        QTest::newRow("capitals") << "MY FILE"
                                  << "my file"
                                  << "MY FILE"
                                  << "My File";
        // A digit ends a word, so the d after 123 counts as a first letter and is capitalised.
        QTest::newRow("digits split words") << "abc123def"
                                            << "abc123def"
                                            << "ABC123DEF"
                                            << "Abc123Def";
        QTest::newRow("apostrophe") << "o'neil"
                                    << "o'neil"
                                    << "O'NEIL"
                                    << "O'Neil";
        QTest::newRow("underscore") << "x_y"
                                    << "x_y"
                                    << "X_Y"
                                    << "X_Y";
        QTest::newRow("punctuation") << "a-b c.d"
                                     << "a-b c.d"
                                     << "A-B C.D"
                                     << "A-B C.D";
        // Chinese characters have no case and do not count as the start of the word: the a after
        // them still becomes A.
        QTest::newRow("chinese uncased") << "中文abc"
                                         << "中文abc"
                                         << "中文ABC"
                                         << "中文Abc";
        QTest::newRow("accents") << "ÉCOLE élève"
                                 << "école élève"
                                 << "ÉCOLE ÉLÈVE"
                                 << "École Élève";
        // Upper case turns one character into two, so the result is longer than the stem. In
        // "initial" the ß is inside the word and stays.
        QTest::newRow("sharp s") << "straße"
                                 << "straße"
                                 << "STRASSE"
                                 << "Straße";
        // Greek has two small sigmas. The capital at the end of a word must become ς, in "initial"
        // as well as in "lower", which a character-by-character mapping cannot know.
        QTest::newRow("final sigma") << "ΟΔΟΣ"
                                     << "οδος"
                                     << "ΟΔΟΣ"
                                     << "Οδος";
        // The same capital gives σ at the start and ς at the end of the first word, and σ again
        // where a letter follows it in the second.
        QTest::newRow("sigma inside word") << "ΣΑΣ ΣΑ"
                                           << "σας σα"
                                           << "ΣΑΣ ΣΑ"
                                           << "Σας Σα";
        // This letter has three forms: U+01C6 small, U+01C4 capital and U+01C5 title case.
        // "initial" must use the title form, not the capital one.
        QTest::newRow("title digraph") << QStringLiteral("\u01C6a") << QStringLiteral("\u01C6a")
                                       << QStringLiteral("\u01C4A") << QStringLiteral("\u01C5a");
        // The title form of ß is "Ss" while its capital form is "SS", so "initial" cannot simply
        // reuse the upper-case mapping.
        QTest::newRow("sharp s title") << "ßx"
                                       << "ßx"
                                       << "SSX"
                                       << "Ssx";
        // The small form is two code units, an i and a combining dot, so lower case can lengthen a
        // name too.
        QTest::newRow("dotted capital I") << QStringLiteral("\u0130") << QStringLiteral("i\u0307")
                                          << QStringLiteral("\u0130") << QStringLiteral("\u0130");
        QTest::newRow("emoji kept") << "😀ab"
                                    << "😀ab"
                                    << "😀AB"
                                    << "😀Ab";
        // A name that is not valid Unicode keeps its unpaired surrogates where nothing maps them.
        const QString lone_low(QChar(0xDCFF)), lone_high(QChar(0xD800));
        // The unpaired surrogate also separates words: the c after it is capitalised.
        QTest::newRow("unpaired low surrogate") << "ab" + lone_low + "cd"
                                                << "ab" + lone_low + "cd"
                                                << "AB" + lone_low + "CD"
                                                << "Ab" + lone_low + "Cd";
        QTest::newRow("unpaired high surrogate first")
            << lone_high + "x" << lone_high + "x" << lone_high + "X" << lone_high + "X";
        // The order matters: low before high stays two unpaired units, while high before low would
        // form one valid character.
        QTest::newRow("unpaired surrogates only")
            << lone_low + lone_high << lone_low + lone_high << lone_low + lone_high << lone_low + lone_high;
        // U+FEFF is part of a name, never a byte-order mark to drop.
        QTest::newRow("U+FEFF inside") << QStringLiteral("a\uFEFFb") << QStringLiteral("a\uFEFFb")
                                       << QStringLiteral("A\uFEFFB") << QStringLiteral("A\uFEFFB");
        QTest::newRow("U+FEFF first") << QStringLiteral("\uFEFFabc") << QStringLiteral("\uFEFFabc")
                                      << QStringLiteral("\uFEFFABC") << QStringLiteral("\uFEFFAbc");
        // Each of these letters is a surrogate pair, so case must be mapped by whole code point.
        // In "initial" the second letter continues the word and becomes small.
        QTest::newRow("deseret beyond BMP")
            << QStringLiteral("𐐀𐐀") << QStringLiteral("𐐨𐐨") << QStringLiteral("𐐀𐐀") << QStringLiteral("𐐀𐐨");
    }
    void letter_case()
    {
        QFETCH(QString, stem);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, initial);
        // The capture has to exist before the first conversion, because the last check expects
        // exactly one line per call, in call order.
        ConsoleCapture console;
        QCOMPARE(convert(stem, "lower"), lower);
        QCOMPARE(convert(stem, "upper"), upper);
        QCOMPARE(convert(stem, "initial"), initial);
        QCOMPARE(console.lines, (QStringList{"convert_type=lower", "convert_type=upper", "convert_type=initial"}));
    }

    // "normal" joins the readings without separators; "first_upper" capitalises each syllable.
    // Text that is not converted is the same in both.
    void pinyin_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("first_upper");
        QTest::newRow("two syllables") << "张三"
                                       << "zhangsan"
                                       << "ZhangSan";
        QTest::newRow("with digits") << "照片01"
                                     << "zhaopian01"
                                     << "ZhaoPian01";
        QTest::newRow("latin before") << "Ab张"
                                      << "Abzhang"
                                      << "AbZhang";
        // Latin letters keep their case next to small pinyin: ABC is not lowered to match san.
        QTest::newRow("capitals kept") << "ABC三"
                                       << "ABCsan"
                                       << "ABCSan";
        QTest::newRow("hyphen") << "张-三"
                                << "zhang-san"
                                << "Zhang-San";
        // Readings that the table takes over kMandarin's first one: the noun, not the particle.
        QTest::newRow("noun reading of 地") << "地图"
                                            << "ditu"
                                            << "DiTu";
        QTest::newRow("noun reading of 著") << "著名作品"
                                            << "zhumingzuopin"
                                            << "ZhuMingZuoPin";
        QTest::newRow("noun reading of 卜") << "占卜"
                                            << "zhanbu"
                                            << "ZhanBu";
        QTest::newRow("no chinese") << "abc"
                                    << "abc"
                                    << "abc";
        // 〇 is U+3007, a symbol outside the main block of Chinese ideographs, and passes through
        // although it reads as a numeral.
        QTest::newRow("ideographic zero kept") << "〇三"
                                               << "〇san"
                                               << "〇San";
        // The ü of lü and nü is written as v, which keeps the result in plain ASCII letters.
        QTest::newRow("u with diaeresis as v") << "绿女"
                                               << "lvnv"
                                               << "LvNv";
        QTest::newRow("beyond BMP kept") << QStringLiteral("张𠀀三😀") << QStringLiteral("zhang𠀀san😀")
                                         << QStringLiteral("Zhang𠀀San😀");
        // Characters the converter does not cover are kept. That differs from a covered character
        // missing from the table, which character_without_reading_is_dropped shows vanishing.
        QTest::newRow("extension A kept")
            << QStringLiteral("\u3400张") << QStringLiteral("\u3400zhang") << QStringLiteral("\u3400Zhang");
        QTest::newRow("full-width kept") << "张（１）"
                                         << "zhang（１）"
                                         << "Zhang（１）";
    }
    void pinyin()
    {
        QFETCH(QString, stem);
        QFETCH(QString, normal);
        QFETCH(QString, first_upper);
        ConsoleCapture console;
        QCOMPARE(convert(stem, "ch_to_En"), normal);
        QCOMPARE(convert(stem, "ch_to_En_Fi"), first_upper);
        QCOMPARE(console.lines, (QStringList{"convert_type=ch_to_En", "convert_type=ch_to_En_Fi"}));
    }

    // The small table holds 张 (5F20) and 三 (4E09) but not 照, so 张照三 gives zhang, nothing, san.
    void character_without_reading_is_dropped()
    {
        QTemporaryDir dir;
        QFile table(dir.filePath("small.txt"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("# small table\n5F20 zhang\n4E09 san\n");
        // Closing writes out the buffered bytes, so the converter finds the complete table when it
        // reads the file.
        table.close();
        PinyinConverter::set_shared_table_path(table.fileName());
        ConsoleCapture console;
        QCOMPARE(convert("张照三", "ch_to_En"), QStringLiteral("zhangsan"));
    }

    // Without a table both pinyin types return the stem as it was. The fault is reported for each
    // conversion, unlike that of a missing dictionary, which is reported once.
    void missing_table_leaves_stems()
    {
        PinyinConverter::set_shared_table_path("/nonexistent/pinyin_readings.txt");
        ConsoleCapture console;
        LogCapture log;
        const QString line = PinyinConverter::name() + QStringLiteral(" 库未安装，无法进行中文转拼音");
        QCOMPARE(convert("张三", "ch_to_En"), QStringLiteral("张三"));
        QCOMPARE(convert("照片", "ch_to_En_Fi"), QStringLiteral("照片"));
        // The type line comes first and the fault second, for each of the two calls.
        QCOMPARE(console.lines, (QStringList{"convert_type=ch_to_En", line, "convert_type=ch_to_En_Fi", line}));
        QCOMPARE(log.messages("ERROR"), (QStringList{line, line}));
        QVERIFY(!PinyinConverter::shared().is_loaded());
    }

    void table_coverage()
    {
        // A separate converter, not the shared one, so the result of load() can be checked
        // directly.
        PinyinConverter converter(resource_path("data/pinyin_readings.txt"));
        QVERIFY(converter.load());
        int with_reading = 0;
        // The range includes its last character. A null reading means the table has none, so each
        // comparison adds 0 or 1 to the count.
        for (char32_t c = PinyinConverter::first; c <= PinyinConverter::last; ++c)
            with_reading += converter.first_reading(c, PinyinConverter::Style::Normal) != nullptr;
        QVERIFY2(with_reading > 20000, qPrintable(QString::number(with_reading)));
    }

    // The Chinese conversions of the "转换" page.
    void chinese_conversions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *type, const char *stem, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(type) << QString::fromUtf8(stem) << QString::fromUtf8(expected);
        };
        // 髮 and 發 are different traditional characters that both become 发.
        row("t2s by phrases", "t2s", "頭髮與發展", "头发与发展");
        // 乾 is often simplified to 干, but not in this name, so the phrase has to win over the
        // single character.
        row("t2s keeps a name", "t2s", "乾隆皇帝", "乾隆皇帝");
        row("t2s leaves the rest", "t2s", "S01E02 - 權力遊戲.1080p", "S01E02 - 权力游戏.1080p");
        // The reverse is ambiguous: 发 becomes 髮 in 頭髮 but 發 in 發展, and only the surrounding phrase
        // decides.
        row("s2t by phrases", "s2t", "头发和发展", "頭髮和發展");
        row("s2t of a title", "s2t", "第01集 后来的我们", "第01集 後來的我們");
        row("pinyin initials", "pinyin_initials", "中文名字abc", "zwmzabc");
        // 第, 集 and 完 give d, j and w, while the digits and the full-width brackets stay as they
        // are.
        row("pinyin initials, digits and marks", "pinyin_initials", "第12集（完）", "d12j（w）");
        // The ideographic space between the words becomes an ordinary space along with the
        // letters, digits and brackets.
        row("full-width", "fullwidth", "ＡＢＣ１２３（测试）　文件", "ABC123(测试) 文件");
        row("full-width punctuation", "fullwidth", "！～＃", "!~#");
        row("half-width unchanged", "fullwidth", "abc 中文", "abc 中文");
        row("numeral after 第", "cn_numerals", "第十二集", "第12集");
        // The year has no place words and is read digit by digit; 三 and 五 are converted because 月
        // and 日 follow.
        row("a date", "cn_numerals", "二〇二四年三月五日", "2024年3月5日");
        row("a word", "cn_numerals", "一起去看海", "一起去看海");
        row("not a counter", "cn_numerals", "十分钟", "十分钟");
        // 一百 is 100, 零 only marks the empty tens place, and 二 adds 2, giving 102.
        row("by place", "cn_numerals", "第一百零二回", "第102回");
        // 二十 is 2 × 10, and a 十 with no digit before it counts as 10.
        row("tens", "cn_numerals", "第二十集 第十集", "第20集 第10集");
        row("two hundred", "cn_numerals", "两百号", "200号");
        // 一万 gives 10000 and 二千 adds 2000.
        row("ten thousands", "cn_numerals", "第一万二千期", "第12000期");
        row("digits without places", "cn_numerals", "第一二集", "第12集");
        // Two digits in front of one place word fit neither reading, so the run is left alone.
        row("no number", "cn_numerals", "第二三十集", "第二三十集");
        row("season and episode", "cn_numerals", "第三季第五话", "第3季第5话");
        row("twenty and a digit", "cn_numerals", "第廿四集", "第24集");
        row("thirty alone", "cn_numerals", "第卅集", "第30集");
        // 卌 is 40 and 一 adds 1; the counter 回 is enough without a leading 第.
        row("forty before a counter", "cn_numerals", "卌一回", "41回");
        row("a hundred and twenty", "cn_numerals", "第一百廿集", "第120集");
        row("twenty twice is no number", "cn_numerals", "第廿廿集", "第廿廿集");
        // Converting only the 二 would give 第2拾集, a mixture of both, so one unknown numeral stops
        // the whole run.
        row("an unknown numeral keeps the run whole", "cn_numerals", "第二拾集", "第二拾集");
        row("financial numerals stay", "cn_numerals", "第壹拾贰集", "第壹拾贰集");
    }
    void chinese_conversions()
    {
        QFETCH(QString, type);
        QFETCH(QString, stem);
        QFETCH(QString, expected);
        ConsoleCapture console;
        QCOMPARE(convert(stem, type), expected);
    }

    // A name that is not valid Unicode keeps its unpaired surrogates; the text around them is converted.
    void unpaired_surrogates_kept()
    {
        // Passing the whole stem through UTF-8 would lose the unpaired unit, since UTF-8 cannot
        // represent it. The text on either side must still be converted.
        const QString stem = QStringLiteral("頭髮") + QChar(0xDCFF) + QStringLiteral("發展");
        ConsoleCapture console;
        QCOMPARE(convert(stem, "t2s"), QStringLiteral("头发") + QChar(0xDCFF) + QStringLiteral("发展"));
    }

    // Dictionaries that cannot be opened: every stem stays, the fault names the file and why, and
    // the console and the run log say it once, not once a name; the next preview tries again.
    void missing_dictionary()
    {
        QTemporaryDir empty;
        // The folder exists but is empty, so opening t2s.json in it fails.
        chinese_conversion::testing::set_dictionary_folder(empty.path());
        ConsoleCapture console;
        LogCapture log;
        QString fault;
        QCOMPARE(chinese_conversion::traditional_to_simplified(QStringLiteral("頭髮"), &fault), QStringLiteral("頭髮"));
        // In Chinese; OpenCC's own English only in the run log.
        QCOMPARE(
            fault,
            QStringLiteral("繁简转换词典无法使用：%1（找不到或无法读取配置文件）").arg(empty.path() + "/t2s.json"));
        // This second conversion goes through the rename rule and adds its type line, but no
        // second fault: the failure is remembered.
        QCOMPARE(convert(QStringLiteral("發展"), "t2s"), QStringLiteral("發展"));
        QCOMPARE(console.lines, (QStringList{fault, "convert_type=t2s"}));
        QCOMPARE(log.messages("ERROR").size(), 1);
        QVERIFY2(log.messages("ERROR")[0].startsWith(fault + QStringLiteral("（OpenCC：")),
                 qPrintable(log.messages("ERROR")[0]));
        // Forgets the remembered failure. The next call tries the dictionary again, fails again,
        // and brings the logged errors from 1 to 2.
        chinese_conversion::retry_failed_dictionaries();
        QCOMPARE(chinese_conversion::traditional_to_simplified(QStringLiteral("頭髮")), QStringLiteral("頭髮"));
        QCOMPARE(log.messages("ERROR").size(), 2);
        // Undoes the folder change so that later tests find the dictionaries. The check below
        // shows that setting the folder is enough, with no further retry call.
        chinese_conversion::testing::set_dictionary_folder(QString());
        QCOMPARE(chinese_conversion::traditional_to_simplified(QStringLiteral("頭髮")), QStringLiteral("头发"));
    }

    // A type the rule does not know returns the stem unchanged and reports no error, but its
    // console line is still printed.
    void unknown_type_unchanged()
    {
        ConsoleCapture console;
        QCOMPARE(convert("Abc", "other"), QStringLiteral("Abc"));
        QCOMPARE(console.lines, QStringList{"convert_type=other"});
    }
};

// Runs the tests with a core application and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestConvert)
#include "test_convert.moc"
