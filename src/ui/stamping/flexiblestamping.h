#pragma once

#include <QString>

class MainWindowServices;
class QWidget;
class StampingWindow;

// How the program opens the flexible-stamping window: a fresh window, modal over owner, freed
// when it closes. With a PDF it shows that PDF at once. Returns without waiting for the window
// to close. While a job runs, opens nothing and returns null.
StampingWindow *OpenFlexibleStamping(MainWindowServices &services, QWidget *owner, const QString &pdfPath = {});

// The flexible-stamping window open over owner, if one is.
StampingWindow *OpenedFlexibleStamping(QWidget *owner);
