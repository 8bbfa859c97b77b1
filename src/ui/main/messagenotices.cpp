#include "messagenotices.h"

#include "widgets/balloontip.h"

#include <QMessageBox>
#include <QPushButton>

void MessageNotices::setLanguageSource(std::function<bool()> isChineseUi)
{
    m_isChineseUi = std::move(isChineseUi);
}

void MessageNotices::ShowNotice(const QString &text)
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    QMessageBox box(QMessageBox::Information, chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ShowNotice"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.button(QMessageBox::Ok)->setText(chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
    box.exec();
}

void MessageNotices::ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                                    const QString &position, int xOffset, const QColor &backColor,
                                    const QColor &textColor)
{
    BalloonTip::showBalloon(control, icon, title, text, position, xOffset, backColor, textColor);
}
