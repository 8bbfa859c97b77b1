#pragma once

#include <QAbstractButton>

// A round button with a white symbol on a coloured disc, and optionally a text to its right.
// The symbol tells what a click does: choose a file, choose a folder, choose a picture, or run
// an action (arrow). Tag is a free number that handlers read to tell buttons apart (the
// recent-pictures menu fills the edit that belongs to the button's Tag). A press of the right
// mouse button does not click; it emits rightMouseDown so the owner can offer a popup menu.
class GlyphButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
    static constexpr int discSize = 24;

    enum class Glyph { File, Folder, Picture, Arrow };
    Q_ENUM(Glyph)

    explicit GlyphButton(Glyph glyph, QWidget *parent = nullptr);

    Glyph glyph() const { return m_glyph; }
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QSize sizeHint() const override;
    // The disc alone: a text that does not fit in one line wraps (heightForWidth).
    QSize minimumSizeHint() const override { return {discSize + 2, discSize + 2}; }
    bool hasHeightForWidth() const override { return !text().isEmpty(); }
    int heightForWidth(int width) const override;

signals:
    void rightMouseDown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawGlyph(QPainter &painter, const QRectF &disc) const;
    // Where the text goes on a button this wide (height 0: the caller sets it).
    QRect textRect(int width) const;

    Glyph m_glyph;
    int m_tag = 0;
    bool m_hot = false;
};
