#pragma once

#include <QByteArray>

namespace WordFixtures {

// A .docx protected by a password to open, built the way Word stores one: an OLE compound file
// holding an agile EncryptionInfo stream (AES-256, SHA-512) and an EncryptedPackage stream in
// place of the zip package. The key material is random, so no password opens it; an office
// must ask for one before it can tell.
QByteArray passwordProtectedDocx();

} // namespace WordFixtures
