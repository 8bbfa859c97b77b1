#pragma once

#include "keywordsearch.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class MatchHighlight;
class PdfTextLayer;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class StampingWindow;

// The keyword side of the flexible-stamping window: seals at the places the PDF's text asks for
// them. The user types keywords ("|" between them, as on the Word page), sees every occurrence
// listed with its page, and puts the seal at all of them or at the ticked ones; those seals are
// ordinary placed seals (moved, deleted, undone like any other) until saved. "查找" jumps to the
// next occurrence of a text, and the keyword page report is shown and written as the Word page
// does, naming the pages without a text layer.
//
// The PDF's text layer is read once per PDF shown and kept while the PDF is.
class KeywordPanel : public QWidget
{
    Q_OBJECT

public:
    // The window's keywordButton, pageView and pdfPathEdit must exist: the panel names the button
    // and follows the other two.
    explicit KeywordPanel(StampingWindow &window, QWidget *parent = nullptr);
    ~KeywordPanel() override;

    // The occurrences listed, in reading order; the ticked ones are ticked in matchList.
    const QList<KeywordMatch> &listedMatches() const { return m_matches; }

    QLabel *titleLabel;
    QLineEdit *keywordEdit;
    QPushButton *listButton;
    QLabel *placeLabel;
    QComboBox *anchorBox;
    QDoubleSpinBox *offsetXEdit;
    QDoubleSpinBox *offsetYEdit;
    QTreeWidget *matchList;
    QPushButton *tickAllButton;
    QPushButton *tickNoneButton;
    QPushButton *stampAllButton;
    QPushButton *stampTickedButton;
    QPushButton *reportButton;
    QLabel *findLabel;
    QLineEdit *findEdit;
    QPushButton *findNextButton;
    QLabel *statusLabel;

    // Handlers.
    void listMatches();
    void stampAll();
    void stampTicked();
    void showReport();
    void findNext();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    // The text layer of the PDF the window shows, read again when the file changed; null after
    // the error is shown.
    PdfTextLayer *textLayer();
    void forgetDocument();
    bool checkKeywords();
    // Searches the keywords; false after the error is shown.
    bool search(KeywordSearchResult &result);
    void fillList(const KeywordSearchResult &result);
    void stamp(const QList<KeywordMatch> &matches);
    void showMatch(const KeywordMatch &match);
    void jumpToItem(QTreeWidgetItem *item);
    // "第 5–9 页没有文字层（扫描件）" in the interface language; empty without such pages.
    QString pagesWithoutTextLine(const QList<int> &pages) const;

    StampingWindow &m_window;
    MatchHighlight *m_highlight;
    std::unique_ptr<PdfTextLayer> m_layer;
    QDateTime m_layerModified;
    QList<KeywordMatch> m_matches;
    QList<int> m_pagesWithoutText;
    KeywordMatch m_found; // the occurrence "查找" showed last; page 0 for none
};
