#pragma once

#include <QString>

class MainWindowServices;
class QWidget;
class TForm2;

// How the program opens the flexible-stamping window: a fresh window, modal over owner, freed
// when it closes. With a PDF it shows that PDF at once. Returns without waiting for the window
// to close.
TForm2 *OpenFlexibleStamping(MainWindowServices &services, QWidget *owner, const QString &pdfPath = {});

// The flexible-stamping window open over owner, if one is.
TForm2 *OpenedFlexibleStamping(QWidget *owner);
