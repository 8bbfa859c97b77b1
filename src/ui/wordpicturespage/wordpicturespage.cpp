#include "wordpicturespage.h"

#include "filedialogs.h"
#include "mainwindowservices.h"
#include "recentpicturesmenu.h"
#include "textwatermarkgroup.h"
#include "uilanguage.h"
#include "widgets/colorbox.h"
#include "widgets/listgrouppanel.h"
#include "widgets/toggleswitch.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

using namespace PageKit;
using Chinese = PageFonts::Chinese;
using English = PageFonts::English;

WordPicturesPage::WordPicturesPage(MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_dialogs(&defaultFileDialogs())
    , m_recentPictures(new RecentPicturesMenu(services.settings(), this))
{
    setObjectName(QStringLiteral("scGPToolPagerPage2"));
    setUpColumns(this);
    createLeftColumn();
    createRightColumn();
    registerFonts();

    connect(scRadioButton7, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton7Click(); });
    connect(scRadioButton8, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton7Click(); });
    connect(scRadioButton11, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton11Click(); });
    connect(scRadioButton12, &QRadioButton::toggled, this, [this](bool on) { if (on) scRadioButton11Click(); });
    connect(scGPGlyphButton11, &GlyphButton::clicked, this, &WordPicturesPage::scGPGlyphButton11Click);
    connect(scGPGlyphButton10, &GlyphButton::clicked, this, &WordPicturesPage::scGPGlyphButton10Click);
    connect(scGPGlyphButton14, &GlyphButton::clicked, this, &WordPicturesPage::scGPGlyphButton14Click);
    connect(scButton2, &QPushButton::clicked, this, &WordPicturesPage::scButton2Click);
    connect(previewButton, &QPushButton::clicked, this, &WordPicturesPage::previewButtonClick);
    connect(scGPGlyphButton20, &GlyphButton::clicked, this, [this] { scGPGlyphButton20Click(scGPGlyphButton20); });
    connect(scGPGlyphButton22, &GlyphButton::clicked, this, [this] { scGPGlyphButton20Click(scGPGlyphButton22); });
    connect(scGPGlyphButton14, &GlyphButton::rightMouseDown, this,
            [this] { m_recentPictures->popUpFor(scGPGlyphButton14, QStringLiteral("png")); });
    m_recentPictures->setTarget(RecentPicturesMenu::WordPicturesSeal,
                                [this](const QString &path) { scEdit8->setText(path); });

    retranslateUi();
    m_fonts.apply(true);
}

void WordPicturesPage::createLeftColumn()
{
    QVBoxLayout *column = addColumn(this);

    scListGroupPanel6 = group(this, QStringLiteral("scListGroupPanel6"));
    auto *modes = new QVBoxLayout(scListGroupPanel6);
    scRadioButton7 = radioButton(scListGroupPanel6, QStringLiteral("scRadioButton7"));
    scRadioButton8 = radioButton(scListGroupPanel6, QStringLiteral("scRadioButton8"));
    scRadioButton7->setChecked(true);
    modes->addWidget(scRadioButton7);
    modes->addWidget(scRadioButton8);
    column->addWidget(scListGroupPanel6);

    scListGroupPanel7 = group(this, QStringLiteral("scListGroupPanel7"));
    auto *grid = new QGridLayout(scListGroupPanel7);
    scLabel14 = label(scListGroupPanel7, QStringLiteral("scLabel14"));
    scEdit5 = pathEdit(scListGroupPanel7, QStringLiteral("scEdit5"));
    scGPGlyphButton11 = glyphButton(scListGroupPanel7, QStringLiteral("scGPGlyphButton11"), GlyphButton::Glyph::File);
    scLabel15 = label(scListGroupPanel7, QStringLiteral("scLabel15"));
    scEdit6 = pathEdit(scListGroupPanel7, QStringLiteral("scEdit6"));
    scGPGlyphButton10 = glyphButton(scListGroupPanel7, QStringLiteral("scGPGlyphButton10"), GlyphButton::Glyph::Folder);
    scLabel16 = label(scListGroupPanel7, QStringLiteral("scLabel16"));
    scGPSwitch2 = toggleSwitch(scListGroupPanel7, QStringLiteral("scGPSwitch2"), true);
    scButton2 = new QPushButton(scListGroupPanel7);
    scButton2->setObjectName(QStringLiteral("scButton2"));
    scButton2->setMinimumHeight(30);
    previewButton = new QPushButton(scListGroupPanel7);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    previewButton->setMinimumHeight(30);
    scGPGlyphButton20 = glyphButton(scListGroupPanel7, QStringLiteral("scGPGlyphButton20"), GlyphButton::Glyph::Arrow, 1);
    scLabel47 = label(scListGroupPanel7, QStringLiteral("scLabel47"));
    scGPGlyphButton22 = glyphButton(scListGroupPanel7, QStringLiteral("scGPGlyphButton22"), GlyphButton::Glyph::Arrow, 2);
    scLabel48 = label(scListGroupPanel7, QStringLiteral("scLabel48"));
    grid->addWidget(scLabel14, 0, 0);
    grid->addWidget(scEdit5, 0, 1);
    grid->addWidget(scGPGlyphButton11, 0, 2);
    grid->addWidget(scLabel15, 1, 0);
    grid->addWidget(scEdit6, 1, 1);
    grid->addWidget(scGPGlyphButton10, 1, 2);
    auto *open = new QHBoxLayout;
    open->addWidget(scGPSwitch2);
    open->addWidget(scLabel16, 1);
    grid->addLayout(open, 2, 0, 1, 3);
    auto *start = new QHBoxLayout;
    start->addWidget(scButton2, 1);
    start->addWidget(previewButton);
    grid->addLayout(start, 3, 0, 1, 3);
    auto *single = new QHBoxLayout;
    single->addWidget(scGPGlyphButton20);
    single->addWidget(scLabel47, 1);
    grid->addLayout(single, 4, 0, 1, 3);
    auto *several = new QHBoxLayout;
    several->addWidget(scGPGlyphButton22);
    several->addWidget(scLabel48, 1);
    grid->addLayout(several, 5, 0, 1, 3);
    column->addWidget(scListGroupPanel7);
    column->addStretch();
}

void WordPicturesPage::createRightColumn()
{
    QVBoxLayout *column = addColumn(this);

    scListGroupPanel8 = group(this, QStringLiteral("scListGroupPanel8"));
    auto *types = new QHBoxLayout(scListGroupPanel8);
    scRadioButton11 = radioButton(scListGroupPanel8, QStringLiteral("scRadioButton11"));
    scRadioButton12 = radioButton(scListGroupPanel8, QStringLiteral("scRadioButton12"));
    scRadioButton11->setChecked(true);
    types->addWidget(scRadioButton11);
    types->addWidget(scRadioButton12);
    types->addStretch();
    column->addWidget(scListGroupPanel8);

    scPageControl1 = new QStackedWidget(this);
    scPageControl1->setObjectName(QStringLiteral("scPageControl1"));
    scPageControl1->addWidget(createTextSheet());
    scPageControl1->addWidget(createSealSheet());
    scPageControl1->setCurrentIndex(0);
    column->addWidget(scPageControl1);
    column->addStretch();
}

QWidget *WordPicturesPage::createTextSheet()
{
    scTabSheet1 = new QWidget;
    scTabSheet1->setObjectName(QStringLiteral("scTabSheet1"));
    auto *sheet = new QVBoxLayout(scTabSheet1);
    sheet->setContentsMargins(0, 0, 0, 0);
    textWatermark = new TextWatermarkGroup({.names = {.group = QStringLiteral("scListGroupPanel9"),
                                                      .text = QStringLiteral("scEdit7"),
                                                      .color = QStringLiteral("ColorBox1"),
                                                      .colorDefault = QStringLiteral("scGPSwitch4"),
                                                      .font = QStringLiteral("scFontComboBox1"),
                                                      .fontDefault = QStringLiteral("scGPSwitch5"),
                                                      .size = {},
                                                      .sizeDefault = {},
                                                      .angle = QStringLiteral("scSpinEdit5"),
                                                      .angleDefault = QStringLiteral("scGPSwitch6"),
                                                      .rows = QStringLiteral("scSpinEdit6")},
                                            .fontChoice = TextWatermarkGroup::FontChoice::Installed,
                                            .textFont = English::Tahoma,
                                            .shortRowsCaption = false},
                                           m_fonts, scTabSheet1);
    scEdit7 = textWatermark->textEdit;
    ColorBox1 = textWatermark->colorBox;
    scGPSwitch4 = textWatermark->colorDefault;
    scFontComboBox1 = textWatermark->fontList;
    scGPSwitch5 = textWatermark->fontDefault;
    scSpinEdit5 = textWatermark->angleEdit;
    scGPSwitch6 = textWatermark->angleDefault;
    scSpinEdit6 = textWatermark->rowsEdit;
    sheet->addWidget(textWatermark);
    sheet->addStretch();
    return scTabSheet1;
}

QWidget *WordPicturesPage::createSealSheet()
{
    scTabSheet2 = new QWidget;
    scTabSheet2->setObjectName(QStringLiteral("scTabSheet2"));
    auto *sheet = new QVBoxLayout(scTabSheet2);
    sheet->setContentsMargins(0, 0, 0, 0);
    scListGroupPanel10 = group(scTabSheet2, QStringLiteral("scListGroupPanel10"));
    auto *grid = new QGridLayout(scListGroupPanel10);
    scEdit8Label = label(scListGroupPanel10, QStringLiteral("scEdit8Label"));
    scEdit8 = pathEdit(scListGroupPanel10, QStringLiteral("scEdit8"));
    scGPGlyphButton14 = glyphButton(scListGroupPanel10, QStringLiteral("scGPGlyphButton14"),
                                    GlyphButton::Glyph::Picture, RecentPicturesMenu::WordPicturesSeal);
    scGPGroupBox1 = group(scListGroupPanel10, QStringLiteral("scGPGroupBox1"));
    const QList<QRadioButton *> positions = positionButtons(
        scGPGroupBox1, {QStringLiteral("scGPRadioButton1"), QStringLiteral("scGPRadioButton2"),
                        QStringLiteral("scGPRadioButton3"), QStringLiteral("scGPRadioButton4"),
                        QStringLiteral("scGPRadioButton5")});
    scGPRadioButton1 = positions.at(0);
    scGPRadioButton2 = positions.at(1);
    scGPRadioButton3 = positions.at(2);
    scGPRadioButton4 = positions.at(3);
    scGPRadioButton5 = positions.at(4);
    grid->addWidget(scEdit8Label, 0, 0);
    grid->addWidget(scEdit8, 0, 1);
    grid->addWidget(scGPGlyphButton14, 0, 2);
    grid->addWidget(scGPGroupBox1, 1, 0, 1, 3);
    sheet->addWidget(scListGroupPanel10);
    sheet->addStretch();
    return scTabSheet2;
}

void WordPicturesPage::registerFonts()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             scRadioButton7, scRadioButton8, scLabel14, scLabel15, scLabel16, scRadioButton11, scRadioButton12,
             scEdit8Label})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget : std::initializer_list<QWidget *>{scLabel47, scLabel48})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             scListGroupPanel6, scListGroupPanel7, scListGroupPanel8, scListGroupPanel10,
             scGPGroupBox1, scEdit5, scEdit6, scEdit8, scButton2, previewButton})
        m_fonts.add(widget, Chinese::Tahoma, English::Tahoma);
}

void WordPicturesPage::FormShow(int language)
{
    textWatermark->applyStartLanguage(language);
    m_fonts.apply(language == UiLanguage::kChinese);
}

void WordPicturesPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_fonts.apply(m_services.IsChineseUi());
        textWatermark->followLanguage(m_services.IsChineseUi());
    }
    QWidget::changeEvent(event);
}

void WordPicturesPage::scRadioButton7Click()
{
    scEdit5->clear();
    scEdit6->clear();
    m_modeLabelSet = true;
    updateModeLabel();
}

void WordPicturesPage::updateModeLabel()
{
    if (!m_modeLabelSet)
        scLabel14->setText(tr("WORD文件"));
    else if (scRadioButton7->isChecked())
        scLabel14->setText(tr("Word文件"));
    else
        scLabel14->setText(tr("图片文件夹"));
}

void WordPicturesPage::scRadioButton11Click()
{
    scPageControl1->setCurrentIndex(scRadioButton11->isChecked() ? 0 : 1);
}
