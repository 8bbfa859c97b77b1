/*
 * Builds a throwaway certification authority and signing helpers by running command-line tools
 * (openssl, certutil, pk12util, pdfsig, qpdf) and the qpdf library. The TestCa constructor runs
 * make() once, which writes an openssl ca configuration, issues certificates, exports PKCS#12
 * files and fills two NSS databases; the getters only return paths in the temporary folder and are
 * meaningful only when isValid() is true. The free functions either read reports back through
 * runIn or edit a PDF in place, rewriting the whole file.
 */
#include "signingfixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>

namespace SigningFixtures {

namespace {

// A process that times out or crashes is reported with exitCode -1, so callers treat it the same
// as a failing exit.
struct Output
{
    int exitCode = -1;
    QString text; // stdout and stderr
};

// Waits at most 120 s; on timeout it returns a default Output (exit -1, empty text). A crash also
// gives -1, because exitCode() is meaningless after an abnormal exit.
Output runIn(const QString &folder, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        qWarning() << program << "did not finish:" << process.errorString();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Any exit code other than 0, including runIn's -1, is logged with the full command line and the
// merged output.
bool ok(const QString &folder, const QString &program, const QStringList &arguments)
{
    const Output output = runIn(folder, program, arguments);
    if (output.exitCode != 0)
        qWarning().noquote() << program << arguments.join(u' ') << "failed:" << output.text;
    return output.exitCode == 0;
}

// Succeeds only when the whole buffer was written. An empty buffer writes 0 of 0 bytes and still
// succeeds, which is how index.txt is created empty.
bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// openssl ca resolves index.txt, serial and new_certs_dir against its working directory, so runs
// must use the temporary folder as their working directory. unique_subject = no allows the same
// subject to be issued more than once. The [signer] section, chosen with -extensions signer, makes
// end-entity certificates for signing only.
const QByteArray kCaConfig = R"([ca]
default_ca = test_ca
[test_ca]
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = any_name
unique_subject = no
[any_name]
commonName = supplied
[signer]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, nonRepudiation
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

} // namespace

TestCa::TestCa()
{
    // make() stops at the first step that fails, so files from later steps may be missing; m_valid
    // is the only sign of that.
    m_valid = m_dir.isValid() && make();
}

bool TestCa::make()
{
    const QString dir = m_dir.path();
    const QString pass = QStringLiteral("pass:") + QString::fromLatin1(kPassword);
    // Makes an unencrypted key (-nodes) and a CSR, then has the CA sign it. period is either -days
    // or an explicit start and end date.
    auto issue = [&](const QString &name, const QStringList &period) {
        return ok(dir, QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"), name + QStringLiteral(".csr"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=Tender Signer ") + name})
               && ok(dir, QStringLiteral("openssl"),
                     QStringList{QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"), QStringLiteral("ca.cnf"),
                                 QStringLiteral("-extensions"), QStringLiteral("signer"), QStringLiteral("-cert"), QStringLiteral("ca.pem"),
                                 QStringLiteral("-keyfile"), QStringLiteral("ca.key"), QStringLiteral("-notext"), QStringLiteral("-in"),
                                 name + QStringLiteral(".csr"), QStringLiteral("-out"), name + QStringLiteral(".pem")}
                         + period);
    };
    // Bundles the certificate with ca.pem under the password. extra supplies the key (-inkey),
    // leaves it out (-nokeys) or selects the older encryption (-legacy).
    auto exportP12 = [&](const QString &name, const QString &certificate, const QStringList &extra) {
        return ok(dir, QStringLiteral("openssl"),
                  QStringList{QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"), certificate + QStringLiteral(".pem"),
                              QStringLiteral("-certfile"), QStringLiteral("ca.pem"), QStringLiteral("-out"), name,
                              QStringLiteral("-passout"), pass}
                      + extra);
    };
    // The order is required. The configuration, index and serial must exist before openssl ca
    // runs, ca.pem before any issue, signer.p12 and the password file before pk12util imports
    // them, and each database before certutil or pk12util writes into it.
    return write(path(QStringLiteral("ca.cnf")), kCaConfig) && write(path(QStringLiteral("index.txt")), {})
           && write(path(QStringLiteral("serial")), "1000\n")
           && ok(dir, QStringLiteral("openssl"),
                 {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                  QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                  QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                  QStringLiteral("/CN=Marvessa Test CA"), QStringLiteral("-addext"),
                  QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                  QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
           && issue(QStringLiteral("signer"), {QStringLiteral("-days"), QStringLiteral("10")})
           && issue(QStringLiteral("second"), {QStringLiteral("-days"), QStringLiteral("10")})
           && issue(QStringLiteral("expired"),
                    {QStringLiteral("-startdate"), QStringLiteral("20200101000000Z"), QStringLiteral("-enddate"),
                     QStringLiteral("20200201000000Z")})
           && exportP12(QStringLiteral("signer.p12"), QStringLiteral("signer"), {QStringLiteral("-inkey"), QStringLiteral("signer.key")})
           && exportP12(QStringLiteral("second.p12"), QStringLiteral("second"), {QStringLiteral("-inkey"), QStringLiteral("second.key")})
           && exportP12(QStringLiteral("legacy.p12"), QStringLiteral("signer"),
                        {QStringLiteral("-inkey"), QStringLiteral("signer.key"), QStringLiteral("-legacy")})
           && exportP12(QStringLiteral("expired.p12"), QStringLiteral("expired"), {QStringLiteral("-inkey"), QStringLiteral("expired.key")})
           && exportP12(QStringLiteral("keyless.p12"), QStringLiteral("signer"), {QStringLiteral("-nokeys")})
           && QDir().mkpath(path(QStringLiteral("nss")))
           && write(path(QStringLiteral("p12password")), kPassword + '\n')
           && QDir().mkpath(path(QStringLiteral("keys")))
           && ok(dir, QStringLiteral("certutil"), {QStringLiteral("-N"), QStringLiteral("-d"), keyDir(), QStringLiteral("--empty-password")})
           && ok(dir, QStringLiteral("pk12util"), {QStringLiteral("-i"), QStringLiteral("signer.p12"), QStringLiteral("-d"), keyDir(),
                                                  QStringLiteral("-w"), QStringLiteral("p12password")})
           && ok(dir, QStringLiteral("certutil"), {QStringLiteral("-N"), QStringLiteral("-d"), nssDir(), QStringLiteral("--empty-password")})
           && ok(dir, QStringLiteral("certutil"),
                 {QStringLiteral("-A"), QStringLiteral("-d"), nssDir(), QStringLiteral("-n"), QStringLiteral("Marvessa Test CA"),
                  QStringLiteral("-t"), QStringLiteral("CT,C,C"), QStringLiteral("-i"), QStringLiteral("ca.pem")});
}

QString TestCa::p12() const { return path(QStringLiteral("signer.p12")); }
QString TestCa::secondP12() const { return path(QStringLiteral("second.p12")); }
QString TestCa::legacyP12() const { return path(QStringLiteral("legacy.p12")); }
QString TestCa::expiredP12() const { return path(QStringLiteral("expired.p12")); }
QString TestCa::keylessP12() const { return path(QStringLiteral("keyless.p12")); }
QString TestCa::caCertificate() const { return path(QStringLiteral("ca.pem")); }
// The sql: prefix makes NSS open its SQLite database format in that folder.
QString TestCa::nssDir() const { return QStringLiteral("sql:") + path(QStringLiteral("nss")); }

// Signs with the keys database, which holds the signer's private key, not with nssDir. The
// nickname must match the common name that issue gives the "signer" certificate.
bool TestCa::signWithPoppler(const QString &pdfPath, const QString &outPath) const
{
    return ok(m_dir.path(), QStringLiteral("pdfsig"),
              {QStringLiteral("-add-signature"), QStringLiteral("-nssdir"), keyDir(), QStringLiteral("-nick"),
               QStringLiteral("Tender Signer signer"), QStringLiteral("-new-signature-field-name"), QStringLiteral("Earlier"),
               pdfPath, outPath});
}

QString pdfsigReport(const QString &pdfPath, const QString &nssDir)
{
    // Only the text is kept, so a signature that fails to verify still yields its report.
    return runIn(QDir::tempPath(), QStringLiteral("pdfsig"), {QStringLiteral("-nssdir"), nssDir, pdfPath}).text;
}

// pdfsig -dump writes its .sig0, .sig1… files next to the input, so the PDF is copied into a
// private temporary folder first. Returns empty when the copy or the dump fails. An index with no
// dump file yields openssl's merged error text rather than an empty string.
QString cmsPrint(const QString &pdfPath, int index)
{
    QTemporaryDir dump;
    const QString copy = dump.filePath(QStringLiteral("signed.pdf"));
    if (!QFile::copy(pdfPath, copy) || !ok(dump.path(), QStringLiteral("pdfsig"), {QStringLiteral("-nocert"), QStringLiteral("-dump"), copy}))
        return {};
    return runIn(dump.path(), QStringLiteral("openssl"),
                 {QStringLiteral("cms"), QStringLiteral("-cmsout"), QStringLiteral("-print"), QStringLiteral("-inform"),
                  QStringLiteral("DER"), QStringLiteral("-in"), copy + QStringLiteral(".sig") + QString::number(index)})
        .text;
}

void certifyWithoutChanges(const QString &path)
{
    // qpdf reads the source on demand while writing, so the output goes to a sibling copy. The
    // inner scope destroys the QPDF and writer objects, closing both files, before the original is
    // replaced.
    const QString copy = path + QStringLiteral(".tmp");
    {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(path).constData());
        // A placeholder signature: an empty ByteRange and one byte of Contents. It holds just
        // enough for readers to find a DocMDP reference with /P 1.
        QPDFObjectHandle signature = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /ETSI.CAdES.detached /ByteRange [0 0 0 0] /Contents <00>"
            " /Reference [ << /Type /SigRef /TransformMethod /DocMDP"
            " /TransformParams << /Type /TransformParams /P 1 /V /1.2 >> >> ] >>"));
        QPDFObjectHandle perms = QPDFObjectHandle::newDictionary();
        perms.replaceKey("/DocMDP", signature);
        pdf.getRoot().replaceKey("/Perms", perms);
        QPDFWriter writer(pdf, QFile::encodeName(copy).constData());
        writer.write();
    }
    QFile::remove(path);
    QFile::rename(copy, path);
}

bool qpdfChecks(const QString &pdfPath, QString *report)
{
    const Output output = runIn(QDir::tempPath(), QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath});
    if (report)
        *report = output.text;
    return output.exitCode == 0;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void breakStartXref(const QString &path)
{
    QByteArray bytes = bytesOf(path);
    // 10 is the length of "startxref\n". This assumes LF line ends. For example, an offset of
    // 12345 is rewritten as 12352.
    const qsizetype at = bytes.lastIndexOf("startxref\n") + 10;
    const qsizetype end = bytes.indexOf('\n', at);
    bytes.replace(at, end - at, QByteArray::number(bytes.mid(at, end - at).toLongLong() + 7));
    QFile file(path);
    // QVERIFY in a void helper returns from it and marks the calling test as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString redDiscSeal(const QString &path, int pixels)
{
    // An existing file is returned as it is whatever pixels is, so every caller sharing a path
    // gets the first size made.
    if (QFile::exists(path))
        return path;
    // A transparent background makes only the disc opaque. The 4 px margin keeps the antialiased
    // rim inside the square.
    QImage seal(pixels, pixels, QImage::Format_ARGB32);
    seal.fill(Qt::transparent);
    QPainter painter(&seal);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(4, 4, pixels - 8, pixels - 8));
    painter.end();
    // 300 dpi / 0.0254 m per inch ≈ 11811 dots per metre.
    seal.setDotsPerMeterX(11811);
    seal.setDotsPerMeterY(11811);
    seal.save(path);
    return path;
}

} // namespace SigningFixtures
