#pragma once

#include <QString>

#include <exception>

// The message text for a failed Word job in the interface language. A JobError of a known kind
// is worded in Chinese for the Chinese interface, naming its file and keeping the technical
// reason where one helps; the English interface shows the job's own English text. Every other
// failure (errors of kind Other, unknown exceptions) shows what() unchanged.
QString WordErrorText(const std::exception &failure, bool chineseUi);
