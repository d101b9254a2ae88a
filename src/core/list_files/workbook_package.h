// A workbook's package: the zip archive (from bytes already read, never from a name) and its parts
// as the Open Packaging Conventions name them: compared without letter case, found through
// relationships, each read into Qt's QXmlStreamReader a piece at a time. Every part read counts
// towards one cap on the bytes the workbook expands to, checked against the archive's own sizes
// before anything is inflated and again as it inflates; a part with a document type declaration
// (the only way XML has to declare entities, which no spreadsheet writes) is refused at once.
#pragma once

#include "list_import.h"

#include <QHash>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct zip;

namespace list_files {

// A workbook's failure, said of the workbook (import_file names the file before it).
struct Fault {
    ImportFailure::Kind kind;
    QString chinese;
};
Fault damaged(const QString &why);

struct Relationship {
    QString id;
    QString type;   // its last segment: "worksheet", "chartsheet", "officeDocument", "styles", …
    QString target; // the part it names, from the package's root, without a leading slash
};

class Package {
public:
    // The archive of `bytes` (kept alive by the caller), or why it is none.
    static std::variant<std::unique_ptr<Package>, Fault> open(const QByteArray &bytes);
    ~Package();

    bool has(const QString &part) const { return index_.contains(part.toLower()); }
    // Feeds the part to `reader` a piece at a time, calling `step` after each piece to read what
    // it can (false: stop, the reader's error or a caller's reason); a fault, or none once read.
    std::optional<Fault> read_part(const QString &part, QXmlStreamReader &reader, const std::function<bool()> &step);
    // A fault when the parts say they expand past the cap together (a part not in the archive
    // counts nothing): checked before a byte of them is inflated.
    std::optional<Fault> expands_past(const std::vector<QString> &parts) const;
    // The relationships of `part` ("" for the package's own), from its .rels part; none where it has none.
    std::variant<std::vector<Relationship>, Fault> relationships_of(const QString &part);

private:
    explicit Package(zip *archive);
    struct Entry {
        qint64 index;
        qint64 size;
        bool encrypted;
    };
    std::unique_ptr<zip, void (*)(zip *)> archive_;
    QHash<QString, Entry> index_; // by lower-case name
    qint64 expanded_ = 0;
};

// Reads tokens while the reader has them, calling `token` for each (while it answers true);
// false on a fault of the XML, at a document type declaration (`refused` set), or where `token`
// stopped.
template <class Token>
bool read_tokens(QXmlStreamReader &reader, bool &refused, Token &&token)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::DTD) {
            refused = true;
            return false;
        }
        if (reader.hasError())
            return reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
        if (!token())
            return false;
    }
    return true;
}

// What the reading stopped for: a document type declaration, the part's XML, or else `otherwise`.
Fault stopped(const QString &part, const QXmlStreamReader &reader, bool refused, const Fault &otherwise);

} // namespace list_files
