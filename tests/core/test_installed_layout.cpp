// Run from an installed program's folder: the data files resolve to where the installation put
// them (<prefix>/share/batch-rename beside bin/ on Linux, the program's own folder on Windows),
// and on Windows Qt's catalogue and plugins lie where the program looks for them, and the style
// Qt chose for the window is Qt 6.8's modern Windows style ("windows11" on Windows 11,
// "windowsvista" before it, both from styles/qmodernwindowsstyle.dll).
#include "chinese_conversion.h"
#include "pinyin_converter.h"
#include "resource_paths.h"

#include <QCoreApplication>
#include <QDir>
#if defined(Q_OS_WIN)
#include <QApplication>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#endif
#include <QFileInfo>
#include <QTranslator>
#include <cstdio>

int main(int argc, char *argv[])
{
#if defined(Q_OS_WIN)
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    const QString app_dir = QCoreApplication::applicationDirPath();
#if defined(Q_OS_WIN)
    const QString expected = app_dir;
#else
    const QString expected = QDir::cleanPath(app_dir + "/../share/batch-rename");
#endif
    int passed = 0, failed = 0;
    const auto check = [&](bool ok, const char *what) {
        std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what);
        (ok ? passed : failed) += 1;
    };
    check(resource_base_dir() == expected, "the data folder is where the installation put it");
    check(QFileInfo(resource_path("images/qq.png")).isFile(), "images/qq.png found");
    check(QFileInfo(resource_path("images/wx.png")).isFile(), "images/wx.png found");
    check(PinyinConverter::shared().load(), "the pinyin table loads");
    check(chinese_to_pinyin(QStringLiteral("张三")) == QStringLiteral("zhangsan"), "张三 gives zhangsan");
    QString fault;
    check(chinese_conversion::traditional_to_simplified(QStringLiteral("頭髮與發展"), &fault) ==
              QStringLiteral("头发与发展"),
          "頭髮與發展 gives 头发与发展 (OpenCC's t2s.json)");
    check(chinese_conversion::simplified_to_traditional(QStringLiteral("头发和发展"), &fault) ==
              QStringLiteral("頭髮和發展"),
          "头发和发展 gives 頭髮和發展 (OpenCC's s2t.json)");
    if (!fault.isEmpty())
        std::printf("%s\n", fault.toUtf8().constData());
#if defined(Q_OS_WIN)
    QTranslator catalogue;
    check(catalogue.load(QStringLiteral("qtbase_zh_CN"), app_dir + "/translations"), "Qt's Chinese catalogue loads");
    check(QFileInfo(app_dir + "/platforms/qwindows.dll").isFile(), "the platform plugin lies in platforms/");
    check(QFileInfo(app_dir + "/styles/qmodernwindowsstyle.dll").isFile(), "the style plugin lies in styles/");
    check(QLibraryInfo::version() >= QVersionNumber(6, 8), "the program runs on Qt 6.8 or later");
    const QString style = QApplication::style()->name();
    std::printf("style in use: %s (Qt %s)\n", qPrintable(style), qVersion());
    check(QStyleFactory::keys().contains(QStringLiteral("windows11"), Qt::CaseInsensitive),
          "Qt 6.8's modern Windows style plugin loads (it offers windows11)");
    check(style == QStringLiteral("windows11") || style == QStringLiteral("windowsvista"),
          "the window's style is the modern plugin's windows11 or windowsvista");
#endif
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
