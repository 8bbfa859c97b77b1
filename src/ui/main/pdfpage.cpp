/*
 * Builds the PDF tool page under its object name; FormShow ignores the start-up language.
 */
#include "pdfpage.h"

#include "mainwindowservices.h"

PdfPage::PdfPage(MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("scGPToolPagerPage3"));
}

void PdfPage::FormShow(int language)
{
    Q_UNUSED(language)
}
