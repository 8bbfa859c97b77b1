/*
 * Builds and shows the program's message boxes in Chinese or English. Most public Show and Ask
 * methods bring the owning window forward, build a box through the matching factory, run it
 * modally with exec() and turn the clicked button into a result. The language is read from the
 * callback given to setLanguageSource at the moment a box is built, and Chinese is used while none
 * is set. Boxes stay on top, and all of them except the save question pass through
 * keepWithinScreen once built.
 */
#include "messagenotices.h"

#include "widgets/balloontip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace {

// A text taller than the screen (a keyword report of a hundred lines) would push the box's OK
// button off the screen: such a text is shown in a scrolling copy of the box's own label, which
// the box then hides (the box keeps sizing its own label as it likes; hidden, that changes
// nothing). Called once the box is set up whole, since changing its icon or buttons lays it out
// anew.
void keepWithinScreen(QMessageBox &box)
{
    // This relies on QMessageBox's own label object name and grid layout. If either is not found,
    // or there is no screen, the box is left as it is.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    const QScreen *screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    const QRect available = screen->availableGeometry();
    // The other third holds the title bar, the button row and the margins.
    const int room = available.height() * 2 / 3;
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const QFontMetrics metrics(label->font());
    // The height is estimated by counting lines only, ignoring wrapping. For example, with a line
    // spacing of 18 and 720 of room, up to 40 lines stay in the plain box.
    if (metrics.lineSpacing() * lines.size() <= room)
        return;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    // Finds the label's cell, so the scroll area takes exactly its place in the grid.
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    auto *area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("noticeTextScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The copy keeps the label's text format and interaction flags, so rich or selectable text
    // behaves the same.
    auto *text = new QLabel(label->text());
    text->setTextFormat(label->textFormat());
    text->setTextInteractionFlags(label->textInteractionFlags());
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lines wider than half the screen wrap rather than scroll sideways.
    text->setWordWrap(true);
    area->setWidget(text);
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const QMargins margins = text->contentsMargins();
    // The width is the widest line plus margins and 4 pixels, capped at half the screen. For
    // example, a 1500-pixel line on a 1920-pixel screen gives 960.
    const int width = qMin(widest + margins.left() + margins.right() + 2 * text->margin() + 4, available.width() / 2);
    // The scroll bar's width is added so the vertical bar does not cover the text. The minimum
    // height is the whole room.
    area->setMinimumSize(width + box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area), room);
    label->hide();
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}

std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                     const QString &ok, const char *objectName, QWidget *owner)
{
    // The box is laid out in full (icon, buttons, button text) before keepWithinScreen measures
    // it.
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, owner);
    box->setObjectName(QLatin1String(objectName));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Ok)->setText(ok);
    keepWithinScreen(*box);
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
    // With no language source set, the box is in Chinese.
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    return makeBox(QMessageBox::Information, chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                   chinese ? QStringLiteral("确定") : QStringLiteral("OK"), "ShowNotice", ownerWindow());
}

std::unique_ptr<QMessageBox> MessageNotices::errorBox(const QString &text) const
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    // The error box is titled with the program name in both languages.
    return makeBox(QMessageBox::Critical, QLatin1String(kProgramName), text,
                   chinese ? QStringLiteral("确定") : QStringLiteral("OK"), "ShowError", ownerWindow());
}

std::unique_ptr<QMessageBox> MessageNotices::questionBox(const QString &text) const
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                                             QMessageBox::Yes | QMessageBox::No, ownerWindow());
    box->setObjectName(QStringLiteral("AskYesNo"));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Yes)->setText(chinese ? QStringLiteral("是") : QStringLiteral("Yes"));
    box->button(QMessageBox::No)->setText(chinese ? QStringLiteral("否") : QStringLiteral("No"));
    // No is both the default and the escape button, so Enter or Esc answers No.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    keepWithinScreen(*box);
    return box;
}

std::unique_ptr<QMessageBox> MessageNotices::saveQuestionBox(const QString &text) const
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    // This box is owned by the active window rather than ownerWindow(), and is not passed through
    // keepWithinScreen.
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             QApplication::activeWindow());
    box->setObjectName(QStringLiteral("AskSaveChanges"));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Save)->setText(chinese ? QStringLiteral("保存") : QStringLiteral("Save"));
    box->button(QMessageBox::Discard)->setText(chinese ? QStringLiteral("不保存") : QStringLiteral("Discard"));
    box->button(QMessageBox::Cancel)->setText(chinese ? QStringLiteral("取消") : QStringLiteral("Cancel"));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox> MessageNotices::choiceBox(const QString &text, const QStringList &answers) const
{
    const bool chinese = !m_isChineseUi || m_isChineseUi();
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             chinese ? QStringLiteral("提示") : QStringLiteral("prompt"), text,
                                             QMessageBox::NoButton, ownerWindow());
    box->setObjectName(QStringLiteral("AskChoice"));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Each answer becomes a button that carries its index in the "answer" property. The first is
    // the default, and the last takes the reject role and Esc. For example, with three answers,
    // Esc returns 2.
    for (qsizetype i = 0; i < answers.size(); ++i) {
        QPushButton *button = box->addButton(answers.at(i), i + 1 == answers.size() ? QMessageBox::RejectRole
                                                                                      : QMessageBox::AcceptRole);
        button->setProperty("answer", static_cast<int>(i));
        if (i == 0)
            box->setDefaultButton(button);
        if (i + 1 == answers.size())
            box->setEscapeButton(button);
    }
    keepWithinScreen(*box);
    return box;
}

std::unique_ptr<QMessageBox> MessageNotices::chineseBox(const QString &title, const QString &text, BoxIcon icon) const
{
    // The OK text is Chinese whatever the language source says.
    return makeBox(boxIcon(icon), title, text, QStringLiteral("确定"), "ShowChineseBox", ownerWindow());
}

void MessageNotices::setOwnerWindow(QWidget *window)
{
    m_owner = window;
}

// The active modal widget comes first, then the owner set by setOwnerWindow, then the active
// window. The result can be null, and the box then has no parent.
QWidget *MessageNotices::ownerWindow() const
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (m_owner)
        return m_owner;
    return QApplication::activeWindow();
}

// Acts on the owner's top-level window: restores it if minimized, then raises and activates it, so
// the box does not open behind it.
void MessageNotices::comeForward() const
{
    QWidget *owner = ownerWindow();
    if (!owner)
        return;
    QWidget *window = owner->window();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void MessageNotices::ShowNotice(const QString &text)
{
    comeForward();
    noticeBox(text)->exec();
}

void MessageNotices::ShowError(const QString &text)
{
    comeForward();
    errorBox(text)->exec();
}

bool MessageNotices::AskYesNo(const QString &text)
{
    comeForward();
    return questionBox(text)->exec() == QMessageBox::Yes;
}

Notices::SaveChoice MessageNotices::AskSaveChanges(const QString &text)
{
    // exec() returns the standard button clicked; anything other than Save or Discard counts as
    // Cancel.
    switch (saveQuestionBox(text)->exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

int MessageNotices::AskChoice(const QString &text, const QStringList &answers)
{
    comeForward();
    const std::unique_ptr<QMessageBox> box = choiceBox(text, answers);
    box->exec();
    // With no clicked button recorded, the last answer's index is returned, the same as pressing
    // Esc; an empty list gives -1.
    const QAbstractButton *given = box->clickedButton();
    return given ? given->property("answer").toInt() : static_cast<int>(answers.size()) - 1;
}

void MessageNotices::ShowChineseBox(const QString &title, const QString &text, BoxIcon icon)
{
    comeForward();
    chineseBox(title, text, icon)->exec();
}

void MessageNotices::ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                                    const QString &position, int xOffset, const QColor &backColor,
                                    const QColor &textColor)
{
    // Passes every argument straight to BalloonTip; no box or language choice is involved.
    BalloonTip::showBalloon(control, icon, title, text, position, xOffset, backColor, textColor);
}
