#pragma once

#include <QByteArray>

class SigningIdentity;

// A detached CMS SignedData as PAdES baseline B-B asks: SHA-256, the signer's certificate and
// chain, and the signed attributes content-type, message-digest and signing-certificate-v2, with
// no signing time (the time of signing is the signature dictionary's /M).
//
// digest: the SHA-256 of the signed bytes. Returns the DER. Throws JobError (kind Other) when
// OpenSSL fails, which only a broken key or library does; the result is verified before it is
// returned.
QByteArray CadesSignature(const SigningIdentity &identity, const QByteArray &digest);

