// The texts of the PDF page in the current language. Texts with an English version go through
// tr(); the others read the same in both languages.

#include "pdfpage.h"

#include "textwatermarkgroup.h"
#include "widgets/listgrouppanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void PdfPage::retranslateUi()
{
    scListGroupPanel11->setTitle(tr("图文选项"));
    scRadioButton15->setText(tr("单个PDF文件加水印"));
    scRadioButton16->setText(tr("批量PDF文件加水印"));
    scListGroupPanel12->setTitle(tr("选择文件或者文件夹"));
    retranslatePdfField();
    scLabel28->setText(tr("输出文件夹"));
    scEdit10->setPlaceholderText(tr("软件处理后文件所在文件夹"));
    scButton3->setText(QStringLiteral("开始添加水印"));
    previewButton->setText(tr("预览"));

    scListGroupPanel20->setTitle(QStringLiteral("PDF文件转图片"));
    scComboBox1Label->setText(QStringLiteral("图片格式"));
    scSpinEdit1Label->setText(QStringLiteral("页码范围"));
    scComboBox2Label->setText(QStringLiteral("图片品质"));
    scGPSwitch15Label->setText(QStringLiteral("仅插入Word文档中"));
    scGPGlyphButton23->setToolTip(QStringLiteral("运行PDF文件转图片"));
    scButton5->setText(QStringLiteral("PDF灵活签章"));

    scListGroupPanel13->setTitle(tr("水印类型"));
    scRadioButton19->setText(tr("文字水印"));
    scRadioButton20->setText(tr("签章图片"));
    scRadioButton21->setText(tr("文字+签章"));
    textWatermark->retranslateUi();

    sealPictureGroup->setTitle(tr("签章图片设置"));
    scEdit12Label->setText(tr("选择图片"));
    scEdit12->setPlaceholderText(tr("请选择一张图片做为水印，支持PNG"));
    scGPGlyphButton19->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    sealSizeGroup->setTitle(tr("签章图片大小设置(mm)"));
    scGPSwitch11Label->setText(tr("原图大小"));
    scSpinEdit9Label->setText(tr("自定义宽"));
    scSpinEdit10Label->setText(tr("自定义高"));
    sealPositionGroup->setTitle(tr("签章图片位置"));
    scGPGroupBox2->setTitle(tr("印章位置"));
    qfzbox2->setText(QStringLiteral("骑缝章"));
    scGPSwitch14Label->setText(QStringLiteral("仅骑缝章"));
}

void PdfPage::retranslatePdfField()
{
    if (isFolderMode()) {
        scLabel27->setText(tr("PDF文件夹"));
        scEdit9->setPlaceholderText(tr("请选择PDF文件所在的文件夹"));
    } else {
        scLabel27->setText(tr("PDF文件"));
        scEdit9->setPlaceholderText(tr("请选择PDF文件"));
    }
}
