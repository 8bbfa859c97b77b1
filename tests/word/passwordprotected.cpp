#include "passwordprotected.h"

#include <QList>
#include <QRandomGenerator>
#include <QtEndian>

namespace WordFixtures {

namespace {

constexpr int kSector = 512;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kNoStream = 0xFFFFFFFF;

QByteArray randomBase64(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    for (char &byte : data)
        byte = char(QRandomGenerator::global()->bounded(256));
    return data.toBase64();
}

template<typename T>
void put(QByteArray &bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

QByteArray encryptionInfo()
{
    const QByteArray cipher = R"(keyBits="256" hashSize="64" cipherAlgorithm="AES" cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512")";
    const QByteArray xml
        = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\r\n"
          R"(<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password">)"
          R"(<keyData saltSize="16" blockSize="16" )" + cipher + R"( saltValue=")" + randomBase64(16) + R"("/>)"
          R"(<dataIntegrity encryptedHmacKey=")" + randomBase64(64) + R"(" encryptedHmacValue=")" + randomBase64(64) + R"("/>)"
          R"(<keyEncryptors><keyEncryptor uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">)"
          R"(<p:encryptedKey spinCount="100000" saltSize="16" blockSize="16" )" + cipher
        + R"( saltValue=")" + randomBase64(16) + R"(" encryptedVerifierHashInput=")" + randomBase64(16)
        + R"(" encryptedVerifierHashValue=")" + randomBase64(64) + R"(" encryptedKeyValue=")" + randomBase64(32)
        + R"("/></keyEncryptor></keyEncryptors></encryption>)";
    // Version 4.4 (agile), flags 0x40, then the XML.
    QByteArray info(8, '\0');
    put<quint16>(info, 0, 4);
    put<quint16>(info, 2, 4);
    put<quint32>(info, 4, 0x40);
    return info + xml;
}

QByteArray encryptedPackage()
{
    // The package's size, then its encrypted bytes (here random) in 4096-byte segments.
    QByteArray package(8 + 4096, '\0');
    put<quint64>(package, 0, 4096);
    for (int i = 8; i < package.size(); ++i)
        package[i] = char(QRandomGenerator::global()->bounded(256));
    return package;
}

QByteArray directoryEntry(const QString &name, quint8 type, quint8 colour, quint32 right, quint32 child, quint32 start,
                          quint64 size)
{
    QByteArray entry(128, '\0');
    for (int i = 0; i < name.size(); ++i)
        put<quint16>(entry, 2 * i, name.at(i).unicode());
    put<quint16>(entry, 64, name.isEmpty() ? 0 : quint16(2 * (name.size() + 1)));
    entry[66] = char(type);
    entry[67] = char(colour);
    put<quint32>(entry, 68, kNoStream);
    put<quint32>(entry, 72, right);
    put<quint32>(entry, 76, child);
    put<quint32>(entry, 116, start);
    put<quint64>(entry, 120, size);
    return entry;
}

int sectorsFor(const QByteArray &stream)
{
    return int((stream.size() + kSector - 1) / kSector);
}

QByteArray padded(QByteArray stream)
{
    stream.resize(qsizetype(sectorsFor(stream)) * kSector, '\0');
    return stream;
}

} // namespace

QByteArray passwordProtectedDocx()
{
    // Both streams are at least the 4096-byte cutoff, so they live in ordinary sectors and the
    // file needs no mini stream. Trailing blanks after the XML's root element are allowed.
    QByteArray info = encryptionInfo();
    if (info.size() < 4096)
        info.append(QByteArray(4096 - info.size(), ' '));
    const QByteArray package = encryptedPackage();

    // Sector 0 is the one FAT sector, sector 1 the directory, then the two streams' chains.
    const quint32 infoStart = 2;
    const quint32 packageStart = infoStart + quint32(sectorsFor(info));
    QList<quint32> fat{kFatSector, kEndOfChain};
    for (const auto &[start, count] : {std::pair{infoStart, sectorsFor(info)}, std::pair{packageStart, sectorsFor(package)}}) {
        for (int i = 1; i < count; ++i)
            fat.append(start + quint32(i));
        fat.append(kEndOfChain);
    }
    QByteArray fatSector(kSector, '\0');
    for (int i = 0; i < kSector / 4; ++i)
        put<quint32>(fatSector, 4 * i, i < fat.size() ? fat.at(i) : kFreeSector);

    QByteArray header(kSector, '\0');
    header.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    put<quint16>(header, 24, 0x3E);   // minor version
    put<quint16>(header, 26, 3);      // major version: 512-byte sectors
    put<quint16>(header, 28, 0xFFFE); // little-endian
    put<quint16>(header, 30, 9);      // sector shift
    put<quint16>(header, 32, 6);      // mini sector shift
    put<quint32>(header, 44, 1);      // FAT sectors
    put<quint32>(header, 48, 1);      // first directory sector
    put<quint32>(header, 56, 4096);   // mini stream cutoff
    put<quint32>(header, 60, kEndOfChain);
    put<quint32>(header, 68, kEndOfChain);
    put<quint32>(header, 76, 0);      // the FAT sector
    for (int i = 1; i < 109; ++i)
        put<quint32>(header, 76 + 4 * i, kFreeSector);

    // The root's children form a red-black tree ordered by name length: the shorter
    // "EncryptionInfo" (black) with "EncryptedPackage" (red) on its right.
    const QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kNoStream, 1, kEndOfChain, 0)
                               + directoryEntry(QStringLiteral("EncryptionInfo"), 2, 1, 2, kNoStream, infoStart, info.size())
                               + directoryEntry(QStringLiteral("EncryptedPackage"), 2, 0, kNoStream, kNoStream, packageStart,
                                                package.size())
                               + directoryEntry(QString(), 0, 0, kNoStream, kNoStream, 0, 0);
    return header + fatSector + directory + padded(info) + padded(package);
}

} // namespace WordFixtures
