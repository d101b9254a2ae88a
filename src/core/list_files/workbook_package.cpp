/*
 * Opens a zip archive held in memory, indexes its entries by lower-case name, and feeds parts
 * piece by piece to an XML reader. Opening builds the index once; lookups, the size check and the
 * reading all go through it, so they agree on which entry a name means. Each Package keeps a
 * running count of the bytes it has inflated, and that count limits what it may still read.
 * Relationship parts are read through the same path as other parts, so they count too. A callback
 * that stops a reading gets no fault back, so its caller keeps a flag and asks for the reason
 * afterwards.
 */
#include "workbook_package.h"

#include <zip.h>

namespace list_files {

namespace {

using Kind = ImportFailure::Kind;

// Lets a unique_ptr hold the open entry, so that every early return in read_part closes it.
struct FileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// Both size checks give this answer. The size in the text is written out, not taken from
// max_expanded_bytes, so the two must be changed together.
Fault expands() { return {Kind::Expands, QStringLiteral("工作簿解压后超过 256 MiB，不像是一份名单，未导入。")}; }

// A relationship's target from the folder of the part that holds it ("../" steps up, "/" is the
// package's root).
QString resolved(const QString &source_part, const QString &target)
{
    // From "xl/workbook.xml", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml",
    // "../docProps/app.xml" gives "docProps/app.xml", and "/xl/styles.xml" gives "xl/styles.xml".
    QStringList parts;
    if (!target.startsWith(u'/'))
        parts = source_part.section(u'/', 0, -2, QString::SectionSkipEmpty).split(u'/', Qt::SkipEmptyParts);
    for (const QString &segment : target.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            // A step above the root is dropped, so the result never begins with "..".
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (segment != u".") {
            parts.append(segment);
        }
    }
    return parts.join(u'/');
}

} // namespace

Fault damaged(const QString &why) { return {Kind::Damaged, QStringLiteral("工作簿已损坏（%1）。").arg(why)}; }

// Takes ownership of the archive. zip_discard closes it without writing anything back.
Package::Package(zip *archive) : archive_(archive, [](zip *a) { zip_discard(a); })
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            continue;
        const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        // Clamping to 2^62 keeps a huge stated size positive once it is signed, so that it fails
        // the cap; -1 marks a size the archive does not state, which both size checks refuse.
        const qint64 size = (stat.valid & ZIP_STAT_SIZE) ? qint64(std::min<zip_uint64_t>(stat.size, 1ull << 62)) : -1;
        // Of names that differ only in case, the last entry replaces the earlier ones.
        index_.insert(QString::fromUtf8(stat.name).toLower(), Entry{i, size, encrypted});
    }
}

Package::~Package() = default;

std::variant<std::unique_ptr<Package>, Fault> Package::open(const QByteArray &bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // The code is copied out because zip_error_fini ends the use of the error object.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (archive)
        return std::unique_ptr<Package>(new Package(archive));
    // An opened archive owns its source and frees it; after a failed open the source is still ours
    // to free.
    if (source)
        zip_source_free(source);
    // An archive cut short or changed has lost its directory, and libzip calls it no zip; its
    // first part's header still says what it was.
    if (code == ZIP_ER_NOZIP && !bytes.startsWith("PK\x03\x04"))
        return Fault{Kind::NotItsFormat, QStringLiteral("它不是 .xlsx 工作簿（不是 zip 压缩包）。")};
    return Fault{Kind::Damaged, QStringLiteral("工作簿已损坏（压缩包无法打开）。")};
}

std::optional<Fault> Package::read_part(const QString &part, QXmlStreamReader &reader,
                                        const std::function<bool()> &step)
{
    const auto found = index_.constFind(part.toLower());
    // A missing part is a fault here, so callers for whom it is optional ask has() first.
    if (found == index_.cend())
        return damaged(QStringLiteral("缺少 %1").arg(part));
    const Entry entry = *found;
    if (entry.encrypted)
        return Fault{Kind::Encrypted, QStringLiteral("工作簿设有密码。请在表格程序中取消密码后再导入。")};
    // What the archive says the part expands to is checked before a byte is inflated, and what
    // it does expand to may not pass what it said.
    if (entry.size < 0 || entry.size > max_expanded_bytes - expanded_)
        return expands();
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), zip_uint64_t(entry.index), 0));
    if (!file)
        return damaged(QStringLiteral("无法打开 %1").arg(part));
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 read = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), piece.data(), zip_uint64_t(piece.size()));
        if (n < 0)
            return damaged(QStringLiteral("%1 无法解压").arg(part));
        if (n == 0)
            break;
        // Counted as it inflates, not from the stated size, so a reading stopped early costs only
        // what was really inflated.
        read += n;
        expanded_ += n;
        // Checked before the piece reaches the parser, so bytes past the stated size are never
        // parsed.
        if (read > entry.size)
            return damaged(QStringLiteral("%1 比记录的大小更大").arg(part));
        // A piece may end in the middle of a tag. The reader then reports a premature end, which
        // read_tokens takes as a pause, and the next addData lets it go on.
        reader.addData(piece.left(qsizetype(n)));
        if (!step())
            return std::nullopt; // the caller says why
    }
    // Runs the step at least once even for a part with no bytes. Its answer is not looked at here;
    // callers record it in a flag of their own.
    step();
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return damaged(QStringLiteral("%1 不是有效的 XML").arg(part));
    return std::nullopt;
}

std::optional<Fault> Package::expands_past(const std::vector<QString> &parts) const
{
    // Starts from what this Package has already inflated, and changes nothing: read_part counts
    // the bytes when it reads them. As each Package counts only its own reading, this sum is what
    // covers parts that are later read through separate ones.
    qint64 total = expanded_;
    for (const QString &part : parts) {
        const auto found = index_.constFind(part.toLower());
        if (part.isEmpty() || found == index_.cend())
            continue;
        // With a cap of 256 MiB and 100 already counted, a part of 200 is refused because only 156
        // are left.
        if (found->size < 0 || found->size > max_expanded_bytes - total)
            return expands();
        total += found->size;
    }
    return std::nullopt;
}

std::variant<std::vector<Relationship>, Fault> Package::relationships_of(const QString &part)
{
    // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels", and the empty name to
    // "_rels/.rels".
    const QString folder = part.section(u'/', 0, -2);
    const QString rels = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                         part.section(u'/', -1) + QStringLiteral(".rels");
    std::vector<Relationship> found;
    if (!has(rels))
        return found;
    QXmlStreamReader xml;
    bool refused = false;
    bool ok = true;
    const std::optional<Fault> fault = read_part(rels, xml, [&] {
        // The result is kept in ok because read_part returns no fault when the step stops it.
        return ok = read_tokens(xml, refused, [&] {
                   if (!xml.isStartElement() || xml.name() != u"Relationship")
                       return true;
                   const QXmlStreamAttributes a = xml.attributes();
                   // An external target is an address outside the archive and would be misread as
                   // a part name.
                   if (a.value(QLatin1String("TargetMode")) != u"External")
                       found.push_back({a.value(QLatin1String("Id")).toString(),
                                        a.value(QLatin1String("Type")).toString().section(u'/', -1),
                                        resolved(part, a.value(QLatin1String("Target")).toString())});
                   return true;
               });
    });
    if (fault)
        return *fault;
    if (!ok)
        return stopped(rels, xml, refused, damaged(rels));
    return found;
}

Fault stopped(const QString &part, const QXmlStreamReader &reader, bool refused, const Fault &otherwise)
{
    // Asked first because a refused DTD is a valid token and leaves no error in the reader.
    if (refused)
        return {Kind::Unsafe, QStringLiteral("%1 含有文档类型声明（DTD），表格程序保存的工作簿不会有它，"
                                             "为安全起见未导入。")
                                  .arg(part)};
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return damaged(QStringLiteral("%1 不是有效的 XML").arg(part));
    return otherwise;
}

} // namespace list_files
