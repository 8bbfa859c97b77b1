#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A test certification authority made with the openssl command in a temporary folder: a CA, a
// signer certificate it issued, and PKCS#12 files of the signer in the forms users bring. The
// verifier's side is an NSS database that trusts the CA, for pdfsig -nssdir.
namespace SigningFixtures {

inline const QByteArray kPassword = "s3cret pass";

class TestCa
{
public:
    TestCa();
    bool isValid() const { return m_valid; }

    QString p12() const;           // the signer with its key and the CA, AES as OpenSSL 3 writes it
    QString secondP12() const;     // another signer of the same CA
    QString legacyP12() const;     // the same, RC2-40 and 3DES with a SHA-1 MAC (-legacy)
    QString expiredP12() const;    // a signer whose certificate expired in 2020
    QString keylessP12() const;    // the certificates without the private key
    QString caCertificate() const; // PEM
    QString nssDir() const;        // "sql:…" of a database that trusts the CA

    // Signs the PDF with the first signer through poppler (pdfsig -add-signature, an invisible
    // adbe.pkcs7.detached signature as another tool leaves it); false when that fails.
    bool signWithPoppler(const QString &pdfPath, const QString &outPath) const;

private:
    bool make();
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString keyDir() const { return QStringLiteral("sql:") + path(QStringLiteral("keys")); } // the signer's key, for poppler

    QTemporaryDir m_dir;
    bool m_valid = false;
};

// pdfsig's report of the PDF with the CA's database; exit code ignored (it is 1 or 2 when a
// signature does not verify, and the report says why). Without -no-ocsp: poppler 22.12 reports
// every certificate as "Unknown issue" with it; the test certificates name no OCSP responder, so
// nothing is fetched.
QString pdfsigReport(const QString &pdfPath, const QString &nssDir);

// `openssl cms -cmsout -print` of signature number index (from 0) of the PDF, dumped by pdfsig.
QString cmsPrint(const QString &pdfPath, int index);

// Makes the PDF at path, in place, one certified with no changes allowed (DocMDP /P 1).
void certifyWithoutChanges(const QString &path);

// qpdf --check's output and whether it exits 0.
bool qpdfChecks(const QString &pdfPath, QString *report = nullptr);

// The bytes of the file at path; empty when it cannot be read.
QByteArray bytesOf(const QString &path);

// Points the file's last startxref a few bytes off, as a careless editor leaves it: qpdf then
// reads the file by repairing it.
void breakStartXref(const QString &path);

// A seal picture at path, made if it is not there yet: a red disc on a transparent square of
// pixels × pixels at 300 dpi (118 px is 10 mm). Returns path.
QString redDiscSeal(const QString &path, int pixels);

} // namespace SigningFixtures
