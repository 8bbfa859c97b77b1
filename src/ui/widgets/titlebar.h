#pragma once

#include "captionbar.h"

#include <QAbstractButton>

class QLabel;

// A round-cornered flat button of the title bar that paints one white glyph; it lightens when the
// mouse is over it, or turns red for a close button.
class TitleBarButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Glyph { Share, Details, Minimize, Maximize, Restore, Close };

    TitleBarButton(Glyph glyph, QWidget *parent = nullptr);

    QSize sizeHint() const override;

    void setGlyph(Glyph glyph);

    // The colour of the button's background while the mouse is over it ("hot").
    QColor hotColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Glyph m_glyph;
    bool m_hot = false;
};

// The title bar of the frameless main window, 36 pixels high with a vertical gradient: a
// decorative share glyph, the title label "scLabel1" by which the user drags the window, then the
// menu button "scGPGlyphButton4", "MinButton" and "CloseButton". The window connects the buttons;
// the bar itself only moves the window.
class TitleBar : public CaptionBar
{
    Q_OBJECT

public:
    explicit TitleBar(const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    TitleBarButton *menuButton() const { return m_menuButton; }
    TitleBarButton *minButton() const { return m_minButton; }
    TitleBarButton *closeButton() const { return m_closeButton; }

private:
    QLabel *m_titleLabel;
    TitleBarButton *m_menuButton;
    TitleBarButton *m_minButton;
    TitleBarButton *m_closeButton;
};
