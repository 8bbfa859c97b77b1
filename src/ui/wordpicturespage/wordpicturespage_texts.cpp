// The texts of the Word pictures page in the current language. Texts with an English version go
// through tr(); the others read the same in both languages.

#include "wordpicturespage.h"

#include "pagekit/textwatermarkgroup.h"
#include "widgets/listgrouppanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Texts passed through tr() follow the translator. The picture-button labels and tool tips are
// built with QStringLiteral, so they stay Chinese in both languages.
void WordPicturesPage::retranslateUi()
{
    modeGroup->setTitle(tr("图文选项"));
    wordModeButton->setText(tr("Word文档中的图像加水印"));
    folderModeButton->setText(tr("文件夹的图像加水印"));
    filesGroup->setTitle(tr("选择文件或者文件夹"));
    // The source caption depends on m_modeLabelSet and on the checked mode, so it is delegated
    // rather than set here.
    updateModeLabel();
    sourcePathEdit->setPlaceholderText(tr("请选择WORD文档，支持DOCX或者图片所在文件夹"));
    outputFolderCaption->setText(tr("输出文件夹"));
    outputFolderEdit->setPlaceholderText(tr("软件处理后文件所在文件夹"));
    openFolderLabel->setText(tr("处理完成后，打开文件所在文件夹"));
    startButton->setText(tr("开始运行"));
    previewButton->setText(tr("预览"));
    onePictureLabel->setText(QStringLiteral("单张图片添加水印(文字水印或图片水印)"));
    onePictureButton->setToolTip(QStringLiteral("单张图片添加水印"));
    severalPicturesLabel->setText(QStringLiteral("多张图片添加水印(文字水印或图片水印)"));
    severalPicturesButton->setToolTip(QStringLiteral("多张图片添加水印，用组合键ALT或shift键"));

    typeGroup->setTitle(tr("水印类型"));
    textTypeButton->setText(tr("文字水印"));
    sealTypeButton->setText(tr("签章图片"));
    // The text watermark group translates its own controls.
    textWatermark->retranslateUi();
    sealGroup->setTitle(tr("签章图片设置"));
    sealCaption->setText(tr("选择图片"));
    sealPathEdit->setPlaceholderText(tr("请选择一张图片做为水印，支持PNG"));
    sealChooser->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    positionGroup->setTitle(tr("水印位置"));
}
