// The texts of the Word pictures page in the current language. Texts with an English version go
// through tr(); the others read the same in both languages.

#include "wordpicturespage.h"

#include "textwatermarkgroup.h"
#include "widgets/listgrouppanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void WordPicturesPage::retranslateUi()
{
    scListGroupPanel6->setTitle(tr("图文选项"));
    scRadioButton7->setText(tr("Word文档中的图像加水印"));
    scRadioButton8->setText(tr("文件夹的图像加水印"));
    scListGroupPanel7->setTitle(tr("选择文件或者文件夹"));
    updateModeLabel();
    scEdit5->setPlaceholderText(tr("请选择WORD文档，支持DOCX或者图片所在文件夹"));
    scLabel15->setText(tr("输出文件夹"));
    scEdit6->setPlaceholderText(tr("软件处理后文件所在文件夹"));
    scLabel16->setText(tr("处理完成后，打开文件所在文件夹"));
    scButton2->setText(tr("开始运行"));
    previewButton->setText(tr("预览"));
    scLabel47->setText(QStringLiteral("单张图片添加水印(文字水印或图片水印)"));
    scGPGlyphButton20->setToolTip(QStringLiteral("单张图片添加水印"));
    scLabel48->setText(QStringLiteral("多张图片添加水印(文字水印或图片水印)"));
    scGPGlyphButton22->setToolTip(QStringLiteral("多张图片添加水印，用组合键ALT或shift键"));

    scListGroupPanel8->setTitle(tr("水印类型"));
    scRadioButton11->setText(tr("文字水印"));
    scRadioButton12->setText(tr("签章图片"));
    textWatermark->retranslateUi();
    scListGroupPanel10->setTitle(tr("签章图片设置"));
    scEdit8Label->setText(tr("选择图片"));
    scEdit8->setPlaceholderText(tr("请选择一张图片做为水印，支持PNG"));
    scGPGlyphButton14->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    scGPGroupBox1->setTitle(tr("水印位置"));
}
