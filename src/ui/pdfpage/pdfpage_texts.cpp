// The texts of the PDF page in the current language. Texts with an English version go through
// tr(); the others read the same in both languages.

#include "pdfpage.h"

#include "pagekit/textwatermarkgroup.h"
#include "widgets/listgrouppanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Texts given through QStringLiteral read in Chinese in both languages, and only the tr() texts
// change; the text-watermark group rewords its own controls.
void PdfPage::retranslateUi()
{
    modeGroup->setTitle(tr("图文选项"));
    singlePdfButton->setText(tr("单个PDF文件加水印"));
    pdfFolderButton->setText(tr("批量PDF文件加水印"));
    filesGroup->setTitle(tr("选择文件或者文件夹"));
    // The PDF field's caption and prompt depend on the mode, so they come from
    // retranslatePdfField, which the folder toggle also calls.
    retranslatePdfField();
    outputFolderCaption->setText(tr("输出文件夹"));
    outputFolderEdit->setPlaceholderText(tr("软件处理后文件所在文件夹"));
    // The start button's text goes through no tr(), so it reads the same in both languages.
    startButton->setText(QStringLiteral("开始添加水印"));
    previewButton->setText(tr("预览"));
    signButton->setText(tr("数字签名"));

    toImagesGroup->setTitle(QStringLiteral("PDF文件转图片"));
    pictureFormatCaption->setText(QStringLiteral("图片格式"));
    pageRangeCaption->setText(QStringLiteral("页码范围"));
    pictureQualityCaption->setText(QStringLiteral("图片品质"));
    wordOnlyLabel->setText(QStringLiteral("仅插入Word文档中"));
    toImagesButton->setToolTip(QStringLiteral("运行PDF文件转图片"));
    flexibleStampingButton->setText(QStringLiteral("PDF灵活签章"));

    typeGroup->setTitle(tr("水印类型"));
    textTypeButton->setText(tr("文字水印"));
    sealTypeButton->setText(tr("签章图片"));
    textAndSealTypeButton->setText(tr("文字+签章"));
    textWatermark->retranslateUi();

    sealPictureGroup->setTitle(tr("签章图片设置"));
    sealCaption->setText(tr("选择图片"));
    sealPathEdit->setPlaceholderText(tr("请选择一张图片做为水印，支持PNG"));
    // This tooltip matches the right-click handler on sealChooser, which offers the recent PNG
    // pictures.
    sealChooser->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    sealSizeGroup->setTitle(tr("签章图片大小设置(mm)"));
    sealOwnSizeLabel->setText(tr("原图大小"));
    sealWidthCaption->setText(tr("自定义宽"));
    sealHeightCaption->setText(tr("自定义高"));
    sealPositionGroup->setTitle(tr("签章图片位置"));
    positionGroup->setTitle(tr("印章位置"));
    crossPageBox->setText(QStringLiteral("骑缝章"));
    crossPageOnlyLabel->setText(QStringLiteral("仅骑缝章"));
}

// The caption and prompt follow pdfFolderButton through isFolderMode, and this runs after a mode
// toggle has already cleared the path.
void PdfPage::retranslatePdfField()
{
    if (isFolderMode()) {
        pdfCaption->setText(tr("PDF文件夹"));
        pdfPathEdit->setPlaceholderText(tr("请选择PDF文件所在的文件夹"));
    } else {
        pdfCaption->setText(tr("PDF文件"));
        pdfPathEdit->setPlaceholderText(tr("请选择PDF文件"));
    }
}
