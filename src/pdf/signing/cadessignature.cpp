/*
 * Builds a detached CMS SignedData with CMS_PARTIAL, so OpenSSL does not sign yet. It adds the
 * chain and the content-type and message-digest attributes. signAttributes then takes every signed
 * attribute out, sorts their DER encodings, puts them back in that order, and signs the DER SET OF
 * itself with SHA-256, storing the value in the SignerInfo. derOf serializes the finished
 * structure, and verifyWritten parses it back and checks that value before the bytes are returned.
 * Every failure goes through fail, which empties OpenSSL's error queue and throws.
 */
#include "cadessignature.h"

#include "joberror.h"
#include "signingidentity_p.h"

#include <QList>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/objects.h>

#include <algorithm>
#include <memory>

namespace {

struct CmsDeleter
{
    void operator()(CMS_ContentInfo *cms) const { CMS_ContentInfo_free(cms); }
};
using CmsPointer = std::unique_ptr<CMS_ContentInfo, CmsDeleter>;

struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

[[noreturn]] void fail(const char *step)
{
    // Only the newest queued error is reported. The queue is cleared so stale errors do not
    // surface in a later OpenSSL call on this thread.
    const unsigned long reason = ERR_peek_last_error();
    ERR_clear_error();
    throw JobError(JobError::Kind::Other, JobError::Subject::Certificate, {},
                   QStringLiteral("Signing failed (%1): %2")
                       .arg(QLatin1String(step), QString::fromLatin1(reason ? ERR_reason_error_string(reason) : "")));
}

QByteArray derOf(X509_ATTRIBUTE *attribute)
{
    // With a null output, i2d returns the encoded length; the second call writes into the buffer
    // of that size.
    QByteArray der(i2d_X509_ATTRIBUTE(attribute, nullptr), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(der.data());
    i2d_X509_ATTRIBUTE(attribute, &out);
    return der;
}

// DER length octets. Example: 100 is the single byte 0x64. 300 is 0x82 0x01 0x2C: the count of
// length bytes with the high bit set, then the length big-endian.
QByteArray derLength(qsizetype length)
{
    if (length < 0x80)
        return QByteArray(1, char(length));
    QByteArray bytes;
    for (qsizetype rest = length; rest > 0; rest >>= 8)
        bytes.prepend(char(rest & 0xff));
    return char(0x80 | bytes.size()) + bytes;
}

// OpenSSL 3.0 always adds a signing time when it signs the attributes itself, and PAdES forbids
// one, so the attributes are signed here. They are put in DER order first, so the SET OF that is
// signed and the one OpenSSL writes into the signature are the same bytes.
void signAttributes(CMS_SignerInfo *signer, EVP_PKEY *key)
{
    QList<QByteArray> attributes;
    while (CMS_signed_get_attr_count(signer) > 0) {
        X509_ATTRIBUTE *attribute = CMS_signed_delete_attr(signer, 0);
        attributes.append(derOf(attribute));
        X509_ATTRIBUTE_free(attribute);
    }
    // DER requires a SET OF's elements in ascending byte order. QByteArray comparison is bytewise,
    // and a shorter prefix sorts first.
    std::sort(attributes.begin(), attributes.end());
    QByteArray set;
    for (const QByteArray &der : std::as_const(attributes)) {
        const auto *in = reinterpret_cast<const unsigned char *>(der.constData());
        X509_ATTRIBUTE *attribute = d2i_X509_ATTRIBUTE(nullptr, &in, der.size());
        if (!attribute || CMS_signed_add1_attr(signer, attribute) != 1)
            fail("attributes");
        X509_ATTRIBUTE_free(attribute);
        set += der;
    }
    // 0x31 is the DER tag of a SET. The signature covers the attributes under this tag, not under
    // the [0] tag they carry inside SignerInfo.
    set = char(0x31) + derLength(set.size()) + set;

    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    size_t length = 0;
    // The first EVP_DigestSign, with no output buffer, only reports the largest signature length.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1
        || EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char *>(set.constData()),
                          static_cast<size_t>(set.size())) != 1)
        fail("key");
    QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
    // The second call sets length to the actual size, which can be below the first for ECDSA; only
    // that many bytes are stored.
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(set.constData()), static_cast<size_t>(set.size()))
        != 1)
        fail("sign");
    if (ASN1_STRING_set(CMS_SignerInfo_get0_signature(signer), signature.constData(), static_cast<int>(length)) != 1)
        fail("signature value");
}

QByteArray derOf(CMS_ContentInfo *cms)
{
    QByteArray der(i2d_CMS_ContentInfo(cms, nullptr), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(der.data());
    // A written length that differs from the measured one counts as failure, as does an empty
    // encoding.
    if (der.isEmpty() || i2d_CMS_ContentInfo(cms, &out) != der.size())
        fail("encoding");
    return der;
}

// Reads the written signature back and checks its signature value over its signed attributes,
// the part made by hand above.
void verifyWritten(const QByteArray &der)
{
    const auto *in = reinterpret_cast<const unsigned char *>(der.constData());
    CmsPointer cms(d2i_CMS_ContentInfo(nullptr, &in, der.size()));
    // CMS_set1_signers_certs matches each signer to a certificate inside the structure; fewer than
    // one match means the signer cannot be checked.
    if (!cms || CMS_set1_signers_certs(cms.get(), nullptr, 0) < 1)
        fail("reading back");
    // Index 0 is the only signer CadesSignature adds.
    CMS_SignerInfo *signer = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0);
    if (CMS_SignerInfo_verify(signer) != 1)
        fail("checking");
}

} // namespace

QByteArray CadesSignature(const SigningIdentity &identity, const QByteArray &digest)
{
    const SigningIdentity::Keys &keys = identity.keys();
    // No content and no signer yet: the signer is added below, and CMS_PARTIAL leaves the
    // structure open for it.
    CmsPointer cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, CMS_DETACHED | CMS_BINARY | CMS_PARTIAL));
    if (!cms)
        fail("structure");
    // CMS_CADES adds the ESS signing-certificate-v2 attribute with the certificate's SHA-256.
    CMS_SignerInfo *signer = CMS_add1_signer(cms.get(), keys.certificate, keys.key, EVP_sha256(),
                                             CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP | CMS_CADES);
    if (!signer)
        fail("signer");
    // The chain may be null, and then only the signer's certificate goes in.
    for (int i = 0; keys.chain && i < sk_X509_num(keys.chain); ++i) {
        if (CMS_add1_cert(cms.get(), sk_X509_value(keys.chain, i)) != 1)
            fail("chain");
    }
    const ASN1_OBJECT *data = OBJ_nid2obj(NID_pkcs7_data);
    // messageDigest carries the caller's digest bytes as given; their length is not checked here.
    if (CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_contentType, V_ASN1_OBJECT, data, -1) != 1
        || CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, digest.constData(),
                                       static_cast<int>(digest.size()))
               != 1)
        fail("attributes");
    signAttributes(signer, keys.key);
    const QByteArray der = derOf(cms.get());
    // Nothing is returned unless the written bytes verify.
    verifyWritten(der);
    return der;
}

