// Run from an installed prefix's bin/ folder: the data files resolve to <prefix>/share/batch-rename.
#include "pinyin_converter.h"
#include "resource_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString expected = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/batch-rename");
    int failures = 0;
    const auto check = [&](bool ok, const char *what) {
        std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what);
        failures += ok ? 0 : 1;
    };
    check(resource_base_dir() == expected, "the data folder is <prefix>/share/batch-rename");
    check(QFileInfo(resource_path("images/qq.png")).isFile(), "images/qq.png found");
    check(QFileInfo(resource_path("images/wx.png")).isFile(), "images/wx.png found");
    check(PinyinConverter::shared().load(), "the pinyin table loads");
    check(chinese_to_pinyin(QStringLiteral("张三")) == QStringLiteral("zhangsan"), "张三 gives zhangsan");
    std::printf("%d passed, %d failed\n", 5 - failures, failures);
    return failures == 0 ? 0 : 1;
}
