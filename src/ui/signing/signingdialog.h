#pragma once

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
};

// The dialog "数字签名" of the windows that sign: certificate file, password, reason and location.
class SigningDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SigningDialog(const QString &certificatePath, QWidget *parent = nullptr);

    // Runs the dialog; the details when the user pressed "签名", none when cancelled.
    static std::optional<SigningDetails> ask(QWidget *parent, const QString &certificatePath);

    QLineEdit *certificateEdit;
    QToolButton *certificateButton;
    QLineEdit *passwordEdit;
    QLineEdit *reasonEdit;
    QLineEdit *locationEdit;
    QDialogButtonBox *buttons;

    SigningDetails details() const;

private:
    void chooseCertificate();
};
