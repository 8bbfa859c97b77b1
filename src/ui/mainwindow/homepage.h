#pragma once

#include <QWidget>

class QLabel;
class QSvgRenderer;

// The home page of the main window ("scGPToolPagerPage1"): a light grey background covered with
// rotated rows of faint text, the picture "Image3" (477 × 173: DOC, IMG and PDF documents under
// the word "Watermark") centred in the upper half, and the slogan "scLabel25" below it (21 pixels,
// 宋体 in Chinese, Times New Roman in English). It has no controls.
class HomePage : public QWidget
{
    Q_OBJECT

public:
    explicit HomePage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void placeChildren();

    QSvgRenderer *m_background;
    QLabel *m_picture;
    QLabel *m_slogan;
};
