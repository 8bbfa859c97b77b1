#include "wordbatchpage.h"

#include "filedialogs.h"
#include "widgets/listgrouppanel.h"
#include "mainwindowservices.h"
#include "recentpicturesmenu.h"
#include "uilanguage.h"
#include "widgets/toggleswitch.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace PageKit;
using Chinese = PageFonts::Chinese;
using English = PageFonts::English;

WordBatchPage::WordBatchPage(MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_dialogs(&defaultFileDialogs())
    , m_recentPictures(new RecentPicturesMenu(services.settings(), this))
{
    setObjectName(QStringLiteral("scGPToolPagerPage5"));
    setUpColumns(this);
    createLeftColumn();
    createRightColumn();
    registerFonts();

    // Office Word and WPS are reached through Windows automation, which this platform lacks.
    scRadioButton3->setEnabled(false);
    scRadioButton4->setEnabled(false);
    libreOfficeRadioButton->setChecked(true);
    for (QRadioButton *button : {scRadioButton3, scRadioButton4, libreOfficeRadioButton})
        connect(button, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton3Click(); });
    scRadioButton3Click();

    connect(scRadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton1Click(); });
    connect(scRadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton1Click(); });
    connect(scSpinEdit11, &QSpinBox::valueChanged, this, &WordBatchPage::scSpinEdit11Change);
    connect(scSpinEdit12, &QSpinBox::valueChanged, this, &WordBatchPage::scSpinEdit11Change);
    connect(scEdit3, &QLineEdit::textChanged, this, &WordBatchPage::scEdit3Change);
    connect(scGPGlyphButton1, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton1Click);
    connect(scGPGlyphButton16, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton16Click);
    connect(scGPGlyphButton2, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton2Click);
    connect(scButton1, &QPushButton::clicked, this, &WordBatchPage::scButton1Click);
    connect(scGPGlyphButton6, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton6Click);
    connect(scGPGlyphButton7, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton7Click);
    connect(scGPGlyphButton21, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton21Click);
    connect(scGPGlyphButton8, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton8Click);
    connect(scGPGlyphButton5, &GlyphButton::clicked, this, &WordBatchPage::scGPGlyphButton5Click);
    connect(scGPGlyphButton16, &GlyphButton::rightMouseDown, this,
            [this] { m_recentPictures->popUpFor(scGPGlyphButton16, QStringLiteral("png;jpg;bmp")); });
    m_recentPictures->setTarget(RecentPicturesMenu::WordBatchPicture,
                                [this](const QString &path) { scEdit2->setText(path); });

    retranslateUi();
    m_fonts.apply(true);
}

void WordBatchPage::createLeftColumn()
{
    QVBoxLayout *column = addColumn(this);

    scListGroupPanel2 = group(this, QStringLiteral("scListGroupPanel2"));
    auto *grid = new QGridLayout(scListGroupPanel2);
    scEdit1Label = label(scListGroupPanel2, QStringLiteral("scEdit1Label"));
    scEdit1 = pathEdit(scListGroupPanel2, QStringLiteral("scEdit1"));
    scGPGlyphButton1 = glyphButton(scListGroupPanel2, QStringLiteral("scGPGlyphButton1"), GlyphButton::Glyph::File);
    scGPGlyphButton8 = glyphButton(scListGroupPanel2, QStringLiteral("scGPGlyphButton8"), GlyphButton::Glyph::Arrow);
    scEdit2Label = label(scListGroupPanel2, QStringLiteral("scEdit2Label"));
    scEdit2 = pathEdit(scListGroupPanel2, QStringLiteral("scEdit2"));
    scGPGlyphButton16 = glyphButton(scListGroupPanel2, QStringLiteral("scGPGlyphButton16"),
                                    GlyphButton::Glyph::Picture, RecentPicturesMenu::WordBatchPicture);
    startingLabel = label(scListGroupPanel2, QStringLiteral("startingLabel"));
    scRadioButton3 = radioButton(scListGroupPanel2, QStringLiteral("scRadioButton3"));
    scRadioButton4 = radioButton(scListGroupPanel2, QStringLiteral("scRadioButton4"));
    libreOfficeRadioButton = radioButton(scListGroupPanel2, QStringLiteral("libreOfficeRadioButton"));
    grid->addWidget(scEdit1Label, 0, 0);
    grid->addWidget(scEdit1, 0, 1);
    grid->addWidget(scGPGlyphButton1, 0, 2);
    grid->addWidget(scGPGlyphButton8, 0, 3);
    grid->addWidget(scEdit2Label, 1, 0);
    grid->addWidget(scEdit2, 1, 1);
    grid->addWidget(scGPGlyphButton16, 1, 2);
    auto *starting = new QHBoxLayout;
    starting->addWidget(scRadioButton3);
    starting->addWidget(scRadioButton4);
    starting->addWidget(libreOfficeRadioButton);
    starting->addStretch();
    grid->addWidget(startingLabel, 2, 0);
    grid->addLayout(starting, 2, 1, 1, 3);
    column->addWidget(scListGroupPanel2);

    scListGroupPanel5 = group(this, QStringLiteral("scListGroupPanel5"));
    scGPGlyphButton7 = glyphButton(scListGroupPanel5, QStringLiteral("scGPGlyphButton7"), GlyphButton::Glyph::Arrow);
    (new QVBoxLayout(scListGroupPanel5))->addWidget(scGPGlyphButton7);
    column->addWidget(scListGroupPanel5);

    scListGroupPanel4 = group(this, QStringLiteral("scListGroupPanel4"));
    grid = new QGridLayout(scListGroupPanel4);
    scLabel9 = label(scListGroupPanel4, QStringLiteral("scLabel9"));
    scEdit4 = pathEdit(scListGroupPanel4, QStringLiteral("scEdit4"));
    scGPGlyphButton2 = glyphButton(scListGroupPanel4, QStringLiteral("scGPGlyphButton2"), GlyphButton::Glyph::Folder);
    scGPGlyphButton5 = glyphButton(scListGroupPanel4, QStringLiteral("scGPGlyphButton5"), GlyphButton::Glyph::Arrow);
    scEdit14Label = label(scListGroupPanel4, QStringLiteral("scEdit14Label"));
    scEdit14 = edit(scListGroupPanel4, QStringLiteral("scEdit14"));
    scEdit15Label = label(scListGroupPanel4, QStringLiteral("scEdit15Label"));
    scEdit15 = edit(scListGroupPanel4, QStringLiteral("scEdit15"));
    grid->addWidget(scLabel9, 0, 0);
    grid->addWidget(scEdit4, 0, 1);
    grid->addWidget(scGPGlyphButton2, 0, 2);
    grid->addWidget(scGPGlyphButton5, 0, 3);
    grid->addWidget(scEdit14Label, 1, 0);
    grid->addWidget(scEdit14, 1, 1, 1, 3);
    grid->addWidget(scEdit15Label, 2, 0);
    grid->addWidget(scEdit15, 2, 1, 1, 3);
    column->addWidget(scListGroupPanel4);

    scListGroupPanel19 = group(this, QStringLiteral("scListGroupPanel19"));
    grid = new QGridLayout(scListGroupPanel19);
    scEdit13Label = label(scListGroupPanel19, QStringLiteral("scEdit13Label"));
    scEdit13 = edit(scListGroupPanel19, QStringLiteral("scEdit13"));
    scGPGlyphButton21 = glyphButton(scListGroupPanel19, QStringLiteral("scGPGlyphButton21"), GlyphButton::Glyph::Arrow);
    grid->addWidget(scEdit13Label, 0, 0);
    grid->addWidget(scEdit13, 0, 1);
    grid->addWidget(scGPGlyphButton21, 0, 2);
    column->addWidget(scListGroupPanel19);
    column->addStretch();
}

void WordBatchPage::createRightColumn()
{
    QVBoxLayout *column = addColumn(this);

    scListGroupPanel1 = group(this, QStringLiteral("scListGroupPanel1"));
    auto *row = new QHBoxLayout(scListGroupPanel1);
    scGPSwitch3Label = label(scListGroupPanel1, QStringLiteral("scGPSwitch3Label"));
    scGPSwitch3 = toggleSwitch(scListGroupPanel1, QStringLiteral("scGPSwitch3"), true);
    row->addWidget(scGPSwitch3Label);
    row->addWidget(scGPSwitch3);
    row->addStretch();
    column->addWidget(scListGroupPanel1);

    scListGroupPanel18 = group(this, QStringLiteral("scListGroupPanel18"));
    auto *grid = new QGridLayout(scListGroupPanel18);
    scGPSwitch13Label = label(scListGroupPanel18, QStringLiteral("scGPSwitch13Label"));
    scGPSwitch13 = toggleSwitch(scListGroupPanel18, QStringLiteral("scGPSwitch13"), true);
    scSpinEdit11Label = label(scListGroupPanel18, QStringLiteral("scSpinEdit11Label"));
    scSpinEdit11 = spinEdit(scListGroupPanel18, QStringLiteral("scSpinEdit11"), 100, 1000, 150);
    scSpinEdit12Label = label(scListGroupPanel18, QStringLiteral("scSpinEdit12Label"));
    scSpinEdit12 = spinEdit(scListGroupPanel18, QStringLiteral("scSpinEdit12"), 100, 1000, 150);
    scGPGroupBox3 = group(scListGroupPanel18, QStringLiteral("scGPGroupBox3"));
    const QList<QRadioButton *> positions = positionButtons(
        scGPGroupBox3, {QStringLiteral("scGPRadioButton11"), QStringLiteral("scGPRadioButton12"),
                        QStringLiteral("scGPRadioButton13"), QStringLiteral("scGPRadioButton14"),
                        QStringLiteral("scGPRadioButton15")});
    scGPRadioButton11 = positions.at(0);
    scGPRadioButton12 = positions.at(1);
    scGPRadioButton13 = positions.at(2);
    scGPRadioButton14 = positions.at(3);
    scGPRadioButton15 = positions.at(4);
    grid->addWidget(scGPSwitch13Label, 0, 0);
    grid->addWidget(scGPSwitch13, 0, 1, Qt::AlignLeft);
    grid->addWidget(scSpinEdit11Label, 1, 0);
    grid->addWidget(scSpinEdit11, 1, 1);
    grid->addWidget(scSpinEdit12Label, 1, 2);
    grid->addWidget(scSpinEdit12, 1, 3);
    grid->addWidget(scGPGroupBox3, 0, 4, 2, 1);
    grid->setColumnStretch(4, 1);
    column->addWidget(scListGroupPanel18);

    scListGroupPanel3 = group(this, QStringLiteral("scListGroupPanel3"));
    grid = new QGridLayout(scListGroupPanel3);
    scEdit3Label = label(scListGroupPanel3, QStringLiteral("scEdit3Label"));
    scEdit3 = edit(scListGroupPanel3, QStringLiteral("scEdit3"));
    scGPSwitch1Label = label(scListGroupPanel3, QStringLiteral("scGPSwitch1Label"));
    scGPSwitch1 = toggleSwitch(scListGroupPanel3, QStringLiteral("scGPSwitch1"), true);
    scGPGlyphButton6 = glyphButton(scListGroupPanel3, QStringLiteral("scGPGlyphButton6"), GlyphButton::Glyph::Arrow);
    grid->addWidget(scEdit3Label, 0, 0);
    grid->addWidget(scEdit3, 0, 1);
    grid->addWidget(scGPGlyphButton6, 0, 2);
    auto *original = new QHBoxLayout;
    original->addWidget(scGPSwitch1Label);
    original->addWidget(scGPSwitch1);
    original->addStretch();
    grid->addLayout(original, 1, 0, 1, 3);
    column->addWidget(scListGroupPanel3);

    // The two modes sit on a sunken panel of their own, above the start button.
    modePanel = new QFrame(this);
    modePanel->setObjectName(QStringLiteral("modePanel"));
    static_cast<QFrame *>(modePanel)->setFrameShape(QFrame::StyledPanel);
    static_cast<QFrame *>(modePanel)->setFrameShadow(QFrame::Sunken);
    auto *modes = new QVBoxLayout(modePanel);
    modes->setSpacing(2);
    scRadioButton1 = radioButton(modePanel, QStringLiteral("scRadioButton1"));
    scRadioButton2 = radioButton(modePanel, QStringLiteral("scRadioButton2"));
    scRadioButton1->setChecked(true);
    modes->addWidget(scRadioButton1);
    modes->addWidget(scRadioButton2);
    column->addWidget(modePanel);

    scButton1 = new QPushButton(this);
    scButton1->setObjectName(QStringLiteral("scButton1"));
    scButton1->setMinimumHeight(32);
    column->addWidget(scButton1);
    column->addStretch();
}

void WordBatchPage::registerFonts()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             scEdit1Label, scEdit2Label, startingLabel, scGPSwitch3Label, scGPSwitch13Label,
             scSpinEdit11Label, scSpinEdit12Label, scEdit3Label, scGPSwitch1Label, scEdit13Label,
             scRadioButton1, scRadioButton2, scEdit3})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget : std::initializer_list<QWidget *>{scLabel9, scRadioButton3, scRadioButton4,
                                                             libreOfficeRadioButton})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget : std::initializer_list<QWidget *>{scEdit14Label, scEdit15Label, scEdit14, scEdit15})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{scSpinEdit11, scSpinEdit12})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             scListGroupPanel2, scListGroupPanel5, scListGroupPanel4, scListGroupPanel19, scListGroupPanel1,
             scListGroupPanel18, scGPGroupBox3, scListGroupPanel3, scEdit1, scEdit2, scEdit4, scEdit13,
             scGPGlyphButton7, scButton1})
        m_fonts.add(widget, Chinese::Tahoma, English::Tahoma);
}

void WordBatchPage::applyStartLanguage(int language)
{
    m_fonts.apply(language == UiLanguage::kChinese);
}

void WordBatchPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_fonts.apply(m_services.IsChineseUi());
    }
    QWidget::changeEvent(event);
}

void WordBatchPage::scRadioButton1Click()
{
    if (!m_services.IsChineseUi())
        scButton1->setText(tr("开始签章"));
    else
        scButton1->setText(scRadioButton1->isChecked() ? QStringLiteral("开始签章") : QStringLiteral("开始签名"));
}

void WordBatchPage::scSpinEdit11Change()
{
    scGPSwitch13->setChecked(false);
}

void WordBatchPage::scEdit3Change()
{
    scRadioButton2->setChecked(true);
}

void WordBatchPage::scRadioButton3Click()
{
    if (scRadioButton3->isChecked())
        m_wordProgId = QStringLiteral("word.application");
    else if (scRadioButton4->isChecked())
        m_wordProgId = QStringLiteral("Kwps.application");
    else
        m_wordProgId = QStringLiteral("libreoffice");
}
