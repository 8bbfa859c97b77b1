/*
 * Builds the PDF page as two columns. The left column holds the single-file or folder mode, the
 * source and output paths, the start, preview and sign buttons, and the PDF-to-pictures group. The
 * right column holds the watermark type radio buttons and a stack of a text sheet and a seal
 * sheet. The constructor creates every widget before registerFonts lists them in m_fonts, and it
 * sets the texts before the first m_fonts.apply. applyStartLanguage prepares the text watermark's
 * font list and reapplies fonts for the start language, and changeEvent repeats translation and
 * fonts on each language change.
 */
#include "pdfpage.h"

#include "crosspage/crosspagesettingsbutton.h"
#include "jobs/mainwindowservices.h"
#include "mainwindow/uilanguage.h"
#include "pagekit/filedialogs.h"
#include "pagekit/recentpicturesmenu.h"
#include "pagekit/textwatermarkgroup.h"
#include "sealbackground/sealbackgroundoffer.h"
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
    // registerFonts must come after both create calls because it reads the member pointers they
    // set.
    registerFonts();
    connectHandlers();
    connect(startButton, &QPushButton::clicked, this, &PdfPage::startWatermark);
    connect(previewButton, &QPushButton::clicked, this, &PdfPage::openPreview);
    connect(signButton, &QPushButton::clicked, this, &PdfPage::signPdf);
    connect(toImagesButton, &GlyphButton::clicked, this, &PdfPage::convertToImages);
    connect(flexibleStampingButton, &QPushButton::clicked, this, &PdfPage::openFlexibleStamping);
    // The texts exist before fonts are applied; apply(true) uses the Chinese set until
    // applyStartLanguage passes the real language.
    retranslateUi();
    m_fonts.apply(true);
}

void PdfPage::createLeftColumn()
{
    QVBoxLayout *column = addColumn(this);

    // One PDF, or every PDF of a folder.
    modeGroup = group(this, QStringLiteral("scListGroupPanel11"));
    auto *modes = new QHBoxLayout(modeGroup);
    singlePdfButton = radioButton(modeGroup, QStringLiteral("scRadioButton15"));
    pdfFolderButton = radioButton(modeGroup, QStringLiteral("scRadioButton16"));
    // Radio buttons sharing a parent are auto-exclusive, so this is the only checked mode at
    // start.
    singlePdfButton->setChecked(true);
    modes->addWidget(singlePdfButton);
    modes->addWidget(pdfFolderButton);
    modes->addStretch();
    column->addWidget(modeGroup);

    filesGroup = group(this, QStringLiteral("scListGroupPanel12"));
    auto *grid = new QGridLayout(filesGroup);
    pdfCaption = label(filesGroup, QStringLiteral("scLabel27"));
    pdfPathEdit = pathEdit(filesGroup, QStringLiteral("scEdit9"));
    pdfChooser = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton17"), GlyphButton::Glyph::File);
    outputFolderCaption = label(filesGroup, QStringLiteral("scLabel28"));
    outputFolderEdit = pathEdit(filesGroup, QStringLiteral("scEdit10"));
    outputFolderChooser = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton15"), GlyphButton::Glyph::Folder);
    grid->addWidget(pdfCaption, 0, 0);
    grid->addWidget(pdfPathEdit, 0, 1);
    grid->addWidget(pdfChooser, 0, 2);
    grid->addWidget(outputFolderCaption, 1, 0);
    grid->addWidget(outputFolderEdit, 1, 1);
    grid->addWidget(outputFolderChooser, 1, 2);
    column->addWidget(filesGroup);

    startButton = new QPushButton(this);
    startButton->setObjectName(QStringLiteral("scButton3"));
    startButton->setMinimumHeight(32);
    previewButton = new QPushButton(this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    previewButton->setMinimumHeight(32);
    signButton = new QPushButton(this);
    signButton->setObjectName(QStringLiteral("pdfSignButton"));
    signButton->setMinimumHeight(32);
    auto *start = new QHBoxLayout;
    // Stretch factor 1 gives the start button all the width the preview and sign buttons leave
    // over.
    start->addWidget(startButton, 1);
    start->addWidget(previewButton);
    start->addWidget(signButton);
    column->addLayout(start);

    toImagesGroup = group(this, QStringLiteral("scListGroupPanel20"));
    grid = new QGridLayout(toImagesGroup);
    pictureFormatCaption = label(toImagesGroup, QStringLiteral("scComboBox1Label"));
    pictureFormatList = new QComboBox(toImagesGroup);
    pictureFormatList->setObjectName(QStringLiteral("scComboBox1"));
    pictureFormatList->addItems({QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("BMP"), QStringLiteral("TIF")});
    // Index 1 preselects "JPG"; quality index 3 below preselects the last of its four items.
    pictureFormatList->setCurrentIndex(1);
    pictureQualityCaption = label(toImagesGroup, QStringLiteral("scComboBox2Label"));
    pictureQualityList = new QComboBox(toImagesGroup);
    pictureQualityList->setObjectName(QStringLiteral("scComboBox2"));
    pictureQualityList->addItems({QStringLiteral("普通品质"), QStringLiteral("标清品质"), QStringLiteral("高清品质"),
                           QStringLiteral("超清品质")});
    pictureQualityList->setCurrentIndex(3);
    pageRangeCaption = label(toImagesGroup, QStringLiteral("scSpinEdit1Label"));
    firstPageEdit = spinEdit(toImagesGroup, QStringLiteral("scSpinEdit1"), 1, 99999, 1);
    lastPageEdit = spinEdit(toImagesGroup, QStringLiteral("scSpinEdit2"), 1, 99999, 1);
    wordOnlyLabel = label(toImagesGroup, QStringLiteral("scGPSwitch15Label"));
    wordOnlySwitch = toggleSwitch(toImagesGroup, QStringLiteral("scGPSwitch15"), false);
    toImagesButton = glyphButton(toImagesGroup, QStringLiteral("scGPGlyphButton23"), GlyphButton::Glyph::Arrow);
    flexibleStampingButton = new QPushButton(toImagesGroup);
    flexibleStampingButton->setObjectName(QStringLiteral("scButton5"));
    grid->addWidget(pictureFormatCaption, 0, 0);
    grid->addWidget(pictureFormatList, 0, 1);
    grid->addWidget(pictureQualityCaption, 0, 2);
    grid->addWidget(pictureQualityList, 0, 3);
    // The first and last page edits sit in columns 1 and 3, under the format and quality lists,
    // with the dash between them in column 2.
    grid->addWidget(pageRangeCaption, 1, 0);
    grid->addWidget(firstPageEdit, 1, 1);
    grid->addWidget(lastPageEdit, 1, 3);
    auto *dash = new QLabel(QStringLiteral("—"), toImagesGroup);
    dash->setAlignment(Qt::AlignCenter);
    grid->addWidget(dash, 1, 2);
    auto *run = new QHBoxLayout;
    run->addWidget(wordOnlySwitch);
    run->addWidget(wordOnlyLabel);
    run->addStretch();
    run->addWidget(toImagesButton);
    // The switch, its label and the convert button share row 2 across all four columns, and the
    // stretch pushes the button to the right edge.
    grid->addLayout(run, 2, 0, 1, 4);
    grid->addWidget(flexibleStampingButton, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    // Stretching columns 1 and 3 equally makes the paired controls share the spare width evenly.
    grid->setColumnStretch(3, 1);
    column->addWidget(toImagesGroup);
    column->addStretch();
}

void PdfPage::createRightColumn()
{
    QVBoxLayout *column = addColumn(this);

    typeGroup = group(this, QStringLiteral("scListGroupPanel13"));
    auto *types = new QHBoxLayout(typeGroup);
    textTypeButton = radioButton(typeGroup, QStringLiteral("scRadioButton19"));
    sealTypeButton = radioButton(typeGroup, QStringLiteral("scRadioButton20"));
    textAndSealTypeButton = radioButton(typeGroup, QStringLiteral("scRadioButton21"));
    textTypeButton->setChecked(true);
    types->addWidget(textTypeButton);
    types->addWidget(sealTypeButton);
    types->addWidget(textAndSealTypeButton);
    types->addStretch();
    column->addWidget(typeGroup);

    // Index 0 is the text sheet and index 1 the seal sheet, in addWidget order; the text sheet
    // shows first, matching the checked text type button.
    typeSheets = new QStackedWidget(this);
    typeSheets->setObjectName(QStringLiteral("scPageControl2"));
    typeSheets->addWidget(createTextSheet());
    typeSheets->addWidget(createSealSheet());
    typeSheets->setCurrentIndex(0);
    column->addWidget(typeSheets);
    column->addStretch();
}

QWidget *PdfPage::createTextSheet()
{
    // The sheet is created without a parent, and the stacked widget takes ownership when addWidget
    // adds it.
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pdfTextSheet"));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // The PDF group has a size row, a FontTable font list, Arial as the English text font and the
    // short rows caption, and its fonts go into this page's m_fonts.
    textWatermark = new TextWatermarkGroup(
        {.names = {.group = QStringLiteral("scListGroupPanel14"), .text = QStringLiteral("scEdit11"),
                   .color = QStringLiteral("ColorBox2"), .colorDefault = QStringLiteral("scGPSwitch8"),
                   .font = QStringLiteral("scFontComboBox2"), .fontDefault = QStringLiteral("scGPSwitch9"),
                   .size = QStringLiteral("scSpinEdit7"), .sizeDefault = QStringLiteral("scGPSwitch12"),
                   .angle = QStringLiteral("scSpinEdit8"), .angleDefault = QStringLiteral("scGPSwitch10"),
                   .rows = QStringLiteral("scSpinEdit91")},
         .fontChoice = TextWatermarkGroup::FontChoice::FontTable, .textFont = English::Arial, .shortRowsCaption = true},
        m_fonts, sheet);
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
    sealCaption = label(sealPictureGroup, QStringLiteral("scEdit12Label"));
    sealPathEdit = pathEdit(sealPictureGroup, QStringLiteral("scEdit12"));
    // PdfSeal is the Tag that the recent-pictures menu reads from this chooser and uses to look up
    // the fill target.
    sealChooser = glyphButton(sealPictureGroup, QStringLiteral("scGPGlyphButton19"), GlyphButton::Glyph::Picture,
                                    RecentPicturesMenu::PdfSeal);
    grid->addWidget(sealCaption, 0, 0);
    grid->addWidget(sealPathEdit, 0, 1);
    grid->addWidget(sealChooser, 0, 2);
    // The offer is given sealPathEdit and is placed in column 3, beside the chooser.
    sealBackgroundOffer = new SealBackgroundOffer(m_services, sealPathEdit, sealPictureGroup);
    grid->addWidget(sealBackgroundOffer, 0, 3);
    layout->addWidget(sealPictureGroup);

    sealSizeGroup = group(sheet, QStringLiteral("sealSizeGroup"));
    grid = new QGridLayout(sealSizeGroup);
    sealOwnSizeLabel = label(sealSizeGroup, QStringLiteral("scGPSwitch11Label"));
    sealOwnSizeSwitch = toggleSwitch(sealSizeGroup, QStringLiteral("scGPSwitch11"), true);
    sealWidthCaption = label(sealSizeGroup, QStringLiteral("scSpinEdit9Label"));
    sealWidthEdit = spinEdit(sealSizeGroup, QStringLiteral("scSpinEdit9"), 1, 1000, 50);
    sealHeightCaption = label(sealSizeGroup, QStringLiteral("scSpinEdit10Label"));
    sealHeightEdit = spinEdit(sealSizeGroup, QStringLiteral("scSpinEdit10"), 1, 1000, 50);
    grid->addWidget(sealOwnSizeLabel, 0, 0);
    grid->addWidget(sealOwnSizeSwitch, 0, 1, Qt::AlignLeft);
    grid->addWidget(sealWidthCaption, 1, 0);
    grid->addWidget(sealWidthEdit, 1, 1);
    grid->addWidget(sealHeightCaption, 1, 2);
    grid->addWidget(sealHeightEdit, 1, 3);
    // Column 4 takes the spare width, so the width and height edits stay at their natural sizes on
    // the left.
    grid->setColumnStretch(4, 1);
    layout->addWidget(sealSizeGroup);

    sealPositionGroup = group(sheet, QStringLiteral("sealPositionGroup"));
    auto *position = new QHBoxLayout(sealPositionGroup);
    positionGroup = group(sealPositionGroup, QStringLiteral("scGPGroupBox2"));
    crossPageBox = new QCheckBox(positionGroup);
    crossPageBox->setObjectName(QStringLiteral("qfzbox2"));
    // The buttons are read back by index in the order of the names, so the five names must stay in
    // the order top-left, top-right, centre, bottom-left, bottom-right.
    const QList<QRadioButton *> positions = positionButtons(
        positionGroup,
        {QStringLiteral("scGPRadioButton6"), QStringLiteral("scGPRadioButton7"), QStringLiteral("scGPRadioButton8"),
         QStringLiteral("scGPRadioButton9"), QStringLiteral("scGPRadioButton10")},
        crossPageBox);
    topLeftButton = positions.at(0);
    topRightButton = positions.at(1);
    centreButton = positions.at(2);
    bottomLeftButton = positions.at(3);
    bottomRightButton = positions.at(4);
    crossPageSettingsButton = new CrossPageSettingsButton(m_services, positionGroup);
    // The static_cast relies on positionButtons having given positionGroup a QGridLayout; the
    // settings button goes to row 1, column 4.
    static_cast<QGridLayout *>(positionGroup->layout())->addWidget(crossPageSettingsButton, 1, 4, Qt::AlignLeft);
    crossPageOnlyLabel = label(sealPositionGroup, QStringLiteral("scGPSwitch14Label"));
    crossPageOnlySwitch = toggleSwitch(sealPositionGroup, QStringLiteral("scGPSwitch14"), false);
    // Stretch factor 1 gives the position group the width, and the stretches around the
    // only-cross-page switch keep that column narrow and vertically centred.
    position->addWidget(positionGroup, 1);
    auto *onlyCrossPage = new QVBoxLayout;
    onlyCrossPage->addStretch();
    onlyCrossPage->addWidget(crossPageOnlyLabel);
    onlyCrossPage->addWidget(crossPageOnlySwitch);
    onlyCrossPage->addStretch();
    position->addLayout(onlyCrossPage);
    layout->addWidget(sealPositionGroup);
    layout->addStretch();
    return sheet;
}

void PdfPage::registerFonts()
{
    // Widgets are grouped by font pair, and every pointer must already be set because the lists
    // are read when this runs.
    for (QWidget *widget : std::initializer_list<QWidget *>{singlePdfButton, pdfFolderButton, textTypeButton, sealTypeButton,
                                                             textAndSealTypeButton, pdfCaption, outputFolderCaption})
        m_fonts.add(widget, Chinese::Song, English::Arial);
    for (QWidget *widget : std::initializer_list<QWidget *>{sealCaption, sealOwnSizeLabel, sealWidthCaption, sealHeightCaption})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             pictureFormatCaption, pageRangeCaption, pictureQualityCaption, wordOnlyLabel, crossPageOnlyLabel, crossPageBox,
             firstPageEdit, lastPageEdit, sealWidthEdit, sealHeightEdit})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{toImagesGroup, startButton, previewButton, signButton,
                                                             flexibleStampingButton, pictureFormatList, pictureQualityList})
        m_fonts.add(widget, Chinese::Tahoma, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             modeGroup, filesGroup, typeGroup, sealPictureGroup,
             sealSizeGroup, sealPositionGroup, positionGroup, pdfPathEdit, outputFolderEdit, sealPathEdit})
        m_fonts.add(widget, Chinese::Tahoma, English::Tahoma);
}

void PdfPage::applyStartLanguage(int language)
{
    textWatermark->applyStartLanguage(language);
    textWatermark->colorBox->selectByName(QStringLiteral("3D Light"));
    // Fonts are reapplied for the real start language, replacing the Chinese set applied in the
    // constructor.
    m_fonts.apply(language == UiLanguage::kChinese);
}

void PdfPage::changeEvent(QEvent *event)
{
    // On each language change the texts come first, then the fonts for the current language, then
    // the watermark's font reselection; the base handler still sees every event.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_fonts.apply(m_services.IsChineseUi());
        // followLanguage does nothing until applyStartLanguage has run, so an earlier language
        // change only retranslates.
        textWatermark->followLanguage(m_services.IsChineseUi());
    }
    QWidget::changeEvent(event);
}
