#pragma once

#include "sealposition.h"
#include "widgets/glyphbutton.h"

#include <QList>
#include <QPointer>

#include <initializer_list>
#include <optional>

class ListGroupPanel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;
class ToggleSwitch;

// The building blocks the three tool pages share, so that every page looks and behaves alike:
// read-only path edits with a prompt, digit-only spin edits, labelled rows, and the group of
// five position buttons laid out like a page.
namespace PageKit {

// Lays the page out as columns side by side, 8 pixels apart and from the page's edges.
void setUpColumns(QWidget *page);
// Adds a column to a page set up so: its groups 6 pixels apart, the width shared evenly.
QVBoxLayout *addColumn(QWidget *page);

ListGroupPanel *group(QWidget *parent, const QString &objectName);
QLabel *label(QWidget *parent, const QString &objectName);
// A path edit: read-only, filled only by choosers, menus and drops.
QLineEdit *pathEdit(QWidget *parent, const QString &objectName);
// An edit whose prompt, when the field is too narrow for it, shows whole as its hint.
QLineEdit *edit(QWidget *parent, const QString &objectName);
// Whether the field is too narrow to show its prompt whole.
bool PromptIsCut(const QLineEdit *field);
QSpinBox *spinEdit(QWidget *parent, const QString &objectName, int minimum, int maximum, int value);
GlyphButton *glyphButton(QWidget *parent, const QString &objectName, GlyphButton::Glyph glyph, int tag = 0);
ToggleSwitch *toggleSwitch(QWidget *parent, const QString &objectName, bool on);
QRadioButton *radioButton(QWidget *parent, const QString &objectName);

// An input a page lacks, as its start button reports it: a balloon with text at control.
struct MissingInput
{
    QWidget *control;
    QString text;
};

// Shows the edit's designed text in the current language, unless the user has changed the text
// since it was last set this way: a language switch must not throw away typed text.
void setDesignText(QLineEdit *edit, const QString &text);

// Five text-less radio buttons on a 3 × 3 grid: top left, top right, centre, bottom left,
// bottom right, in that order in the returned list. The centre one is checked. When
// besideCentre is given it is placed right of the centre button.
QList<QRadioButton *> positionButtons(QWidget *box, const QStringList &objectNames, QWidget *besideCentre = nullptr);

// The place of the checked one of five position buttons given in positionButtons' order; none
// when none is checked ("仅骑缝章" clears the PDF page's).
std::optional<SealPosition> checkedPosition(std::initializer_list<const QRadioButton *> buttons);

// The controls' fonts per interface language. In Chinese, labels, radio buttons, spin edits
// and keyword edits use 宋体, the watermark text edits 黑体 14 px, all other controls Tahoma.
// In English a control with an English text switches to Tahoma (a few to Arial); one without an
// English text keeps its Chinese font.
class PageFonts
{
public:
    enum class Chinese { Song, WatermarkHei, Tahoma };
    enum class English { Tahoma, Arial, KeepChinese };

    void add(QWidget *widget, Chinese chinese, English english);
    void apply(bool chineseUi) const;

    // The font a control of the given kinds gets in the given language.
    static QFont fontFor(Chinese chinese, English english, bool chineseUi);

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        Chinese chinese;
        English english;
    };
    QList<Entry> m_entries;
};

} // namespace PageKit
