#pragma once

#include "signingidentity.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

// The OpenSSL objects of a SigningIdentity, for CadesSignature.
struct SigningIdentity::Keys
{
    EVP_PKEY *key = nullptr;
    X509 *certificate = nullptr;
    STACK_OF(X509) *chain = nullptr; // the other certificates of the file, may be null

    Keys() = default;
    ~Keys();
    Keys(const Keys &) = delete;
    Keys &operator=(const Keys &) = delete;
};
