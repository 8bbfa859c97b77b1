/*
 * Finds the main document part of a .docx package and the parts it refers to by reading the
 * package's relationship parts. The root relationships, read with an empty source part, name the
 * main part. That part's own relationships are then resolved into entry indices keyed by
 * relationship id. Part names are matched against the package's entry names, exactly first and
 * then without case.
 */
#include "docxstories.h"

#include "docxpackage.h"
#include "joberror.h"

#include <QDir>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

namespace Word {

namespace {

// Relationship elements count only in this namespace; elements of the same name in another
// namespace are skipped.
const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
// The main document's relationship, in the transitional and the strict vocabulary.
const QStringList kOfficeDocument = {
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"),
    QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument")};

// The error carries no path; ReplaceInDocx rethrows it as Damaged naming the source.
JobError notWord(const QString &detail)
{
    return JobError(JobError::Kind::Damaged, JobError::Subject::WordDocument, {}, detail);
}

// The entry index of a part name; part names are compared without case, as packages do.
int entryOf(const QStringList &names, const QString &part)
{
    // An exact match is preferred; otherwise the first entry that differs only in case is used. -1
    // means the part is not in the package.
    const qsizetype exact = names.indexOf(part);
    if (exact >= 0)
        return static_cast<int>(exact);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(part, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The part a relationship of `source` ("" for the package's root) points to, as an entry name.
QString targetPart(const QString &source, const QString &target)
{
    // Targets are URIs, so "media/image%201.png" becomes "media/image 1.png".
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    // An absolute target is taken from the package root: "/word/document.xml" becomes
    // "word/document.xml".
    if (decoded.startsWith(u'/'))
        return QDir::cleanPath(decoded.mid(1));
    // A relative target resolves against the source's folder: for "word/document.xml",
    // "../customXml/item1.xml" gives "customXml/item1.xml". For the root, slash is -1 and the
    // target is used as it stands.
    const qsizetype slash = source.lastIndexOf(u'/');
    return QDir::cleanPath(source.left(slash + 1) + decoded);
}

// The relationships part of a part: "word/document.xml" → "word/_rels/document.xml.rels".
QString relationshipsOf(const QString &part)
{
    // For the root "" this gives "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relationship
{
    QString type;
    QString part;
};

// The internal relationships of a part by id; none when it has no relationships part.
QHash<QString, Relationship> relationships(const DocxPackage &package, const QString &part)
{
    QHash<QString, Relationship> result;
    const int index = entryOf(package.entryNames(), relationshipsOf(part));
    if (index < 0)
        return result;
    QXmlStreamReader reader(package.readEntry(index));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Relationship")
            || reader.namespaceUri() != kRelationships)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // External targets point outside the package, so there is no entry to resolve.
        if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        // When an Id repeats, the later relationship replaces the earlier one.
        result.insert(attributes.value(QLatin1String("Id")).toString(),
                      {attributes.value(QLatin1String("Type")).toString(),
                       targetPart(part, attributes.value(QLatin1String("Target")).toString())});
    }
    // Malformed relationship XML is reported as a damaged document, naming the relationships part.
    if (reader.hasError())
        throw notWord(QStringLiteral("%1: %2").arg(relationshipsOf(part), reader.errorString()));
    return result;
}

} // namespace

DocumentPart FindDocumentPart(const DocxPackage &package)
{
    const QStringList names = package.entryNames();
    QString documentPart;
    // If several relationships are of the main document type, the last one read is used.
    for (const Relationship &relationship : relationships(package, QString())) {
        if (kOfficeDocument.contains(relationship.type))
            documentPart = relationship.part;
    }
    DocumentPart document;
    // An empty name and a name with no matching entry both end as -1.
    document.index = documentPart.isEmpty() ? -1 : entryOf(names, documentPart);
    if (document.index < 0)
        throw notWord(QStringLiteral("the package has no main document part"));
    const QHash<QString, Relationship> targets = relationships(package, names.at(document.index));
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        // Relationships whose part is not in the package are left out of targets, so callers can
        // look an id up with a default of -1.
        const int index = entryOf(names, it->part);
        if (index >= 0)
            document.targets.insert(it.key(), index);
    }
    return document;
}

} // namespace Word
