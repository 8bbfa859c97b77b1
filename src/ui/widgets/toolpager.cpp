/*
 * Pairs a tab bar with a stacked widget so that tab index and page index always match. addPage
 * appends to both, so the counts stay in step. A tab change is the only thing that moves the
 * stack; it then emits activePageChanged, and setActivePage works by selecting the page's tab.
 */
#include "toolpager.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

ToolPager::ToolPager(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabBar(this))
    , m_pages(new QStackedWidget(this))
{
    m_tabs->setObjectName(QStringLiteral("toolPagerTabs"));
    // Expanding tabs share the full width; with no scroll buttons, a caption that does not fit is
    // elided at its end.
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setUsesScrollButtons(false);
    // The look of a tool pager: flat grey tabs, the active one white with a highlight bar.
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar#toolPagerTabs { background: #eef1f5; }"
        "QTabBar#toolPagerTabs::tab { height: 38px; padding: 0 10px; border: none;"
        "  border-bottom: 3px solid transparent; background: #eef1f5; color: #404650; }"
        "QTabBar#toolPagerTabs::tab:hover { background: #e2e8f0; }"
        "QTabBar#toolPagerTabs::tab:selected { background: #ffffff; color: palette(highlight);"
        "  border-bottom: 3px solid palette(highlight); }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pages, 1);

    // The stack follows the tab bar, and the signal carries the page now shown.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        emit activePageChanged(m_pages->currentWidget());
    });
}

int ToolPager::addPage(QWidget *page, const QString &caption)
{
    // The page goes into the stack before its tab: adding the first tab moves the current tab from
    // -1 to 0, and the handler above then finds the page already there.
    m_pages->addWidget(page);
    return m_tabs->addTab(caption);
}

int ToolPager::count() const
{
    return m_pages->count();
}

QWidget *ToolPager::page(int index) const
{
    return m_pages->widget(index);
}

QString ToolPager::pageCaption(int index) const
{
    return m_tabs->tabText(index);
}

void ToolPager::setPageCaption(int index, const QString &caption)
{
    m_tabs->setTabText(index, caption);
}

QWidget *ToolPager::activePage() const
{
    return m_pages->currentWidget();
}

void ToolPager::setActivePage(QWidget *page)
{
    const int index = m_pages->indexOf(page);
    // A page that was never added is ignored, and the current page stays.
    if (index >= 0)
        m_tabs->setCurrentIndex(index);
}
