#pragma once

#include "placedseals.h"

#include <QDialog>
#include <QImage>
#include <QUndoStack>

class CaptionBar;
class CrossPageSettingsButton;
class FileDialogs;
class GlyphButton;
class KeywordPanel;
class MainWindowServices;
class PageView;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QBoxLayout;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class RecentPicturesMenu;
class SealMillimetresBox;
struct PlaceSealsOptions;
class JobRun;
class TitleBarButton;

// The flexible-stamping window "Form2": the pages of one PDF in a scroll box, seals put on them
// by hand (a click in stamping mode, or one in the centre of every page), dragged, deleted, a
// cross-page seal painted along the right edges, and the result saved as a new PDF beside the
// source. Frameless with its own title bar, maximised when shown, run modally over the main
// window; each opening is a fresh window. Its captions and messages read the same in both
// interface languages.
//
// Every change to the placed seals goes through the undo stack (Ctrl+Z, Ctrl+Shift+Z). Loading
// a PDF replaces everything: pages, placed seals, the cross-page seal, the undo history and
// stamping mode. Seals that no save has written are never dropped without asking: closing the
// window or loading another PDF asks first whether to save them. A save lets the event loop run
// between pages; meanwhile nothing else can start, closing waits for it and a PDF handed over
// from outside is shown once it is done.
class StampingWindow : public QDialog
{
    Q_OBJECT

public:
    explicit StampingWindow(MainWindowServices &services, QWidget *parent = nullptr);
    ~StampingWindow() override;

    // Tests answer the dialogs in place of a person.
    void setFileDialogs(FileDialogs &dialogs) { m_dialogs = &dialogs; }

    // Shows the PDF at path as if it had been chosen with pdfChooserButton: "Open with" from a
    // file manager and a second start of the program come in here. Asks first when seals are not
    // saved; during a save, shows the PDF once the save is done.
    void openPdf(const QString &path);

    // The seal picture of sealChooserButton or of a recent-pictures entry: preview, size text
    // and path; false (the previous seal stays) when the picture cannot be read.
    bool loadSeal(const QString &path);

    const PlacedSeals &placedSeals() const { return m_seals; }
    QUndoStack &undoStack() { return m_undo; }
    bool stampingMode() const { return m_stampingMode; }
    RecentPicturesMenu &recentPictures() const { return *m_recentPictures; }
    MainWindowServices &services() { return m_services; }
    // The seal picture chosen (null until one is) and its path.
    const QImage &seal() const { return m_seal; }
    const QString &sealPath() const { return m_sealPath; }
    // Reports a missing seal picture or PDF with a balloon tip; true when both are there.
    bool checkInputs();
    // Places seals of the current picture, as one undoable step named undoText.
    void placeSeals(const QList<SealRecord> &records, const QString &undoText);

    // Title bar.
    QWidget *borderFrame;
    CaptionBar *captionBar;
    TitleBarButton *shareButton;
    QLabel *pageJumpLabel;
    QSpinBox *pageJumpEdit;
    QLabel *pdfLabel;
    QLineEdit *pdfPathEdit;
    GlyphButton *pdfChooserButton;
    GlyphButton *sealChooserButton;
    TitleBarButton *minimizeButton;
    TitleBarButton *maximizeButton;
    TitleBarButton *closeButton;

    // Pages and the seal panel.
    PageView *pageView;
    QWidget *sealPanel;
    QLabel *sealPreviewFrame;
    QLabel *sealPreviewBox;
    QLabel *sealPreview;
    QLabel *sealSizeLabel;
    QLabel *sealFullSize;
    SealMillimetresBox *sealMmBox;
    QPushButton *stampButton;
    QPushButton *batchStampButton;
    QPushButton *crossPageSealButton;
    CrossPageSettingsButton *crossPageSettingsButton;
    QPushButton *saveButton;
    QPushButton *signButton;
    QToolButton *undoButton;
    QToolButton *redoButton;
    QToolButton *zoomActualButton;
    QToolButton *zoomFitButton;
    QLabel *zoomLabel;
    QStatusBar *statusBar;
    QLabel *pageCountCaption;
    QLabel *pageStatusLabel;
    QMenu *sealMenu;
    QAction *deleteSealItem;
    // Seals where the text asks for them (stampingwindow_keywords.cpp).
    QPushButton *keywordButton;
    KeywordPanel *keywordPanel;

    // Handlers.
    void choosePdf();
    void chooseSealPicture();
    void showRecentSeals();
    void toggleStampingMode();
    void stampEveryPage();
    void paintCrossPageSeal();
    void save();
    // "数字签名": a certificate signature whose appearance is the seal placed last.
    void signAtSeal();
    void deleteMenuSeal();
    void jumpToPage();
    void maximizeClicked();
    void minimizeClicked();
    void closeClicked();

    // A click on page at a point in the scroll box's content coordinates.
    void placeSealAt(int page, const QPoint &contentPoint);
    // Shows sealMenu for a placed seal at a screen position.
    void showSealMenu(int image, const QPoint &globalPosition);

    // Fills the scroll box with the pages of the PDF; false after the error box when it cannot
    // be loaded (the scroll box stays empty).
    bool loadPages(const QString &pdfFile);
    // Shows page at the top of the view; a page out of range changes nothing.
    void scrollToPage(int page);

    // The keys the window sees before its controls; true when one was used.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // One notch of the wheel scrolls a line; with Ctrl it zooms about the mouse.
    void handleWheel(int notches, bool ctrl, const QPoint &viewPoint);

    // The zoom of the pages: 1 is one pixel per point.
    void setZoom(double zoom, const QPoint &anchor = QPoint(-1, -1));

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createTitleBar();
    QWidget *createSealPanel();
    void connectHandlers();
    void createKeywordPanel(QBoxLayout *body);
    void setStampingMode(bool on);
    void showError(const QString &message);
    void updateStatus();
    void updateMaxButton();
    void sealDropped(int image, int page, const QPoint &offset);
    // The seal as it is placed: at the size of sealMmBox (one pixel per point), or its own.
    QImage placedPicture() const;
    // What the save writes: each record on every page it lies on, the cross-page seal.
    PlaceSealsOptions saveOptions();
    // The save of "保存"; true when the PDF was written.
    bool saveStamped();
    // For a signed source, asks how to save it and sets options so; false when the user cancels.
    bool mayStampSigned(JobRun &run, PlaceSealsOptions &options);
    // Asks whether to save seals that would be lost; true when they may go (saved now, discarded,
    // or none).
    bool mayDropSeals();
    // What the user asked for while a save ran: closing the window, another PDF.
    void afterSave();

    MainWindowServices &m_services;
    FileDialogs *m_dialogs;
    RecentPicturesMenu *m_recentPictures;
    PlacedSeals m_seals;
    QUndoStack m_undo;
    QImage m_seal;
    QString m_sealPath;
    bool m_stampingMode = false;
    bool m_saving = false;
    bool m_closeAfterSave = false;
    QString m_pdfAfterSave;
    int m_menuSeal = 0; // the placed seal sealMenu was shown for
    QString m_certificatePath; // offered again while the window is open; the password never is
};
