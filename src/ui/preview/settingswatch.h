#pragma once

#include <QList>

#include <functional>

class QObject;
class QWidget;

// Calls changed whenever the user, or code, changes an input under the given widgets: text of
// an edit, value of a spin edit, state of a radio button, check box or switch, choice of a list
// (a colour list's picked colour too). For a window that follows a page's settings as they are.
// The connections live as long as context and the controls.
void WatchSettings(const QList<QWidget *> &roots, QObject *context, const std::function<void()> &changed);
