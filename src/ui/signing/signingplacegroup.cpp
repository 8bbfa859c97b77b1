/*
 * Lays out two radio choices, a page number from 1 to 99999 and a keyword, and turns them into a
 * SigningPlace. Toggling the page radio or changing the keyword text emits completeChanged, so the
 * dialog can ask isComplete again. Typing in either field also selects its radio.
 */
#include "signingplacegroup.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

SigningPlaceGroup::SigningPlaceGroup(QWidget *parent)
    : QGroupBox(tr("签名位置"), parent)
{
    setObjectName(QStringLiteral("signPlaceGroup"));
    pageButton = new QRadioButton(tr("印章位置，页码"), this);
    pageButton->setObjectName(QStringLiteral("signPageButton"));
    pageButton->setChecked(true);
    pageEdit = new QSpinBox(this);
    pageEdit->setObjectName(QStringLiteral("signPageEdit"));
    pageEdit->setRange(1, 99999);
    keywordButton = new QRadioButton(tr("关键字"), this);
    keywordButton->setObjectName(QStringLiteral("signKeywordButton"));
    keywordEdit = new QLineEdit(this);
    keywordEdit->setObjectName(QStringLiteral("signKeywordEdit"));
    keywordEdit->setPlaceholderText(tr("签在关键字第一次出现的地方"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(pageButton, 0, 0);
    grid->addWidget(pageEdit, 0, 1, Qt::AlignLeft);
    grid->addWidget(keywordButton, 1, 0);
    grid->addWidget(keywordEdit, 1, 1);
    grid->setColumnStretch(1, 1);

    // Both radios are children of this group box, so they exclude each other, and pageButton's
    // toggled signal covers switching either way.
    connect(pageButton, &QRadioButton::toggled, this, &SigningPlaceGroup::completeChanged);
    connect(keywordEdit, &QLineEdit::textChanged, this, &SigningPlaceGroup::completeChanged);
    // Typing a keyword or a page number chooses that way of placing the signature.
    connect(keywordEdit, &QLineEdit::textEdited, this, [this] { keywordButton->setChecked(true); });
    connect(pageEdit, &QSpinBox::valueChanged, this, [this] { pageButton->setChecked(true); });
}

void SigningPlaceGroup::setPageAllowed(bool allowed)
{
    pageButton->setEnabled(allowed);
    pageEdit->setEnabled(allowed);
    const QString hint = allowed ? QString() : tr("页面上没有选择印章位置。");
    pageButton->setToolTip(hint);
    pageEdit->setToolTip(hint);
    if (!allowed)
        keywordButton->setChecked(true);
}

SigningPlace SigningPlaceGroup::place() const
{
    // A keyword place still carries page 1; the keyword decides the page.
    if (keywordButton->isChecked())
        return {1, keywordEdit->text()};
    return {pageEdit->value(), {}};
}

bool SigningPlaceGroup::isComplete() const
{
    // The page choice is always complete, since the spin box cannot leave its range.
    return !keywordButton->isChecked() || !keywordEdit->text().isEmpty();
}
