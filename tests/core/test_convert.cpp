// Case conversion and Chinese to pinyin.
#include "pinyin_converter.h"
#include "rename_rules.h"
#include "resource_paths.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QString convert(const QString &stem, const QString &type)
{
    return generate_new_name(stem, QStringLiteral("Convert"), ConvertParams{type});
}

} // namespace

class TestConvert : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { PinyinConverter::set_shared_table_path(resource_path("data/pinyin_readings.txt")); }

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
        QTest::newRow("chinese uncased") << "中文abc"
                                         << "中文abc"
                                         << "中文ABC"
                                         << "中文Abc";
        QTest::newRow("accents") << "ÉCOLE élève"
                                 << "école élève"
                                 << "ÉCOLE ÉLÈVE"
                                 << "École Élève";
        QTest::newRow("sharp s") << "straße"
                                 << "straße"
                                 << "STRASSE"
                                 << "Straße";
        QTest::newRow("final sigma") << "ΟΔΟΣ"
                                     << "οδος"
                                     << "ΟΔΟΣ"
                                     << "Οδος";
        QTest::newRow("sigma inside word") << "ΣΑΣ ΣΑ"
                                           << "σας σα"
                                           << "ΣΑΣ ΣΑ"
                                           << "Σας Σα";
        QTest::newRow("title digraph") << QStringLiteral("\u01C6a") << QStringLiteral("\u01C6a")
                                       << QStringLiteral("\u01C4A") << QStringLiteral("\u01C5a");
        QTest::newRow("sharp s title") << "ßx"
                                       << "ßx"
                                       << "SSX"
                                       << "Ssx";
        QTest::newRow("dotted capital I") << QStringLiteral("\u0130") << QStringLiteral("i\u0307")
                                          << QStringLiteral("\u0130") << QStringLiteral("\u0130");
        QTest::newRow("emoji kept") << "😀ab"
                                    << "😀ab"
                                    << "😀AB"
                                    << "😀Ab";
        // A name that is not valid Unicode keeps its unpaired surrogates where nothing maps them.
        const QString lone_low(QChar(0xDCFF)), lone_high(QChar(0xD800));
        QTest::newRow("unpaired low surrogate") << "ab" + lone_low + "cd"
                                                << "ab" + lone_low + "cd"
                                                << "AB" + lone_low + "CD"
                                                << "Ab" + lone_low + "Cd";
        QTest::newRow("unpaired high surrogate first")
            << lone_high + "x" << lone_high + "x" << lone_high + "X" << lone_high + "X";
        QTest::newRow("unpaired surrogates only")
            << lone_low + lone_high << lone_low + lone_high << lone_low + lone_high << lone_low + lone_high;
        // U+FEFF is part of a name, never a byte-order mark to drop.
        QTest::newRow("U+FEFF inside") << QStringLiteral("a\uFEFFb") << QStringLiteral("a\uFEFFb")
                                       << QStringLiteral("A\uFEFFB") << QStringLiteral("A\uFEFFB");
        QTest::newRow("U+FEFF first") << QStringLiteral("\uFEFFabc") << QStringLiteral("\uFEFFabc")
                                      << QStringLiteral("\uFEFFABC") << QStringLiteral("\uFEFFAbc");
        QTest::newRow("deseret beyond BMP")
            << QStringLiteral("𐐀𐐀") << QStringLiteral("𐐨𐐨") << QStringLiteral("𐐀𐐀") << QStringLiteral("𐐀𐐨");
    }
    void letter_case()
    {
        QFETCH(QString, stem);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, initial);
        ConsoleCapture console;
        QCOMPARE(convert(stem, "lower"), lower);
        QCOMPARE(convert(stem, "upper"), upper);
        QCOMPARE(convert(stem, "initial"), initial);
        QCOMPARE(console.lines, (QStringList{"convert_type=lower", "convert_type=upper", "convert_type=initial"}));
    }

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
        QTest::newRow("ideographic zero kept") << "〇三"
                                               << "〇san"
                                               << "〇San";
        QTest::newRow("u with diaeresis as v") << "绿女"
                                               << "lvnv"
                                               << "LvNv";
        QTest::newRow("beyond BMP kept") << QStringLiteral("张𠀀三😀") << QStringLiteral("zhang𠀀san😀")
                                         << QStringLiteral("Zhang𠀀San😀");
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

    void character_without_reading_is_dropped()
    {
        QTemporaryDir dir;
        QFile table(dir.filePath("small.txt"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("# small table\n5F20 zhang\n4E09 san\n");
        table.close();
        PinyinConverter::set_shared_table_path(table.fileName());
        ConsoleCapture console;
        QCOMPARE(convert("张照三", "ch_to_En"), QStringLiteral("zhangsan"));
    }

    void missing_table_leaves_stems()
    {
        PinyinConverter::set_shared_table_path("/nonexistent/pinyin_readings.txt");
        ConsoleCapture console;
        LogCapture log;
        const QString line = PinyinConverter::name() + QStringLiteral(" 库未安装，无法进行中文转拼音");
        QCOMPARE(convert("张三", "ch_to_En"), QStringLiteral("张三"));
        QCOMPARE(convert("照片", "ch_to_En_Fi"), QStringLiteral("照片"));
        QCOMPARE(console.lines, (QStringList{"convert_type=ch_to_En", line, "convert_type=ch_to_En_Fi", line}));
        QCOMPARE(log.messages("ERROR"), (QStringList{line, line}));
        QVERIFY(!PinyinConverter::shared().is_loaded());
    }

    void table_coverage()
    {
        PinyinConverter converter(resource_path("data/pinyin_readings.txt"));
        QVERIFY(converter.load());
        int with_reading = 0;
        for (char32_t c = PinyinConverter::first; c <= PinyinConverter::last; ++c)
            with_reading += converter.first_reading(c, PinyinConverter::Style::Normal) != nullptr;
        QVERIFY2(with_reading > 20000, qPrintable(QString::number(with_reading)));
    }

    void unknown_type_unchanged()
    {
        ConsoleCapture console;
        QCOMPARE(convert("Abc", "other"), QStringLiteral("Abc"));
        QCOMPARE(console.lines, QStringList{"convert_type=other"});
    }
};

QTEST_GUILESS_MAIN(TestConvert)
#include "test_convert.moc"
