#include "chinese_conversion.h"

#include "file_system.h"
#include "pinyin_converter.h"
#include "resource_paths.h"
#include "run_log.h"

#include <QFileInfo>

#include <opencc.h>
#include <opencc/Exception.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace chinese_conversion {

namespace {

QString dictionary_folder; // set by the tests; empty: the usual places

// The configuration's file, where it is found first: the program's data folder (a Windows
// program, or a build tree, carries its own), else OpenCC's own folder.
QString configuration_path(const QString &name)
{
    QStringList candidates;
    if (!dictionary_folder.isEmpty()) {
        candidates.append(dictionary_folder + u'/' + name);
    } else {
        candidates.append(resource_path(QStringLiteral("data/opencc/") + name));
#if !defined(Q_OS_WIN)
        candidates.append(QStringLiteral("/usr/share/opencc/") + name);
#endif
    }
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidates.front();
}

// OpenCC opens its files by narrow names: the bytes of the name on POSIX systems, and on Windows
// the process's ANSI code page, which the program's manifest makes UTF-8 (older Windows: the
// user's code page, which holds the characters of a Chinese user's folders). None when the path
// has characters that the narrow form cannot hold.
std::optional<std::string> narrow_path(const QString &path)
{
#if defined(Q_OS_WIN)
    const QByteArray bytes = path.toLocal8Bit();
    if (QString::fromLocal8Bit(bytes) != path)
        return std::nullopt;
    return bytes.toStdString();
#else
    const std::optional<QByteArray> bytes = file_system::encode_name(path);
    return bytes ? std::optional<std::string>(bytes->toStdString()) : std::nullopt;
#endif
}

// One of OpenCC's configurations, loaded at the first use. A failure is said once, on the console
// and at ERROR in the run log, and kept until retry_failed_dictionaries().
class Dictionary {
public:
    explicit Dictionary(QString configuration) : configuration_(std::move(configuration)) {}

    // The converter, or none with `fault` set.
    const opencc::SimpleConverter *get(QString *fault)
    {
        if (!converter_ && failure_.isEmpty())
            load();
        if (!failure_.isEmpty() && fault)
            *fault = failure_;
        return converter_.get();
    }
    void retry() { failure_.clear(); }
    void forget()
    {
        converter_.reset();
        failure_.clear();
    }

private:
    void load()
    {
        const QString path = configuration_path(configuration_);
        const std::optional<std::string> narrow = narrow_path(path);
        QString why;
        QString library_words; // OpenCC's own English, for the run log only
        if (!narrow) {
            why = QStringLiteral("路径含有当前代码页无法表示的字符");
        } else {
            try {
                converter_ = std::make_unique<opencc::SimpleConverter>(*narrow);
                return;
            } catch (const opencc::Exception &e) {
                library_words = QString::fromUtf8(e.what());
            } catch (const std::exception &e) {
                library_words = QString::fromUtf8(e.what());
            } catch (...) {
            }
            why = QFileInfo(path).isReadable() ? QStringLiteral("配置文件或它的词典无法载入")
                                               : QStringLiteral("找不到或无法读取配置文件");
        }
        failure_ = QStringLiteral("繁简转换词典无法使用：%1（%2）").arg(file_system::displayable(path), why);
        log_print(failure_);
        qCCritical(rename_log).noquote() << failure_ + (library_words.isEmpty()
                                                            ? QString()
                                                            : QStringLiteral("（OpenCC：%1）").arg(library_words));
    }

    QString configuration_;
    std::unique_ptr<opencc::SimpleConverter> converter_;
    QString failure_;
};

Dictionary &to_simplified()
{
    static Dictionary dictionary(QStringLiteral("t2s.json"));
    return dictionary;
}

Dictionary &to_traditional()
{
    static Dictionary dictionary(QStringLiteral("s2t.json"));
    return dictionary;
}

// `convert` over the valid text between unpaired surrogates, which stay as they are.
QString convert_valid_runs(const QString &text, const std::function<QString(const QString &)> &convert)
{
    QString out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const bool lone = i < n && text[i].isSurrogate() &&
                          !(text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) &&
                          !(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate());
        if (i < n && !lone)
            continue;
        if (i > start)
            out += convert(text.mid(start, i - start));
        if (i < n)
            out += text[i];
        start = i + 1;
    }
    return out;
}

// Every entry of OpenCC's dictionaries holds a CJK character (U+3400 or above in OpenCC 1.1's;
// U+2E80 begins the CJK blocks): a name without one is its own conversion, found by a scan
// instead of a round trip through UTF-8 and the dictionaries.
bool has_cjk(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

QString convert_with(Dictionary &dictionary, const QString &text, QString *fault)
{
    const opencc::SimpleConverter *converter = dictionary.get(fault);
    if (!converter || !has_cjk(text))
        return text;
    return convert_valid_runs(text, [converter](const QString &run) {
        return QString::fromStdString(converter->Convert(run.toStdString()));
    });
}

} // namespace

QString traditional_to_simplified(const QString &text, QString *fault)
{
    return convert_with(to_simplified(), text, fault);
}

QString simplified_to_traditional(const QString &text, QString *fault)
{
    return convert_with(to_traditional(), text, fault);
}

QString pinyin_initials(const QString &text, QString *fault)
{
    const PinyinConverter *converter = PinyinConverter::loaded_shared(fault);
    if (!converter)
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QString *reading = converter->first_reading(c.unicode(), PinyinConverter::Style::Normal);
        out += reading && !reading->isEmpty() ? reading->front().toLower() : c;
    }
    return out;
}

QString fullwidth_to_halfwidth(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return out;
}

void retry_failed_dictionaries()
{
    to_simplified().retry();
    to_traditional().retry();
}

namespace testing {
void set_dictionary_folder(const QString &folder)
{
    dictionary_folder = folder;
    to_simplified().forget();
    to_traditional().forget();
}
} // namespace testing

} // namespace chinese_conversion
