#pragma once

#include "sealextraction.h"

#include <QDialog>
#include <QImage>
#include <QString>

class CheckerboardView;
class MainWindowServices;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

// The "去除背景…" dialog: a seal picture without a transparent background (a scan or phone photo
// of a stamp on paper) before and after its background is removed, over a checkerboard, with
// the tolerance, the choice to keep only the seal's red, and, for a picture that records no real
// resolution, the seal's real width. "另存为PNG" writes the seal beside the original as
// "<name>_透明.png" (or the first free "<name>_透明_2.png", ...: nothing is overwritten) and
// closes the dialog; the original is never changed.
//
// A window that lets the user choose a seal picture offers the dialog when offeredFor(path)
// holds, with offerText() as the text of its button or menu entry, and then uses the returned
// path as the chosen seal (and records it among the recent pictures).
class SealBackgroundDialog : public QDialog
{
    Q_OBJECT

public:
    // The picture as read (PictureIo::readPicture) from picturePath.
    SealBackgroundDialog(MainWindowServices &services, const QString &picturePath, const QImage &picture,
                         QWidget *parent = nullptr);

    // Reads the picture and runs the dialog modally. Returns the path of the saved PNG, or an
    // empty string when the user cancelled or the picture cannot be read (its error is shown).
    static QString removeBackground(MainWindowServices &services, const QString &picturePath, QWidget *parent);

    // For a window that accepts only a transparent seal (the flexible-stamping window given a
    // JPG): asks whether to remove the background first, and runs the dialog when the user says
    // yes. Returns the saved PNG, or an empty string when the user said no or cancelled.
    static QString askToRemoveBackground(MainWindowServices &services, const QString &picturePath, QWidget *parent);

    // Whether a seal picture gets the offer: it can be read and is not cut out yet
    // (SealExtraction::HasTransparentBorder is false). Reads the whole picture.
    static bool offeredFor(const QString &picturePath);

    // "去除背景…" / "Remove background…", in the interface language of the moment.
    static QString offerText();

    // The PNG written by the last save; empty until then.
    QString savedPath() const { return m_savedPath; }

    // What the after view shows now, computed on the preview copy of the picture.
    const SealExtraction::Result &preview() const { return m_preview; }

    // The options the controls stand for.
    SealExtraction::Options options() const;

    // Writes the seal extracted from the whole picture and accepts the dialog; a missing real
    // width is asked for with a balloon, a failure shown as an error, and the dialog stays open.
    void save();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void updatePreview();
    void showOutcome();

    MainWindowServices &m_services;
    QString m_picturePath;
    QImage m_picture;
    QImage m_previewSource; // the picture shrunk so the preview follows the slider at once
    double m_previewScale = 1;
    bool m_needsWidth = false;
    SealExtraction::Result m_preview;
    QString m_savedPath;

    CheckerboardView *m_before;
    CheckerboardView *m_after;
    QLabel *m_beforeCaption;
    QLabel *m_afterCaption;
    QLabel *m_toleranceLabel;
    QSlider *m_tolerance;
    QLabel *m_toleranceValue;
    QCheckBox *m_keepRed;
    QLabel *m_widthLabel;
    QDoubleSpinBox *m_widthMm;
    QLabel *m_widthHint;
    QLabel *m_outcome;
    QLabel *m_target;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QTimer *m_settle;
};
