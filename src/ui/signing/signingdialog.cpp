/*
 * Builds the signing dialog: a note chosen by Place, the place group only for
 * Place::PageOrKeyword, fields for certificate, password, reason and location, and Sign/Cancel
 * buttons. Sign stays disabled until a certificate path is typed and the place group, when
 * present, reports itself complete. ask runs the dialog modally and returns details() only when
 * the dialog is accepted.
 */
#include "signingdialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

SigningDialog::SigningDialog(const QString &certificatePath, QWidget *parent, Place place)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("signingDialog"));
    setWindowTitle(tr("数字签名"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(place == Place::AtSeal
                                ? tr("在最后放置的印章处签名，印章即签名的外观。签名写入一个新的PDF文件。")
                                : tr("签章图片即签名的外观，放在所选页面的印章位置，或放在关键字第一次出现的地方。签名写入一个新的PDF文件。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    // placeGroup stays null for Place::AtSeal; both the Sign check and details() test it before
    // use.
    if (place == Place::PageOrKeyword) {
        placeGroup = new SigningPlaceGroup(this);
        layout->addWidget(placeGroup);
    }

    auto *form = new QFormLayout;
    certificateEdit = new QLineEdit(certificatePath, this);
    certificateEdit->setObjectName(QStringLiteral("signCertificateEdit"));
    certificateEdit->setPlaceholderText(tr("PKCS#12 证书文件（.p12 或 .pfx）"));
    certificateEdit->setMinimumWidth(360);
    certificateButton = new QToolButton(this);
    certificateButton->setObjectName(QStringLiteral("signCertificateButton"));
    certificateButton->setText(QStringLiteral("…"));
    auto *certificateRow = new QHBoxLayout;
    certificateRow->addWidget(certificateEdit);
    certificateRow->addWidget(certificateButton);
    form->addRow(tr("证书文件"), certificateRow);

    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("signPasswordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // Not offered to input methods' dictionaries or the clipboard.
    passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    form->addRow(tr("证书密码"), passwordEdit);
    reasonEdit = new QLineEdit(this);
    reasonEdit->setObjectName(QStringLiteral("signReasonEdit"));
    form->addRow(tr("签名原因"), reasonEdit);
    locationEdit = new QLineEdit(this);
    locationEdit->setObjectName(QStringLiteral("signLocationEdit"));
    form->addRow(tr("签名地点"), locationEdit);
    layout->addLayout(form);

    auto *privacy = new QLabel(tr("密码只用于本次签名，不会被保存。"), this);
    layout->addWidget(privacy);

    buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("signButtons"));
    QPushButton *sign = buttons->addButton(tr("签名"), QDialogButtonBox::AcceptRole);
    sign->setObjectName(QStringLiteral("signOkButton"));
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("signCancelButton"));
    layout->addWidget(buttons);

    // Sign needs a non-blank certificate path and, with a place group, a complete place; for
    // example, the keyword radio chosen with an empty keyword disables it.
    const auto updateSign = [this, sign] {
        sign->setEnabled(!certificateEdit->text().trimmed().isEmpty() && (!placeGroup || placeGroup->isComplete()));
    };
    updateSign();
    // Rechecked whenever the path text or the group's completeness changes, so the button follows
    // both.
    connect(certificateEdit, &QLineEdit::textChanged, this, updateSign);
    if (placeGroup)
        connect(placeGroup, &SigningPlaceGroup::completeChanged, this, updateSign);
    connect(certificateButton, &QToolButton::clicked, this, &SigningDialog::chooseCertificate);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Tab goes from the path to the password; the browse button comes last.
    setTabOrder(certificateEdit, passwordEdit);
    setTabOrder(passwordEdit, reasonEdit);
    setTabOrder(reasonEdit, locationEdit);
    setTabOrder(locationEdit, certificateButton);
    // With a certificate already given, typing starts in the password field.
    if (!certificatePath.isEmpty())
        passwordEdit->setFocus();
}

void SigningDialog::chooseCertificate()
{
    // The file dialog starts in the folder of the path typed now.
    const QString path = QFileDialog::getOpenFileName(this, tr("选择证书文件"), QFileInfo(certificateEdit->text()).absolutePath(),
                                                      tr("PKCS#12 证书 (*.p12 *.pfx);;所有文件 (*)"));
    if (!path.isEmpty())
        certificateEdit->setText(path);
}

SigningDetails SigningDialog::details() const
{
    // Only the certificate path is trimmed; reason and location are kept as typed, and the
    // password becomes UTF-8 bytes the caller must wipe. Without a place group the default
    // SigningPlace is returned: page 1 and no keyword.
    return {certificateEdit->text().trimmed(), passwordEdit->text().toUtf8(), reasonEdit->text(), locationEdit->text(),
            placeGroup ? placeGroup->place() : SigningPlace()};
}

std::optional<SigningDetails> SigningDialog::ask(QWidget *parent, const QString &certificatePath, Place place)
{
    SigningDialog dialog(certificatePath, parent, place);
    // Anything but acceptance, including closing the window, yields no details, so no password is
    // returned.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.details();
}
