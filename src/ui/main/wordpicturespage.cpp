/*
 * A services-holding page named "scGPToolPagerPage2" whose FormShow ignores the language it is
 * given.
 */
#include "wordpicturespage.h"

#include "mainwindowservices.h"

WordPicturesPage::WordPicturesPage(MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("scGPToolPagerPage2"));
}

void WordPicturesPage::FormShow(int language)
{
    Q_UNUSED(language)
}
