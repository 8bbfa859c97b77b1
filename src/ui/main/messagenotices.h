#pragma once

#include "notices.h"

#include <functional>

// The notices the user sees: a modal, top-most information box for outcomes and a balloon tip
// (BalloonTip) for missing inputs. The box's title follows the interface language at the moment
// it is shown, as told by the language source; until one is set, the interface is Chinese.
class MessageNotices final : public Notices
{
public:
    MessageNotices() = default;

    // Where the current language comes from; the main window sets itself here.
    void setLanguageSource(std::function<bool()> isChineseUi);

    // Blocks until the user presses OK. Title "提示" (Chinese) or "prompt" (English).
    void ShowNotice(const QString &text) override;

    void ShowBalloonTip(QWidget *control, int icon, const QString &title, const QString &text,
                        const QString &position, int xOffset, const QColor &backColor,
                        const QColor &textColor) override;

private:
    std::function<bool()> m_isChineseUi;
};
