/*
 * Gives the Word jobs their connection options and a Chinese OK box.
 */
#include "wordpagerun.h"

#include <QGuiApplication>
#include <QPushButton>

Word::ConnectOptions WordPageConnectOptions()
{
    Word::ConnectOptions options;
    // The word processor is visible on every platform except offscreen.
    options.visible = QGuiApplication::platformName() != QLatin1String("offscreen");
    return options;
}

void ShowChineseBox(QWidget *parent, const QString &title, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ChineseBox"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Setting the button text by hand keeps "确定" whatever translators are installed.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}
