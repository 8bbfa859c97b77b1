#pragma once

#include "notices.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QMessageBox;

// The notices the user sees: modal message boxes and the balloon tip (BalloonTip). The notice's
// title follows the interface language at the moment it is shown, as told by the language
// source; until one is set, the interface is Chinese. The only place that builds message boxes.
//
// Titles are set whole ("提示", "prompt"): the program sets no application display name, which
// the window system would otherwise append to every title.
class MessageNotices final : public Notices
{
public:
    MessageNotices() = default;

    // Where the current language comes from; the main window sets itself here.
    void setLanguageSource(std::function<bool()> isChineseUi);

    // The program's main window, which each box belongs to unless a modal window of the program
    // is open (then that one). Before a box is shown its window is raised and activated: a job's
    // outcome arrives while the office's window may be in front, and a box behind it would leave
    // the program waiting for a click the user cannot give. Until one is set, the active window.
    void setOwnerWindow(QWidget *window);

    // Each Show… call brings its window forward, builds its box here and blocks in exec() until
    // the user presses OK; the boxes are offered on their own so their titles, icons, buttons and
    // size can be checked. A text too tall for the screen scrolls inside its box.
    std::unique_ptr<QMessageBox> noticeBox(const QString &text) const;
    std::unique_ptr<QMessageBox> errorBox(const QString &text) const;
    std::unique_ptr<QMessageBox> questionBox(const QString &text) const;
    std::unique_ptr<QMessageBox> saveQuestionBox(const QString &text) const;
    std::unique_ptr<QMessageBox> choiceBox(const QString &text, const QStringList &answers) const;
    std::unique_ptr<QMessageBox> chineseBox(const QString &title, const QString &text, BoxIcon icon) const;

    void ShowNotice(const QString &text) override;
    void ShowError(const QString &text) override;
    bool AskYesNo(const QString &text) override;
    SaveChoice AskSaveChanges(const QString &text) override;
    int AskChoice(const QString &text, const QStringList &answers) override;
    void ShowChineseBox(const QString &title, const QString &text, BoxIcon icon) override;
    void ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                        const QString &position, int xOffset, const QColor &backColor,
                        const QColor &textColor) override;

    // The title of the error box.
    static constexpr const char *kProgramName = "Marvessa";

private:
    QWidget *ownerWindow() const;
    void comeForward() const;

    std::function<bool()> m_isChineseUi;
    QPointer<QWidget> m_owner;
};
