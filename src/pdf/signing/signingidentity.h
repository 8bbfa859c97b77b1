#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

// The signer's private key, certificate and chain, read from a PKCS#12 file for one signing and
// held only in memory. Files exported the old Windows way (RC2 or 3DES with SHA-1) are read too.
// OpenSSL types stay inside; signatures are made by CadesSignature.
class SigningIdentity
{
public:
    // Reads the file at path with password (UTF-8, as the user typed it; the caller wipes it).
    // Throws JobError (subject Certificate): NotFound or CannotOpen for a file that cannot be
    // read, Damaged for one that is not PKCS#12, WrongPassword, NoSigningKey for a file without a
    // private key that belongs to its certificate, CertificateNotValidNow at a time outside the
    // certificate's validity.
    SigningIdentity(const QString &path, const QByteArray &password);
    ~SigningIdentity();
    SigningIdentity(const SigningIdentity &) = delete;
    SigningIdentity &operator=(const SigningIdentity &) = delete;

    // The certificate's subject common name, or its whole subject when it has none.
    QString signerName() const;
    // An upper bound of the DER size of a signature made with this identity: its certificates,
    // the largest signature value of its key and room for the structure and attributes.
    int signatureSpace() const;

    struct Keys;
    const Keys &keys() const { return *m_keys; }

private:
    std::unique_ptr<Keys> m_keys;
};
