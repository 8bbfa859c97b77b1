/*
 * Reads a PKCS#12 file into the OpenSSL key, certificate and chain held in Keys. The constructor
 * checks the password against the MAC, and if parsing fails it retries once with the legacy
 * provider. It then checks that the key belongs to the certificate and that the certificate is
 * valid now. Each failure becomes a JobError of subject Certificate, and the OpenSSL error queue
 * is cleared around failures so stale entries do not surface in later calls. The identity then
 * gives the signer's name and an upper bound on the signature size.
 */
#include "signingidentity.h"
#include "signingidentity_p.h"

#include "filehelpers.h"
#include "joberror.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include <mutex>

namespace {

using Subject = JobError::Subject;

struct Pkcs12Deleter
{
    void operator()(PKCS12 *p12) const { PKCS12_free(p12); }
};
using Pkcs12Pointer = std::unique_ptr<PKCS12, Pkcs12Deleter>;

// OpenSSL 3 keeps RC2 and the old 3DES key derivation in its legacy provider, which it does not
// load by itself; PKCS#12 files exported by older Windows and many CA tools use them. Loading a
// provider by hand turns off the implicit default one, so both are loaded, once per process.
void loadLegacyAlgorithms()
{
    // call_once loads the providers exactly once even when several threads sign at the same time.
    static std::once_flag once;
    std::call_once(once, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    });
}

QDateTime timeOf(const ASN1_TIME *time)
{
    // Zero-initialised so fields ASN1_TIME_to_tm does not set stay 0; on failure an invalid
    // QDateTime is returned.
    struct tm parts = {};
    if (ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0.
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

QString validity(X509 *certificate)
{
    return timeOf(X509_get0_notBefore(certificate)).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" – ")
           + timeOf(X509_get0_notAfter(certificate)).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The OpenSSL free functions accept null, so a Keys that a failed parse left partly empty is
// released cleanly.
SigningIdentity::Keys::~Keys()
{
    EVP_PKEY_free(key);
    X509_free(certificate);
    sk_X509_pop_free(chain, X509_free);
}

SigningIdentity::SigningIdentity(const QString &path, const QByteArray &password)
    : m_keys(std::make_unique<Keys>())
{
    FileHelpers::RequireFile(path, Subject::Certificate);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw JobError(JobError::Kind::CannotOpen, Subject::Certificate, path, file.errorString());
    const QByteArray bytes = file.readAll();

    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    // d2i_PKCS12 advances data; its failures leave entries in the error queue, hence the clear.
    Pkcs12Pointer p12(d2i_PKCS12(nullptr, &data, bytes.size()));
    ERR_clear_error();
    if (!p12)
        throw JobError(JobError::Kind::Damaged, Subject::Certificate, path, QStringLiteral("not a PKCS#12 file"));
    // An empty password may have been written as none.
    const char *pass = password.constData();
    // Without a MAC the password is not checked here; only decryption in PKCS12_parse tests it.
    if (PKCS12_mac_present(p12.get())) {
        if (PKCS12_verify_mac(p12.get(), pass, static_cast<int>(password.size())) != 1) {
            // Some tools write an empty password as none; in that case null is kept for the parse
            // too.
            if (password.isEmpty() && PKCS12_verify_mac(p12.get(), nullptr, 0) == 1) {
                pass = nullptr;
            } else {
                ERR_clear_error();
                throw JobError(JobError::Kind::WrongPassword, Subject::Certificate, path);
            }
        }
    }
    ERR_clear_error();
    // The first try runs without the legacy provider, so it is loaded only for files that need it.
    if (PKCS12_parse(p12.get(), pass, &m_keys->key, &m_keys->certificate, &m_keys->chain) != 1) {
        ERR_clear_error();
        loadLegacyAlgorithms();
        if (PKCS12_parse(p12.get(), pass, &m_keys->key, &m_keys->certificate, &m_keys->chain) != 1) {
            // The reason is read before the queue is cleared.
            const unsigned long reason = ERR_peek_last_error();
            ERR_clear_error();
            // Without a MAC the password is only tested by decrypting.
            if (!PKCS12_mac_present(p12.get()))
                throw JobError(JobError::Kind::WrongPassword, Subject::Certificate, path);
            throw JobError(JobError::Kind::Damaged, Subject::Certificate, path,
                           QString::fromLatin1(ERR_reason_error_string(reason)));
        }
    }
    // X509_check_private_key confirms the key matches the certificate's public key.
    if (!m_keys->key || !m_keys->certificate || X509_check_private_key(m_keys->certificate, m_keys->key) != 1) {
        ERR_clear_error();
        throw JobError(JobError::Kind::NoSigningKey, Subject::Certificate, path);
    }
    // X509_cmp_current_time returns a positive value for a future time, a negative one for a past
    // time and 0 on error. A notBefore not in the past or a notAfter not in the future is
    // rejected.
    if (X509_cmp_current_time(X509_get0_notBefore(m_keys->certificate)) >= 0
        || X509_cmp_current_time(X509_get0_notAfter(m_keys->certificate)) <= 0)
        throw JobError(JobError::Kind::CertificateNotValidNow, Subject::Certificate, path, validity(m_keys->certificate));
}

SigningIdentity::~SigningIdentity() = default;

QString SigningIdentity::signerName() const
{
    const X509_NAME *subject = X509_get_subject_name(m_keys->certificate);
    // Takes the first CN entry of the subject.
    const int at = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (at >= 0) {
        unsigned char *text = nullptr;
        // Converts whatever string type the entry has to UTF-8; a negative length sends the code
        // on to the whole-subject fallback.
        const int length = ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, at)));
        if (length >= 0) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(text), length);
            OPENSSL_free(text);
            return name;
        }
    }
    // The whole subject in OpenSSL's one-line form.
    char *line = X509_NAME_oneline(subject, nullptr, 0);
    const QString name = QString::fromUtf8(line);
    OPENSSL_free(line);
    return name;
}

int SigningIdentity::signatureSpace() const
{
    // i2d_X509 with a null output gives the DER length; EVP_PKEY_get_size gives the largest
    // signature value. For example, a 1500-byte certificate and an RSA-2048 key give 1500 + 256 +
    // 4096 = 5852, plus each chain certificate.
    int size = i2d_X509(m_keys->certificate, nullptr) + EVP_PKEY_get_size(m_keys->key) + 4096;
    for (int i = 0; m_keys->chain && i < sk_X509_num(m_keys->chain); ++i)
        size += i2d_X509(sk_X509_value(m_keys->chain, i), nullptr);
    return size;
}
