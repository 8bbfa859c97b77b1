/*
 * Tests ReplaceInDocx, which edits the .docx package directly, and the ParagraphText buffer it
 * matches on. ParagraphText takes a paragraph's text as pieces, with breaks where no keyword may
 * run across. replaceAll finds keywords over piece boundaries and puts the replacement in the
 * piece where the match starts, emptying the matched text from the rest. The package tests build
 * documents with WordStylePackage, run ReplaceInDocx into a copy, and compare the copy's XML
 * entries, raw zip entries or bytes with what the source should become. Failing documents must
 * throw a JobError and leave the source and the output folder as they were.
 */
#include "docxreplace.h"
#include "joberror.h"
#include "paragraphtext.h"
#include "passwordprotected.h"
#include "wordstylepackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/file.h>
#include <unistd.h>

#include <zip.h>

// Find and replace done on the .docx package itself, without a word processor: how keywords
// are found in a paragraph, which stories are edited, that an edited part changes only inside
// the text elements that held a match, that every other entry of the package is copied as it
// was (order, compression, checksum, raw compressed bytes), and how a document fails.

using namespace WordStylePackage;
using Pairs = QList<Word::ReplacePair>;

// These types are columns of the data tables, so the test framework needs them registered as meta
// types.
Q_DECLARE_METATYPE(JobError::Kind)
Q_DECLARE_METATYPE(Pairs)
Q_DECLARE_METATYPE(DocxFixture::Entries)

namespace {

// This marker is never text: the test turns it into addBreak, and it does not appear among the
// pieces read back.
const QString kBreak = QStringLiteral("<break>");

// How libzip sees one entry of a package, with its data as stored (still compressed).
struct RawEntry
{
    QString name;
    // libzip's compression method for the entry. Stored holds the still-compressed bytes, so equal
    // stored data shows an entry was copied without being recompressed.
    int method = -1;
    quint32 crc = 0;
    QByteArray stored;

    // The defaulted comparison compares all four fields, in declaration order.
    bool operator==(const RawEntry &other) const = default;
};

// The package is opened read-only with consistency checks. A path that won't open gives an empty
// list, which the callers' size comparisons then catch.
QList<RawEntry> rawEntries(const QString &path)
{
    QList<RawEntry> result;
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return result;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        RawEntry entry{QString::fromUtf8(stat.name), stat.comp_method, stat.crc, {}};
        entry.stored.resize(static_cast<qsizetype>(stat.comp_size));
        // ZIP_FL_COMPRESSED reads the data as stored, without decompressing, which is what lets
        // raw bytes be compared between packages.
        zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_COMPRESSED);
        // A failed or short read stores a fixed marker instead of partial data.
        if (!file || zip_fread(file, entry.stored.data(), stat.comp_size) != static_cast<zip_int64_t>(stat.comp_size))
            entry.stored = "<unreadable>";
        if (file)
            zip_fclose(file);
        result.append(entry);
    }
    // zip_discard closes the archive without writing anything back.
    zip_discard(archive);
    return result;
}

// Returns the data of the first entry with that name, as DocxFixture::read gives it, or empty when
// no entry matches.
QByteArray entryData(const QString &path, const QString &name)
{
    for (const auto &[entry, data] : DocxFixture::read(path)) {
        if (entry == name)
            return data;
    }
    return {};
}

// Returns empty when the file can't be opened, for example for a copy that was never written.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Run-property fragments passed to r, so each run in a row carries a face of its own.
const QString kBold = QStringLiteral("<w:b/><w:bCs/>");
const QString kItalic = QStringLiteral("<w:i/><w:iCs/>");
const QString kUnderline = QStringLiteral("<w:u w:val=\"single\"/><w:color w:val=\"FF0000\"/>");
// Section properties with no header or footer reference, closing bodies that need none.
const QString kEnd = sectPr(QString(), QString());

} // namespace

class TestDocxReplace : public QObject
{
    Q_OBJECT

private:
    QString path(const QString &name) const { return m_root.filePath(name); }
    QTemporaryDir m_root;

private slots:
    void initTestCase();

    void paragraphText_data();
    void paragraphText();

    void editsOnlyMatchedRuns_data();
    void editsOnlyMatchedRuns();
    void everyStoryOnce();
    void otherEntriesKept();
    void noMatchCopiesTheFile();
    void lockedDocumentIsRead();
    void failures_data();
    void failures();
    void copyNotWritable();
};

void TestDocxReplace::initTestCase()
{
    QVERIFY(m_root.isValid());
}

void TestDocxReplace::paragraphText_data()
{
    // A row's pieces go in order. Expected is the pieces after all pairs, and count is the total
    // of replaceAll's results over every pair.
    QTest::addColumn<QStringList>("pieces"); // kBreak: something no keyword runs across
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("count");

    const auto pair = [](const char *find, const char *replacement) {
        return Word::ReplacePair{QString::fromUtf8(find), QString::fromUtf8(replacement)};
    };
    // The match starts in the first piece, so the whole replacement goes there. The middle piece
    // is emptied, and the third keeps only the text after the match: 区工程 becomes 工程.
    QTest::newRow("over three pieces") << QStringList{QStringLiteral("滨"), QStringLiteral("江新"), QStringLiteral("区工程")}
                                       << Pairs{pair("滨江新区", "江北新区")}
                                       << QStringList{QStringLiteral("江北新区"), QString(), QStringLiteral("工程")} << 1;
    // Text before the match stays in its piece: 甲：滨 keeps 甲： and gains the replacement.
    QTest::newRow("starts in a later piece") << QStringList{QStringLiteral("甲：滨"), QStringLiteral("江新区（盖章）")}
                                             << Pairs{pair("滨江新区", "江北新区")}
                                             << QStringList{QStringLiteral("甲：江北新区"), QStringLiteral("（盖章）")} << 1;
    // The search goes on after the inserted text, so a replacement holding its keyword is counted
    // twice, once per source match, and never matched again.
    QTest::newRow("replacement holds the keyword") << QStringList{QStringLiteral("公司与公司")} << Pairs{pair("公司", "有限公司")}
                                                   << QStringList{QStringLiteral("有限公司与有限公司")} << 2;
    // Pairs apply in turn to the text as already changed: 滨江新区 becomes 江北新区, then 江北二区, counting 1
    // + 1.
    QTest::newRow("later pair on an earlier result") << QStringList{QStringLiteral("滨江新区")}
                                                     << Pairs{pair("滨江", "江北"), pair("江北新区", "江北二区")}
                                                     << QStringList{QStringLiteral("江北二区")} << 2;
    // The break produces no piece of its own: the two sides come back as the only pieces,
    // untouched, with a count of 0.
    QTest::newRow("break stops a match") << QStringList{QStringLiteral("滨江"), kBreak, QStringLiteral("新区")}
                                         << Pairs{pair("滨江新区", "X")}
                                         << QStringList{QStringLiteral("滨江"), QStringLiteral("新区")} << 0;
    // Keywords and replacements are literal: * matches only an asterisk, so 1.5x stays, and $1 and
    // & are inserted as they are.
    QTest::newRow("literal text") << QStringList{QStringLiteral("(A) 1.5* 与 1.5x")} << Pairs{pair("1.5*", "2$1&")}
                                  << QStringList{QStringLiteral("(A) 2$1& 与 1.5x")} << 1;
    QTest::newRow("case-sensitive") << QStringList{QStringLiteral("abc ABC Abc")} << Pairs{pair("ABC", "XYZ")}
                                    << QStringList{QStringLiteral("abc XYZ Abc")} << 1;
    // An empty replacement deletes the match across both pieces, leaving 请 and 这几个字.
    QTest::newRow("deleted") << QStringList{QStringLiteral("请删除"), QStringLiteral("我这几个字")} << Pairs{pair("删除我", "")}
                             << QStringList{QStringLiteral("请"), QStringLiteral("这几个字")} << 1;
    // An empty keyword matches nothing and leaves the count at 0.
    QTest::newRow("empty keyword") << QStringList{QStringLiteral("abc")} << Pairs{pair("", "x")}
                                   << QStringList{QStringLiteral("abc")} << 0;
    // 𠀀 is one character made of two UTF-16 units. It is matched whole, twice, leaving 甲 between
    // the two replacements.
    QTest::newRow("surrogate pairs") << QStringList{QStringLiteral("𠀀甲𠀀")} << Pairs{pair("𠀀", "乙")}
                                     << QStringList{QStringLiteral("乙甲乙")} << 2;
}

void TestDocxReplace::paragraphText()
{
    QFETCH(QStringList, pieces);
    QFETCH(Pairs, pairs);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    Word::ParagraphText text;
    for (const QString &piece : std::as_const(pieces)) {
        if (piece == kBreak)
            text.addBreak();
        else
            text.addPiece(piece);
    }
    int replaced = 0;
    for (const Word::ReplacePair &pair : std::as_const(pairs))
        replaced += text.replaceAll(pair.find, pair.replacement);
    QCOMPARE(text.pieces(), expected);
    QCOMPARE(replaced, count);
}

// Expected is the copy's body. An empty string means nothing matches, ReplaceInDocx must return
// false, and the source body is compared instead. Each row checks that only the text of matched
// runs changes, while properties, wrappers and marks around them stay.
void TestDocxReplace::editsOnlyMatchedRuns_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected"); // the body of the copy; empty: the copy is the source
    const QString find = QStringLiteral("滨江新区");
    const QString replacement = QStringLiteral("江北新区");

    // Each run keeps its formatting. The italic run, whose text was all matched, stays as an empty
    // run rather than being removed.
    QTest::newRow("three runs, three formats")
        << p(r(QStringLiteral("本项目位于滨"), kBold) + r(QStringLiteral("江新"), kItalic) + r(QStringLiteral("区，工期一年"), kUnderline)) + kEnd
        << find << replacement
        << p(r(QStringLiteral("本项目位于江北新区"), kBold) + r(QString(), kItalic) + r(QStringLiteral("，工期一年"), kUnderline)) + kEnd;
    const QString hyperlink = QStringLiteral("<w:hyperlink w:anchor=\"_Toc1\" w:history=\"1\">%1</w:hyperlink>");
    // A match may run into a hyperlink. The hyperlink and its style stay, and only its text is
    // shortened.
    QTest::newRow("into a hyperlink")
        << p(r(QStringLiteral("详见滨江")) + hyperlink.arg(r(QStringLiteral("新区说明"), QStringLiteral("<w:rStyle w:val=\"a5\"/>")))) + kEnd
        << find << replacement
        << p(r(QStringLiteral("详见江北新区")) + hyperlink.arg(r(QStringLiteral("说明"), QStringLiteral("<w:rStyle w:val=\"a5\"/>")))) + kEnd;
    // The alias and tag hold the keyword as attributes. They are expected unchanged, while the
    // text inside both an inline control and a control around a paragraph is replaced.
    const QString control = QStringLiteral("<w:sdt><w:sdtPr><w:alias w:val=\"滨江新区\"/><w:tag w:val=\"滨江新区\"/><w:id w:val=\"-1\"/>"
                                           "</w:sdtPr><w:sdtContent>%1</w:sdtContent></w:sdt>");
    QTest::newRow("content controls, inline and around a paragraph")
        << p(r(QStringLiteral("项目：")) + control.arg(r(QStringLiteral("滨江新区")))) + control.arg(p(r(QStringLiteral("滨江新区工程")))) + kEnd
        << find << replacement
        << p(r(QStringLiteral("项目：")) + control.arg(r(QStringLiteral("江北新区")))) + control.arg(p(r(QStringLiteral("江北新区工程")))) + kEnd;
    // Bookmarks, proofing marks and smart tags between runs don't break a match. The runs they
    // hold that were fully matched stay, empty.
    const QString marks = QStringLiteral("<w:bookmarkStart w:id=\"0\" w:name=\"项目\"/><w:proofErr w:type=\"spellStart\"/>"
                                         "<w:smartTag w:uri=\"urn:schemas-microsoft-com:office:smarttags\" w:element=\"place\">%1</w:smartTag>"
                                         "<w:proofErr w:type=\"spellEnd\"/><w:bookmarkEnd w:id=\"0\"/>");
    QTest::newRow("bookmarks, proofing marks, smart tags")
        << p(r(QStringLiteral("滨")) + marks.arg(r(QStringLiteral("江新"))) + r(QStringLiteral("区"))) + kEnd << find << replacement
        << p(r(QStringLiteral("江北新区")) + marks.arg(r(QString())) + r(QString())) + kEnd;
    // The deleted text in w:delText stays as it was, while the text of the tracked insertion is
    // replaced.
    const QString deletion = QStringLiteral("<w:del w:id=\"1\" w:author=\"审核\" w:date=\"2026-03-01T08:00:00Z\"><w:r>"
                                            "<w:delText>滨江新区</w:delText></w:r></w:del>");
    const QString insertion = QStringLiteral("<w:ins w:id=\"2\" w:author=\"审核\" w:date=\"2026-03-01T08:00:00Z\">%1</w:ins>");
    QTest::newRow("tracked changes")
        << p(deletion + insertion.arg(r(QStringLiteral("滨江新区")))) + kEnd << find << replacement
        << p(deletion + insertion.arg(r(QStringLiteral("江北新区")))) + kEnd;
    // Field instructions, both in a complex field and in w:fldSimple's instr attribute, keep the
    // keyword. The displayed results are replaced.
    QTest::newRow("fields: code never, result always")
        << p(field(QStringLiteral(" DOCPROPERTY 滨江新区 "), QStringLiteral("滨江新区"))
             + QStringLiteral("<w:fldSimple w:instr=\" TITLE 滨江新区 \">%1</w:fldSimple>").arg(r(QStringLiteral("滨江新区"))))
               + kEnd
        << find << replacement
        << p(field(QStringLiteral(" DOCPROPERTY 滨江新区 "), QStringLiteral("江北新区"))
             + QStringLiteral("<w:fldSimple w:instr=\" TITLE 滨江新区 \">%1</w:fldSimple>").arg(r(QStringLiteral("江北新区"))))
               + kEnd;
    // Each paragraph splits the keyword around a field, a tab or a text box, none of which a match
    // may cross. The text box's own keyword isn't searched either, so nothing matches and the copy
    // must equal the source.
    QTest::newRow("no match across a field, a tab or a text box")
        << p(r(QStringLiteral("滨江")) + field(QStringLiteral(" PAGE "), QStringLiteral("1")) + r(QStringLiteral("新区"))) + 
           p(r(QStringLiteral("滨江")) + QStringLiteral("<w:r><w:tab/></w:r>") + r(QStringLiteral("新区"))) +
           p(r(QStringLiteral("滨江")) + textBox(QStringLiteral("滨江新区")) + r(QStringLiteral("新区"))) + kEnd
        << find << replacement << QString();
    QTest::newRow("text box kept, text beside it replaced")
        << p(r(QStringLiteral("滨江新区")) + textBox(QStringLiteral("滨江新区"))) + kEnd << find << replacement
        << p(r(QStringLiteral("江北新区")) + textBox(QStringLiteral("滨江新区"))) + kEnd;
    QTest::newRow("table cell")
        << QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/>"
                          "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>%1</w:tc></w:tr></w:tbl>")
               .arg(p(r(QStringLiteral("滨江新区")))) + kEnd
        << find << replacement
        << QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/>"
                          "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>%1</w:tc></w:tr></w:tbl>")
               .arg(p(r(QStringLiteral("江北新区")))) + kEnd;
    // The expected run is built by the same r helper. So the replacement's &, < and > must be
    // escaped as that helper escapes them, and its leading and trailing blanks must survive.
    QTest::newRow("markup in the replacement, blanks kept")
        << p(r(QStringLiteral("甲方公司"))) + kEnd << QStringLiteral("公司") << QStringLiteral(" & <有限> ")
        << p(r(QStringLiteral("甲方 & <有限> "))) + kEnd;
    // A paragraph's own section properties, with their header reference, stay untouched next to
    // the replaced run.
    QTest::newRow("section properties untouched")
        << p(QStringLiteral("<w:pPr>%1</w:pPr>").arg(sectPr(QStringLiteral("rIdH1"), QString())) + r(QStringLiteral("滨江新区"))) + kEnd
        << find << replacement
        << p(QStringLiteral("<w:pPr>%1</w:pPr>").arg(sectPr(QStringLiteral("rIdH1"), QString())) + r(QStringLiteral("江北新区"))) + kEnd;
}

// Writes the row's body into a package with one header, replaces, and compares the copy's
// document.xml with what the same builder writes for the expected body. Any change outside the
// matched text then shows as a text difference.
void TestDocxReplace::editsOnlyMatchedRuns()
{
    QFETCH(QString, body);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    const QString source = path(QStringLiteral("runs.docx"));
    const QString copy = path(QStringLiteral("runs-copy.docx"));
    Content content;
    content.body = body;
    content.headers = {{1, p(r(QStringLiteral("页眉")))}};
    QVERIFY(write(source, content));

    const bool replaced = Word::ReplaceInDocx(source, copy, {{find, replacement}});
    // ReplaceInDocx returns true only when something was replaced, and each row with an expected
    // body has a match.
    QCOMPARE(replaced, !expected.isEmpty());
    content.body = expected.isEmpty() ? body : expected;
    // The third entry the builder writes is compared with the copy's word/document.xml.
    const QByteArray wanted = entries(content).at(2).second;
    QCOMPARE(QString::fromUtf8(entryData(copy, QStringLiteral("word/document.xml"))), QString::fromUtf8(wanted));
}

void TestDocxReplace::everyStoryOnce()
{
    // Two sections share the default header; each has its own footer. A header part that no
    // section names, the footnote and the text box are not edited.
    const QString source = path(QStringLiteral("stories.docx"));
    const QString copy = path(QStringLiteral("stories-copy.docx"));
    const QString company = QStringLiteral("华东建设集团公司");
    Content content;
    // The first section's properties, in its last paragraph, name rIdH1 and rIdF1. The final ones
    // name rIdH1 and rIdF2. So both sections share header 1, and each has its own footer.
    content.body = p(QStringLiteral("<w:pPr>%1</w:pPr>").arg(sectPr(QStringLiteral("rIdH1"), QStringLiteral("rIdF1")))
                     + r(company) + QStringLiteral("<w:r><w:footnoteReference w:id=\"1\"/></w:r>"))
                   + p(r(company) + textBox(company)) + sectPr(QStringLiteral("rIdH1"), QStringLiteral("rIdF2"));
    content.headers = {{1, p(r(QStringLiteral("投标文件 ")) + r(company, kBold))}, {2, p(r(company))}};
    content.footers = {{1, p(r(company))}, {2, p(r(QStringLiteral("第二节 ")) + r(company))}};
    content.footnote = r(company);
    QVERIFY(write(source, content));

    // 公司 to 有限公司 exposes a shared header edited once per section: a second edit would read 有限有限公司.
    QVERIFY(Word::ReplaceInDocx(source, copy, {{QStringLiteral("公司"), QStringLiteral("有限公司")}}));
    const QString limited = QStringLiteral("华东建设集团有限公司");
    Content expected = content;
    expected.body = p(QStringLiteral("<w:pPr>%1</w:pPr>").arg(sectPr(QStringLiteral("rIdH1"), QStringLiteral("rIdF1")))
                      + r(limited) + QStringLiteral("<w:r><w:footnoteReference w:id=\"1\"/></w:r>"))
                    + p(r(limited) + textBox(company)) + sectPr(QStringLiteral("rIdH1"), QStringLiteral("rIdF2"));
    expected.headers[1] = p(r(QStringLiteral("投标文件 ")) + r(limited, kBold));
    expected.footers = {{1, p(r(limited))}, {2, p(r(QStringLiteral("第二节 ")) + r(limited))}};
    // Every entry of the expected package is compared, so a change to any part outside the named
    // stories fails as well.
    for (const auto &[name, data] : entries(expected))
        QCOMPARE(QString::fromUtf8(entryData(copy, name)), QString::fromUtf8(data));
    // The footnote and the unnamed header keep the source's keyword.
    QVERIFY(entryData(copy, QStringLiteral("word/footnotes.xml")).contains(company.toUtf8()));
    QVERIFY(entryData(copy, QStringLiteral("word/header2.xml")).contains(company.toUtf8()));
}

void TestDocxReplace::otherEntriesKept()
{
    const QString source = path(QStringLiteral("kept.docx"));
    const QString copy = path(QStringLiteral("kept-copy.docx"));
    Content content;
    content.body = p(r(QStringLiteral("滨江新区"))) + sectPr(QStringLiteral("rIdH1"), QStringLiteral("rIdF1"));
    content.headers = {{1, p(r(QStringLiteral("无关键字")))}};
    content.footers = {{1, p(r(QStringLiteral("滨江新区")))}};
    QVERIFY(write(source, content));
    QVERIFY(Word::ReplaceInDocx(source, copy, {{QStringLiteral("滨江新区"), QStringLiteral("江北新区")}}));

    // Raw entries are compared position by position: the same names in the same order and the same
    // compression method. Every entry except the two edited ones keeps its CRC and its compressed
    // bytes.
    const QList<RawEntry> before = rawEntries(source);
    const QList<RawEntry> after = rawEntries(copy);
    QCOMPARE(after.size(), before.size());
    // Guards against both lists being empty, which would make the loop below pass without checking
    // anything.
    QVERIFY(before.size() > 15);
    const QStringList edited = {QStringLiteral("word/document.xml"), QStringLiteral("word/footer1.xml")};
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(after.at(i).name, before.at(i).name);
        QCOMPARE(after.at(i).method, before.at(i).method);
        if (edited.contains(before.at(i).name)) {
            // The edited entries must differ in their stored bytes. The CRC is not compared for
            // them, because their content changed.
            QVERIFY2(after.at(i).stored != before.at(i).stored, qPrintable(before.at(i).name));
            continue;
        }
        QCOMPARE(after.at(i).crc, before.at(i).crc);
        QVERIFY2(after.at(i).stored == before.at(i).stored, qPrintable(before.at(i).name));
    }
    // The picture was stored and is stored still; what Word keeps for its layout is there.
    for (const RawEntry &entry : after) {
        // The picture was stored uncompressed in the source and must stay stored, not be
        // recompressed.
        if (entry.name == QLatin1String("word/media/image1.png"))
            QCOMPARE(entry.method, ZIP_CM_STORE);
    }
    // Layout settings and Chinese numbering must still be present in the copy, as must the custom
    // XML properties.
    const QByteArray settings = entryData(copy, QStringLiteral("word/settings.xml"));
    for (const char *kept : {"compressPunctuation", "<w:useFELayout/>", "<w:balanceSingleByteDoubleByteWidth/>",
                             "<w:adjustLineHeightInTable/>", "<w:autoHyphenation w:val=\"false\"/>"})
        QVERIFY2(settings.contains(kept), kept);
    QVERIFY(entryData(copy, QStringLiteral("word/numbering.xml")).contains("chineseCounting\""));
    QVERIFY(!entryData(copy, QStringLiteral("customXml/itemProps1.xml")).isEmpty());
}

// With no match, ReplaceInDocx returns false and the copy is byte-identical to the source.
void TestDocxReplace::noMatchCopiesTheFile()
{
    const QString source = path(QStringLiteral("same.docx"));
    const QString copy = path(QStringLiteral("same-copy.docx"));
    Content content;
    content.body = p(r(QStringLiteral("没有要替换的内容"))) + kEnd;
    QVERIFY(write(source, content));
    QVERIFY(!Word::ReplaceInDocx(source, copy, {{QStringLiteral("滨江新区"), QStringLiteral("江北新区")}}));
    QCOMPARE(fileBytes(copy), fileBytes(source));
}

void TestDocxReplace::lockedDocumentIsRead()
{
    // Word's owner file and LibreOffice's lock file beside the document, and another program
    // holding a lock on it: the document is only read, so none of them stops it.
    const QDir folder(path(QStringLiteral("locked")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString source = folder.filePath(QStringLiteral("标书.docx"));
    Content content;
    content.body = p(r(QStringLiteral("滨江新区"))) + kEnd;
    QVERIFY(write(source, content));
    for (const QString &lock : {QStringLiteral("~$标书.docx"), QStringLiteral(".~lock.标书.docx#")}) {
        QFile file(folder.filePath(lock));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("owner");
    }
    QFile held(source);
    QVERIFY(held.open(QIODevice::ReadOnly));
    // Takes an exclusive, non-blocking flock on the source through this handle and holds it while
    // ReplaceInDocx runs. The replace must still succeed and write the changed text.
    QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    QVERIFY(Word::ReplaceInDocx(source, path(QStringLiteral("locked-copy.docx")),
                                {{QStringLiteral("滨江新区"), QStringLiteral("江北新区")}}));
    QVERIFY(entryData(path(QStringLiteral("locked-copy.docx")), QStringLiteral("word/document.xml")).contains("江北新区"));
}

void TestDocxReplace::failures_data()
{
    // When raw is non-empty it is written to the file as is, and the entries are ignored.
    QTest::addColumn<DocxFixture::Entries>("entries"); // written as a package unless raw is set
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<JobError::Kind>("kind");

    Content content;
    content.body = p(r(QStringLiteral("滨江新区"))) + kEnd;
    const DocxFixture::Entries good = entries(content);
    const auto with = [&](const QString &name, const QByteArray &data) {
        DocxFixture::Entries changed = good;
        for (auto &[entry, bytes] : changed) {
            if (entry == name)
                bytes = data;
        }
        return changed;
    };
    // Starts with a zip signature, but no package can be read from what follows.
    QTest::newRow("cut short") << DocxFixture::Entries() << QByteArray("PK\x03\x04 a package cut short", 28)
                               << JobError::Kind::Damaged;
    // Not a zip file at all, only text that holds the keyword.
    QTest::newRow("plain text") << DocxFixture::Entries() << QByteArray("滨江新区 in a text file") << JobError::Kind::Damaged;
    // An encrypted compound file must fail with the password kind, not as damaged.
    QTest::newRow("password to open") << DocxFixture::Entries() << WordFixtures::passwordProtectedDocx()
                                      << JobError::Kind::NeedsPassword;
    // The package relationships list nothing, so no main document can be found.
    QTest::newRow("no main document") << with(QStringLiteral("_rels/.rels"), "<Relationships xmlns=\"http://schemas."
                                                                             "openxmlformats.org/package/2006/relationships\"/>")
                                      << QByteArray() << JobError::Kind::Damaged;
    // The main document's entry holds a spreadsheet root element instead of a Word document.
    QTest::newRow("a workbook") << with(QStringLiteral("word/document.xml"),
                                        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>")
                                << QByteArray() << JobError::Kind::Damaged;
    // The main document is cut short by twelve bytes, so its XML can't be parsed.
    QTest::newRow("broken XML") << with(QStringLiteral("word/document.xml"), entries(content).at(2).second.chopped(12))
                                << QByteArray() << JobError::Kind::Damaged;
    DocxFixture::Entries escaping = good;
    // An entry whose name climbs out of the package folder must fail with its own kind. Nothing
    // may be extracted for it.
    escaping.append({QStringLiteral("../../outside.xml"), "<x/>"});
    QTest::newRow("entry outside the package") << escaping << QByteArray() << JobError::Kind::UnsafePackage;
}

void TestDocxReplace::failures()
{
    QFETCH(DocxFixture::Entries, entries);
    QFETCH(QByteArray, raw);
    QFETCH(JobError::Kind, kind);
    // Each row gets its own folder, named by its data tag, so leftovers from one row can't affect
    // another.
    const QDir folder(path(QStringLiteral("failures/") + QString::fromUtf8(QTest::currentDataTag())));
    QVERIFY(folder.mkpath(QStringLiteral("out")));
    const QString source = folder.filePath(QStringLiteral("a.docx"));
    if (raw.isEmpty()) {
        QVERIFY(DocxFixture::write(source, entries));
    } else {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(raw);
    }
    // Source bytes are kept so the source can be shown unchanged after the failure.
    const QByteArray before = fileBytes(source);
    try {
        Word::ReplaceInDocx(source, folder.filePath(QStringLiteral("out/a.docx")),
                            {{QStringLiteral("滨江新区"), QStringLiteral("江北新区")}});
        QFAIL("the document must fail");
    } catch (const JobError &error) {
        // Every failure names the source document as its subject and path, whatever the kind.
        QCOMPARE(error.kind(), kind);
        QCOMPARE(error.subject(), JobError::Subject::WordDocument);
        QCOMPARE(error.path(), source);
    }
    QCOMPARE(fileBytes(source), before);
    // The output folder must still be empty: a failed document leaves no partial copy behind.
    QCOMPARE(QDir(folder.filePath(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    // The escaping entry's name must not have produced a file at the root of the temporary folder.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("outside.xml"))));
}

void TestDocxReplace::copyNotWritable()
{
    const QString source = path(QStringLiteral("unwritable.docx"));
    Content content;
    content.body = p(r(QStringLiteral("滨江新区"))) + kEnd;
    QVERIFY(write(source, content));
    // The target's folder doesn't exist, so writing the copy fails with CannotWrite, and the
    // target must not exist afterwards.
    const QString target = path(QStringLiteral("no such folder/unwritable.docx"));
    try {
        Word::ReplaceInDocx(source, target, {{QStringLiteral("滨江新区"), QStringLiteral("江北新区")}});
        QFAIL("the copy must fail");
    } catch (const JobError &error) {
        QCOMPARE(error.kind(), JobError::Kind::CannotWrite);
    }
    QVERIFY(!QFileInfo::exists(target));
}

QTEST_GUILESS_MAIN(TestDocxReplace)
#include "tst_docxreplace.moc"
