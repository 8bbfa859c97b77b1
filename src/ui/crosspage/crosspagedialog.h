#pragma once

#include "crosspageplan.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "骑缝章设置…": which pages carry the cross-page seal, at which edge, where along it, and how
// many pages share one seal. Opens with the given settings; settings() is what the user chose
// once the dialog is accepted, which it is only with a page list that can be read.
class CrossPageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CrossPageDialog(const CrossPageSettings &settings, QWidget *parent = nullptr);

    CrossPageSettings settings() const;

    QComboBox *pagesList;
    QLineEdit *pageListEdit;
    QSpinBox *skipEdit;
    QComboBox *edgeList;
    QCheckBox *atDefaultBox;
    QSpinBox *atEdit;
    QSpinBox *maxEdit;
    QDoubleSpinBox *minEdit;
    QLabel *problemLabel;

    void accept() override;

private:
    void showSettings(const CrossPageSettings &settings);
    void updateEnabled();
};
