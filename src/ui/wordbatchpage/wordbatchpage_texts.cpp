// The texts of the Word batch page in the current language. Texts with an English version go
// through tr(); the others read the same in both languages.

#include "wordbatchpage.h"

#include "widgets/listgrouppanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Sets every caption, placeholder and tool tip of the batch page for the current language. Texts
// passed through tr() change with the installed translator. Texts built with QStringLiteral stay
// as written in both languages: the Chinese tool tips and labels, and the three program names.
void WordBatchPage::retranslateUi()
{
    filesGroup->setTitle(tr("选择Word和图片文件"));
    documentLabel->setText(tr("WORD文件"));
    documentPathEdit->setPlaceholderText(tr("请选择WORD文档，支持DOCX"));
    deletePicturesButton->setToolTip(tr("删除文档中的所有图片"));
    pictureLabel->setText(tr("图片文件"));
    picturePathEdit->setPlaceholderText(tr("请选择图片文件，支持JPG、PNG、BMP"));
    // This tool tip and a few others below are Chinese in both languages because they bypass tr().
    pictureChooserButton->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    startingLabel->setText(tr("启动方式"));
    // The three starting-program names are product names, so they are not translated.
    officeWordRadioButton->setText(QStringLiteral("Office Word"));
    wpsRadioButton->setText(QStringLiteral("WPS Word"));
    libreOfficeRadioButton->setText(QStringLiteral("LibreOffice"));
    officeWordRadioButton->setToolTip(tr("本系统无法自动操作 Office Word，请使用 LibreOffice"));
    wpsRadioButton->setToolTip(tr("本系统无法自动操作 WPS Word，请使用 LibreOffice"));

    pageNumbersGroup->setTitle(tr("重排页码(分节符页码连续)"));
    pageNumbersButton->setText(tr("WORD文档中所有页面插入连续页码"));
    pageNumbersButton->setToolTip(QStringLiteral("重排页码(分节符页码连续)"));

    replaceGroup->setTitle(tr("Word文档成批查找替换(同时支持多关键字替换)"));
    replaceFolderLabel->setText(tr("选择文件夹"));
    replaceFolderEdit->setPlaceholderText(tr("请选择word所在的文件夹"));
    replaceFolderChooserButton->setToolTip(tr("选择word所在文件夹,支持*.DOCX文件"));
    replaceButton->setToolTip(QStringLiteral("开始成批查找替换文件夹下的Word文档"));
    findTextLabel->setText(QStringLiteral("查找关键字"));
    findTextEdit->setPlaceholderText(QStringLiteral("输入要查找的关键字，多关键字用|分隔符"));
    replaceTextLabel->setText(QStringLiteral("替换关键字"));
    replaceTextEdit->setPlaceholderText(QStringLiteral("请输入要替换的关键字，多关键字用|分隔符"));

    headerWatermarkGroup->setTitle(tr("Word文档添加水印"));
    headerWatermarkLabel->setText(tr("文字内容"));
    headerWatermarkEdit->setPlaceholderText(tr("请输入文字水印的内容"));
    headerWatermarkButton->setToolTip(tr("开始运行"));

    sealSettingsGroup->setTitle(tr("签章设置"));
    randomRotationLabel->setText(tr("随机旋转角度"));
    sealSizeGroup->setTitle(tr("签章图片大小设置(pixels)"));
    sealOriginalSizeLabel->setText(tr("原图大小"));
    sealWidthLabel->setText(tr("自定义宽"));
    sealHeightLabel->setText(tr("自定义高"));
    sealPositionGroup->setTitle(tr("印章位置"));
    signatureGroup->setTitle(tr("签名设置"));
    keywordLabel->setText(tr("签名关键字"));
    keywordEdit->setPlaceholderText(tr("会在关键字后插入图片"));
    signatureOriginalSizeLabel->setText(tr("原图"));
    keywordPagesButton->setToolTip(tr("统计关键字所在页，多关键字用|分隔符"));
    sealModeRadioButton->setText(tr("签章(每页都签)"));
    signatureModeRadioButton->setText(tr("签名(关键字后签)"));
    // Runs after all the fixed texts so the start button's caption is also rebuilt in the new
    // language. That caption is not a fixed string: updateStartCaption works it out from the
    // page's current state.
    updateStartCaption();
}
