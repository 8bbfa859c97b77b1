#pragma once

#include "wordprocessor.h"

#include <QMessageBox>
#include <QString>

// What the Word batch page's jobs share beyond the page itself: how they reach the office, and
// the message boxes whose title does not follow the interface language.

// The office the page's jobs use: shown on the desktop so the user can check and save what the
// job changed; headless where the window system is the offscreen one (no one could see it).
Word::ConnectOptions WordPageConnectOptions();

// A modal box above all windows with the given title, icon and an OK button ("确定"), for the
// Word jobs' outcomes that stay Chinese in both interface languages. Blocks until OK.
void ShowChineseBox(QWidget *parent, const QString &title, const QString &text, QMessageBox::Icon icon);
