// The one wording of job failures for the user: every kind in both interface languages, naming
// its file, with a library's technical detail kept out of what the user reads.

#include "joberror.h"
#include "jobs/joberrortext.h"
#include "mainwindow/uilanguage.h"

#include <QTest>

#include <stdexcept>

using Kind = JobError::Kind;
using Subject = JobError::Subject;

namespace {

// A detail as libraries give it: never for the user's eyes.
const QString kLibraryDetail = QStringLiteral("SfxBaseModel::impl_store <file:///x> failed: 0x507(row,col) at ./sfx2/source/doc/objmisc.cxx:1744");

} // namespace

// Checks the user-facing text of each job error kind and subject in both languages, through
// JobError and through std::exception, and the one-sentence message() used when no word processor
// starts.
class TestJobErrorText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void everyKindNamesItsFile();
    void otherExceptionsShowWhatTheySay();
    void unavailableOfficeInOneSentence_data();
    void unavailableOfficeInOneSentence();
};

// initTestCase runs once before all other tests, so this language holds for every row. Chinese
// texts are still asked for by passing true to JobErrorText.
void TestJobErrorText::initTestCase()
{
    // The English texts of the catalogues, as when the user picks English.
    UiLanguage::activate(UiLanguage::kEnglish);
}

// Kind and subject are stored as int columns and cast back in texts. The paths hold Chinese
// characters, blanks and a '%', which must come through unchanged in every sentence.
void TestJobErrorText::texts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");

    const QString pdf = QStringLiteral("/投标/a b 100%.pdf");
    const QString doc = QStringLiteral("/投标/a b.docx");
    const QString seal = QStringLiteral("/投标/章.png");
    const QString out = QStringLiteral("/投标/out/a b_20241111_173530.pdf");
    // Adds one row: the error's kind, subject, path and detail, then the expected Chinese and
    // English texts.
    const auto row = [](const char *name, Kind kind, Subject subject, const QString &path, const QString &detail,
                        const QString &chinese, const QString &english) {
        QTest::newRow(name) << int(kind) << int(subject) << path << detail << chinese << english;
    };

    row("PDF not found", Kind::NotFound, Subject::Pdf, pdf, {},
        QStringLiteral("找不到PDF文件 /投标/a b 100%.pdf。"), QStringLiteral("Cannot find the PDF file /投标/a b 100%.pdf."));
    row("Word document not found", Kind::NotFound, Subject::WordDocument, doc, {},
        QStringLiteral("找不到Word文档 /投标/a b.docx。"), QStringLiteral("Cannot find the Word document /投标/a b.docx."));
    row("PDF in use", Kind::InUse, Subject::Pdf, pdf, {},
        QStringLiteral("/投标/a b 100%.pdf，已经打开了，请关闭。"),
        QStringLiteral("/投标/a b 100%.pdf, has already been opened, please close."));
    row("Word document in use", Kind::InUse, Subject::WordDocument, doc, {},
        QStringLiteral("/投标/a b.docx，已经打开了，请关闭。"), QStringLiteral("/投标/a b.docx, has already been opened, please close."));
    // The library detail given here must not appear in either text; only the file is named.
    row("cannot open", Kind::CannotOpen, Subject::WordDocument, doc, kLibraryDetail,
        QStringLiteral("无法打开Word文档 /投标/a b.docx。"), QStringLiteral("Cannot open the Word document /投标/a b.docx."));
    // The PDF library's reason is dropped too; the user reads only that the file is damaged or not
    // a PDF.
    row("damaged PDF", Kind::Damaged, Subject::Pdf, pdf, QStringLiteral("unable to find trailer dictionary"),
        QStringLiteral("无法打开PDF文件 /投标/a b 100%.pdf：文件已损坏或不是PDF文件。"),
        QStringLiteral("Cannot open the PDF file /投标/a b 100%.pdf: it is damaged or not a PDF file."));
    row("damaged Word document", Kind::Damaged, Subject::WordDocument, doc, kLibraryDetail,
        QStringLiteral("Word文档 /投标/a b.docx 已损坏或不是Word文档。"),
        QStringLiteral("Cannot open the Word document /投标/a b.docx: it is damaged or not a Word document."));
    row("password", Kind::NeedsPassword, Subject::Pdf, pdf, {},
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 设有打开密码，无法处理。"),
        QStringLiteral("Cannot open the PDF file /投标/a b 100%.pdf: it is protected by a password."));
    row("no pages", Kind::NoPages, Subject::Pdf, pdf, {}, QStringLiteral("PDF文件 /投标/a b 100%.pdf 没有页面。"),
        QStringLiteral("The PDF file /投标/a b 100%.pdf has no pages."));
    // One page number gives the singular English sentence, and a range such as "21–99" gives the
    // plural one. The detail is put into both sentences as given.
    row("page missing", Kind::PagesMissing, Subject::Pdf, pdf, QStringLiteral("21"),
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 中没有第 21 页。"), QStringLiteral("Page 21 does not exist in /投标/a b 100%.pdf."));
    row("pages missing", Kind::PagesMissing, Subject::Pdf, pdf, QStringLiteral("21–99"),
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 中没有第 21–99 页。"), QStringLiteral("Pages 21–99 do not exist in /投标/a b 100%.pdf."));
    // A name that did not decode arrives with replacement characters, and the text shows it as it
    // is and asks for a rename.
    row("name not UTF-8", Kind::BadFileName, Subject::Pdf, QStringLiteral("/投标/\uFFFD\uFFFD.pdf"), {},
        QStringLiteral("无法打开PDF文件 /投标/\uFFFD\uFFFD.pdf：文件名不是有效的UTF-8编码，请重命名该文件。"),
        QStringLiteral("Cannot open the PDF file /投标/\uFFFD\uFFFD.pdf: its name is not valid UTF-8; please rename it."));
    row("signed", Kind::Signed, Subject::Pdf, pdf, QStringLiteral("a signed signature field"),
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 已有数字签名，加水印后签名将失效。"),
        QStringLiteral("The PDF file /投标/a b 100%.pdf is digitally signed; adding a watermark would invalidate the signature."));
    row("PDF/A", Kind::PdfA, Subject::Pdf, pdf, {},
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 符合PDF/A标准，加水印后将不再符合PDF/A标准。"),
        QStringLiteral("The PDF file /投标/a b 100%.pdf is PDF/A-conformant; after adding a watermark it would no longer be PDF/A-conformant."));
    row("no PDF in a folder", Kind::NothingToProcess, Subject::Pdf, QStringLiteral("/投标/文件"), {},
        QStringLiteral("文件夹 /投标/文件 中没有PDF文件。"), QStringLiteral("There are no PDF files in the folder /投标/文件."));
    row("no pictures in a document", Kind::NothingToProcess, Subject::Picture, doc, {},
        QStringLiteral("/投标/a b.docx 中没有JPG或PNG图片。"), QStringLiteral("There is no JPEG or PNG picture in /投标/a b.docx."));
    row("seal unreadable", Kind::PictureUnreadable, Subject::Seal, seal, QStringLiteral("Unable to read image data"),
        QStringLiteral("无法读取签章图片 /投标/章.png。"), QStringLiteral("Cannot read the seal picture /投标/章.png."));
    row("picture unreadable", Kind::PictureUnreadable, Subject::Picture, seal, {},
        QStringLiteral("无法读取图片 /投标/章.png。"), QStringLiteral("Cannot read the picture /投标/章.png."));
    row("picture too large", Kind::PictureTooLarge, Subject::Picture, seal, QStringLiteral("40000 × 30000"),
        QStringLiteral("图片 /投标/章.png 太大（40000 × 30000），无法处理。"),
        QStringLiteral("The picture /投标/章.png is too large (40000 × 30000)."));
    // Both languages give the same sentence and no path, as the everyKindNamesItsFile sets also
    // expect.
    const QString unsupported = QStringLiteral("Unsupported image format based on file extension");
    row("unsupported format", Kind::UnsupportedFormat, Subject::Picture, QStringLiteral("/a/b.gif"), {}, unsupported,
        unsupported);
    row("seal too narrow", Kind::SealTooNarrow, Subject::Seal, seal, QStringLiteral("2 px, 6 strips"),
        QStringLiteral("签章图片 /投标/章.png 太窄，无法切成骑缝章（2 px, 6 strips）。"),
        QStringLiteral("The seal picture /投标/章.png is too narrow to cut into strips (2 px, 6 strips)."));
    // The detail holds three numbers separated by blanks, and each goes to its own place in the
    // sentence. 50 is the least strip width, 100.1 the seal width needed and 79.4 the seal's
    // actual width, all in mm.
    row("strips too narrow", Kind::StripsTooNarrow, Subject::Seal, seal, QStringLiteral("50 100.1 79.4"),
        QStringLiteral("骑缝章每条至少 50 mm 宽，需要至少 100.1 mm 宽的印章；签章图片 /投标/章.png 宽 79.4 mm。"),
        QStringLiteral("Cross-page strips of at least 50 mm need a seal at least 100.1 mm wide; the seal picture /投标/章.png is 79.4 mm wide."));
    row("picture folder as output", Kind::SameFolder, Subject::Picture, QStringLiteral("/投标/图"), {},
        QStringLiteral("输出文件夹不能是图片所在的文件夹，否则原图会被覆盖。"),
        QStringLiteral("The output folder must not be the picture folder: the pictures would be overwritten."));
    // The system's reason follows a colon; with no reason, as in the next row, the sentence ends
    // with a full stop.
    row("folder not made", Kind::CannotCreateFolder, Subject::Folder, QStringLiteral("/投标/out"), QStringLiteral("Permission denied"),
        QStringLiteral("无法创建文件夹 /投标/out：Permission denied"),
        QStringLiteral("Cannot create the folder /投标/out: Permission denied"));
    row("folder not made, no reason", Kind::CannotCreateFolder, Subject::Folder, QStringLiteral("/投标/out"), {},
        QStringLiteral("无法创建文件夹 /投标/out。"), QStringLiteral("Cannot create the folder /投标/out."));
    // The same kind names a PDF output or a report depending on the subject.
    row("output not written", Kind::CannotWrite, Subject::Pdf, out, QStringLiteral("No space left on device"),
        QStringLiteral("无法写入输出文件 /投标/out/a b_20241111_173530.pdf：No space left on device"),
        QStringLiteral("Cannot write the PDF file /投标/out/a b_20241111_173530.pdf: No space left on device"));
    row("report not written", Kind::CannotWrite, Subject::Report, QStringLiteral("/home/u/盖章页码.txt"),
        QStringLiteral("Permission denied"), QStringLiteral("无法写入报告文件 /home/u/盖章页码.txt：Permission denied"),
        QStringLiteral("Cannot write the report /home/u/盖章页码.txt: Permission denied"));
    // The detail names the unsafe part but stays out of the text.
    row("unsafe package", Kind::UnsafePackage, Subject::WordDocument, doc, QStringLiteral("../evil.png"),
        QStringLiteral("Word文档 /投标/a b.docx 含有不安全的内容，已拒绝处理。"),
        QStringLiteral("Refused to process the Word document /投标/a b.docx: it holds unsafe content."));
    // No path is given, and the text is two lines joined by a newline: the failure, then what to
    // install.
    row("no office", Kind::OfficeUnavailable, Subject::WordDocument, {}, kLibraryDetail,
        QStringLiteral("创建word对象失败！\nLibreOffice Writer 没有安装或无法启动。请安装 libreoffice-writer 软件包"
                       "（sudo apt install libreoffice-writer）后再试。"),
        QStringLiteral("Failed to create Word object!\nLibreOffice Writer is not installed or cannot start. Please "
                       "install the package libreoffice-writer (sudo apt install libreoffice-writer) and try again."));
    row("office gone", Kind::OfficeGone, Subject::WordDocument, doc, kLibraryDetail,
        QStringLiteral("文字处理程序已意外退出。"), QStringLiteral("The word processor ended unexpectedly."));
    row("office not responding", Kind::OfficeNotResponding, Subject::WordDocument, doc, kLibraryDetail,
        QStringLiteral("LibreOffice 没有响应"), QStringLiteral("LibreOffice stopped responding"));
    row("keyword not found", Kind::KeywordNotFound, Subject::WordDocument, doc, {}, QStringLiteral("未找到关键字。"),
        QStringLiteral("Keyword not found."));
    row("scan searched for a keyword", Kind::NoTextLayer, Subject::Pdf, pdf, {},
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 没有文字层（可能是扫描件），无法查找关键字。"),
        QStringLiteral("The PDF file /投标/a b 100%.pdf has no text layer (a scanned document?); keywords cannot be found in it."));
    row("cancelled", Kind::Cancelled, Subject::File, {}, {}, QStringLiteral("已取消。"), QStringLiteral("Cancelled."));
    const QString p12 = QStringLiteral("/证书/张三.p12");
    row("wrong password", Kind::WrongPassword, Subject::Certificate, p12, {},
        QStringLiteral("密码错误，无法打开证书文件 /证书/张三.p12。"),
        QStringLiteral("Wrong password: it does not open the certificate file /证书/张三.p12."));
    row("no private key", Kind::NoSigningKey, Subject::Certificate, p12, {},
        QStringLiteral("证书文件 /证书/张三.p12 中没有与证书对应的私钥，无法签名。"),
        QStringLiteral("The certificate file /证书/张三.p12 holds no private key with its certificate; it cannot sign."));
    row("certificate expired", Kind::CertificateNotValidNow, Subject::Certificate, p12, QStringLiteral("2020-01-01 – 2020-02-01"),
        QStringLiteral("证书文件 /证书/张三.p12 中的证书不在有效期内（有效期 2020-01-01 – 2020-02-01）。"),
        QStringLiteral("The certificate in /证书/张三.p12 is not valid now (valid 2020-01-01 – 2020-02-01)."));
    row("encrypted PDF to sign", Kind::Encrypted, Subject::Pdf, pdf, {},
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 已加密，无法对加密的PDF文件签名，也无法以增量更新方式加水印。"),
        QStringLiteral("The PDF file /投标/a b 100%.pdf is encrypted; encrypted PDF files cannot be signed, nor watermarked as an incremental update."));
    row("certified PDF to sign", Kind::ChangesForbidden, Subject::Pdf, pdf, {},
        QStringLiteral("PDF文件 /投标/a b 100%.pdf 已被认证签名并禁止任何修改，无法签名或加水印。"),
        QStringLiteral("The PDF file /投标/a b 100%.pdf is certified and allows no changes; it cannot be signed or watermarked."));
    // Kind::Other shows its detail as the whole text in both languages, whatever the subject.
    const QString strips = QStringLiteral("N must be greater than 0.");
    row("text of both languages", Kind::Other, Subject::Seal, {}, strips, strips, strips);
}

void TestJobErrorText::texts()
{
    QFETCH(int, kind);
    QFETCH(int, subject);
    QFETCH(QString, path);
    QFETCH(QString, detail);
    QFETCH(QString, chinese);
    QFETCH(QString, english);

    // JobErrorText's second argument chooses Chinese when true and English when false.
    const JobError error(Kind(kind), Subject(subject), path, detail);
    QCOMPARE(JobErrorText(error, true), chinese);
    QCOMPARE(JobErrorText(error, false), english);
    // Through the exception type the windows catch, the same.
    const std::exception &thrown = error;
    QCOMPARE(JobErrorText(thrown, true), chinese);
}

// Whatever the kind and the subject, the file is named, and a detail shows only where it is the
// system's reason or a measurement of ours.
void TestJobErrorText::everyKindNamesItsFile()
{
    const QString path = QStringLiteral("/投标/文件 1.pdf");
    // Kind::Other is in both sets: its text is the detail itself and it names no path.
    const QSet<Kind> withoutPath = {Kind::UnsupportedFormat, Kind::SameFolder, Kind::OfficeUnavailable,
                                    Kind::OfficeGone, Kind::OfficeNotResponding, Kind::KeywordNotFound, Kind::Cancelled, Kind::Other};
    const QSet<Kind> withDetail = {Kind::CannotCreateFolder, Kind::CannotWrite, Kind::PagesMissing,
                                   Kind::PictureTooLarge, Kind::SealTooNarrow, Kind::CertificateNotValidNow, Kind::Other};
    // Walks every kind value from Other to ChangesForbidden and every subject value from File to
    // Certificate, each with the library detail and in both languages.
    for (int k = int(Kind::Other); k <= int(Kind::ChangesForbidden); ++k) {
        for (int s = int(Subject::File); s <= int(Subject::Certificate); ++s) {
            const JobError error(Kind(k), Subject(s), path, kLibraryDetail);
            for (const bool chinese : {true, false}) {
                const QString text = JobErrorText(error, chinese);
                const QString where = QStringLiteral("kind %1, subject %2: %3").arg(k).arg(s).arg(text);
                QVERIFY2(!text.isEmpty(), qPrintable(where));
                // The library detail may appear only for kinds whose detail is a system reason or
                // a measurement, and must appear for them.
                QCOMPARE(text.contains(kLibraryDetail), withDetail.contains(Kind(k)));
                if (!withoutPath.contains(Kind(k)))
                    QVERIFY2(text.contains(path), qPrintable(where));
            }
        }
    }
}

void TestJobErrorText::otherExceptionsShowWhatTheySay()
{
    // An exception that is not a JobError shows its what() text unchanged in both languages.
    const std::runtime_error failure("bad things");
    QCOMPARE(JobErrorText(failure, true), QStringLiteral("bad things"));
    QCOMPARE(JobErrorText(failure, false), QStringLiteral("bad things"));
}

// The command line's sentence (what()) when no office starts: what to install, with a technical
// reason only where there is one.
void TestJobErrorText::unavailableOfficeInOneSentence_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("sentence");
    // With no detail the sentence ends in a full stop; with one, the detail follows in parentheses
    // before the stop.
    const QString remedy = QStringLiteral("LibreOffice Writer is not installed or cannot start; install the package libreoffice-writer");
    QTest::newRow("no answer") << QString() << remedy + u'.';
    QTest::newRow("launcher missing") << QStringLiteral("/usr/lib/libreoffice/program/soffice: execve: No such file or directory")
                                      << remedy + QStringLiteral(" (/usr/lib/libreoffice/program/soffice: execve: No such file or directory).");
}

void TestJobErrorText::unavailableOfficeInOneSentence()
{
    QFETCH(QString, detail);
    QFETCH(QString, sentence);
    const JobError error(Kind::OfficeUnavailable, Subject::WordDocument, {}, detail);
    // message() is compared rather than JobErrorText, so the command line's wording is checked
    // separately from the windows' text.
    QCOMPARE(error.message(), sentence);
}

QTEST_MAIN(TestJobErrorText)
#include "tst_joberrortext.moc"
