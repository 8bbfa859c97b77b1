#pragma once

#include <QImage>
#include <QWidget>

// A picture scaled to fit and centred over a checkerboard, so transparent parts show as the
// pattern and a white background shows as white: the before and after of a seal whose
// background is removed.
class CheckerboardView : public QWidget
{
    Q_OBJECT

public:
    explicit CheckerboardView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
