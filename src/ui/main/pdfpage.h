#pragma once

#include <QWidget>

class MainWindowServices;

// The tool page "scGPToolPagerPage3" of the main window.
class PdfPage : public QWidget
{
    Q_OBJECT

public:
    explicit PdfPage(MainWindowServices &services, QWidget *parent = nullptr);

    // Called once by the main window's show handler with the start-up language (1 or 2).
    void FormShow(int language);

private:
    MainWindowServices &m_services;
};
