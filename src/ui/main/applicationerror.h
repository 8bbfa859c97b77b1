#pragma once

#include <QString>

// The application's general error display: a modal error box with the program's name as its
// title and the message as its text. Used where an error is not a job's outcome, such as a
// settings file that cannot be written. Blocks until the user presses OK.
void ShowApplicationError(const QString &message);
