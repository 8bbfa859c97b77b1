/*
 * Builds a watermark-text form: a text edit, then rows of caption, control, default switch and
 * switch label for colour, font, the optional size and angle, then a rows spin box, all named from
 * the Design's Names. Every control's font is registered with the page's PageFonts for the page to
 * apply. Changing a spin box, colour or font turns that row's default switch off, and angle() and
 * textSize() return fixed values while their switches are on. applyStartLanguage filters or
 * presets the font list once, and followLanguage then only reselects the default font.
 */
#include "textwatermarkgroup.h"

#include "fontlists.h"
#include "fonttable.h"
#include "mainwindow/uilanguage.h"
#include "widgets/colorbox.h"
#include "widgets/toggleswitch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace PageKit;
using Chinese = PageFonts::Chinese;
using English = PageFonts::English;

namespace {

// A setting with a "默认" / "Default" switch beside it: its caption, the control, the switch and
// the switch's label, laid out in four columns.
struct DefaultSwitchRow
{
    QLabel *caption;
    QWidget *control;
    ToggleSwitch *defaultSwitch;
    QLabel *switchLabel;
};

// Example: scSpinEdit8 gives scSpinEdit8Label.
QString captionName(const QString &control)
{
    return control + QStringLiteral("Label");
}

// Selects the first item equal to family; no change when there is none.
void selectFont(QComboBox *list, const QString &family)
{
    const int index = list->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// Deletes every item that is not one of names, comparing exactly.
void keepOnly(QComboBox *list, const QStringList &names)
{
    // The loop walks from the end so that removeItem does not shift indexes it has not yet
    // visited.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (!names.contains(list->itemText(i), Qt::CaseSensitive))
            list->removeItem(i);
    }
}

} // namespace

TextWatermarkGroup::TextWatermarkGroup(const Design &design, PageFonts &fonts, QWidget *parent)
    : ListGroupPanel(parent)
    , m_design(design)
{
    const Names &names = design.names;
    setObjectName(names.group);
    auto *grid = new QGridLayout(this);
    m_textCaption = label(this, captionName(names.text));
    textEdit = edit(this, names.text);
    m_colorCaption = label(this, captionName(names.color));
    colorBox = new ColorBox(this);
    colorBox->setObjectName(names.color);
    QLabel *colorDefaultLabel = label(this, captionName(names.colorDefault));
    colorDefault = toggleSwitch(this, names.colorDefault, true);
    m_fontCaption = label(this, captionName(names.font));
    fontList = new QComboBox(this);
    fontList->setObjectName(names.font);
    fontList->addItems(availableFontFamilies());
    // Only FontTable preselects here; an Installed list gets its selection in applyStartLanguage.
    if (design.fontChoice == FontChoice::FontTable)
        selectFont(fontList, QStringLiteral("仿宋"));
    QLabel *fontDefaultLabel = label(this, captionName(names.fontDefault));
    fontDefault = toggleSwitch(this, names.fontDefault, true);
    QLabel *sizeDefaultLabel = nullptr;
    // An empty size name leaves sizeEdit, sizeDefault and m_sizeCaption null; later code tests
    // sizeEdit or m_sizeCaption before using them.
    if (!names.size.isEmpty()) {
        m_sizeCaption = label(this, captionName(names.size));
        sizeEdit = spinEdit(this, names.size, 1, 70, 20);
        sizeDefaultLabel = label(this, captionName(names.sizeDefault));
        sizeDefault = toggleSwitch(this, names.sizeDefault, true);
    }
    m_angleCaption = label(this, captionName(names.angle));
    angleEdit = spinEdit(this, names.angle, -360, 360, 45);
    QLabel *angleDefaultLabel = label(this, captionName(names.angleDefault));
    angleDefault = toggleSwitch(this, names.angleDefault, true);
    m_rowsCaption = label(this, captionName(names.rows));
    rowsEdit = spinEdit(this, names.rows, 1, 50, 3);

    grid->addWidget(m_textCaption, 0, 0);
    grid->addWidget(textEdit, 0, 1, 1, 3);
    // The settings are listed in display order; grid rows start at 1 because row 0 holds the text.
    QList<DefaultSwitchRow> rows{{m_colorCaption, colorBox, colorDefault, colorDefaultLabel},
                                 {m_fontCaption, fontList, fontDefault, fontDefaultLabel}};
    if (sizeEdit)
        rows.append({m_sizeCaption, sizeEdit, sizeDefault, sizeDefaultLabel});
    rows.append({m_angleCaption, angleEdit, angleDefault, angleDefaultLabel});
    fonts.add(textEdit, Chinese::WatermarkHei, design.textFont);
    fonts.add(m_textCaption, Chinese::Song, English::Tahoma);
    // With a size row the four settings fill rows 1 to 4 and the rows spin box lands on row 5;
    // without one it lands on row 4.
    int row = 1;
    for (const DefaultSwitchRow &setting : std::as_const(rows)) {
        grid->addWidget(setting.caption, row, 0);
        grid->addWidget(setting.control, row, 1);
        grid->addWidget(setting.defaultSwitch, row, 2);
        grid->addWidget(setting.switchLabel, row, 3);
        ++row;
        m_defaultLabels.append(setting.switchLabel);
        fonts.add(setting.caption, Chinese::Song, English::Tahoma);
        fonts.add(setting.switchLabel, Chinese::Song, English::Tahoma);
        // A value set by hand is no longer the default.
        if (auto *spin = qobject_cast<QSpinBox *>(setting.control)) {
            ToggleSwitch *defaultSwitch = setting.defaultSwitch;
            connect(spin, &QSpinBox::valueChanged, defaultSwitch, [defaultSwitch] { defaultSwitch->setChecked(false); });
        }
    }
    grid->addWidget(m_rowsCaption, row, 0);
    grid->addWidget(rowsEdit, row, 1);
    grid->setColumnStretch(1, 1);
    fonts.add(m_rowsCaption, Chinese::Song, English::Tahoma);
    for (QSpinBox *spin : {sizeEdit, angleEdit, rowsEdit}) {
        if (spin)
            fonts.add(spin, Chinese::Song, English::KeepChinese);
    }
    fonts.add(this, Chinese::Tahoma, English::Tahoma);

    connect(colorBox, &ColorBox::Change, this, &TextWatermarkGroup::showTextColor);
    // activated fires only on a user's choice, not on setCurrentIndex, so selectFont in the
    // language hooks leaves fontDefault on.
    connect(fontList, &QComboBox::activated, this, &TextWatermarkGroup::showTextFont);
}

void TextWatermarkGroup::retranslateUi()
{
    setTitle(tr("文字水印设置"));
    m_textCaption->setText(tr("水印文字"));
    setDesignText(textEdit, tr("仅用来XXXX项目投标使用，它用无效"));
    textEdit->setPlaceholderText(tr("请输入要绘制的水印文字"));
    m_colorCaption->setText(tr("文字颜色"));
    m_fontCaption->setText(tr("文字字体"));
    if (m_sizeCaption)
        m_sizeCaption->setText(tr("文字大小"));
    m_angleCaption->setText(tr("旋转角度"));
    // The "short" disambiguation lets a translation give the PDF page a shorter English caption
    // for the same source text.
    m_rowsCaption->setText(m_design.shortRowsCaption ? tr("水印行数", "short") : tr("水印行数"));
    for (QLabel *switchLabel : std::as_const(m_defaultLabels))
        switchLabel->setText(tr("默认"));
}

void TextWatermarkGroup::applyStartLanguage(int language)
{
    const bool chinese = language == UiLanguage::kChinese;
    // An Installed list keeps every font and leaves m_fontLanguage at 0, so followLanguage never
    // acts on it.
    if (m_design.fontChoice == FontChoice::Installed) {
        selectFont(fontList, chinese ? QStringLiteral("黑体") : QStringLiteral("Arial"));
        return;
    }
    // Fonts removed here do not return after a later language switch.
    keepOnly(fontList, chinese ? chineseFontDisplayNames() : englishFontNames());
    if (!chinese)
        selectFont(fontList, QStringLiteral("Arial"));
    m_fontLanguage = chinese ? UiLanguage::kChinese : UiLanguage::kEnglish;
}

// After a language switch the list keeps the fonts filtered at start and shows the new
// language's default font when it holds it.
void TextWatermarkGroup::followLanguage(bool chineseUi)
{
    const int language = chineseUi ? UiLanguage::kChinese : UiLanguage::kEnglish;
    // A value of 0 means either that applyStartLanguage has not run yet or that the list is
    // Installed.
    if (m_fontLanguage == 0 || language == m_fontLanguage)
        return;
    m_fontLanguage = language;
    // If the filtered list lacks that family, the current selection is kept.
    selectFont(fontList, chineseUi ? QStringLiteral("黑体") : QStringLiteral("Arial"));
}

int TextWatermarkGroup::angle() const
{
    // While the switch is on, the spin box keeps its value but that value is ignored.
    return angleDefault->isChecked() ? 45 : angleEdit->value();
}

int TextWatermarkGroup::textSize() const
{
    return sizeDefault->isChecked() ? 20 : sizeEdit->value();
}

void TextWatermarkGroup::showTextColor()
{
    // Only the Text role changes, so the edit previews the chosen colour and keeps its other
    // palette colours.
    QPalette palette = textEdit->palette();
    palette.setColor(QPalette::Text, colorBox->selectedColor());
    textEdit->setPalette(palette);
    colorDefault->setChecked(false);
}

void TextWatermarkGroup::showTextFont()
{
    QFont font = textEdit->font();
    // Only the family is replaced; the edit's size and style remain.
    font.setFamily(fontList->currentText());
    textEdit->setFont(font);
    fontDefault->setChecked(false);
}
