#pragma once

#include <QStringList>

// The translators of the interface language. Chinese is the language of the source texts, so it
// needs no translator; English installs every English catalogue built into the program
// (":/i18n/*_en.qm": the main window's, the pages', ...). Installing or removing a translator
// makes Qt send QEvent::LanguageChange to every widget, which then retranslates itself.
namespace UiLanguage {

constexpr int kChinese = 1; // the numbers stored in setup.ini
constexpr int kEnglish = 2;

// Makes language (1 or 2) the active one. Activating the active language again does nothing,
// except the first time: Chinese then installs Qt's own Chinese catalogue (its dialogs and
// standard buttons speak English otherwise). Any number other than 2 means Chinese. Every widget has retranslated itself when it returns.
void activate(int language);

// The active language, 1 until English is activated.
int active();

// Qt's own catalogue of Simplified Chinese, from Qt's translations folder.
QString QtChineseCatalogue();

// The English catalogues built into the program, sorted by name.
QStringList englishCatalogues();

} // namespace UiLanguage
