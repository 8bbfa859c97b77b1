#include "pdfpage.h"

#include "filedialogs.h"
#include "mainwindowservices.h"
#include "recentpicturesmenu.h"
#include "textwatermarkgroup.h"
#include "uilanguage.h"
#include "widgets/colorbox.h"
#include "widgets/listgrouppanel.h"
#include "widgets/toggleswitch.h"

#include <QCheckBox>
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

PdfPage::PdfPage(MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_dialogs(&defaultFileDialogs())
    , m_recentPictures(new RecentPicturesMenu(services.settings(), this))
{
    setObjectName(QStringLiteral("scGPToolPagerPage3"));
    setUpColumns(this);
    createLeftColumn();
    createRightColumn();
    registerFonts();
    connectHandlers();
    connect(scButton3, &QPushButton::clicked, this, &PdfPage::scButton3Click);
    connect(previewButton, &QPushButton::clicked, this, &PdfPage::previewButtonClick);
    connect(scGPGlyphButton23, &GlyphButton::clicked, this, &PdfPage::scGPGlyphButton23Click);
    connect(scButton5, &QPushButton::clicked, this, &PdfPage::scButton5Click);
    retranslateUi();
    m_fonts.apply(true);
}

void PdfPage::createLeftColumn()
{
    QVBoxLayout *column = addColumn(this);

    // One PDF, or every PDF of a folder.
    scListGroupPanel11 = group(this, QStringLiteral("scListGroupPanel11"));
    auto *modes = new QHBoxLayout(scListGroupPanel11);
    scRadioButton15 = radioButton(scListGroupPanel11, QStringLiteral("scRadioButton15"));
    scRadioButton16 = radioButton(scListGroupPanel11, QStringLiteral("scRadioButton16"));
    scRadioButton15->setChecked(true);
    modes->addWidget(scRadioButton15);
    modes->addWidget(scRadioButton16);
    modes->addStretch();
    column->addWidget(scListGroupPanel11);

    scListGroupPanel12 = group(this, QStringLiteral("scListGroupPanel12"));
    auto *grid = new QGridLayout(scListGroupPanel12);
    scLabel27 = label(scListGroupPanel12, QStringLiteral("scLabel27"));
    scEdit9 = pathEdit(scListGroupPanel12, QStringLiteral("scEdit9"));
    scGPGlyphButton17 = glyphButton(scListGroupPanel12, QStringLiteral("scGPGlyphButton17"), GlyphButton::Glyph::File);
    scLabel28 = label(scListGroupPanel12, QStringLiteral("scLabel28"));
    scEdit10 = pathEdit(scListGroupPanel12, QStringLiteral("scEdit10"));
    scGPGlyphButton15 = glyphButton(scListGroupPanel12, QStringLiteral("scGPGlyphButton15"), GlyphButton::Glyph::Folder);
    grid->addWidget(scLabel27, 0, 0);
    grid->addWidget(scEdit9, 0, 1);
    grid->addWidget(scGPGlyphButton17, 0, 2);
    grid->addWidget(scLabel28, 1, 0);
    grid->addWidget(scEdit10, 1, 1);
    grid->addWidget(scGPGlyphButton15, 1, 2);
    column->addWidget(scListGroupPanel12);

    scButton3 = new QPushButton(this);
    scButton3->setObjectName(QStringLiteral("scButton3"));
    scButton3->setMinimumHeight(32);
    previewButton = new QPushButton(this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    previewButton->setMinimumHeight(32);
    auto *start = new QHBoxLayout;
    start->addWidget(scButton3, 1);
    start->addWidget(previewButton);
    column->addLayout(start);

    scListGroupPanel20 = group(this, QStringLiteral("scListGroupPanel20"));
    grid = new QGridLayout(scListGroupPanel20);
    scComboBox1Label = label(scListGroupPanel20, QStringLiteral("scComboBox1Label"));
    scComboBox1 = new QComboBox(scListGroupPanel20);
    scComboBox1->setObjectName(QStringLiteral("scComboBox1"));
    scComboBox1->addItems({QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("BMP"), QStringLiteral("TIF")});
    scComboBox1->setCurrentIndex(1);
    scComboBox2Label = label(scListGroupPanel20, QStringLiteral("scComboBox2Label"));
    scComboBox2 = new QComboBox(scListGroupPanel20);
    scComboBox2->setObjectName(QStringLiteral("scComboBox2"));
    scComboBox2->addItems({QStringLiteral("普通品质"), QStringLiteral("标清品质"), QStringLiteral("高清品质"),
                           QStringLiteral("超清品质")});
    scComboBox2->setCurrentIndex(3);
    scSpinEdit1Label = label(scListGroupPanel20, QStringLiteral("scSpinEdit1Label"));
    scSpinEdit1 = spinEdit(scListGroupPanel20, QStringLiteral("scSpinEdit1"), 1, 99999, 1);
    scSpinEdit2 = spinEdit(scListGroupPanel20, QStringLiteral("scSpinEdit2"), 1, 99999, 1);
    scGPSwitch15Label = label(scListGroupPanel20, QStringLiteral("scGPSwitch15Label"));
    scGPSwitch15 = toggleSwitch(scListGroupPanel20, QStringLiteral("scGPSwitch15"), false);
    scGPGlyphButton23 = glyphButton(scListGroupPanel20, QStringLiteral("scGPGlyphButton23"), GlyphButton::Glyph::Arrow);
    scButton5 = new QPushButton(scListGroupPanel20);
    scButton5->setObjectName(QStringLiteral("scButton5"));
    grid->addWidget(scComboBox1Label, 0, 0);
    grid->addWidget(scComboBox1, 0, 1);
    grid->addWidget(scComboBox2Label, 0, 2);
    grid->addWidget(scComboBox2, 0, 3);
    grid->addWidget(scSpinEdit1Label, 1, 0);
    grid->addWidget(scSpinEdit1, 1, 1);
    grid->addWidget(scSpinEdit2, 1, 3);
    auto *dash = new QLabel(QStringLiteral("—"), scListGroupPanel20);
    dash->setAlignment(Qt::AlignCenter);
    grid->addWidget(dash, 1, 2);
    auto *run = new QHBoxLayout;
    run->addWidget(scGPSwitch15);
    run->addWidget(scGPSwitch15Label);
    run->addStretch();
    run->addWidget(scGPGlyphButton23);
    grid->addLayout(run, 2, 0, 1, 4);
    grid->addWidget(scButton5, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    column->addWidget(scListGroupPanel20);
    column->addStretch();
}

void PdfPage::createRightColumn()
{
    QVBoxLayout *column = addColumn(this);

    scListGroupPanel13 = group(this, QStringLiteral("scListGroupPanel13"));
    auto *types = new QHBoxLayout(scListGroupPanel13);
    scRadioButton19 = radioButton(scListGroupPanel13, QStringLiteral("scRadioButton19"));
    scRadioButton20 = radioButton(scListGroupPanel13, QStringLiteral("scRadioButton20"));
    scRadioButton21 = radioButton(scListGroupPanel13, QStringLiteral("scRadioButton21"));
    scRadioButton19->setChecked(true);
    types->addWidget(scRadioButton19);
    types->addWidget(scRadioButton20);
    types->addWidget(scRadioButton21);
    types->addStretch();
    column->addWidget(scListGroupPanel13);

    scPageControl2 = new QStackedWidget(this);
    scPageControl2->setObjectName(QStringLiteral("scPageControl2"));
    scPageControl2->addWidget(createTextSheet());
    scPageControl2->addWidget(createSealSheet());
    scPageControl2->setCurrentIndex(0);
    column->addWidget(scPageControl2);
    column->addStretch();
}

QWidget *PdfPage::createTextSheet()
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pdfTextSheet"));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    textWatermark = new TextWatermarkGroup({.names = {.group = QStringLiteral("scListGroupPanel14"),
                                                      .text = QStringLiteral("scEdit11"),
                                                      .color = QStringLiteral("ColorBox2"),
                                                      .colorDefault = QStringLiteral("scGPSwitch8"),
                                                      .font = QStringLiteral("scFontComboBox2"),
                                                      .fontDefault = QStringLiteral("scGPSwitch9"),
                                                      .size = QStringLiteral("scSpinEdit7"),
                                                      .sizeDefault = QStringLiteral("scGPSwitch12"),
                                                      .angle = QStringLiteral("scSpinEdit8"),
                                                      .angleDefault = QStringLiteral("scGPSwitch10"),
                                                      .rows = QStringLiteral("scSpinEdit91")},
                                            .fontChoice = TextWatermarkGroup::FontChoice::FontTable,
                                            .textFont = English::Arial,
                                            .shortRowsCaption = true},
                                           m_fonts, sheet);
    scEdit11 = textWatermark->textEdit;
    ColorBox2 = textWatermark->colorBox;
    scGPSwitch8 = textWatermark->colorDefault;
    scFontComboBox2 = textWatermark->fontList;
    scGPSwitch9 = textWatermark->fontDefault;
    scSpinEdit7 = textWatermark->sizeEdit;
    scGPSwitch12 = textWatermark->sizeDefault;
    scSpinEdit8 = textWatermark->angleEdit;
    scGPSwitch10 = textWatermark->angleDefault;
    scSpinEdit91 = textWatermark->rowsEdit;
    layout->addWidget(textWatermark);
    layout->addStretch();
    return sheet;
}

QWidget *PdfPage::createSealSheet()
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pdfSealSheet"));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    sealPictureGroup = group(sheet, QStringLiteral("sealPictureGroup"));
    auto *grid = new QGridLayout(sealPictureGroup);
    scEdit12Label = label(sealPictureGroup, QStringLiteral("scEdit12Label"));
    scEdit12 = pathEdit(sealPictureGroup, QStringLiteral("scEdit12"));
    scGPGlyphButton19 = glyphButton(sealPictureGroup, QStringLiteral("scGPGlyphButton19"), GlyphButton::Glyph::Picture,
                                    RecentPicturesMenu::PdfSeal);
    grid->addWidget(scEdit12Label, 0, 0);
    grid->addWidget(scEdit12, 0, 1);
    grid->addWidget(scGPGlyphButton19, 0, 2);
    layout->addWidget(sealPictureGroup);

    sealSizeGroup = group(sheet, QStringLiteral("sealSizeGroup"));
    grid = new QGridLayout(sealSizeGroup);
    scGPSwitch11Label = label(sealSizeGroup, QStringLiteral("scGPSwitch11Label"));
    scGPSwitch11 = toggleSwitch(sealSizeGroup, QStringLiteral("scGPSwitch11"), true);
    scSpinEdit9Label = label(sealSizeGroup, QStringLiteral("scSpinEdit9Label"));
    scSpinEdit9 = spinEdit(sealSizeGroup, QStringLiteral("scSpinEdit9"), 1, 1000, 50);
    scSpinEdit10Label = label(sealSizeGroup, QStringLiteral("scSpinEdit10Label"));
    scSpinEdit10 = spinEdit(sealSizeGroup, QStringLiteral("scSpinEdit10"), 1, 1000, 50);
    grid->addWidget(scGPSwitch11Label, 0, 0);
    grid->addWidget(scGPSwitch11, 0, 1, Qt::AlignLeft);
    grid->addWidget(scSpinEdit9Label, 1, 0);
    grid->addWidget(scSpinEdit9, 1, 1);
    grid->addWidget(scSpinEdit10Label, 1, 2);
    grid->addWidget(scSpinEdit10, 1, 3);
    grid->setColumnStretch(4, 1);
    layout->addWidget(sealSizeGroup);

    sealPositionGroup = group(sheet, QStringLiteral("sealPositionGroup"));
    auto *position = new QHBoxLayout(sealPositionGroup);
    scGPGroupBox2 = group(sealPositionGroup, QStringLiteral("scGPGroupBox2"));
    qfzbox2 = new QCheckBox(scGPGroupBox2);
    qfzbox2->setObjectName(QStringLiteral("qfzbox2"));
    const QList<QRadioButton *> positions = positionButtons(
        scGPGroupBox2,
        {QStringLiteral("scGPRadioButton6"), QStringLiteral("scGPRadioButton7"), QStringLiteral("scGPRadioButton8"),
         QStringLiteral("scGPRadioButton9"), QStringLiteral("scGPRadioButton10")},
        qfzbox2);
    scGPRadioButton6 = positions.at(0);
    scGPRadioButton7 = positions.at(1);
    scGPRadioButton8 = positions.at(2);
    scGPRadioButton9 = positions.at(3);
    scGPRadioButton10 = positions.at(4);
    scGPSwitch14Label = label(sealPositionGroup, QStringLiteral("scGPSwitch14Label"));
    scGPSwitch14 = toggleSwitch(sealPositionGroup, QStringLiteral("scGPSwitch14"), false);
    position->addWidget(scGPGroupBox2, 1);
    auto *onlyCrossPage = new QVBoxLayout;
    onlyCrossPage->addStretch();
    onlyCrossPage->addWidget(scGPSwitch14Label);
    onlyCrossPage->addWidget(scGPSwitch14);
    onlyCrossPage->addStretch();
    position->addLayout(onlyCrossPage);
    layout->addWidget(sealPositionGroup);
    layout->addStretch();
    return sheet;
}

void PdfPage::registerFonts()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{scRadioButton15, scRadioButton16, scRadioButton19,
                                                             scRadioButton20, scRadioButton21, scLabel27, scLabel28})
        m_fonts.add(widget, Chinese::Song, English::Arial);
    for (QWidget *widget : std::initializer_list<QWidget *>{scEdit12Label, scGPSwitch11Label, scSpinEdit9Label, scSpinEdit10Label})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             scComboBox1Label, scSpinEdit1Label, scComboBox2Label, scGPSwitch15Label, scGPSwitch14Label, qfzbox2,
             scSpinEdit1, scSpinEdit2, scSpinEdit9, scSpinEdit10})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{scListGroupPanel20, scButton3, previewButton, scButton5, scComboBox1,
                                                             scComboBox2})
        m_fonts.add(widget, Chinese::Tahoma, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             scListGroupPanel11, scListGroupPanel12, scListGroupPanel13, sealPictureGroup,
             sealSizeGroup, sealPositionGroup, scGPGroupBox2, scEdit9, scEdit10, scEdit12})
        m_fonts.add(widget, Chinese::Tahoma, English::Tahoma);
}

void PdfPage::FormShow(int language)
{
    textWatermark->applyStartLanguage(language);
    ColorBox2->selectByName(QStringLiteral("3D Light"));
    m_fonts.apply(language == UiLanguage::kChinese);
}

void PdfPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_fonts.apply(m_services.IsChineseUi());
        textWatermark->followLanguage(m_services.IsChineseUi());
    }
    QWidget::changeEvent(event);
}
