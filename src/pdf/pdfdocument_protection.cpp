#include "pdfdocument.h"

#include "pdfdocument_p.h"
#include "incrementalsource.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <string_view>

namespace {

bool hasSignedField(QPDF &qpdf)
{
    QPDFAcroFormDocumentHelper form(qpdf);
    if (!form.hasAcroForm())
        return false;
    for (QPDFFormFieldObjectHelper &field : form.getFormFields()) {
        // Type and value may both be inherited from a parent field.
        if (field.getFieldType() == "/Sig" && field.getValue().isDictionary())
            return true;
    }
    return false;
}

bool hasPermissions(QPDFObjectHandle root)
{
    QPDFObjectHandle perms = root.getKey("/Perms");
    return perms.isDictionary() && !perms.getKeys().empty();
}

bool declaresPdfA(QPDFObjectHandle root)
{
    QPDFObjectHandle metadata = root.getKey("/Metadata");
    if (!metadata.isStream())
        return false;
    try {
        const std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
        const std::string_view xmp(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
        return xmp.find("pdfaid:part") != std::string_view::npos;
    } catch (const std::exception &) {
        return false; // metadata that cannot be decoded identifies nothing
    }
}

} // namespace

PdfProtection PdfDocument::Protection() const
{
    PdfProtection found;
    QPDFObjectHandle root = d->qpdf.getRoot();
    try {
        found.signedField = hasSignedField(d->qpdf);
    } catch (const std::exception &) {
        // A form too damaged to walk: the other marks still count.
    }
    found.permissions = hasPermissions(root);
    try {
        found.changesForbidden = IncrementalSource::ChangesForbidden(d->qpdf);
    } catch (const std::exception &) {
        // A certification too damaged to read forbids nothing it can be held to.
    }
    found.pdfA = declaresPdfA(root);
    d->collectWarnings();
    return found;
}
