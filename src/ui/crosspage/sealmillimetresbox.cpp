/*
 * A widget for a seal's size on the page: an own-size check box above width and height spin boxes
 * in millimetres. sizeMm is empty while the box is checked, and is otherwise the two values.
 * Editing either value unchecks the box, and every change emits changed.
 */
#include "sealmillimetresbox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace {

// Each edit takes 1 to 1000 mm with one decimal, starts at 40 and shows no arrow buttons.
QDoubleSpinBox *millimetres(QWidget *parent, const QString &name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(1, 1000);
    edit->setDecimals(1);
    edit->setValue(40);
    edit->setSuffix(QStringLiteral(" mm"));
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return edit;
}

} // namespace

SealMillimetresBox::SealMillimetresBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sealMillimetresBox"));
    ownSizeBox = new QCheckBox(this);
    ownSizeBox->setObjectName(QStringLiteral("sealOwnSizeBox"));
    // Starts checked, so sizeMm is empty until the user sets a size.
    ownSizeBox->setChecked(true);
    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    widthEdit = millimetres(this, QStringLiteral("sealWidthMm"));
    heightEdit = millimetres(this, QStringLiteral("sealHeightMm"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    // The check box spans all four columns of the first row; the labels and edits share the second
    // row.
    grid->addWidget(ownSizeBox, 0, 0, 1, 4);
    grid->addWidget(m_widthLabel, 1, 0);
    grid->addWidget(widthEdit, 1, 1);
    grid->addWidget(m_heightLabel, 1, 2);
    grid->addWidget(heightEdit, 1, 3);
    // All texts are set in retranslate, so construction and language changes go through the same
    // code.
    retranslate();

    connect(ownSizeBox, &QCheckBox::toggled, this, &SealMillimetresBox::changed);
    for (QDoubleSpinBox *edit : {widthEdit, heightEdit}) {
        // The box is unchecked first, so the emitted changed already sees the explicit size. If
        // the box was checked, its toggled signal emits changed as well, so listeners can receive
        // it twice.
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this] {
            ownSizeBox->setChecked(false);
            emit changed();
        });
    }
}

QSizeF SealMillimetresBox::sizeMm() const
{
    // An empty QSizeF means own size. Both values are at least 1, so an explicit size is never
    // empty.
    return ownSizeBox->isChecked() ? QSizeF() : QSizeF(widthEdit->value(), heightEdit->value());
}

void SealMillimetresBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SealMillimetresBox::retranslate()
{
    ownSizeBox->setText(tr("原始尺寸"));
    m_widthLabel->setText(tr("宽"));
    m_heightLabel->setText(tr("高"));
}
