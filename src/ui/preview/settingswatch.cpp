/*
 * Connects one callback to the change signal of every input control under a set of root widgets.
 * WatchSettings walks each root and all of its descendants, and watch picks, by the control's
 * type, the one signal that reports a change made by the user or by code.
 */
#include "settingswatch.h"

#include "widgets/colorbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The first matching type wins, in the order line edit, spin box, checkable button, combo box, so
// a button that is not checkable gets no connection. A ColorBox is connected to Change on top of
// whichever of these its type matches.
void watch(QWidget *control, QObject *context, const std::function<void()> &changed)
{
    // The edit inside a spin edit or a list speaks through its owner.
    const bool inner = qobject_cast<QAbstractSpinBox *>(control->parentWidget())
                       || qobject_cast<QComboBox *>(control->parentWidget());
    // Such an edit's owner lies under the same root, so the walk reaches it too and the change is
    // reported once, through the owner.
    if (auto *edit = qobject_cast<QLineEdit *>(control); edit && !inner)
        QObject::connect(edit, &QLineEdit::textChanged, context, changed);
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        QObject::connect(spin, &QSpinBox::valueChanged, context, changed);
    else if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable())
        QObject::connect(button, &QAbstractButton::toggled, context, changed);
    else if (auto *list = qobject_cast<QComboBox *>(control))
        QObject::connect(list, &QComboBox::currentIndexChanged, context, changed);
    // A new custom colour keeps the entry it was picked in.
    if (auto *colors = qobject_cast<ColorBox *>(control))
        QObject::connect(colors, &ColorBox::Change, context, changed);
}

} // namespace

void WatchSettings(const QList<QWidget *> &roots, QObject *context, const std::function<void()> &changed)
{
    for (QWidget *root : roots) {
        watch(root, context, changed);
        for (QWidget *control : root->findChildren<QWidget *>())
            watch(control, context, changed);
    }
}
