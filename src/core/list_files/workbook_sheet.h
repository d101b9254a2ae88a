// The cells of a workbook's sheet and the texts of its strings, as the sheet shows them: a string
// item's runs (without its phonetic guide, its white space as xml:space says, Excel's _xHHHH_
// escapes decoded), a cell's number through its style's number format, a formula's saved result.
// The sheet's shared strings are named by index while it is read, and filled in afterwards, so
// that the shared strings' part may be read at the same time.
#pragma once

#include "number_format.h"
#include "workbook_package.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <vector>

namespace list_files {

// Excel's _xHHHH_ escapes decoded.
QString unescaped(QString text);
// XML's white space around a text whose element does not ask to keep it (xml:space="preserve").
QString spaced(const QString &text, bool preserve);

// What a workbook holds too much of: text (a shared string named by a million cells included).
Fault too_much_text();

// The text of a string item (<si>, <is>): its <t> elements, directly or in rich-text runs,
// without a phonetic guide (<rPh>), which a cell does not show.
class StringItem {
public:
    void start(const QXmlStreamReader &xml)
    {
        if (xml.name() == u"rPh")
            ++phonetic_;
        else if (xml.name() == u"t" && phonetic_ == 0) {
            in_text_ = true;
            preserve_ = xml.attributes().value(QLatin1String("xml:space")) == u"preserve";
            run_.clear();
        }
    }
    void characters(const QXmlStreamReader &xml)
    {
        if (in_text_)
            run_ += xml.text();
    }
    void end(const QXmlStreamReader &xml)
    {
        if (xml.name() == u"rPh")
            --phonetic_;
        else if (xml.name() == u"t" && in_text_) {
            in_text_ = false;
            text_ += spaced(run_, preserve_);
        }
    }
    QString take()
    {
        QString text = unescaped(text_);
        text_.clear();
        return text;
    }

private:
    QString text_, run_;
    int phonetic_ = 0;
    bool in_text_ = false;
    bool preserve_ = false;
};

struct Styles {
    QHash<int, QString> custom;   // numFmtId -> formatCode
    std::vector<int> cell_format; // cellXfs' xf, by index -> numFmtId

    QString code_of(int style) const;
};

// The number formats of the sheet's styles, each read at its first cell.
class Formats {
public:
    explicit Formats(const Styles &styles) : styles_(styles) {}
    const NumberFormat &of(int style);

private:
    const Styles &styles_;
    std::vector<std::unique_ptr<NumberFormat>> formats_; // 0: no style
};

// The sheet's rows: its cells of the first max_columns columns, each as shown.
class SheetReader {
public:
    SheetReader(const Styles &styles, bool date1904) : formats_(styles), date1904_(date1904) {}

    // False where the reading must stop (too many rows, too much text).
    bool token(const QXmlStreamReader &xml);
    std::optional<Fault> fault() const { return fault_; }
    // The shared strings put in their cells; the rows that hold no text and no formula left out,
    // every row as long as the widest. A fault where the text grows past the budget.
    std::optional<Fault> finish(const std::vector<QString> &shared);
    std::vector<QStringList> rows() && { return std::move(rows_); }

private:
    void start(const QXmlStreamReader &xml);
    void end(const QXmlStreamReader &xml);
    void end_row();
    QString shown();

    struct Shared {
        std::size_t row;
        int column;
        qsizetype index;
    };
    Formats formats_;
    const bool date1904_;
    std::vector<QStringList> rows_;
    std::vector<bool> formula_rows_; // rows kept for a formula, with or without its saved result
    std::vector<Shared> shared_cells_;
    QStringList cells_;
    bool keep_row_ = false;
    bool formula_row_ = false;
    int column_ = -1;
    QString type_;
    int style_ = 0;
    QString value_;
    bool in_value_ = false;
    bool has_value_ = false;
    bool formula_ = false;
    StringItem item_;
    qint64 text_ = 0;
    std::optional<Fault> fault_;
};

} // namespace list_files
