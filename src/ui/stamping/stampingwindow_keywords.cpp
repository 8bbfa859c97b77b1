// Seals where the text asks for them: the keyword panel beside the pages, shown by its button in
// the seal panel, and the seals it places as one undoable step.
#include "stampingwindow.h"

#include "keywordpanel.h"
#include "sealcommands.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPushButton>

namespace {

// The keyword panel can be used exactly while the seal panel can: not while a PDF loads or a
// save runs, nor after a PDF failed to load.
class FollowEnabled : public QObject
{
public:
    FollowEnabled(QWidget *leader, QWidget *follower)
        : QObject(follower)
        , m_follower(follower)
    {
        leader->installEventFilter(this);
        follower->setEnabled(leader->isEnabled());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_follower->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

private:
    QWidget *m_follower;
};

} // namespace

void StampingWindow::createKeywordPanel(QBoxLayout *body)
{
    keywordButton = new QPushButton(sealPanel);
    keywordButton->setObjectName(QStringLiteral("keywordStampButton"));
    keywordButton->setMinimumHeight(36);
    keywordButton->setCheckable(true);
    auto *column = static_cast<QBoxLayout *>(sealPanel->layout());
    column->insertWidget(column->indexOf(saveButton) + 1, keywordButton);
    keywordPanel = new KeywordPanel(*this, this);
    keywordPanel->hide();
    // Between the pages and the seal panel, which keeps its place at the right edge.
    body->insertWidget(body->indexOf(sealPanel), keywordPanel);
    new FollowEnabled(sealPanel, keywordPanel);
    connect(keywordButton, &QPushButton::toggled, this, [this](bool on) {
        keywordPanel->setVisible(on);
        if (on)
            keywordPanel->keywordEdit->setFocus();
    });
}

void StampingWindow::placeSeals(const QList<SealRecord> &records, const QString &undoText)
{
    if (!records.isEmpty())
        m_undo.push(new PlaceSealsCommand(m_seals, records, m_seal, undoText));
}
