#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

// A tool pager: a row of wide, flat tabs over a stack of pages, one page shown at a time.
// Changing pages needs no confirmation. Pages are owned by the pager once added.
class ToolPager : public QWidget
{
    Q_OBJECT

public:
    explicit ToolPager(QWidget *parent = nullptr);

    // Adds page at the end with the given tab caption; returns its index.
    int addPage(QWidget *page, const QString &caption);

    int count() const;
    QWidget *page(int index) const;
    QString pageCaption(int index) const;
    void setPageCaption(int index, const QString &caption);

    QWidget *activePage() const;
    void setActivePage(QWidget *page);

    QTabBar *tabBar() const { return m_tabs; }

signals:
    void activePageChanged(QWidget *page);

private:
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
};
