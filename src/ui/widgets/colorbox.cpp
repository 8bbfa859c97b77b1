#include "colorbox.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {
constexpr int kindRole = Qt::UserRole;
constexpr int valueRole = Qt::UserRole + 1;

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
    addItem(QStringLiteral("Custom..."));
    setItemData(0, Custom, kindRole);

    const std::pair<const char *, QColor> standard[] = {
        {"Black", QColor(0, 0, 0)},         {"Maroon", QColor(128, 0, 0)},
        {"Green", QColor(0, 128, 0)},       {"Olive", QColor(128, 128, 0)},
        {"Navy", QColor(0, 0, 128)},        {"Purple", QColor(128, 0, 128)},
        {"Teal", QColor(0, 128, 128)},      {"Gray", QColor(128, 128, 128)},
        {"Silver", QColor(192, 192, 192)},  {"Red", QColor(255, 0, 0)},
        {"Lime", QColor(0, 255, 0)},        {"Yellow", QColor(255, 255, 0)},
        {"Blue", QColor(0, 0, 255)},        {"Fuchsia", QColor(255, 0, 255)},
        {"Aqua", QColor(0, 255, 255)},      {"White", QColor(255, 255, 255)},
        {"Money Green", QColor(192, 220, 192)}, {"Sky Blue", QColor(166, 202, 240)},
        {"Cream", QColor(255, 251, 240)},   {"Medium Gray", QColor(164, 160, 164)},
    };
    for (const auto &[name, color] : standard)
        addFixed(QString::fromLatin1(name), color);

    addItem(QStringLiteral("None"));
    setItemData(count() - 1, NoneOrDefault, kindRole);
    addItem(QStringLiteral("Default"));
    setItemData(count() - 1, NoneOrDefault, kindRole);

    // The Windows system colours, each standing for the palette role that plays its part here.
    const std::pair<const char *, QPalette::ColorRole> system[] = {
        {"Scroll Bar", QPalette::Button},          {"Background", QPalette::Window},
        {"Active Caption", QPalette::Highlight},   {"Inactive Caption", QPalette::Mid},
        {"Menu", QPalette::Window},                {"Window", QPalette::Base},
        {"Window Frame", QPalette::Shadow},        {"Menu Text", QPalette::WindowText},
        {"Window Text", QPalette::Text},           {"Caption Text", QPalette::HighlightedText},
        {"Active Border", QPalette::Window},       {"Inactive Border", QPalette::Window},
        {"Application Workspace", QPalette::Mid},  {"Highlight", QPalette::Highlight},
        {"Highlight Text", QPalette::HighlightedText}, {"Button Face", QPalette::Button},
        {"Button Shadow", QPalette::Dark},         {"Gray Text", QPalette::PlaceholderText},
        {"Button Text", QPalette::ButtonText},     {"Inactive Caption Text", QPalette::Window},
        {"Button Highlight", QPalette::Light},     {"3D Dark Shadow", QPalette::Shadow},
        {"3D Light", QPalette::Midlight},          {"Info Text", QPalette::ToolTipText},
        {"Info Background", QPalette::ToolTipBase}, {"Hot Light", QPalette::Link},
        {"Menu Highlight", QPalette::Highlight},   {"Menu Bar", QPalette::Window},
    };
    for (const auto &[name, role] : system)
        addSystem(QString::fromLatin1(name), role);

    refreshSwatches();
    setCurrentIndex(findText(QStringLiteral("Black")));
    m_previousIndex = currentIndex();
    setMaxVisibleItems(16);
    connect(this, &QComboBox::activated, this, &ColorBox::onActivated);
}

void ColorBox::addFixed(const QString &name, const QColor &color)
{
    addItem(name);
    setItemData(count() - 1, Fixed, kindRole);
    setItemData(count() - 1, color, valueRole);
}

void ColorBox::addSystem(const QString &name, QPalette::ColorRole role)
{
    addItem(name);
    setItemData(count() - 1, System, kindRole);
    setItemData(count() - 1, int(role), valueRole);
}

QColor ColorBox::colorAt(int index) const
{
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
    return currentText();
}

bool ColorBox::selectByName(const QString &name)
{
    const int index = findText(name, Qt::MatchExactly);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    m_previousIndex = index;
    return true;
}

void ColorBox::onActivated(int index)
{
    if (itemData(index, kindRole).toInt() == Custom) {
        const QColor chosen = QColorDialog::getColor(m_customColor, this);
        if (!chosen.isValid()) {
            setCurrentIndex(m_previousIndex);
            return;
        }
        m_customColor = chosen.toRgb();
        setItemIcon(index, swatch(m_customColor));
    }
    m_previousIndex = index;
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
    QComboBox::changeEvent(event);
}
