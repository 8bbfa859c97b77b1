#pragma once

#include <QString>

// What stamping would break in a PDF. Stamping rewrites the file: a digital signature (the CA
// seal of an e-tendering platform) no longer verifies afterwards, and a PDF/A file gains
// content its conformance level may not allow. Tender platforms reject such files, so the user
// is asked, or the command line refuses, before they are stamped.
struct PdfProtection
{
    bool signedField = false; // a signature field (/FT /Sig) that holds a signature (/V)
    bool permissions = false; // a /Perms entry in the catalog: certification (DocMDP) or usage rights
    bool pdfA = false;        // the XMP metadata identifies the file as PDF/A (pdfaid:part)
    // A certification that allows no changes at all (DocMDP /P 1): such a file is stamped in no
    // way, neither rewritten nor with an incremental update.
    bool changesForbidden = false;

    bool isSigned() const { return signedField || permissions; }
    bool any() const { return isSigned() || pdfA; }
};

// Whether a stamping job writes the file as an incremental update: it was asked to (incremental)
// and the file is signed or certified; other files are written whole. Throws JobError
// ChangesForbidden naming path for a file certified with no changes allowed, which no stamping
// job writes in any way.
bool StampsIncrementally(const PdfProtection &protection, bool incremental, const QString &path);

// The protection the PDF at path declares. A file that cannot be opened declares none: the job
// that stamps it reports why it cannot be opened.
PdfProtection InspectPdfProtection(const QString &path);
