/*
 * Builds the program's modal message boxes and shows them: the Show and Ask calls here each make
 * their box through a builder, run exec and read the button that was pressed. Titles and button
 * labels follow the language source, which is read at each build, and they are Chinese when no
 * source is set. Every box built here is owned by the active window, stays on top and carries an
 * object name for its kind. Balloon tips are handed on to BalloonTip.
 */
#include "messagenotices.h"

#include "widgets/balloontip.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                     const QString &ok, const char *objectName)
{
    // The box has only an OK button, and its label is replaced afterwards so that it matches the
    // chosen language.
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box->setObjectName(QLatin1String(objectName));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Ok)->setText(ok);
    return box;
}

QMessageBox::Icon boxIcon(Notices::BoxIcon icon)
{
    switch (icon) {
    case Notices::BoxIcon::Warning:
        return QMessageBox::Warning;
    case Notices::BoxIcon::Critical:
        return QMessageBox::Critical;
    case Notices::BoxIcon::Information:
        // Information, and any value outside the enum, falls through to the information icon.
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void MessageNotices::setLanguageSource(std::function<bool()> isChineseUi)
{
    m_isChineseUi = std::move(isChineseUi);
}

std::unique_ptr<QMessageBox> MessageNotices::noticeBox(const QString &text) const
{
    // An unset language source counts as Chinese.
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    return makeBox(QMessageBox::Information, chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                   chinese ? QStringLiteral("确定") : QStringLiteral("OK"), "ShowNotice");
}

std::unique_ptr<QMessageBox> MessageNotices::errorBox(const QString &text) const
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    // The title is kProgramName in both languages; only the OK label follows the language.
    return makeBox(QMessageBox::Critical, QLatin1String(kProgramName), text,
                   chinese ? QStringLiteral("确定") : QStringLiteral("OK"), "ShowError");
}

std::unique_ptr<QMessageBox> MessageNotices::questionBox(const QString &text) const
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    // Built directly rather than through makeBox because it needs two buttons.
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                                             QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box->setObjectName(QStringLiteral("AskYesNo"));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Yes)->setText(chinese ? QStringLiteral("是") : QStringLiteral("Yes"));
    box->button(QMessageBox::No)->setText(chinese ? QStringLiteral("否") : QStringLiteral("No"));
    // Pressing Enter on an untouched box and pressing Escape both answer No.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> MessageNotices::saveQuestionBox(const QString &text) const
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             QApplication::activeWindow());
    box->setObjectName(QStringLiteral("AskSaveChanges"));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Save)->setText(chinese ? QStringLiteral("保存") : QStringLiteral("Save"));
    box->button(QMessageBox::Discard)->setText(chinese ? QStringLiteral("不保存") : QStringLiteral("Discard"));
    box->button(QMessageBox::Cancel)->setText(chinese ? QStringLiteral("取消") : QStringLiteral("Cancel"));
    // Enter saves, while Escape cancels.
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox> MessageNotices::chineseBox(const QString &title, const QString &text, BoxIcon icon) const
{
    // The OK label stays Chinese whatever the interface language.
    return makeBox(boxIcon(icon), title, text, QStringLiteral("确定"), "ShowChineseBox");
}

void MessageNotices::ShowNotice(const QString &text)
{
    // The temporary unique_ptr deletes the box at the end of the statement, once exec has
    // returned.
    noticeBox(text)->exec();
}

void MessageNotices::ShowError(const QString &text)
{
    errorBox(text)->exec();
}

bool MessageNotices::AskYesNo(const QString &text)
{
    // Anything but Yes answers false, including closing the box.
    return questionBox(text)->exec() == QMessageBox::Yes;
}

Notices::SaveChoice MessageNotices::AskSaveChanges(const QString &text)
{
    switch (saveQuestionBox(text)->exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Cancel and closing the box both land here.
    default:
        return SaveChoice::Cancel;
    }
}

void MessageNotices::ShowChineseBox(const QString &title, const QString &text, BoxIcon icon)
{
    chineseBox(title, text, icon)->exec();
}

void MessageNotices::ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                                    const QString &position, int xOffset, const QColor &backColor,
                                    const QColor &textColor)
{
    // All arguments go to BalloonTip unchanged.
    BalloonTip::showBalloon(control, icon, title, text, position, xOffset, backColor, textColor);
}
