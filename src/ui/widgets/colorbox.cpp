/*
 * Fills a combo box with colour entries in a fixed order: one custom entry, twenty fixed colours,
 * None and Default, then system colours mapped to palette roles. Each entry carries its kind,
 * English name and untranslated label in item data roles. colorAt resolves an entry to a QColor by
 * its kind; refreshSwatches draws every icon from that, and changeEvent redraws icons when the
 * palette changes and retranslates labels when the language changes. onActivated handles user
 * picks, opening a colour dialog for the custom entry and emitting Change on every accepted pick.
 */
#include "colorbox.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include <tuple>

namespace {
// valueRole holds a QColor for fixed entries and a palette role number for system entries; other
// kinds leave it unset.
constexpr int kindRole = Qt::UserRole;
constexpr int valueRole = Qt::UserRole + 1;
constexpr int nameRole = Qt::UserRole + 2;   // the colour's English name: its identity in code
constexpr int sourceRole = Qt::UserRole + 3; // the Chinese text shown, before translation

// The outline is drawn 15 × 11 so that the pen's right and bottom edges stay inside the 16 × 12
// pixmap.
QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.setBrush(color);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}
} // namespace

ColorBox::ColorBox(QWidget *parent)
    : QComboBox(parent)
{
    addNamed("Custom...", QT_TR_NOOP("自定义..."), Custom);

    const std::tuple<const char *, const char *, QColor> standard[] = {
        {"Black", QT_TR_NOOP("黑色"), QColor(0, 0, 0)},
        {"Maroon", QT_TR_NOOP("栗色"), QColor(128, 0, 0)},
        {"Green", QT_TR_NOOP("绿色"), QColor(0, 128, 0)},
        {"Olive", QT_TR_NOOP("橄榄色"), QColor(128, 128, 0)},
        {"Navy", QT_TR_NOOP("藏青色"), QColor(0, 0, 128)},
        {"Purple", QT_TR_NOOP("紫色"), QColor(128, 0, 128)},
        {"Teal", QT_TR_NOOP("蓝绿色"), QColor(0, 128, 128)},
        {"Gray", QT_TR_NOOP("灰色"), QColor(128, 128, 128)},
        {"Silver", QT_TR_NOOP("银色"), QColor(192, 192, 192)},
        {"Red", QT_TR_NOOP("红色"), QColor(255, 0, 0)},
        {"Lime", QT_TR_NOOP("亮绿色"), QColor(0, 255, 0)},
        {"Yellow", QT_TR_NOOP("黄色"), QColor(255, 255, 0)},
        {"Blue", QT_TR_NOOP("蓝色"), QColor(0, 0, 255)},
        {"Fuchsia", QT_TR_NOOP("紫红色"), QColor(255, 0, 255)},
        {"Aqua", QT_TR_NOOP("青色"), QColor(0, 255, 255)},
        {"White", QT_TR_NOOP("白色"), QColor(255, 255, 255)},
        {"Money Green", QT_TR_NOOP("美元绿"), QColor(192, 220, 192)},
        {"Sky Blue", QT_TR_NOOP("天蓝色"), QColor(166, 202, 240)},
        {"Cream", QT_TR_NOOP("乳白色"), QColor(255, 251, 240)},
        {"Medium Gray", QT_TR_NOOP("中灰色"), QColor(164, 160, 164)},
    };
    for (const auto &[name, chinese, color] : standard) {
        addNamed(name, chinese, Fixed);
        // The value is set after addNamed, so count() - 1 is the entry just added.
        setItemData(count() - 1, color, valueRole);
    }

    // None and Default carry no colour, and colorAt returns black for them.
    addNamed("None", QT_TR_NOOP("无"), NoneOrDefault);
    addNamed("Default", QT_TR_NOOP("默认"), NoneOrDefault);

    // The Windows system colours, each standing for the palette role that plays its part here.
    const std::tuple<const char *, const char *, QPalette::ColorRole> system[] = {
        {"Scroll Bar", QT_TR_NOOP("滚动条"), QPalette::Button},
        {"Background", QT_TR_NOOP("背景"), QPalette::Window},
        {"Active Caption", QT_TR_NOOP("活动标题栏"), QPalette::Highlight},
        {"Inactive Caption", QT_TR_NOOP("非活动标题栏"), QPalette::Mid},
        {"Menu", QT_TR_NOOP("菜单"), QPalette::Window},
        {"Window", QT_TR_NOOP("窗口"), QPalette::Base},
        {"Window Frame", QT_TR_NOOP("窗口边框"), QPalette::Shadow},
        {"Menu Text", QT_TR_NOOP("菜单文字"), QPalette::WindowText},
        {"Window Text", QT_TR_NOOP("窗口文字"), QPalette::Text},
        {"Caption Text", QT_TR_NOOP("标题栏文字"), QPalette::HighlightedText},
        {"Active Border", QT_TR_NOOP("活动边框"), QPalette::Window},
        {"Inactive Border", QT_TR_NOOP("非活动边框"), QPalette::Window},
        {"Application Workspace", QT_TR_NOOP("应用程序工作区"), QPalette::Mid},
        {"Highlight", QT_TR_NOOP("突出显示"), QPalette::Highlight},
        {"Highlight Text", QT_TR_NOOP("突出显示文字"), QPalette::HighlightedText},
        {"Button Face", QT_TR_NOOP("按钮表面"), QPalette::Button},
        {"Button Shadow", QT_TR_NOOP("按钮阴影"), QPalette::Dark},
        {"Gray Text", QT_TR_NOOP("灰色文字"), QPalette::PlaceholderText},
        {"Button Text", QT_TR_NOOP("按钮文字"), QPalette::ButtonText},
        {"Inactive Caption Text", QT_TR_NOOP("非活动标题栏文字"), QPalette::Window},
        {"Button Highlight", QT_TR_NOOP("按钮高光"), QPalette::Light},
        {"3D Dark Shadow", QT_TR_NOOP("三维深阴影"), QPalette::Shadow},
        {"3D Light", QT_TR_NOOP("三维亮色"), QPalette::Midlight},
        {"Info Text", QT_TR_NOOP("提示文字"), QPalette::ToolTipText},
        {"Info Background", QT_TR_NOOP("提示背景"), QPalette::ToolTipBase},
        {"Hot Light", QT_TR_NOOP("热点"), QPalette::Link},
        {"Menu Highlight", QT_TR_NOOP("菜单突出显示"), QPalette::Highlight},
        {"Menu Bar", QT_TR_NOOP("菜单栏"), QPalette::Window},
    };
    for (const auto &[name, chinese, role] : system) {
        addNamed(name, chinese, System);
        // The role is stored as an int and turned back in colorAt, so these swatches follow the
        // widget's current palette.
        setItemData(count() - 1, int(role), valueRole);
    }

    refreshSwatches();
    // The selection starts on Black, which also becomes the entry restored after a cancelled
    // custom pick.
    selectByName(QStringLiteral("Black"));
    setMaxVisibleItems(16);
    // activated fires only on user picks, so setCurrentIndex and selectByName never emit Change.
    connect(this, &QComboBox::activated, this, &ColorBox::onActivated);
}

void ColorBox::addNamed(const char *name, const char *chinese, Kind kind)
{
    // The label is translated once here; sourceRole keeps the untranslated text so changeEvent can
    // translate it again.
    addItem(tr(chinese));
    setItemData(count() - 1, kind, kindRole);
    setItemData(count() - 1, QString::fromLatin1(name), nameRole);
    setItemData(count() - 1, QString::fromUtf8(chinese), sourceRole);
}

QColor ColorBox::colorAt(int index) const
{
    // Any index outside the list, including -1 for an empty selection, gives black.
    if (index < 0 || index >= count())
        return Qt::black;
    switch (itemData(index, kindRole).toInt()) {
    case Custom:
        return m_customColor;
    case Fixed:
        return itemData(index, valueRole).value<QColor>();
    case System:
        return palette().color(QPalette::Active, QPalette::ColorRole(itemData(index, valueRole).toInt()));
    default:
        return Qt::black;
    }
}

QColor ColorBox::selectedColor() const
{
    return colorAt(currentIndex());
}

QString ColorBox::selectedName() const
{
    return currentData(nameRole).toString();
}

int ColorBox::indexOfName(const QString &name) const
{
    // Returns -1 when no entry has exactly this English name.
    return findData(name, nameRole, Qt::MatchExactly);
}

bool ColorBox::selectByName(const QString &name)
{
    const int index = indexOfName(name);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    m_previousIndex = index;
    return true;
}

void ColorBox::onActivated(int index)
{
    if (index < 0)
        return;
    if (itemData(index, kindRole).toInt() == Custom) {
        const QColor chosen = QColorDialog::getColor(m_customColor, this);
        // A cancelled dialog returns an invalid colour: the previous entry is selected again and
        // no Change is emitted.
        if (!chosen.isValid()) {
            setCurrentIndex(m_previousIndex);
            return;
        }
        m_customColor = chosen.toRgb();
        // Only the custom entry's icon changes here; the other swatches are redrawn only on a
        // palette change.
        setItemIcon(index, swatch(m_customColor));
    }
    m_previousIndex = index;
    // Change is emitted even when the user picks the entry that was already selected.
    emit Change();
}

void ColorBox::refreshSwatches()
{
    for (int i = 0; i < count(); ++i)
        setItemIcon(i, swatch(colorAt(i)));
}

void ColorBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        refreshSwatches();
    if (event->type() == QEvent::LanguageChange) {
        for (int i = 0; i < count(); ++i)
            setItemText(i, tr(itemData(i, sourceRole).toString().toUtf8().constData()));
    }
    QComboBox::changeEvent(event);
}
