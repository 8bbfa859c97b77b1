/*
 * Builds the Word batch tool page under its object name; FormShow ignores the start-up language.
 */
#include "wordbatchpage.h"

#include "mainwindowservices.h"

WordBatchPage::WordBatchPage(MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("scGPToolPagerPage5"));
}

void WordBatchPage::FormShow(int language)
{
    Q_UNUSED(language)
}
