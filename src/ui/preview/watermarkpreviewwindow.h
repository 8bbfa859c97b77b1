#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class MainWindowServices;
class PreviewCanvas;
class QLabel;
class QSpinBox;
class QTimer;
template <typename T> class QFutureWatcher;

// What one preview computation gives: the picture, and how many pages its source has.
struct PreviewPicture
{
    QImage picture;
    int pageCount = 1;
};

// The non-modal window that shows what a page's watermark job would make of its source, before
// it runs: a page of the PDF, or the first picture. The page hands it a computation (the job's
// own preview function with the page's settings of that moment) whenever a setting changes. The
// window lets the settings rest kSettleMs, then runs the computation on a worker thread, one at
// a time, so the window never waits for it; a result made for settings that have changed since
// is dropped. A failure shows as the job's error text, worded in the interface language of the
// moment it is shown.
class WatermarkPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    // How long the settings must rest before a preview is made.
    static constexpr int kSettleMs = 150;

    // Runs on a worker thread, so it must not touch widgets: it gets everything it needs by
    // value. page counts from 1 (the page spin box; always 1 without pages). Throws on failure.
    using Compute = std::function<PreviewPicture(int page)>;

    // withPages: the window offers a page spin box (PDFs). A child window of parent: it stays
    // above the main window and closes with it.
    WatermarkPreviewWindow(MainWindowServices &services, bool withPages, QWidget *parent);
    ~WatermarkPreviewWindow() override;

    // Shows a page's preview window: window, or on first use (window null) a new one, a child
    // of page that calls update whenever a control under settings changes (WatchSettings).
    // Returns the window shown, raised and active.
    static WatermarkPreviewWindow *open(WatermarkPreviewWindow *window, MainWindowServices &services, bool withPages,
                                        QWidget *page, const QList<QWidget *> &settings,
                                        const std::function<void()> &update);

    // The settings changed: the preview follows them. source names what is previewed, for the
    // title; a new source starts again at page 1.
    void setCompute(const Compute &compute, const QString &source);

    // The page lacks an input: its text shows in place of a preview, until the next compute.
    void showMissingInput(const QString &text);

    // What is on display: the last picture (null while a missing input or a failure shows), and
    // the text under it.
    QImage shownPicture() const;
    QString statusText() const;

signals:
    // A result, picture or failure, of the latest settings is on display.
    void previewShown();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Outcome
    {
        quint64 generation = 0;
        PreviewPicture preview;
        std::exception_ptr failure;
    };

    void restart();
    void startComputation();
    void computationFinished();
    void showOutcome();
    void retranslateUi();

    MainWindowServices &m_services;
    PreviewCanvas *m_canvas;
    QLabel *m_pageLabel;
    QSpinBox *m_page;
    QLabel *m_pageCount;
    QLabel *m_status;
    QTimer *m_settle;
    QFutureWatcher<Outcome> *m_watcher;

    Compute m_compute;
    QString m_source;
    quint64 m_generation = 0; // of the settings on display or wanted; older results are dropped
    bool m_pending = false;   // settings changed while a computation ran
    bool m_withPages;
    // What the status line says: a missing input, a failure, or the pages.
    QString m_missingInput;
    std::exception_ptr m_failure;
    int m_pages = 0;
};
