#pragma once

#include <QSizeF>
#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

// "原始尺寸  宽 __ mm 高 __ mm": the size a seal is stamped at in the flexible-stamping window,
// like the PDF page's seal size. Ticked "原始尺寸" (the default) keeps the picture's own size;
// changing a number unticks it.
class SealMillimetresBox : public QWidget
{
    Q_OBJECT

public:
    explicit SealMillimetresBox(QWidget *parent = nullptr);

    // Empty while the picture keeps its own size.
    QSizeF sizeMm() const;

    QCheckBox *ownSizeBox;
    QDoubleSpinBox *widthEdit;
    QDoubleSpinBox *heightEdit;

signals:
    void changed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *m_widthLabel;
    QLabel *m_heightLabel;
};
