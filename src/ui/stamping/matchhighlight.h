#pragma once

#include <QRectF>
#include <QWidget>

class PageView;

// A frame drawn over the page view around a found keyword, following the pages as they scroll
// and zoom. It takes no mouse input: clicks go to the page under it.
class MatchHighlight : public QWidget
{
    Q_OBJECT

public:
    explicit MatchHighlight(PageView &view);

    // Frames box (points from the top-left corner of page as shown) and shows it.
    void frame(int page, const QRectF &box);
    // Hides the frame until the next frame().
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    PageView &m_view;
    int m_page = 0;
    QRectF m_box;
};
