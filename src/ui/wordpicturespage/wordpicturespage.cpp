/*
 * Builds the Word pictures page and keeps its mode caption and its settings sheet in step with the
 * radio buttons. The left column chooses between Word mode and folder mode and holds the paths and
 * run buttons. The right column holds a stacked widget with the text sheet at index 0 and the seal
 * sheet at index 1; the type buttons switch between them. The constructor builds both columns
 * before it registers fonts or connects signals, because those steps dereference the widget
 * pointers the builders assign. Translation and fonts are applied last, and changeEvent repeats
 * both on every language change.
 */
#include "wordpicturespage.h"

#include "jobs/mainwindowservices.h"
#include "mainwindow/uilanguage.h"
#include "pagekit/filedialogs.h"
#include "pagekit/recentpicturesmenu.h"
#include "pagekit/textwatermarkgroup.h"
#include "sealbackground/sealbackgroundoffer.h"
#include "widgets/listgrouppanel.h"
#include "widgets/toggleswitch.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace PageKit;
using Chinese = PageFonts::Chinese;
using English = PageFonts::English;

// m_dialogs starts at the shared default dialogs and can later be replaced through setFileDialogs.
// The recent-pictures menu is parented to the page, so Qt deletes it together with the page.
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

    // Switching between two radio buttons emits toggled twice: once for the button turning off and
    // once for the button turning on. The `if (on)` filter makes modeChanged and showTypeSheet run
    // once per switch.
    connect(wordModeButton, &QRadioButton::toggled, this, [this](bool on) { if (on) modeChanged(); });
    connect(folderModeButton, &QRadioButton::toggled, this, [this](bool on) { if (on) modeChanged(); });
    connect(textTypeButton, &QRadioButton::toggled, this, [this](bool on) { if (on) showTypeSheet(); });
    connect(sealTypeButton, &QRadioButton::toggled, this, [this](bool on) { if (on) showTypeSheet(); });
    connect(sourceChooser, &GlyphButton::clicked, this, &WordPicturesPage::pickSource);
    connect(outputFolderChooser, &GlyphButton::clicked, this, &WordPicturesPage::pickOutputFolder);
    connect(sealChooser, &GlyphButton::clicked, this, &WordPicturesPage::pickSeal);
    connect(startButton, &QPushButton::clicked, this, &WordPicturesPage::startWatermark);
    connect(previewButton, &QPushButton::clicked, this, &WordPicturesPage::openPreview);
    // Both picture buttons share one handler and pass themselves as the sender. watermarkPictures
    // tells them apart by the sender's Tag, where 2 means several pictures.
    connect(onePictureButton, &GlyphButton::clicked, this, [this] { watermarkPictures(onePictureButton); });
    connect(severalPicturesButton, &GlyphButton::clicked, this, [this] { watermarkPictures(severalPicturesButton); });
    // A right press on the seal chooser pops up the recent-pictures menu limited to "png". The
    // entry picked there reaches sealPathEdit through the target callback registered just below.
    connect(sealChooser, &GlyphButton::rightMouseDown, this,
            [this] { m_recentPictures->popUpFor(sealChooser, QStringLiteral("png")); });
    // The callback is registered under the same WordPicturesSeal value that createSealSheet passes
    // to the seal chooser.
    m_recentPictures->setTarget(RecentPicturesMenu::WordPicturesSeal,
                                [this](const QString &path) { sealPathEdit->setText(path); });

    // retranslateUi needs every control to exist already. The fonts start in their Chinese set;
    // applyStartLanguage and changeEvent switch them later.
    retranslateUi();
    m_fonts.apply(true);
}

void WordPicturesPage::createLeftColumn()
{
    QVBoxLayout *column = addColumn(this);

    modeGroup = group(this, QStringLiteral("scListGroupPanel6"));
    auto *modes = new QVBoxLayout(modeGroup);
    wordModeButton = radioButton(modeGroup, QStringLiteral("scRadioButton7"));
    folderModeButton = radioButton(modeGroup, QStringLiteral("scRadioButton8"));
    // Word mode is checked here, before the constructor connects toggled. So this does not call
    // modeChanged, m_modeLabelSet stays false, and the source caption keeps its designed text.
    wordModeButton->setChecked(true);
    modes->addWidget(wordModeButton);
    modes->addWidget(folderModeButton);
    column->addWidget(modeGroup);

    filesGroup = group(this, QStringLiteral("scListGroupPanel7"));
    auto *grid = new QGridLayout(filesGroup);
    sourceCaption = label(filesGroup, QStringLiteral("scLabel14"));
    sourcePathEdit = pathEdit(filesGroup, QStringLiteral("scEdit5"));
    sourceChooser = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton11"), GlyphButton::Glyph::File);
    outputFolderCaption = label(filesGroup, QStringLiteral("scLabel15"));
    outputFolderEdit = pathEdit(filesGroup, QStringLiteral("scEdit6"));
    outputFolderChooser = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton10"), GlyphButton::Glyph::Folder);
    openFolderLabel = label(filesGroup, QStringLiteral("scLabel16"));
    openFolderSwitch = toggleSwitch(filesGroup, QStringLiteral("scGPSwitch2"), true);
    startButton = new QPushButton(filesGroup);
    startButton->setObjectName(QStringLiteral("scButton2"));
    startButton->setMinimumHeight(30);
    previewButton = new QPushButton(filesGroup);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    previewButton->setMinimumHeight(30);
    onePictureButton = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton20"), GlyphButton::Glyph::Arrow, 1);
    onePictureLabel = label(filesGroup, QStringLiteral("scLabel47"));
    severalPicturesButton = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton22"), GlyphButton::Glyph::Arrow, 2);
    severalPicturesLabel = label(filesGroup, QStringLiteral("scLabel48"));
    // Grid rows: row 0 is the source path, row 1 the output folder, row 2 the open-folder switch,
    // row 3 start and preview, and rows 4 and 5 the one-picture and several-pictures buttons. Rows
    // 2 to 5 each span all three columns.
    grid->addWidget(sourceCaption, 0, 0);
    grid->addWidget(sourcePathEdit, 0, 1);
    grid->addWidget(sourceChooser, 0, 2);
    grid->addWidget(outputFolderCaption, 1, 0);
    grid->addWidget(outputFolderEdit, 1, 1);
    grid->addWidget(outputFolderChooser, 1, 2);
    auto *open = new QHBoxLayout;
    open->addWidget(openFolderSwitch);
    open->addWidget(openFolderLabel, 1);
    grid->addLayout(open, 2, 0, 1, 3);
    auto *start = new QHBoxLayout;
    // Stretch factor 1 gives the spare width to the start button; the preview button keeps its own
    // size.
    start->addWidget(startButton, 1);
    start->addWidget(previewButton);
    grid->addLayout(start, 3, 0, 1, 3);
    auto *single = new QHBoxLayout;
    single->addWidget(onePictureButton);
    single->addWidget(onePictureLabel, 1);
    grid->addLayout(single, 4, 0, 1, 3);
    auto *several = new QHBoxLayout;
    several->addWidget(severalPicturesButton);
    several->addWidget(severalPicturesLabel, 1);
    grid->addLayout(several, 5, 0, 1, 3);
    column->addWidget(filesGroup);
    column->addStretch();
}

void WordPicturesPage::createRightColumn()
{
    QVBoxLayout *column = addColumn(this);

    typeGroup = group(this, QStringLiteral("scListGroupPanel8"));
    auto *types = new QHBoxLayout(typeGroup);
    textTypeButton = radioButton(typeGroup, QStringLiteral("scRadioButton11"));
    sealTypeButton = radioButton(typeGroup, QStringLiteral("scRadioButton12"));
    // Text type is checked before the toggled connections exist, which matches the sheet index 0
    // set below.
    textTypeButton->setChecked(true);
    types->addWidget(textTypeButton);
    types->addWidget(sealTypeButton);
    types->addStretch();
    column->addWidget(typeGroup);

    typeSheets = new QStackedWidget(this);
    typeSheets->setObjectName(QStringLiteral("scPageControl1"));
    typeSheets->addWidget(createTextSheet());
    typeSheets->addWidget(createSealSheet());
    // Index 0 is the text sheet only because it was added first. showTypeSheet relies on this
    // order: 0 for text, 1 for seal.
    typeSheets->setCurrentIndex(0);
    column->addWidget(typeSheets);
    column->addStretch();
}

QWidget *WordPicturesPage::createTextSheet()
{
    // The sheet is created without a parent; addWidget on the stacked widget in createRightColumn
    // takes it over.
    textSheet = new QWidget;
    textSheet->setObjectName(QStringLiteral("scTabSheet1"));
    auto *sheet = new QVBoxLayout(textSheet);
    sheet->setContentsMargins(0, 0, 0, 0);
    // No size row: the picture jobs size the text to each picture's width.
    textWatermark = new TextWatermarkGroup(
        {.names = {.group = QStringLiteral("scListGroupPanel9"), .text = QStringLiteral("scEdit7"),
                   .color = QStringLiteral("ColorBox1"), .colorDefault = QStringLiteral("scGPSwitch4"),
                   .font = QStringLiteral("scFontComboBox1"), .fontDefault = QStringLiteral("scGPSwitch5"),
                   .size = {}, .sizeDefault = {},
                   .angle = QStringLiteral("scSpinEdit5"), .angleDefault = QStringLiteral("scGPSwitch6"),
                   .rows = QStringLiteral("scSpinEdit6")},
         .fontChoice = TextWatermarkGroup::FontChoice::Installed, .textFont = English::Tahoma, .shortRowsCaption = false},
        m_fonts, textSheet);
    sheet->addWidget(textWatermark);
    sheet->addStretch();
    return textSheet;
}

QWidget *WordPicturesPage::createSealSheet()
{
    sealSheet = new QWidget;
    sealSheet->setObjectName(QStringLiteral("scTabSheet2"));
    auto *sheet = new QVBoxLayout(sealSheet);
    sheet->setContentsMargins(0, 0, 0, 0);
    sealGroup = group(sealSheet, QStringLiteral("scListGroupPanel10"));
    auto *grid = new QGridLayout(sealGroup);
    sealCaption = label(sealGroup, QStringLiteral("scEdit8Label"));
    sealPathEdit = pathEdit(sealGroup, QStringLiteral("scEdit8"));
    sealChooser = glyphButton(sealGroup, QStringLiteral("scGPGlyphButton14"),
                                    GlyphButton::Glyph::Picture, RecentPicturesMenu::WordPicturesSeal);
    positionGroup = group(sealGroup, QStringLiteral("scGPGroupBox1"));
    const QList<QRadioButton *> positions = positionButtons(
        positionGroup, {QStringLiteral("scGPRadioButton1"), QStringLiteral("scGPRadioButton2"),
                        QStringLiteral("scGPRadioButton3"), QStringLiteral("scGPRadioButton4"),
                        QStringLiteral("scGPRadioButton5")});
    // The five members are taken from the returned list by index 0 to 4, so the order of the names
    // above decides which button becomes which position.
    topLeftButton = positions.at(0);
    topRightButton = positions.at(1);
    centreButton = positions.at(2);
    bottomLeftButton = positions.at(3);
    bottomRightButton = positions.at(4);
    grid->addWidget(sealCaption, 0, 0);
    grid->addWidget(sealPathEdit, 0, 1);
    grid->addWidget(sealChooser, 0, 2);
    // The background offer sits in column 3, beyond the three columns that the position group
    // spans in the row below.
    sealBackgroundOffer = new SealBackgroundOffer(m_services, sealPathEdit, sealGroup);
    grid->addWidget(sealBackgroundOffer, 0, 3);
    grid->addWidget(positionGroup, 1, 0, 1, 3);
    sheet->addWidget(sealGroup);
    sheet->addStretch();
    return sealSheet;
}

// Registers three font sets. Most captions get Song in Chinese and Tahoma in English. The two
// picture labels keep their Chinese font in English too, because retranslateUi gives them Chinese
// text in both languages. Group panels, path edits and buttons use Tahoma in both languages.
void WordPicturesPage::registerFonts()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{
             wordModeButton, folderModeButton, sourceCaption, outputFolderCaption, openFolderLabel, textTypeButton, sealTypeButton,
             sealCaption})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget : std::initializer_list<QWidget *>{onePictureLabel, severalPicturesLabel})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             modeGroup, filesGroup, typeGroup, sealGroup,
             positionGroup, sourcePathEdit, outputFolderEdit, sealPathEdit, startButton, previewButton})
        m_fonts.add(widget, Chinese::Tahoma, English::Tahoma);
}

// Any language value other than UiLanguage::kChinese applies the English fonts. The text watermark
// group handles its own start-up selection first.
void WordPicturesPage::applyStartLanguage(int language)
{
    textWatermark->applyStartLanguage(language);
    m_fonts.apply(language == UiLanguage::kChinese);
}

void WordPicturesPage::changeEvent(QEvent *event)
{
    // On a language change the page rebuilds its texts, reapplies its fonts and tells the text
    // watermark group. The base handler still runs for every event type.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_fonts.apply(m_services.IsChineseUi());
        textWatermark->followLanguage(m_services.IsChineseUi());
    }
    QWidget::changeEvent(event);
}

void WordPicturesPage::modeChanged()
{
    // Both paths are cleared because a .docx path does not fit folder mode, and a folder does not
    // fit Word mode. Once set, m_modeLabelSet never goes back to false.
    sourcePathEdit->clear();
    outputFolderEdit->clear();
    m_modeLabelSet = true;
    updateModeLabel();
}

void WordPicturesPage::updateModeLabel()
{
    // The caption reads "WORD文件" until the first mode switch, then "Word文件" or "图片文件夹". For
    // example, the page opens in Word mode showing "WORD文件"; after the user switches to folder
    // mode and back, it reads "Word文件".
    if (!m_modeLabelSet)
        sourceCaption->setText(tr("WORD文件"));
    else if (wordModeButton->isChecked())
        sourceCaption->setText(tr("Word文件"));
    else
        sourceCaption->setText(tr("图片文件夹"));
}

void WordPicturesPage::showTypeSheet()
{
    // Index 0 is the text sheet and index 1 the seal sheet, in the order createRightColumn added
    // them.
    typeSheets->setCurrentIndex(textTypeButton->isChecked() ? 0 : 1);
}
