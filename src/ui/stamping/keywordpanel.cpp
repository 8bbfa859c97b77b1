// The keyword panel's controls and texts; what they do is in keywordpanel_run.cpp.
#include "keywordpanel.h"

#include "matchhighlight.h"
#include "pageview.h"
#include "pdftextlayer.h"
#include "stampingwindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 270;
// The largest offset, in millimetres from the anchor, either way.
constexpr double kLargestOffsetMm = 500;

// Makes a button with no text yet; retranslate sets every caption, so captions follow the
// language.
QPushButton *button(QWidget *parent, const QString &name)
{
    auto *made = new QPushButton(parent);
    made->setObjectName(name);
    return made;
}

// Offset boxes run from -500 to 500 mm in steps of 1, with one decimal; prefix, suffix and tooltip
// come from retranslate.
QDoubleSpinBox *offsetEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(-kLargestOffsetMm, kLargestOffsetMm);
    edit->setDecimals(1);
    edit->setSingleStep(1);
    return edit;
}

} // namespace

// Builds the controls from top to bottom and wires them; every text is set by the final
// retranslate call.
KeywordPanel::KeywordPanel(StampingWindow &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , m_highlight(new MatchHighlight(*window.pageView))
{
    setObjectName(QStringLiteral("keywordPanel"));
    // The panel keeps this width whatever the window size.
    setFixedWidth(kPanelWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("keywordTitle"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    column->addWidget(titleLabel);
    keywordEdit = new QLineEdit(this);
    keywordEdit->setObjectName(QStringLiteral("keywordEdit"));
    keywordEdit->setClearButtonEnabled(true);
    column->addWidget(keywordEdit);
    listButton = button(this, QStringLiteral("keywordListButton"));
    column->addWidget(listButton);

    auto *place = new QHBoxLayout;
    placeLabel = new QLabel(this);
    anchorBox = new QComboBox(this);
    anchorBox->setObjectName(QStringLiteral("keywordAnchorBox"));
    // Two empty items stand for the anchors: index 0 centres on the keyword, index 1 goes after
    // it. They are named in retranslate and read by stamp.
    anchorBox->addItems({QString(), QString()});
    offsetXEdit = offsetEdit(this, QStringLiteral("keywordOffsetX"));
    offsetYEdit = offsetEdit(this, QStringLiteral("keywordOffsetY"));
    place->addWidget(placeLabel);
    place->addWidget(anchorBox, 1);
    column->addLayout(place);
    auto *offset = new QHBoxLayout;
    offset->addWidget(offsetXEdit);
    offset->addWidget(offsetYEdit);
    column->addLayout(offset);

    matchList = new QTreeWidget(this);
    matchList->setObjectName(QStringLiteral("keywordMatchList"));
    // Column 0 carries the tick box and page number, column 1 the context text.
    matchList->setColumnCount(2);
    matchList->setRootIsDecorated(false);
    // Uniform heights let the list skip measuring each row.
    matchList->setUniformRowHeights(true);
    matchList->header()->setStretchLastSection(true);
    // The page column gets 64 pixels; the stretched last column takes the rest.
    matchList->setColumnWidth(0, 64);
    // Stretch 1 gives the match list all spare height.
    column->addWidget(matchList, 1);
    auto *ticks = new QHBoxLayout;
    tickAllButton = button(this, QStringLiteral("keywordTickAll"));
    tickNoneButton = button(this, QStringLiteral("keywordTickNone"));
    ticks->addWidget(tickAllButton);
    ticks->addWidget(tickNoneButton);
    column->addLayout(ticks);
    stampAllButton = button(this, QStringLiteral("keywordStampAll"));
    stampTickedButton = button(this, QStringLiteral("keywordStampTicked"));
    reportButton = button(this, QStringLiteral("keywordReportButton"));
    for (QPushButton *each : {stampAllButton, stampTickedButton, reportButton}) {
        each->setMinimumHeight(32);
        column->addWidget(each);
    }

    auto *find = new QHBoxLayout;
    findLabel = new QLabel(this);
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("findEdit"));
    findNextButton = button(this, QStringLiteral("findNextButton"));
    find->addWidget(findLabel);
    find->addWidget(findEdit, 1);
    find->addWidget(findNextButton);
    column->addLayout(find);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("keywordStatus"));
    statusLabel->setWordWrap(true);
    column->addWidget(statusLabel);

    connect(listButton, &QPushButton::clicked, this, &KeywordPanel::listMatches);
    connect(keywordEdit, &QLineEdit::returnPressed, this, &KeywordPanel::listMatches);
    connect(stampAllButton, &QPushButton::clicked, this, &KeywordPanel::stampAll);
    connect(stampTickedButton, &QPushButton::clicked, this, &KeywordPanel::stampTicked);
    connect(reportButton, &QPushButton::clicked, this, &KeywordPanel::showReport);
    connect(findNextButton, &QPushButton::clicked, this, &KeywordPanel::findNext);
    connect(findEdit, &QLineEdit::returnPressed, this, &KeywordPanel::findNext);
    // A double-click and any change of the current row, including keyboard moves, both scroll the
    // view to that match.
    connect(matchList, &QTreeWidget::itemDoubleClicked, this, &KeywordPanel::jumpToItem);
    connect(matchList, &QTreeWidget::currentItemChanged, this, &KeywordPanel::jumpToItem);
    // Only the ticks change; stampTicked reads them later.
    const auto tickEvery = [this](Qt::CheckState state) {
        for (int i = 0; i < matchList->topLevelItemCount(); ++i)
            matchList->topLevelItem(i)->setCheckState(0, state);
    };
    connect(tickAllButton, &QPushButton::clicked, this, [tickEvery] { tickEvery(Qt::Checked); });
    connect(tickNoneButton, &QPushButton::clicked, this, [tickEvery] { tickEvery(Qt::Unchecked); });
    // Another PDF: its text and places are another's.
    connect(window.pdfPathEdit, &QLineEdit::textChanged, this, &KeywordPanel::forgetDocument);
    // Called last, so every widget and the window's keywordButton already exist when their texts
    // are set.
    retranslate();
}

KeywordPanel::~KeywordPanel() = default;

void KeywordPanel::changeEvent(QEvent *event)
{
    // Captions are set again on LanguageChange; the event still goes on to QWidget.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void KeywordPanel::retranslate()
{
    titleLabel->setText(tr("按关键字签章"));
    // The window's keyword button mirrors the panel title, so both change together.
    m_window.keywordButton->setText(titleLabel->text());
    keywordEdit->setPlaceholderText(tr("关键字，多个用|分隔"));
    listButton->setText(tr("列出位置"));
    placeLabel->setText(tr("印章位置"));
    anchorBox->setItemText(0, tr("居中于关键字"));
    anchorBox->setItemText(1, tr("关键字之后"));
    offsetXEdit->setPrefix(tr("右移 "));
    offsetYEdit->setPrefix(tr("下移 "));
    for (QDoubleSpinBox *edit : {offsetXEdit, offsetYEdit}) {
        edit->setSuffix(tr(" 毫米"));
        edit->setToolTip(tr("从上面的位置再移动，负数向左或向上"));
    }
    matchList->setHeaderLabels({tr("页码"), tr("位置")});
    tickAllButton->setText(tr("全选"));
    tickNoneButton->setText(tr("全不选"));
    stampAllButton->setText(tr("全部签章"));
    stampTickedButton->setText(tr("勾选处签章"));
    reportButton->setText(tr("统计页码"));
    reportButton->setToolTip(tr("统计关键字所在页，多关键字用|分隔符"));
    findLabel->setText(tr("查找"));
    findEdit->setPlaceholderText(tr("文字"));
    findNextButton->setText(tr("下一个"));
    // The status line holds text in the former language, so it is cleared rather than kept.
    statusLabel->clear();
}
