/*
 * Keeps a button beside a seal picture field visible only while the field's trimmed text names a
 * picture that SealBackgroundDialog::offerFor accepts. Pressing it runs the dialog on that path.
 * When a PNG was saved, the button puts it in the field and records it among the recent pictures.
 */
#include "sealbackgroundoffer.h"

#include "pagekit/recentpicturesmenu.h"
#include "sealbackgrounddialog.h"

#include <QEvent>
#include <QLineEdit>

SealBackgroundOffer::SealBackgroundOffer(MainWindowServices &services, QLineEdit *field, QWidget *parent)
    : QPushButton(parent)
    , m_services(services)
    , m_field(field)
{
    setObjectName(QStringLiteral("sealBackgroundOffer"));
    setText(SealBackgroundDialog::offerText());
    setVisible(false);
    connect(m_field, &QLineEdit::textChanged, this, &SealBackgroundOffer::refresh);
    connect(this, &QPushButton::clicked, this, &SealBackgroundOffer::removeBackground);
}

void SealBackgroundOffer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setText(SealBackgroundDialog::offerText());
    QPushButton::changeEvent(event);
}

void SealBackgroundOffer::refresh()
{
    const QString path = m_field->text().trimmed();
    setVisible(!path.isEmpty() && SealBackgroundDialog::offeredFor(path));
}

void SealBackgroundOffer::removeBackground()
{
    const QString saved = SealBackgroundDialog::removeBackground(m_services, m_field->text().trimmed(), window());
    if (saved.isEmpty())
        return;
    // Setting the field fires textChanged, so refresh judges the saved PNG in turn.
    m_field->setText(saved);
    RememberRecentPicture(m_services, saved);
}
