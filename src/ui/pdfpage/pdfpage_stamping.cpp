// The PDF page's button "PDF灵活签章": a fresh flexible-stamping window over the main window.
#include "pdfpage.h"

#include "stamping/flexiblestamping.h"

void PdfPage::openFlexibleStamping()
{
    OpenFlexibleStamping(m_services, window());
}
