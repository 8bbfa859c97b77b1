#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// An open document of the word processor and what it can do. The document itself only saves
// and closes; everything else is a capability: a small interface of its own (pages and
// pictures, text search, ...) that a backend offers or not. Jobs ask for the capabilities they
// need, so adding a tool never grows this class or the backends that lack the tool.
//
// Adding a capability:
//  1. Declare its interface in src/word/<name>.h, derived from DocumentCapability, with a
//     `static constexpr const char *kWhat` that names what it does ("search the text"); lengths
//     in points, angles in degrees clockwise, failures thrown as JobError (joberror.h).
//  2. Implement it in each backend as a class of its own in its own files
//     (src/word/libreoffice/libreoffice<name>.{h,cpp}), over the document state the backend
//     shares between its capabilities (WriterDocument for LibreOffice).
//  3. Register it in the backend document's constructor: addCapability(std::make_unique<...>).
// A job then calls document.require<Name>() (or capability<Name>() when it can do without).
namespace Word {

// The extensions saveAs knows, lower case: docx (Word 2007 XML), odt, pdf.
QStringList SavableSuffixes();

class DocumentCapability
{
public:
    virtual ~DocumentCapability() = default;
};

// A document opened hidden is closed without saving when this object is destroyed; a visible
// one stays open in the word processor for the user unless close() is called.
class WordDocument
{
public:
    virtual ~WordDocument() = default;

    // The document's file; empty for a new document that was never saved.
    QString path() const { return m_path; }

    // The capability, or null when this backend does not offer it. Owned by the document.
    template <typename Capability>
    Capability *capability() const
    {
        for (const std::unique_ptr<DocumentCapability> &offered : m_capabilities) {
            if (auto *found = dynamic_cast<Capability *>(offered.get()))
                return found;
        }
        return nullptr;
    }

    // The capability; throws JobError (Other, naming Capability::kWhat) when it is not offered.
    template <typename Capability>
    Capability &require() const
    {
        if (Capability *found = capability<Capability>())
            return *found;
        throwMissing(Capability::kWhat);
    }

    // Writes a copy in the format the name's extension gives (SavableSuffixes()), whole or not at all; the document stays open under its own name. Throws JobError
    // (CannotWrite about path).
    virtual void saveAs(const QString &path) = 0;

    // Closes the document now without saving, shown or hidden, so a batch that opens many
    // documents frees each one before the next. Nothing may be called on the document or its
    // capabilities afterwards. Never throws: a document whose office is gone is closed too.
    virtual void close() = 0;

protected:
    explicit WordDocument(const QString &path)
        : m_path(path)
    {
    }
    void addCapability(std::unique_ptr<DocumentCapability> capability)
    {
        m_capabilities.push_back(std::move(capability));
    }

private:
    [[noreturn]] void throwMissing(const char *what) const;

    QString m_path;
    std::vector<std::unique_ptr<DocumentCapability>> m_capabilities;
};

} // namespace Word
