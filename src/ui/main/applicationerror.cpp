/*
 * Shows a blocking critical box, titled with the application display name and owned by the active
 * window.
 */
#include "applicationerror.h"

#include <QApplication>
#include <QMessageBox>

void ShowApplicationError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ApplicationError"));
    box.exec();
}
