/*
 * Builds the widgets the tool pages share and keeps their fonts per language. The factories set
 * the object name and common sizes; edit also installs a filter that shows a cut-off prompt whole
 * as a tooltip. positionButtons lays five buttons on a grid, and checkedPosition reads them back
 * in that order. setUpColumns must run before addColumn, whose cast expects the page's layout to
 * be the horizontal one it creates. PageFonts records controls once and sets all their fonts again
 * on each apply.
 */
#include "pagekit.h"

#include "widgets/listgrouppanel.h"
#include "widgets/toggleswitch.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolTip>

namespace PageKit {
namespace {

// English prompts are longer than the 892-pixel window leaves some fields; one that does not fit
// shows whole as the field's hint while the field is empty.
class WholePromptHint final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QLineEdit *>(watched);
        // Only tooltip events of an empty line edit with no tooltip of its own are handled; every
        // other event passes on unchanged.
        if (event->type() != QEvent::ToolTip || !field || !field->text().isEmpty() || !field->toolTip().isEmpty())
            return false;
        if (!PromptIsCut(field))
            return false;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), field->placeholderText(), field);
        // Returning true consumes the event, so the default tooltip handling does not follow.
        return true;
    }
};

} // namespace

bool PromptIsCut(const QLineEdit *field)
{
    // The frame and the text margins of the style take about 8 pixels of the field's width.
    const int room = field->contentsRect().width() - 8;
    // A field whose contents are 200 wide leaves room 192; a prompt 250 pixels wide then counts as
    // cut.
    return field->fontMetrics().horizontalAdvance(field->placeholderText()) > room;
}

void setUpColumns(QWidget *page)
{
    // Constructing the layout with the page as parent makes it the page's layout.
    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(8, 8, 8, 8);
    columns->setSpacing(8);
}

QVBoxLayout *addColumn(QWidget *page)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    // Each column gets stretch 1, so all columns share the width evenly.
    static_cast<QHBoxLayout *>(page->layout())->addLayout(column, 1);
    return column;
}

ListGroupPanel *group(QWidget *parent, const QString &objectName)
{
    auto *panel = new ListGroupPanel(parent);
    panel->setObjectName(objectName);
    return panel;
}

QLabel *label(QWidget *parent, const QString &objectName)
{
    auto *widget = new QLabel(parent);
    widget->setObjectName(objectName);
    return widget;
}

QLineEdit *pathEdit(QWidget *parent, const QString &objectName)
{
    // Built on edit, so a path edit also shows a cut-off prompt as its hint.
    QLineEdit *widget = edit(parent, objectName);
    widget->setReadOnly(true);
    return widget;
}

QLineEdit *edit(QWidget *parent, const QString &objectName)
{
    auto *widget = new QLineEdit(parent);
    widget->setObjectName(objectName);
    widget->setMinimumHeight(24);
    // The filter is parented to the field and is deleted with it.
    widget->installEventFilter(new WholePromptHint(widget));
    return widget;
}

QSpinBox *spinEdit(QWidget *parent, const QString &objectName, int minimum, int maximum, int value)
{
    auto *widget = new QSpinBox(parent);
    widget->setObjectName(objectName);
    widget->setRange(minimum, maximum);
    widget->setValue(value);
    widget->setSingleStep(1);
    widget->setMinimumHeight(24);
    widget->setMinimumWidth(70);
    return widget;
}

GlyphButton *glyphButton(QWidget *parent, const QString &objectName, GlyphButton::Glyph glyph, int tag)
{
    auto *widget = new GlyphButton(glyph, parent);
    widget->setObjectName(objectName);
    widget->setTag(tag);
    return widget;
}

ToggleSwitch *toggleSwitch(QWidget *parent, const QString &objectName, bool on)
{
    auto *widget = new ToggleSwitch(parent);
    widget->setObjectName(objectName);
    widget->setChecked(on);
    return widget;
}

QRadioButton *radioButton(QWidget *parent, const QString &objectName)
{
    auto *widget = new QRadioButton(parent);
    widget->setObjectName(objectName);
    return widget;
}

void setDesignText(QLineEdit *edit, const QString &text)
{
    const QVariant shown = edit->property("designText");
    // The "designText" property holds the text last set this way. With no property yet, or while
    // the field still shows it, the new text replaces it. Example: "A" is set and shown; the user
    // types "B"; a switch then sets "C": "B" differs from "A", so "B" stays.
    if (!shown.isValid() || edit->text() == shown.toString()) {
        edit->setText(text);
        // The cursor goes to the start so a long text shows its beginning.
        edit->setCursorPosition(0);
    }
    // The property is always updated, so the next call compares against the newest designed text.
    edit->setProperty("designText", text);
}

std::optional<SealPosition> checkedPosition(std::initializer_list<const QRadioButton *> buttons)
{
    std::optional<SealPosition> checked;
    qsizetype index = 0;
    // The index in the list, not the button, goes to SealPositionAt; if several were checked, the
    // last one would win.
    for (const QRadioButton *button : buttons) {
        if (button->isChecked())
            checked = SealPositionAt(index);
        ++index;
    }
    return checked;
}

QList<QRadioButton *> positionButtons(QWidget *box, const QStringList &objectNames, QWidget *besideCentre)
{
    // Each point is (row, column): top left (0,0), top right (0,2), centre (1,1), bottom left
    // (2,0), bottom right (2,2).
    static const QPoint cells[] = {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}};
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(10, 2, 10, 2);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(4);
    QList<QRadioButton *> buttons;
    // objectNames must hold at least five names; at() is used unchecked.
    for (int i = 0; i < 5; ++i) {
        QRadioButton *button = radioButton(box, objectNames.at(i));
        grid->addWidget(button, cells[i].x(), cells[i].y());
        buttons.append(button);
    }
    if (besideCentre)
        grid->addWidget(besideCentre, 1, 3);
    // Column 4 takes all spare width, keeping the buttons and the centre's neighbour (column 3)
    // packed to the left.
    grid->setColumnStretch(4, 1);
    buttons.at(2)->setChecked(true);
    return buttons;
}

QFont PageFonts::fontFor(Chinese chinese, English english, bool chineseUi)
{
    QFont font;
    font.setPixelSize(12);
    // KeepChinese in English falls through to the Chinese choice. A watermark edit stays 14 pixels
    // in English too; every other font is 12.
    if (!chineseUi && english != English::KeepChinese) {
        font.setFamily(english == English::Arial ? QStringLiteral("Arial") : QStringLiteral("Tahoma"));
        if (chinese == Chinese::WatermarkHei)
            font.setPixelSize(14);
        return font;
    }
    switch (chinese) {
    case Chinese::Song:
        // The Song stand-ins draw Latin letters in a typewriter-like face; a Latin sans face
        // before them keeps "WORD文件" or "Office Word" in the style of the fields beside them.
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("宋体")});
        break;
    case Chinese::WatermarkHei:
        font.setFamily(QStringLiteral("黑体"));
        font.setPixelSize(14);
        break;
    case Chinese::Tahoma:
        font.setFamily(QStringLiteral("Tahoma"));
        break;
    }
    return font;
}

void PageFonts::add(QWidget *widget, Chinese chinese, English english)
{
    // The widget is held by QPointer, so a deleted control is skipped by apply rather than
    // touched.
    m_entries.append({widget, chinese, english});
}

void PageFonts::apply(bool chineseUi) const
{
    for (const Entry &entry : m_entries) {
        if (entry.widget)
            entry.widget->setFont(fontFor(entry.chinese, entry.english, chineseUi));
    }
}

} // namespace PageKit
