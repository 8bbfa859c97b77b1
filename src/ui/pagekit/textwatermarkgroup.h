#pragma once

#include "pagekit.h"
#include "widgets/listgrouppanel.h"

class ColorBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class ToggleSwitch;

// The group "文字水印设置" of the PDF page and of the Word pictures page: the watermark text, its
// colour, font, size (PDF page only), angle and number of rows, each setting but the text and
// the rows with a "默认" switch that a change of the setting turns off. Each page gives the
// controls its own design names, and its font list its own choice of fonts; the page lays the
// group out, applies the fonts registered here and calls retranslateUi and the language hooks.
class TextWatermarkGroup : public ListGroupPanel
{
    Q_OBJECT

public:
    // The object names of the group and its controls; each caption and switch label is named
    // after its control with "Label" appended. No size row when size is empty.
    struct Names
    {
        QString group;
        QString text;
        QString color;
        QString colorDefault;
        QString font;
        QString fontDefault;
        QString size;
        QString sizeDefault;
        QString angle;
        QString angleDefault;
        QString rows;
    };

    // The fonts the font list offers.
    enum class FontChoice {
        // The font table's fonts of the start-up language, "仿宋" or "Arial" first selected; a
        // language switch later selects the new language's default font ("黑体" or "Arial").
        FontTable,
        // Every font a watermark can be drawn with; "黑体" or "Arial" selected at start-up.
        Installed,
    };

    struct Design
    {
        Names names;
        FontChoice fontChoice;
        // The English font of the watermark text edit.
        PageKit::PageFonts::English textFont;
        // The PDF page's English caption of the rows is the short "Rows".
        bool shortRowsCaption;
    };

    // Creates the controls under parent and registers their fonts in fonts.
    TextWatermarkGroup(const Design &design, PageKit::PageFonts &fonts, QWidget *parent);

    // Called once with the start-up language (1 or 2), before the window is first shown.
    void applyStartLanguage(int language);
    // Called after a language switch, with the new language.
    void followLanguage(bool chineseUi);
    void retranslateUi();

    // The angle to draw at: 45 while its "默认" switch is on.
    int angle() const;
    // The text size to draw at: 20 while its "默认" switch is on. Only with a size row.
    int textSize() const;

    QLineEdit *textEdit;
    ColorBox *colorBox;
    ToggleSwitch *colorDefault;
    QComboBox *fontList;
    ToggleSwitch *fontDefault;
    // Null without a size row.
    QSpinBox *sizeEdit = nullptr;
    ToggleSwitch *sizeDefault = nullptr;
    QSpinBox *angleEdit;
    ToggleSwitch *angleDefault;
    QSpinBox *rowsEdit;

private:
    void showTextColor();
    void showTextFont();

    Design m_design;
    QLabel *m_textCaption;
    QLabel *m_colorCaption;
    QLabel *m_fontCaption;
    QLabel *m_sizeCaption = nullptr;
    QLabel *m_angleCaption;
    QLabel *m_rowsCaption;
    QList<QLabel *> m_defaultLabels;
    // The language whose default font the list shows; 0 until the start-up language is applied.
    int m_fontLanguage = 0;
};
