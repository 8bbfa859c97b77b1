/*
 * Builds the Word batch page: two columns of titled groups whose edits, glyph buttons, switches,
 * spin edits and radio buttons come from the PageKit helpers under fixed object names. The
 * constructor builds both columns, registers the widgets' fonts, then connects signals to the
 * page's handlers. States set before those connections do not trigger them, so the initial
 * word-processor choice is worked out by a direct call. Some controls steer others: a seal size
 * change clears the original-size switch, and any keyword edit selects signature mode. A language
 * change retranslates the captions and switches the registered fonts.
 */
#include "wordbatchpage.h"

#include "jobs/mainwindowservices.h"
#include "mainwindow/uilanguage.h"
#include "pagekit/filedialogs.h"
#include "pagekit/recentpicturesmenu.h"
#include "sealbackground/sealbackgroundoffer.h"
#include "widgets/listgrouppanel.h"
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
    // registerFonts reads the widget pointers, so it must run after both columns are built.
    registerFonts();

    // Office Word and WPS are reached through Windows automation, which this platform lacks.
    officeWordRadioButton->setEnabled(false);
    wpsRadioButton->setEnabled(false);
    libreOfficeRadioButton->setChecked(true);
    // Only the button being turned on runs the handler, so one choice calls wordProcessorChosen
    // once and not again for the button turned off.
    for (QRadioButton *button : {officeWordRadioButton, wpsRadioButton, libreOfficeRadioButton})
        connect(button, &QRadioButton::toggled, this, [this](bool on) { if (on) wordProcessorChosen(); });
    // LibreOffice was checked before these connections existed, so m_wordProgId is set by this
    // direct call.
    wordProcessorChosen();

    connect(sealModeRadioButton, &QRadioButton::toggled, this, [this](bool on) { if (on) updateStartCaption(); });
    connect(signatureModeRadioButton, &QRadioButton::toggled, this, [this](bool on) { if (on) updateStartCaption(); });
    // valueChanged fires for code changes as well as typing, and either one clears the
    // original-size switch.
    connect(sealWidthEdit, &QSpinBox::valueChanged, this, &WordBatchPage::sealSizeEdited);
    connect(sealHeightEdit, &QSpinBox::valueChanged, this, &WordBatchPage::sealSizeEdited);
    // textChanged fires for setText and for clearing too; any change selects signature mode.
    connect(keywordEdit, &QLineEdit::textChanged, this, &WordBatchPage::keywordEdited);
    connect(documentChooserButton, &GlyphButton::clicked, this, &WordBatchPage::chooseDocument);
    connect(pictureChooserButton, &GlyphButton::clicked, this, &WordBatchPage::choosePicture);
    connect(replaceFolderChooserButton, &GlyphButton::clicked, this, &WordBatchPage::chooseReplaceFolder);
    connect(startButton, &QPushButton::clicked, this, &WordBatchPage::start);
    connect(keywordPagesButton, &GlyphButton::clicked, this, &WordBatchPage::keywordPages);
    connect(pageNumbersButton, &GlyphButton::clicked, this, &WordBatchPage::renumberPages);
    connect(headerWatermarkButton, &GlyphButton::clicked, this, &WordBatchPage::addHeaderWatermark);
    connect(deletePicturesButton, &GlyphButton::clicked, this, &WordBatchPage::deleteAllPictures);
    connect(replaceButton, &GlyphButton::clicked, this, &WordBatchPage::startReplace);
    // A right press on the picture button pops up recent pictures for these extensions; picking
    // one fills picturePathEdit through the target registered next, under the same
    // WordBatchPicture key the button carries as its Tag.
    connect(pictureChooserButton, &GlyphButton::rightMouseDown, this,
            [this] { m_recentPictures->popUpFor(pictureChooserButton, QStringLiteral("png;jpg;bmp")); });
    m_recentPictures->setTarget(RecentPicturesMenu::WordBatchPicture,
                                [this](const QString &path) { picturePathEdit->setText(path); });

    // Captions are set once everything is connected; the fonts start as the Chinese set, and
    // applyStartLanguage or a LanguageChange event picks again later.
    retranslateUi();
    m_fonts.apply(true);
}

void WordBatchPage::createLeftColumn()
{
    QVBoxLayout *column = addColumn(this);

    filesGroup = group(this, QStringLiteral("scListGroupPanel2"));
    auto *grid = new QGridLayout(filesGroup);
    documentLabel = label(filesGroup, QStringLiteral("scEdit1Label"));
    documentPathEdit = pathEdit(filesGroup, QStringLiteral("scEdit1"));
    documentChooserButton = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton1"), GlyphButton::Glyph::File);
    deletePicturesButton = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton8"), GlyphButton::Glyph::Arrow);
    pictureLabel = label(filesGroup, QStringLiteral("scEdit2Label"));
    picturePathEdit = pathEdit(filesGroup, QStringLiteral("scEdit2"));
    pictureChooserButton = glyphButton(filesGroup, QStringLiteral("scGPGlyphButton16"),
                                       GlyphButton::Glyph::Picture, RecentPicturesMenu::WordBatchPicture);
    startingLabel = label(filesGroup, QStringLiteral("startingLabel"));
    officeWordRadioButton = radioButton(filesGroup, QStringLiteral("scRadioButton3"));
    wpsRadioButton = radioButton(filesGroup, QStringLiteral("scRadioButton4"));
    libreOfficeRadioButton = radioButton(filesGroup, QStringLiteral("libreOfficeRadioButton"));
    grid->addWidget(documentLabel, 0, 0);
    grid->addWidget(documentPathEdit, 0, 1);
    grid->addWidget(documentChooserButton, 0, 2);
    // This arrow button, beside the document chooser, runs deleteAllPictures.
    grid->addWidget(deletePicturesButton, 0, 3);
    grid->addWidget(pictureLabel, 1, 0);
    grid->addWidget(picturePathEdit, 1, 1);
    grid->addWidget(pictureChooserButton, 1, 2);
    // The background offer is built on the picture edit and sits in the fourth column of that
    // edit's row.
    pictureBackgroundOffer = new SealBackgroundOffer(m_services, picturePathEdit, filesGroup);
    grid->addWidget(pictureBackgroundOffer, 1, 3);
    auto *starting = new QHBoxLayout;
    starting->addWidget(officeWordRadioButton);
    starting->addWidget(wpsRadioButton);
    starting->addWidget(libreOfficeRadioButton);
    starting->addStretch();
    grid->addWidget(startingLabel, 2, 0);
    // The three word-processor buttons share one row spanning columns 1 to 3, under the edits and
    // their buttons.
    grid->addLayout(starting, 2, 1, 1, 3);
    column->addWidget(filesGroup);

    pageNumbersGroup = group(this, QStringLiteral("scListGroupPanel5"));
    pageNumbersButton = glyphButton(pageNumbersGroup, QStringLiteral("scGPGlyphButton7"), GlyphButton::Glyph::Arrow);
    (new QVBoxLayout(pageNumbersGroup))->addWidget(pageNumbersButton);
    column->addWidget(pageNumbersGroup);

    replaceGroup = group(this, QStringLiteral("scListGroupPanel4"));
    grid = new QGridLayout(replaceGroup);
    replaceFolderLabel = label(replaceGroup, QStringLiteral("scLabel9"));
    replaceFolderEdit = pathEdit(replaceGroup, QStringLiteral("scEdit4"));
    replaceFolderChooserButton =
        glyphButton(replaceGroup, QStringLiteral("scGPGlyphButton2"), GlyphButton::Glyph::Folder);
    replaceButton = glyphButton(replaceGroup, QStringLiteral("scGPGlyphButton5"), GlyphButton::Glyph::Arrow);
    findTextLabel = label(replaceGroup, QStringLiteral("scEdit14Label"));
    findTextEdit = edit(replaceGroup, QStringLiteral("scEdit14"));
    replaceTextLabel = label(replaceGroup, QStringLiteral("scEdit15Label"));
    replaceTextEdit = edit(replaceGroup, QStringLiteral("scEdit15"));
    grid->addWidget(replaceFolderLabel, 0, 0);
    grid->addWidget(replaceFolderEdit, 0, 1);
    grid->addWidget(replaceFolderChooserButton, 0, 2);
    grid->addWidget(replaceButton, 0, 3);
    grid->addWidget(findTextLabel, 1, 0);
    grid->addWidget(findTextEdit, 1, 1, 1, 3);
    grid->addWidget(replaceTextLabel, 2, 0);
    grid->addWidget(replaceTextEdit, 2, 1, 1, 3);
    column->addWidget(replaceGroup);

    headerWatermarkGroup = group(this, QStringLiteral("scListGroupPanel19"));
    grid = new QGridLayout(headerWatermarkGroup);
    headerWatermarkLabel = label(headerWatermarkGroup, QStringLiteral("scEdit13Label"));
    headerWatermarkEdit = edit(headerWatermarkGroup, QStringLiteral("scEdit13"));
    headerWatermarkButton =
        glyphButton(headerWatermarkGroup, QStringLiteral("scGPGlyphButton21"), GlyphButton::Glyph::Arrow);
    grid->addWidget(headerWatermarkLabel, 0, 0);
    grid->addWidget(headerWatermarkEdit, 0, 1);
    grid->addWidget(headerWatermarkButton, 0, 2);
    column->addWidget(headerWatermarkGroup);
    column->addStretch();
}

void WordBatchPage::createRightColumn()
{
    QVBoxLayout *column = addColumn(this);

    sealSettingsGroup = group(this, QStringLiteral("scListGroupPanel1"));
    auto *row = new QHBoxLayout(sealSettingsGroup);
    randomRotationLabel = label(sealSettingsGroup, QStringLiteral("scGPSwitch3Label"));
    randomRotationSwitch = toggleSwitch(sealSettingsGroup, QStringLiteral("scGPSwitch3"), true);
    row->addWidget(randomRotationLabel);
    row->addWidget(randomRotationSwitch);
    row->addStretch();
    column->addWidget(sealSettingsGroup);

    sealSizeGroup = group(this, QStringLiteral("scListGroupPanel18"));
    auto *grid = new QGridLayout(sealSizeGroup);
    sealOriginalSizeLabel = label(sealSizeGroup, QStringLiteral("scGPSwitch13Label"));
    sealOriginalSizeSwitch = toggleSwitch(sealSizeGroup, QStringLiteral("scGPSwitch13"), true);
    sealWidthLabel = label(sealSizeGroup, QStringLiteral("scSpinEdit11Label"));
    // Width and height come from spinEdit with 100, 1000 and 150; any change to either turns
    // sealOriginalSizeSwitch off.
    sealWidthEdit = spinEdit(sealSizeGroup, QStringLiteral("scSpinEdit11"), 100, 1000, 150);
    sealHeightLabel = label(sealSizeGroup, QStringLiteral("scSpinEdit12Label"));
    sealHeightEdit = spinEdit(sealSizeGroup, QStringLiteral("scSpinEdit12"), 100, 1000, 150);
    sealPositionGroup = group(sealSizeGroup, QStringLiteral("scGPGroupBox3"));
    const QList<QRadioButton *> positions = positionButtons(
        sealPositionGroup, {QStringLiteral("scGPRadioButton11"), QStringLiteral("scGPRadioButton12"),
                            QStringLiteral("scGPRadioButton13"), QStringLiteral("scGPRadioButton14"),
                            QStringLiteral("scGPRadioButton15")});
    // The five names map in order to top left, top right, centre, bottom left and bottom right;
    // these at() calls need positionButtons to return at least five buttons.
    topLeftRadioButton = positions.at(0);
    topRightRadioButton = positions.at(1);
    centreRadioButton = positions.at(2);
    bottomLeftRadioButton = positions.at(3);
    bottomRightRadioButton = positions.at(4);
    grid->addWidget(sealOriginalSizeLabel, 0, 0);
    grid->addWidget(sealOriginalSizeSwitch, 0, 1, Qt::AlignLeft);
    grid->addWidget(sealWidthLabel, 1, 0);
    grid->addWidget(sealWidthEdit, 1, 1);
    grid->addWidget(sealHeightLabel, 1, 2);
    grid->addWidget(sealHeightEdit, 1, 3);
    // The position box spans both rows in column 4, and that column takes all the spare width.
    grid->addWidget(sealPositionGroup, 0, 4, 2, 1);
    grid->setColumnStretch(4, 1);
    column->addWidget(sealSizeGroup);

    signatureGroup = group(this, QStringLiteral("scListGroupPanel3"));
    grid = new QGridLayout(signatureGroup);
    keywordLabel = label(signatureGroup, QStringLiteral("scEdit3Label"));
    keywordEdit = edit(signatureGroup, QStringLiteral("scEdit3"));
    signatureOriginalSizeLabel = label(signatureGroup, QStringLiteral("scGPSwitch1Label"));
    signatureOriginalSizeSwitch = toggleSwitch(signatureGroup, QStringLiteral("scGPSwitch1"), true);
    keywordPagesButton = glyphButton(signatureGroup, QStringLiteral("scGPGlyphButton6"), GlyphButton::Glyph::Arrow);
    grid->addWidget(keywordLabel, 0, 0);
    grid->addWidget(keywordEdit, 0, 1);
    grid->addWidget(keywordPagesButton, 0, 2);
    auto *original = new QHBoxLayout;
    original->addWidget(signatureOriginalSizeLabel);
    original->addWidget(signatureOriginalSizeSwitch);
    original->addStretch();
    grid->addLayout(original, 1, 0, 1, 3);
    column->addWidget(signatureGroup);

    // The two modes sit on a sunken panel of their own, above the start button.
    modePanel = new QFrame(this);
    modePanel->setObjectName(QStringLiteral("modePanel"));
    // The casts reach QFrame's setters on the object created just above.
    static_cast<QFrame *>(modePanel)->setFrameShape(QFrame::StyledPanel);
    static_cast<QFrame *>(modePanel)->setFrameShadow(QFrame::Sunken);
    auto *modes = new QVBoxLayout(modePanel);
    modes->setSpacing(2);
    sealModeRadioButton = radioButton(modePanel, QStringLiteral("scRadioButton1"));
    signatureModeRadioButton = radioButton(modePanel, QStringLiteral("scRadioButton2"));
    // Seal mode is checked before the constructor connects the mode buttons, so this does not run
    // updateStartCaption.
    sealModeRadioButton->setChecked(true);
    modes->addWidget(sealModeRadioButton);
    modes->addWidget(signatureModeRadioButton);
    column->addWidget(modePanel);

    startButton = new QPushButton(this);
    startButton->setObjectName(QStringLiteral("scButton1"));
    startButton->setMinimumHeight(32);
    column->addWidget(startButton);
    column->addStretch();
}

void WordBatchPage::registerFonts()
{
    // Each widget is registered with one font for the Chinese interface and one for the English
    // interface; m_fonts.apply chooses a set for all registered widgets at once.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             documentLabel, pictureLabel, startingLabel, randomRotationLabel, sealOriginalSizeLabel,
             sealWidthLabel, sealHeightLabel, keywordLabel, signatureOriginalSizeLabel, headerWatermarkLabel,
             sealModeRadioButton, signatureModeRadioButton, keywordEdit})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget : std::initializer_list<QWidget *>{replaceFolderLabel, officeWordRadioButton, wpsRadioButton,
                                                             libreOfficeRadioButton})
        m_fonts.add(widget, Chinese::Song, English::Tahoma);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{findTextLabel, replaceTextLabel, findTextEdit, replaceTextEdit})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{sealWidthEdit, sealHeightEdit})
        m_fonts.add(widget, Chinese::Song, English::KeepChinese);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             filesGroup, pageNumbersGroup, replaceGroup, headerWatermarkGroup, sealSettingsGroup, sealSizeGroup,
             sealPositionGroup, signatureGroup, documentPathEdit, picturePathEdit, replaceFolderEdit,
             headerWatermarkEdit, pageNumbersButton, startButton})
        m_fonts.add(widget, Chinese::Tahoma, English::Tahoma);
}

void WordBatchPage::applyStartLanguage(int language)
{
    // Any value other than UiLanguage::kChinese selects the English fonts.
    m_fonts.apply(language == UiLanguage::kChinese);
}

void WordBatchPage::changeEvent(QEvent *event)
{
    // Captions are retranslated first, then the fonts follow the language the services now report.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        m_fonts.apply(m_services.IsChineseUi());
    }
    QWidget::changeEvent(event);
}

void WordBatchPage::updateStartCaption()
{
    // Outside the Chinese interface the caption is the translated seal caption in either mode; in
    // Chinese it follows the checked mode.
    if (!m_services.IsChineseUi())
        startButton->setText(tr("开始签章"));
    else
        startButton->setText(sealModeRadioButton->isChecked() ? QStringLiteral("开始签章") : QStringLiteral("开始签名"));
}

void WordBatchPage::sealSizeEdited()
{
    // Any width or height change turns the original-size switch off; nothing here turns it back
    // on.
    sealOriginalSizeSwitch->setChecked(false);
}

void WordBatchPage::keywordEdited()
{
    // Checking signature mode in turn runs updateStartCaption through that button's toggled
    // connection.
    signatureModeRadioButton->setChecked(true);
}

void WordBatchPage::wordProcessorChosen()
{
    // The checked button decides; when neither of the first two is checked, the LibreOffice value
    // is used.
    if (officeWordRadioButton->isChecked())
        m_wordProgId = QStringLiteral("word.application");
    else if (wpsRadioButton->isChecked())
        m_wordProgId = QStringLiteral("Kwps.application");
    else
        m_wordProgId = QStringLiteral("libreoffice");
}
