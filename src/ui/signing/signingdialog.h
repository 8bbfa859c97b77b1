#pragma once

#include "signingplacegroup.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class QDialogButtonBox;
class QLineEdit;
class QToolButton;

// What signing needs from the user each time: the PKCS#12 file, its password, and the optional
// reason and place that PDF readers show. The password lives only in this record and in the
// signing job; it is never stored or logged.
struct SigningDetails
{
    QString certificatePath;
    QByteArray password; // UTF-8; the caller wipes it after signing
    QString reason;
    QString location;
    SigningPlace place; // asked with Place::PageOrKeyword only
};

// The dialog "数字签名" of the windows that sign: certificate file, password, reason and location.
class SigningDialog : public QDialog
{
    Q_OBJECT

public:
    // Where the signature goes: at a seal the window already shows, or asked here (a page for
    // the position chosen beside, or a keyword).
    enum class Place { AtSeal, PageOrKeyword };

    explicit SigningDialog(const QString &certificatePath, QWidget *parent = nullptr, Place place = Place::AtSeal);

    // Runs the dialog; the details when the user pressed "签名", none when cancelled.
    static std::optional<SigningDetails> ask(QWidget *parent, const QString &certificatePath,
                                             Place place = Place::AtSeal);

    QLineEdit *certificateEdit;
    QToolButton *certificateButton;
    QLineEdit *passwordEdit;
    QLineEdit *reasonEdit;
    QLineEdit *locationEdit;
    QDialogButtonBox *buttons;
    SigningPlaceGroup *placeGroup = nullptr; // with Place::PageOrKeyword

    SigningDetails details() const;

private:
    void chooseCertificate();
};
