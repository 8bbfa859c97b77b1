// The texts of the Word batch page in the current language. Texts with an English version go
// through tr(); the others read the same in both languages.

#include "wordbatchpage.h"

#include "widgets/listgrouppanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void WordBatchPage::retranslateUi()
{
    scListGroupPanel2->setTitle(tr("选择Word和图片文件"));
    scEdit1Label->setText(tr("WORD文件"));
    scEdit1->setPlaceholderText(tr("请选择WORD文档，支持DOCX"));
    scGPGlyphButton8->setToolTip(tr("删除文档中的所有图片"));
    scEdit2Label->setText(tr("图片文件"));
    scEdit2->setPlaceholderText(tr("请选择图片文件，支持JPG、PNG、BMP"));
    scGPGlyphButton16->setToolTip(QStringLiteral("点击鼠标右键显示历史图片"));
    startingLabel->setText(tr("启动方式"));
    scRadioButton3->setText(QStringLiteral("Office Word"));
    scRadioButton4->setText(QStringLiteral("WPS Word"));
    libreOfficeRadioButton->setText(QStringLiteral("LibreOffice"));
    scRadioButton3->setToolTip(tr("本系统无法自动操作 Office Word，请使用 LibreOffice"));
    scRadioButton4->setToolTip(tr("本系统无法自动操作 WPS Word，请使用 LibreOffice"));

    scListGroupPanel5->setTitle(tr("重排页码(分节符页码连续)"));
    scGPGlyphButton7->setText(tr("WORD文档中所有页面插入连续页码"));
    scGPGlyphButton7->setToolTip(QStringLiteral("重排页码(分节符页码连续)"));

    scListGroupPanel4->setTitle(tr("Word文档成批查找替换(同时支持多关键字替换)"));
    scLabel9->setText(tr("选择文件夹"));
    scEdit4->setPlaceholderText(tr("请选择word所在的文件夹"));
    scGPGlyphButton2->setToolTip(tr("选择word所在文件夹,支持*.DOCX文件"));
    scGPGlyphButton5->setToolTip(QStringLiteral("开始成批查找替换文件夹下的Word文档"));
    scEdit14Label->setText(QStringLiteral("查找关键字"));
    scEdit14->setPlaceholderText(QStringLiteral("输入要查找的关键字，多关键字用|分隔符"));
    scEdit15Label->setText(QStringLiteral("替换关键字"));
    scEdit15->setPlaceholderText(QStringLiteral("请输入要替换的关键字，多关键字用|分隔符"));

    scListGroupPanel19->setTitle(tr("Word文档添加水印"));
    scEdit13Label->setText(tr("文字内容"));
    scEdit13->setPlaceholderText(tr("请输入文字水印的内容"));
    scGPGlyphButton21->setToolTip(tr("开始运行"));

    scListGroupPanel1->setTitle(tr("签章设置"));
    scGPSwitch3Label->setText(tr("随机旋转角度"));
    scListGroupPanel18->setTitle(tr("签章图片大小设置(pixels)"));
    scGPSwitch13Label->setText(tr("原图大小"));
    scSpinEdit11Label->setText(tr("自定义宽"));
    scSpinEdit12Label->setText(tr("自定义高"));
    scGPGroupBox3->setTitle(tr("印章位置"));
    scListGroupPanel3->setTitle(tr("签名设置"));
    scEdit3Label->setText(tr("签名关键字"));
    scEdit3->setPlaceholderText(tr("会在关键字后插入图片"));
    scGPSwitch1Label->setText(tr("原图"));
    scGPGlyphButton6->setToolTip(tr("统计关键字所在页，多关键字用|分隔符"));
    scRadioButton1->setText(tr("签章(每页都签)"));
    scRadioButton2->setText(tr("签名(关键字后签)"));
    scRadioButton1Click();
}
