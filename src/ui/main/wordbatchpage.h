#pragma once

#include <QWidget>

class MainWindowServices;

// The tool page "scGPToolPagerPage5" of the main window.
class WordBatchPage : public QWidget
{
    Q_OBJECT

public:
    explicit WordBatchPage(MainWindowServices &services, QWidget *parent = nullptr);

    // Called once by the main window's show handler with the start-up language (1 or 2).
    void FormShow(int language);

private:
    MainWindowServices &m_services;
};
